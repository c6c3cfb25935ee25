#include "platform/widgets/codeeditor/CodeTextEdit.h"

#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"

#include <QFontDatabase>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>

#include <algorithm>

namespace {

constexpr int kTabWidthInCharacters = 4;
constexpr int kMarginPadding = 6;
constexpr int kMinimumDigits = 2;
constexpr qreal kOtherLinesOpacity = 0.55;

// A text document turns a carriage return into a paragraph break, so its picture stands in for it.
// A paragraph separator would be a line break too, and has a sign of its own. Where the text
// holds the picture or the sign itself, that character carries a mark: it is the text's own.
constexpr QChar kCarriageReturnPicture(0x240D);
constexpr QChar kParagraphSign(0x00B6);
// Lies in the range that Qt leaves to applications, so the mark does not change how the text
// looks.
constexpr int kOwnCharacterProperty = QTextFormat::UserProperty + 0x240D;

bool needsMarks(const QString &text)
{
    return text.contains(kCarriageReturnPicture) || text.contains(QChar::ParagraphSeparator);
}

/// The text for the document, and where in it the characters that stand for themselves are.
QString toDocumentText(QString text, QList<int> *ownCharacters = nullptr)
{
    // The search must run before the replacements, after which the pictures look alike. An "a", a
    // carriage return and a picture become an "a" and two pictures, and the list receives 2: only
    // the last one is the text's own.
    if (ownCharacters && needsMarks(text)) {
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == kCarriageReturnPicture || text[i] == QChar::ParagraphSeparator)
                ownCharacters->append(i);
        }
    }
    text.replace(QChar::ParagraphSeparator, kParagraphSign);
    return text.replace(QChar::CarriageReturn, kCarriageReturnPicture);
}

/// The document's characters as the text has them, from a piece without marks.
QString fromDocumentText(QString text)
{
    // Raw and selected text join lines with paragraph separators, so each one here is a line feed.
    // A separator of the text itself is in the document as a marked sign.
    text.replace(QChar::ParagraphSeparator, QChar::LineFeed);
    return text.replace(kCarriageReturnPicture, QChar::CarriageReturn);
}

/// A piece that carries the mark: the pictures in it are the characters themselves.
QString fromMarkedText(QString text)
{
    return text.replace(kParagraphSign, QChar::ParagraphSeparator);
}

QTextCharFormat withoutMark(QTextCharFormat format)
{
    format.clearProperty(kOwnCharacterProperty);
    return format;
}

QFont fixedFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Without a desktop theme, the system's "fixed" font is the ordinary one.
    if (!QFontInfo(font).fixedPitch())
        font.setFamily("monospace");
    return font;
}

bool isLineBreakKey(const QKeyEvent *event)
{
    // Both keys make a real new line. The base class would answer the second one with a line
    // separator character inside the same block.
    return event->matches(QKeySequence::InsertParagraphSeparator)
           || event->matches(QKeySequence::InsertLineSeparator);
}

} // namespace

CodeTextEdit::CodeTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
    , margin_(new QWidget(this))
{
    setAccessibleName(tr("Text"));
    setFont(fixedFont());
    // Has to follow setFont(), because the tab width is measured in blanks of that font.
    setTabStopDistance(kTabWidthInCharacters * QFontMetricsF(font()).horizontalAdvance(' '));

    // The margin is a bare widget whose paint events are handled in eventFilter(). It is repainted
    // with each update request of the text, so the numbers follow scrolling.
    margin_->installEventFilter(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeTextEdit::layOutMargin);
    connect(this, &QPlainTextEdit::updateRequest, margin_, qOverload<>(&QWidget::update));
    setLineNumbersVisible(true);
}

QString CodeTextEdit::exactText() const
{
    // The count includes the end of the last block: an empty document has 1 character, which makes
    // the range 0 to 0.
    return exactText(0, document()->characterCount() - 1);
}

