#include "platform/widgets/codeeditor/lexers/Highlighters.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/codeeditor/lexers/LanguageHighlighting.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexer.h"

#include <QCoreApplication>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

/// The document's text from \a from on, \a length units of it, as toPlainText() has it: the
/// lines that it spans, without copying the rest.
QString plainTextOf(const QTextDocument *document, int from, int length)
{
    if (from == 0 && length == document->characterCount() - 1)
        return document->toPlainText();
    QString text;
    text.reserve(length);
    const int end = from + length;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const int first = qMax(from, fragment.position());
            const int last = qMin(end, fragment.position() + fragment.length());
            if (first < last)
                text += QStringView(fragment.text()).mid(first - fragment.position(), last - first);
        }
        const int lineEnd = block.position() + block.length() - 1;
        if (lineEnd >= from && lineEnd < end)
            text += QChar::LineFeed;
    }
    text.replace(QChar::LineSeparator, QChar::LineFeed);
    return text.replace(QChar::Nbsp, QChar::Space);
}

/// Brackets may span lines: the lexer reads the whole text at first, then the lines around each
/// change of it.
class LexerHighlighter : public QSyntaxHighlighter
{
public:
    LexerHighlighter(QTextDocument *document, QVUXLexer *lexer)
        : QSyntaxHighlighter(document)
        , lexer_(lexer)
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &LexerHighlighter::findParts);
        connect(document, &QTextDocument::contentsChange, &timer_,
                [this](int position, int removed, int added) {
                    noteEdit(position, removed, added);
                    timer_.start(kDelay);
                });
        connect(lexer, &QVUXLexer::changed, &timer_, [this] {
            wholeText_ = true;
            timer_.start(0);
        });
        timer_.start(0);
    }

protected:
    void highlightBlock(const QString &text) override
    {
        const int offset = currentBlock().position();
        for (const Part &part : lexer_->partsIn(offset, offset + int(text.size()))) {
            const int start = qMax(part.start, offset);
            setFormat(start - offset, part.start + part.length - start, formatOf(part.kind));
        }
    }

private:
    using Part = QVUXLexer::Part;

    static constexpr std::chrono::milliseconds kDelay{40};
    static constexpr int kMostLinesOneByOne = 200;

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
        const QTextDocument *text = document();
        const auto read = [text](int from, int length) { return plainTextOf(text, from, length); };
        const int length = text->characterCount() - 1;
        const QVUXLexer::Range changed =
            wholeText_ || !edited_
                ? lexer_->read(read, length)
                : lexer_->readAfterEdit(read, length, editFrom_, editOldEnd_ - editFrom_,
                                        editNewEnd_ - editFrom_);
        recolour(changed);
        // Colouring counts as a change of the document.
        timer_.stop();
        wholeText_ = false;
        edited_ = false;
    }

    /// Only the lines whose parts changed are coloured anew: an edit shifts the parts after it.
    /// Line by line costs more than all at once for many lines, as the first colouring is.
    void recolour(QVUXLexer::Range changed)
    {
        if (changed.to < changed.from)
            return;
        const QTextBlock first = document()->findBlock(changed.from);
        const QTextBlock last = document()->findBlock(changed.to);
        if (first.isValid() && last.isValid()
            && last.blockNumber() - first.blockNumber() > kMostLinesOneByOne) {
            rehighlight();
            return;
        }
        for (QTextBlock block = first; block.isValid() && block.position() <= changed.to;
             block = block.next())
            rehighlightBlock(block);
    }

    /// Joins the edits made since the text was last read into one: the stretch from editFrom_ to
    /// editOldEnd_ of the text read became the stretch from editFrom_ to editNewEnd_.
    void noteEdit(int position, int removed, int added)
    {
        if (!edited_) {
            editFrom_ = position;
            editOldEnd_ = position + removed;
            editNewEnd_ = position + added;
            edited_ = true;
            return;
        }
        const int end = qMax(editNewEnd_, position + removed);
        editOldEnd_ += end - editNewEnd_;
        editNewEnd_ = end + added - removed;
        editFrom_ = qMin(editFrom_, position);
    }

    QVUXLexer *lexer_;
    bool wholeText_ = true;
    bool edited_ = false;
    int editFrom_ = 0;
    int editOldEnd_ = 0;
    int editNewEnd_ = 0;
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
                                                           QVUXLexer *lexer)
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
