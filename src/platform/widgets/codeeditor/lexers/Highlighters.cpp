#include "platform/widgets/codeeditor/lexers/Highlighters.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/codeeditor/lexers/LanguageHighlighting.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexer.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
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

// A long text is coloured a slice at a time, each slice started from the event loop, so that keys,
// scrolling and buttons are handled between slices.
constexpr int kSliceLines = 1'000;
constexpr int kSliceCharacters = 16'384;

/// The end of a slice of the document that starts at \a from: a line end, or the end of the text.
int sliceEnd(const QTextDocument *document, int from)
{
    const int length = document->characterCount() - 1;
    int end = from;
    int lines = 0;
    for (QTextBlock block = document->findBlock(from);
         block.isValid() && lines < kSliceLines && end - from < kSliceCharacters;
         block = block.next(), ++lines)
        end = block.position() + block.length();
    return qMin(end, length);
}

/// The stretch of a document that is still to be coloured, kept in step with the edits made
/// meanwhile. The highlighter colours the lines of an edit at once; only what lies behind the
/// stretch's start moves it.
class PendingColouring
{
public:
    bool isEmpty() const { return from_ < 0; }
    bool isColouring() const { return colouring_; }

    void clear() { from_ = to_ = -1; }

    void add(int from, int to)
    {
        if (to < from)
            return;
        from_ = isEmpty() ? from : qMin(from_, from);
        to_ = qMax(to_, to);
    }

    void follow(int position, int removed, int added)
    {
        if (isEmpty() || colouring_)
            return;
        if (position + removed <= from_)
            from_ += added - removed;
        else if (position < from_)
            from_ = position;
        if (position <= to_)
            to_ = qMax(position + added, to_ + added - removed);
    }

    /// Colours a slice of the lines from the start of the stretch on, none that starts at
    /// \a limit or later. \a afresh drops what an earlier colouring left with each line, so that
    /// each is coloured from the line before it only.
    void colourSlice(QSyntaxHighlighter *highlighter, int limit, bool afresh = false)
    {
        if (isEmpty())
            return;
        QTextDocument *document = highlighter->document();
        const int end = std::min({to_, limit, sliceEnd(document, from_)});
        int next = from_;
        colouring_ = true;
        // The lines of a slice are told to the editor as one change.
        QTextCursor slice(document);
        slice.beginEditBlock();
        for (QTextBlock block = document->findBlock(from_);
             block.isValid() && block.position() < end; block = block.next()) {
            if (afresh)
                block.setUserData(nullptr);
            highlighter->rehighlightBlock(block);
            next = block.position() + block.length();
        }
        slice.endEditBlock();
        colouring_ = false;
        from_ = next;
        if (from_ >= to_ || from_ >= document->characterCount() - 1)
            clear();
    }

private:
    int from_ = -1;
    int to_ = -1;
    bool colouring_ = false;
};

/// Colours the document of a highlighter that colours each line by itself: the whole document a
/// slice at a time, and the lines of each edit on the next turn of the event loop.
class ColouringInSlices : public QObject
{
public:
    explicit ColouringInSlices(QSyntaxHighlighter *highlighter)
        : QObject(highlighter)
        , highlighter_(highlighter)
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &ColouringInSlices::colourSlice);
    }

    bool isColouring() const { return !whole_.isEmpty() || !edits_.isEmpty(); }

    void restart()
    {
        if (document_)
            document_->disconnect(this);
        document_ = highlighter_->document();
        whole_.clear();
        edits_.clear();
        if (!document_)
            return;
        connect(document_, &QTextDocument::contentsChange, this,
                [this](int position, int removed, int added) {
                    if (whole_.isColouring() || edits_.isColouring())
                        return;
                    whole_.follow(position, removed, added);
                    edits_.follow(position, removed, added);
                    edits_.add(position, position + added + 1);
                    timer_.start(0);
                });
        whole_.add(0, document_->characterCount() - 1);
        timer_.start(0);
    }