QString CodeTextEdit::exactText(int start, int end) const
{
    if (!marked_) {
        QTextCursor range(document());
        range.setPosition(start);
        range.setPosition(end, QTextCursor::KeepAnchor);
        return start == 0 && end == document()->characterCount() - 1
                   ? fromDocumentText(document()->toRawText())
                   : fromDocumentText(range.selectedText());
    }
    QString text;
    // A block that begins exactly at the end still adds its line feed. With the lines "ab" and
    // "cd", the range 1 to 3 gives "b" and a line feed, while 1 to 2 gives "b" alone.
    for (QTextBlock block = document()->findBlock(start);
         block.isValid() && block.position() <= end; block = block.next()) {
        if (block.position() > start)
            text += QChar::LineFeed;
        // A fragment has one format throughout, so a single look at the mark settles how its whole
        // text is read. Fragment positions count from the start of the document, as start and end
        // do.
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            const QString part = fragment.text().mid(from - fragment.position(), to - from);
            text += fragment.charFormat().hasProperty(kOwnCharacterProperty)
                        ? fromMarkedText(part)
                        : fromDocumentText(part);
        }
    }
    return text;
}

void CodeTextEdit::setExactText(const QString &text)
{
    const int position = textCursor().position();
    QList<int> ownCharacters;
    setPlainText(toDocumentText(text, &ownCharacters));
    // The reset has to come before the marking, which sets the flag again if there is anything to
    // mark.
    marked_ = false;
    {
        // Part of setting the text, which has been reported.
        const QSignalBlocker quiet(this);
        markOwnCharacters(0, ownCharacters);
    }
    document()->clearUndoRedoStacks();

    QTextCursor cursor = textCursor();
    // A cursor at 40 moves to 10 when the new text has 10 characters.
    cursor.setPosition(qMin(position, document()->characterCount() - 1));
    setTextCursor(cursor);
}

void CodeTextEdit::insertExact(QTextCursor &cursor, const QString &text)
{
    QList<int> ownCharacters;
    const QString shown = toDocumentText(text, &ownCharacters);
    // Taken before the insertion, which replaces the selection and moves the cursor; the offsets
    // count from here. The cursor is a copy, so callers have to set it on the editor afterwards.
    const int origin = cursor.selectionStart();
    // What is typed after a marked character would take its mark.
    cursor.insertText(shown, withoutMark(cursor.charFormat()));
    markOwnCharacters(origin, ownCharacters);
}

void CodeTextEdit::markOwnCharacters(int origin, const QList<int> &offsets)
{
    if (offsets.isEmpty())
        return;
    marked_ = true;
    QTextCharFormat mark;
    mark.setProperty(kOwnCharacterProperty, true);
    QTextCursor cursor(document());
    // Changing a format moves no text, so the offsets stay valid through the loop. They must
    // belong to text that already stands at the origin.
    for (const int offset : offsets) {
        cursor.setPosition(origin + offset);
        cursor.setPosition(origin + offset + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mark);
    }
}

bool CodeTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText() || QPlainTextEdit::canInsertFromMimeData(source);
}

void CodeTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    // The base class would turn carriage returns in the pasted text into paragraph breaks.
    insertExact(cursor, source->text());
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CodeTextEdit::insert(const TextInsertion &insertion)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    const int origin = cursor.selectionStart();
    insertExact(cursor, insertion.text);

    // Whoever listens to the change may have put another text in place.
    const int end = qMin(origin + insertion.text.size(), document()->characterCount() - 1);
    // With "@Sub(<text>)" inserted at 5 and a selection from 5 with length 6, the end is 17 and
    // the positions 10 to 16 get selected. Numbers out of range are cut to the inserted text.
    const int start = qMin(origin + qMax(0, insertion.selectionStart), end);
    cursor.setPosition(start);
    cursor.setPosition(start + qBound(0, insertion.selectionLength, end - start),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CodeTextEdit::setLineNumbersVisible(bool visible)
{
    margin_->setVisible(visible);
    layOutMargin();
}

void CodeTextEdit::showControlCharacters(bool show)
{
    QTextOption option = document()->defaultTextOption();
    QTextOption::Flags flags = option.flags();
    flags.setFlag(QTextOption::ShowTabsAndSpaces, show);
    flags.setFlag(QTextOption::ShowLineAndParagraphSeparators, show);
    option.setFlags(flags);
    document()->setDefaultTextOption(option);
}

void CodeTextEdit::setAutoIndent(bool on)
{
    autoIndent_ = on;
}

bool CodeTextEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == margin_ && event->type() == QEvent::Paint) {
        paintMargin(static_cast<QPaintEvent *>(event)->rect());
        return true;
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

void CodeTextEdit::keyPressEvent(QKeyEvent *event)
{
    // Tab itself goes into the text.
    const bool backwards = event->key() == Qt::Key_Backtab;
    if (backwards || (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier)) {
        // Names QWidget on purpose: the override in QPlainTextEdit refuses to move the focus while
        // the text can be edited.
        QWidget::focusNextPrevChild(!backwards);
        return;
    }
    // A line break does not emit typed(), so it offers no completions.
    if (!isReadOnly() && isLineBreakKey(event)) {
        breakLine();
        return;
    }
    // Typed as the text's own, not as the stand-ins that the document shows.
    if (!isReadOnly() && needsMarks(event->text())) {
        QTextCursor cursor = textCursor();
        insertExact(cursor, event->text());
        setTextCursor(cursor);
        emit typed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    // Arrow keys carry no text, but Backspace does, so deleting counts as typing. The signal comes
    // after the base class has run, and listeners see the changed text.
    if (!isReadOnly() && event->isAccepted() && !event->text().isEmpty())
        emit typed();
}

void CodeTextEdit::dropEvent(QDropEvent *event)
{
    if (!TextInsertion::isHeldBy(event->mimeData())) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    // Takes away the drop caret, which the base class would otherwise keep drawing.
    QDragLeaveEvent leave;
    dragLeaveEvent(&leave);

    // insert() works at the text cursor, so that goes to the drop point first. This also gives up
    // an existing selection, which would otherwise be replaced.
    setTextCursor(cursorForPosition(event->pos()));
    insert(TextInsertion::fromMimeData(event->mimeData()));
    setFocus();
    event->acceptProposedAction();
}

void CodeTextEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    layOutMargin();
}

QMimeData *CodeTextEdit::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    const QTextCursor cursor = textCursor();
    data->setText(exactText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void CodeTextEdit::breakLine()
{
    QTextCursor cursor = textCursor();
    QString indentation;
    if (autoIndent_) {
        // Only what is left of the cursor counts: on a line indented by four blanks, a break at
        // column 2 copies two. A line of nothing but blanks is copied up to the cursor.
        const QString line = cursor.block().text().left(cursor.positionInBlock());
        const auto firstWord = std::ranges::find_if_not(line, [](QChar c) { return c.isSpace(); });
        indentation = line.left(int(firstWord - line.begin()));
    }
    insert(TextInsertion::plain('\n' + indentation));
}

void CodeTextEdit::layOutMargin()
{
    const int digits = qMax(kMinimumDigits, QString::number(blockCount()).size());
    const int width = digits * fontMetrics().horizontalAdvance('9') + 2 * kMarginPadding;
    // Asks for isHidden() because isVisible() is also false before the editor is first shown, and
    // the text would then get no room for the margin.
    setViewportMargins(margin_->isHidden() ? 0 : width, 0, 0, 0);
    margin_->setGeometry(contentsRect().x(), contentsRect().y(), width, viewport()->height());
}

void CodeTextEdit::paintMargin(const QRect &area)
{
    QPainter painter(margin_);
    painter.fillRect(area, palette().window());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));

    const QTextBlock current = textCursor().block();
    // Runs from the first visible block to the lower edge of the area, so the cost does not grow
    // with the document. A wrapped line is one block and gets one number, at its first row.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
        if (top > area.bottom())
            break;
        painter.setOpacity(block == current ? 1 : kOtherLinesOpacity);
        painter.drawText(0, top, margin_->width() - kMarginPadding, fontMetrics().height(),
                         Qt::AlignRight, QString::number(block.blockNumber() + 1));
    }
}
