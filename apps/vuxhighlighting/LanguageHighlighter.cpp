// The module through which the code editor reaches KSyntaxHighlighting, loaded on first use.

#include "platform/widgets/codeeditor/lexers/LanguageHighlighting.h"

#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Repository>
#include <KSyntaxHighlighting/SyntaxHighlighter>
#include <KSyntaxHighlighting/Theme>

#include <type_traits>

namespace {

using KSyntaxHighlighting::Repository;

Repository &repository()
{
    static Repository repository;
    return repository;
}

} // namespace

extern "C" Q_DECL_EXPORT QSyntaxHighlighter *
vuxCreateLanguageHighlighter(QTextDocument *document, const QString &language, bool dark)
{
    auto *highlighter = new KSyntaxHighlighting::SyntaxHighlighter(document);
    highlighter->setTheme(
        repository().defaultTheme(dark ? Repository::DarkTheme : Repository::LightTheme));
    highlighter->setDefinition(repository().definitionForName(language));
    return highlighter;
}

static_assert(
    std::is_same_v<decltype(&vuxCreateLanguageHighlighter), languagehighlighting::Create>);