private:
    void colourSlice()
    {
        if (!document_ || document_ != highlighter_->document())
            return;
        const int limit = document_->characterCount();
        if (!edits_.isEmpty())
            edits_.colourSlice(highlighter_, limit);
        else
            whole_.colourSlice(highlighter_, limit, true);
        if (isColouring())
            timer_.start(0);
    }

    QSyntaxHighlighter *highlighter_;
    QPointer<QTextDocument> document_;
    PendingColouring whole_;
    PendingColouring edits_;
    QTimer timer_;
};

/// Brackets may span lines: the lexer reads the whole text at first, a slice at a time where it
/// can, then the lines around each change of it.
class LexerHighlighter : public QSyntaxHighlighter
{
public:
    LexerHighlighter(QTextDocument *document, QVUXLexer *lexer)
        : QSyntaxHighlighter(static_cast<QObject *>(document))
        , lexer_(lexer)
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &LexerHighlighter::findParts);
        slices_.setSingleShot(true);
        connect(&slices_, &QTimer::timeout, this, &LexerHighlighter::readSlice);
        connect(document, &QTextDocument::contentsChange, &timer_,
                [this](int position, int removed, int added) {
                    if (pending_.isColouring() || edits_.isColouring())
                        return;
                    pending_.follow(position, removed, added);
                    edits_.follow(position, removed, added);
                    if (followReading(position, removed, added)) {
                        noteEdit(position, removed, added);
                        timer_.start(kDelay);
                    }
                });
        connect(lexer, &QVUXLexer::changed, &timer_, [this] {
            wholeText_ = true;
            timer_.start(0);
        });
        timer_.start(0);
    }

    bool isColouring() const
    {
        return readTo_ >= 0 || !pending_.isEmpty() || !edits_.isEmpty() || wholeText_;
    }

    /// Reads and colours the whole text again, from the event loop.
    void readAgain()
    {
        wholeText_ = true;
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

    QVUXLexer::TextReader reader() const
    {
        return
            [text = document()](int from, int length) { return plainTextOf(text, from, length); };
    }

    /// Keeps the stretch read so far in step with an edit. False for an edit after it, which
    /// the lexer has not read yet; one that reaches past it ends it where the edit ends.
    bool followReading(int position, int &removed, int added)
    {
        if (readTo_ < 0)
            return true;
        if (position >= readTo_)
            return false;
        if (position + removed <= readTo_) {
            readTo_ += added - removed;
        } else {
            removed = readTo_ - position;
            readTo_ = position + added;
        }
        return true;
    }

    void findParts()
    {
        if (wholeText_) {
            startReading();
            return;
        }
        if (!edited_)
            return;
        const QTextDocument *text = document();
        const int length = readTo_ >= 0 ? readTo_ : text->characterCount() - 1;
        recolour(lexer_->readAfterEdit(reader(), length, editFrom_, editOldEnd_ - editFrom_,
                                       editNewEnd_ - editFrom_));
        timer_.stop();
        edited_ = false;
    }

    /// A lexer that reads only around an edit reads the text a slice at a time, each one added to
    /// what it has read; another reads it whole at once. The colouring follows in slices.
    void startReading()
    {
        wholeText_ = false;
        edited_ = false;
        timer_.stop();
        pending_.clear();
        edits_.clear();
        readTo_ = 0;
        if (!lexer_->readsAroundAnEdit()) {
            const int length = document()->characterCount() - 1;
            pending_.add(0, length);
            lexer_->read(reader(), length);
            readTo_ = -1;
        }
        slices_.start(0);
    }

    void readSlice()
    {
        if (edited_)
            findParts();
        const QTextDocument *text = document();
        const int length = text->characterCount() - 1;
        if (readTo_ >= 0) {
            const int from = readTo_;
            int to = sliceEnd(text, from);
            QVUXLexer::Range changed =
                from == 0 ? lexer_->read(reader(), to)
                          : lexer_->readAfterEdit(reader(), to, from, 0, to - from);
            // Where a call is left open above, each slice would be read from there again: the
            // rest is read at once.
            if (const auto *expression = qobject_cast<const QVUXLexerVUXExpression *>(lexer_);
                expression && to < length && expression->lastReadLength() > 8 * kSliceCharacters) {
                const QVUXLexer::Range rest =
                    lexer_->readAfterEdit(reader(), length, to, 0, length - to);
                changed = {qMin(changed.from, rest.from), qMax(changed.to, rest.to)};
                to = length;
            }
            readTo_ = to >= length ? -1 : to;
            pending_.add(qMin(from, changed.from), qMax(to, changed.to));
        }
        if (!edits_.isEmpty())
            edits_.colourSlice(this, length + 1);
        else
            pending_.colourSlice(this, readTo_ >= 0 ? readTo_ : length + 1);
        if (isColouring())
            slices_.start(0);
    }

    /// Only the lines whose parts changed are coloured anew: an edit shifts the parts after it.
    /// Many lines are coloured in slices, as the first colouring is.
    void recolour(QVUXLexer::Range changed)
    {
        if (changed.to < changed.from)
            return;
        const QTextBlock first = document()->findBlock(changed.from);
        const QTextBlock last = document()->findBlock(changed.to);
        edits_.add(changed.from, changed.to + 1);
        if (first.isValid() && last.isValid()
            && last.blockNumber() - first.blockNumber() <= kMostLinesOneByOne)
            edits_.colourSlice(this, changed.to + 1);
        if (!edits_.isEmpty())
            slices_.start(0);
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
    /// While the text is read a slice at a time, how much of its start the lexer has read.
    int readTo_ = -1;
    /// The whole text, and the lines that edits changed, still to be coloured.
    PendingColouring pending_;
    PendingColouring edits_;
    QTimer timer_;
    QTimer slices_;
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
    auto highlighter = std::make_unique<LexerHighlighter>(document, lexer);
    colourInSlices(highlighter.get(), document);
    return highlighter;
}

std::unique_ptr<QSyntaxHighlighter> createLanguageHighlighter(QTextDocument *document,
                                                              const QString &language)
{
    const languagehighlighting::Create create = languageHighlighterMaker();
    if (!create)
        return {};
    // Given its definition with a document, the highlighter would colour it whole at once.
    std::unique_ptr<QSyntaxHighlighter> highlighter(
        create(nullptr, language, QVUXResourceManager::darkMode()));
    highlighter->setParent(document);
    new ColouringInSlices(highlighter.get());
    colourInSlices(highlighter.get(), document);
    return highlighter;
}

void colourInSlices(QSyntaxHighlighter *highlighter, QTextDocument *document)
{
    highlighter->setDocument(document);
    if (document) {
        // By itself a highlighter colours a document whole once the event loop runs, and each edit
        // at once, however long: the slices do both instead.
        QCoreApplication::removePostedEvents(highlighter, QEvent::MetaCall);
        QObject::disconnect(document, SIGNAL(contentsChange(int, int, int)), highlighter,
                            SLOT(_q_reformatBlocks(int, int, int)));
    }
    if (auto *lexing = dynamic_cast<LexerHighlighter *>(highlighter))
        lexing->readAgain();
    else if (auto *slices =
                 highlighter->findChild<ColouringInSlices *>(QString(), Qt::FindDirectChildrenOnly))
        slices->restart();
}

bool isColouringInSlices(const QSyntaxHighlighter *highlighter)
{
    if (const auto *lexing = dynamic_cast<const LexerHighlighter *>(highlighter))
        return lexing->isColouring();
    const auto *slices =
        highlighter->findChild<ColouringInSlices *>(QString(), Qt::FindDirectChildrenOnly);
    return slices && slices->isColouring();
}
