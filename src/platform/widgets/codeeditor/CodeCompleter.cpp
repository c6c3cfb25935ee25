/*
 * Takes the text in front of the cursor as a prefix, filters a word list by it and replaces it
 * with the text the user picks. Typing and the shortcut both lead to offer(), and a pick, by key
 * or by mouse, ends in insertCompletion(). The insertion measures the prefix again in the
 * document, so it fits the text as it is at that moment.
 */
#include "platform/widgets/codeeditor/CodeCompleter.h"

#include "platform/widgets/codeeditor/CodeTextEdit.h"
#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"

#include <QAbstractItemView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

#include <algorithm>

namespace {

constexpr int kShortestPlainWord = 3;
constexpr int kLongestPrefix = 256;

/// Selects what the user has to fill in: a list's element number or a function's first argument.
TextInsertion withPlaceholderSelected(const QString &completion)
{
    // Only the first match counts. In "@Sub(<text>,<old>)" it is "<text>", at 5 with length 6; in
    // "@List{#}" it is the sign alone, as the braces are only looked at.
    static const QRegularExpression placeholder(R"((?<=\{)#(?=\})|<\w+>)");
    const QRegularExpressionMatch match = placeholder.match(completion);
    return match.hasMatch()
               ? TextInsertion{completion, match.capturedStart(), match.capturedLength()}
               : TextInsertion::plain(completion);
}

bool isCompletionShortcut(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier;
}

bool isAcceptKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
           || event->key() == Qt::Key_Tab;
}

} // namespace

CodeCompleter::CodeCompleter(CodeTextEdit *edit, WordSource wordSource)
    : QCompleter(edit)
    , edit_(edit)
    , wordSource_(std::move(wordSource))
    , words_(new QStringListModel(this))
{
    setModel(words_);
    setCaseSensitivity(Qt::CaseInsensitive);
    setWidget(edit_);
    connect(edit_, &CodeTextEdit::typed, this, &CodeCompleter::onTyped);
    connect(this, qOverload<const QString &>(&QCompleter::activated), this,
            &CodeCompleter::insertCompletion);
}

bool CodeCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QCompleter::eventFilter(watched, event);

    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == edit_) {
        if (!isCompletionShortcut(key) || edit_->isReadOnly())
            return false;
        offer(textBeforeCursor());
        return true;
    }

    // Handled here and not passed on, so the base class does not emit activated() for the same key
    // and the text goes in once. Without a current row the text is empty, and insertCompletion()
    // ignores it.
    if (isAcceptKey(key)) {
        const QString completion = popup()->currentIndex().data().toString();
        popup()->hide();
        insertCompletion(completion);
        return true;
    }
    // Once the cursor has moved, the offered texts no longer continue what is in front of it.
    if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home
        || key->key() == Qt::Key_End)
        popup()->hide();
    return QCompleter::eventFilter(watched, event);
}

QString CodeCompleter::textBeforeCursor() const
{
    // The end anchor ties the match to the cursor. "1 + abs(x, y" gives "abs(x, y", so a call with
    // an open bracket is matched as a whole, while "abs(x)" gives an empty prefix.
    static const QRegularExpression prefix(R"((?:[@$][\w:]*|\w[\w.]*)(?:[(\[][^()\[\]@$]*)?$)",
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QTextCursor cursor = edit_->textCursor();
    return prefix.match(cursor.block().text().left(cursor.positionInBlock()).right(kLongestPrefix))
        .captured();
}

void CodeCompleter::onTyped()
{
    const QString prefix = textBeforeCursor();
    if (prefix.startsWith('@') || prefix.startsWith('$') || prefix.size() >= kShortestPlainWord)
        offer(prefix);
    else
        popup()->hide();
}

void CodeCompleter::offer(const QString &prefix)
{
    // The words are fetched only while the popup is closed. As long as it is open, further typing
    // just narrows the same list.
    if (!popup()->isVisible()) {
        QStringList words = wordSource_();
        words.erase(std::remove_if(words.begin(), words.end(),
                                   [](const QString &word) { return word.size() < 2; }),
                    words.end());
        words.removeDuplicates();
        words.sort(Qt::CaseInsensitive);
        words_->setStringList(words);
    }

    setCompletionPrefix(prefix);
    // The comparison respects case although the matching does not: after "abc" a lone "ABC" is
    // still offered, a lone "abc" is not.
    if (completionCount() == 0 || (completionCount() == 1 && currentCompletion() == prefix)) {
        popup()->hide();
        return;
    }
    // cursorRect() counts from the viewport, but complete() expects a place in the editor, which
    // differs by the line number margin.
    QRect anchor = edit_->cursorRect().translated(edit_->viewport()->pos());
    anchor.setWidth(popup()->sizeHintForColumn(0) + popup()->verticalScrollBar()->sizeHint().width()
                    + 2 * popup()->frameWidth());
    complete(anchor);
    popup()->setCurrentIndex(completionModel()->index(0, 0));
}

void CodeCompleter::insertCompletion(const QString &completion)
{
    if (completion.isEmpty())
        return;
    // Selecting the whole prefix makes the insertion replace it, so the word also takes the
    // spelling of the list.
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(cursor.position() - textBeforeCursor().size(), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    edit_->insert(withPlaceholderSelected(completion));
}
