// The module through which the code editor reaches KSyntaxHighlighting, loaded on first use.

#include "platform/widgets/codeeditor/lexers/LanguageHighlighting.h"

#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Repository>
#include <KSyntaxHighlighting/SyntaxHighlighter>
#include <KSyntaxHighlighting/Theme>

#include <type_traits>

namespace {

using KSyntaxHighlighting::Repository;

/// Colours a document line by line, and leaves plain a line longer than
/// languagehighlighting::kLongestColouredLine: the syntax library's time grows with the square of
/// a line's length, and a minified file is one long line.
class BoundedHighlighter : public KSyntaxHighlighting::SyntaxHighlighter
{
public:
    using SyntaxHighlighter::SyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        if (text.size() <= languagehighlighting::kLongestColouredLine) {
            SyntaxHighlighter::highlightBlock(text);
            return;
        }
        // The line after starts afresh, as after the start of the text.
        setCurrentBlockUserData(nullptr);
        setCurrentBlockState(-1);
    }
};

Repository &repository()
{
    static Repository repository;
    return repository;
}

} // namespace

extern "C" Q_DECL_EXPORT QSyntaxHighlighter *
vuxCreateLanguageHighlighter(QTextDocument *document, const QString &language, bool dark)
{
    auto *highlighter = new BoundedHighlighter(document);
    highlighter->setTheme(
        repository().defaultTheme(dark ? Repository::DarkTheme : Repository::LightTheme));
    highlighter->setDefinition(repository().definitionForName(language));
    return highlighter;
}

static_assert(
    std::is_same_v<decltype(&vuxCreateLanguageHighlighter), languagehighlighting::Create>);
