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
        const QString text = document()->toPlainText();
        QVector<Part> parts =
            wholeText_ || !edited_
                ? lexer_->findParts(text)
                : lexer_->findPartsAfterEdit(text, editFrom_, editOldEnd_ - editFrom_,
                                             editNewEnd_ - editFrom_);
        const auto [from, to] = changedRange(parts, text.size());
        parts_ = std::move(parts);
        lexedLength_ = text.size();
        // Only the lines whose parts changed are coloured anew: an edit shifts the parts after it.
        // Line by line costs more than all at once for many lines, as the first colouring is.
        const QTextBlock first = document()->findBlock(from);
        const QTextBlock last = document()->findBlock(to);
        if (first.isValid() && last.isValid()
            && last.blockNumber() - first.blockNumber() > kMostLinesOneByOne) {
            rehighlight();
        } else {
            for (QTextBlock block = first; block.isValid() && block.position() <= to;
                 block = block.next())
                rehighlightBlock(block);
        }
        // Colouring counts as a change of the document.
        timer_.stop();
        wholeText_ = false;
        edited_ = false;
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

    /// The text that the parts from the first to the last one that changed cover, the parts after
    /// an edit being shifted by what it added or removed.
    std::pair<int, int> changedRange(const QVector<Part> &parts, int length) const
    {
        const auto same = [](const Part &a, const Part &b, int shift) {
            return a.kind == b.kind && a.length == b.length && a.start == b.start + shift;
        };
        const int common = int(qMin(parts.size(), parts_.size()));
        int first = 0;
        while (first < common && same(parts[first], parts_[first], 0))
            ++first;
        const int shift = length - lexedLength_;
        int fromEnd = 0;
        while (
            fromEnd < common - first
            && same(parts[parts.size() - 1 - fromEnd], parts_[parts_.size() - 1 - fromEnd], shift))
            ++fromEnd;
        if (first == parts.size() && parts.size() == parts_.size())
            return {length + 1, -1};
        const int from = first < parts.size() ? parts[first].start : length;
        const int last = int(parts.size()) - 1 - fromEnd;
        const int to = last >= first && last >= 0 ? parts[last].start + parts[last].length : from;
        return {from, qMax(from, to)};
    }

    const QVUXLexer *lexer_;
    QVector<Part> parts_;
    int lexedLength_ = 0;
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
