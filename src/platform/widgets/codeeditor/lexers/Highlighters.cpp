#include "platform/widgets/codeeditor/lexers/Highlighters.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/codeeditor/lexers/LanguageHighlighting.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexer.h"

#include <QCoreApplication>
#include <QSyntaxHighlighter>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

/// Brackets may span lines, so the lexer is given the whole text, once for each change of it.
class LexerHighlighter : public QSyntaxHighlighter
{
public:
    LexerHighlighter(QTextDocument *document, const QVUXLexer *lexer)
        : QSyntaxHighlighter(document)
        , lexer_(lexer)
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &LexerHighlighter::findParts);
        connect(document, &QTextDocument::contentsChange, &timer_,
                [this] { timer_.start(kDelay); });
        connect(lexer, &QVUXLexer::changed, &timer_, [this] { timer_.start(0); });
        timer_.start(0);
    }

protected:
    void highlightBlock(const QString &text) override
    {
        const int offset = currentBlock().position();
        const auto endsBeforeBlock = [offset](const Part &part) {
            return part.start + part.length <= offset;
        };
        auto part = std::partition_point(parts_.cbegin(), parts_.cend(), endsBeforeBlock);
        for (; part != parts_.cend() && part->start < offset + text.size(); ++part) {
            const int start = qMax(part->start, offset);
            setFormat(start - offset, part->start + part->length - start, formatOf(part->kind));
        }
    }

private:
    using Part = QVUXLexer::Part;

    static constexpr std::chrono::milliseconds kDelay{40};

    static QTextCharFormat formatOf(QVUXLexer::Style style)
    {
        QTextCharFormat format;
        if (const QColor color = QVUXLexer::styleColor(style); color.isValid())
            format.setForeground(color);
        if (QVUXLexer::isError(style))
            format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        return format;
    }

    void findParts()
    {
        parts_ = lexer_->findParts(document()->toPlainText());
        rehighlight();
        // Colouring counts as a change of the document.
        timer_.stop();
    }

    const QVUXLexer *lexer_;
    QVector<Part> parts_;
    QTimer timer_;
};

/// Null, once the failure is logged, when the module cannot be loaded.
languagehighlighting::Create languageHighlighterMaker()
{
    static const languagehighlighting::Create create = [] {
        QString error;
        const auto found = reinterpret_cast<languagehighlighting::Create>(QVUXHomeModuleFunction(
            languagehighlighting::kModule, languagehighlighting::kCreateSymbol, error));
        if (!found) {
            QVUXLogManager::instance()->logError(
                QCoreApplication::translate("QVUXCodeEditor",
                                            "Text cannot be coloured by its language: %1")
                    .arg(error));
        }
        return found;
    }();
    return create;
}

} // namespace

std::unique_ptr<QSyntaxHighlighter> createLexerHighlighter(QTextDocument *document,
                                                           const QVUXLexer *lexer)
{
    return std::make_unique<LexerHighlighter>(document, lexer);
}

std::unique_ptr<QSyntaxHighlighter> createLanguageHighlighter(QTextDocument *document,
                                                              const QString &language)
{
    const languagehighlighting::Create create = languageHighlighterMaker();
    if (!create)
        return {};
    return std::unique_ptr<QSyntaxHighlighter>(
        create(document, language, QVUXResourceManager::darkMode()));
}
