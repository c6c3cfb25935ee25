/*
 * Adjusts how selected cells are drawn and reports check state changes, leaving the rest to the
 * base delegate.
 */
#include "platform/widgets/delegates/QVUXDelegate.h"

#include <QAbstractItemView>

void QVUXDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QVUXStyledItemDelegate::initStyleOption(option, index);
    const auto *view = qobject_cast<const QAbstractItemView *>(option->widget);
    // The focus state stays when cells are selected singly, where the frame shows which one is
    // current.
    if (view && view->selectionBehavior() == QAbstractItemView::SelectRows
        && (option->state & QStyle::State_Selected))
        option->state &= ~QStyle::State_HasFocus;
}

bool QVUXDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QPersistentModelIndex cell = index;
    // The base class does the toggling, so the state is compared before and after it. Ticking an
    // unchecked box reports "0" and "2"; an event that changes nothing reports nothing.
    const int oldState = cell.data(Qt::CheckStateRole).toInt();
    const bool handled = QVUXStyledItemDelegate::editorEvent(event, model, option, index);
    if (const int newState = cell.data(Qt::CheckStateRole).toInt(); newState != oldState)
        emit modelSet(cell, QString::number(oldState), QString::number(newState));
    return handled;
}
