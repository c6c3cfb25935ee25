// Keys, double clicks and the focus.

#include "paramform/parameter/QVUXParameter.h"

#include "paramform/parameter/QVUXParameterCompleterHandler.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

bool QVUXParameter::eventFilter(QObject *watched, QEvent *event)
{
    // A completer of its own kind filters the keys itself, so it must be there before the first.
    if (watched == lineEdit_ && event->type() == QEvent::FocusIn && completerHandlerMaker_
        && !lineEditCompleterHandler_)
        lineEditCompleterHandler();
    // A conditional may have been copied since the line edit last showed a value.
    if (watched == lineEdit_ && event->type() == QEvent::ContextMenu && isEnabled()
        && canPasteConditional()) {
        contextMenuEvent(static_cast<QContextMenuEvent *>(event));
        return true;
    }
    if (watched == lineEdit_ && currentPage_ == specialValuePage_) {
        const bool handled =
            (event->type() == QEvent::KeyPress
             && handleLineEditKey(*static_cast<QKeyEvent *>(event)))
            || (event->type() == QEvent::MouseButtonDblClick && handleLineEditDoubleClick());
        if (handled) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool QVUXParameter::handleLineEditKey(const QKeyEvent &event)
{
    const bool isDownArrow =
        event.key() == Qt::Key_Down && !(event.modifiers() & ~Qt::KeypadModifier);

    if (QVUXIsPlainKeyEvent(&event) && lineEdit_->isReadOnly() && canBrowse())
        doBrowseButton();
    else if (isDownArrow && !lineEdit_->isReadOnly() && hasCompleterChoices())
        lineEditCompleterHandler()->showCompletions();
    else if (event.matches(QKeySequence::Copy) && holdsConditional())
        onCopyConditionalMimeData();
    else if (event.matches(QKeySequence::Paste) && canPasteConditional())
        onPasteConditionalData();
    else
        return false;
    return true;
}

bool QVUXParameter::handleLineEditDoubleClick()
{
    // A filter also sees the mouse events that a disabled widget is about to refuse.
    if (!lineEdit_->isEnabled())
        return false;

    if (lineEdit_->isReadOnly()) {
        if (canBrowse() || !lineEditReadOnly_)
            doBrowseButton();
        return true;
    }
    if (lineEdit_->text().isEmpty() && hasCompleterChoices()) {
        lineEditCompleterHandler()->showCompletions();
        return true;
    }
    return false;
}

bool QVUXParameter::canBrowse() const
{
    return browseButton_ && !browseButton_->isHidden() && browseButton_->isEnabled();
}

bool QVUXParameter::focusNextPrevChild(bool next)
{
    if (parameter_->query()->isCellMode() && isAncestorOf(QApplication::focusWidget())
        && isAtEndOfTabChain(next))
        return false;
    return QWidget::focusNextPrevChild(next);
}

bool QVUXParameter::isAtEndOfTabChain(bool forward) const
{
    int index = mainLayout_->indexOf(QApplication::focusWidget());
    if (index < 0 && !literalPage_)
        return true;
    // The value pages count as one place, wherever the focus is in them.
    const auto [first, last] = literalPage_ ? valuePages() : std::pair(-1, -1);
    if (index < 0 || (index >= first && index <= last))
        index = forward ? last : first;

    const int step = forward ? 1 : -1;
    for (int i = index + step; i >= 0 && i < mainLayout_->count(); i += step) {
        if (!mainLayout_->itemAt(i)->isEmpty())
            return false;
    }
    return true;
}
