/*
 * Stands between a view and several delegates, passing each call on to the right one. Calls about
 * a cell go by its index: first its own delegate, then the default, then a plain one made here.
 * Calls about an open editor go by the editor, which createEditor() records and destroyEditor()
 * forgets. Signals travel the other way, from each delegate through this one to the view, which
 * listens only to the delegate it was given.
 */
#include "platform/widgets/delegates/QVUXStyledItemCellDelegate.h"

#include "platform/widgets/models/ProxyChain.h"

#include <QWidget>

QVUXStyledItemCellDelegate::QVUXStyledItemCellDelegate(QObject *parent)
    : QVUXStyledItemDelegate(parent)
    , plainDelegate_(new QVUXStyledItemDelegate(this))
{
    // The plain delegate also makes editors, so its commits and closes must reach the view too.
    forwardSignalsOf(plainDelegate_);
}

void QVUXStyledItemCellDelegate::forwardSignalsOf(QVUXStyledItemDelegate *delegate)
{
    if (!delegate)
        return;
    // One delegate may serve many cells and be passed in once for each. Unique connections keep a
    // single commit from being forwarded several times.
    connect(delegate, &QAbstractItemDelegate::commitData, this, &QAbstractItemDelegate::commitData,
            Qt::UniqueConnection);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            &QAbstractItemDelegate::closeEditor, Qt::UniqueConnection);
    connect(delegate, &QAbstractItemDelegate::sizeHintChanged, this,
            &QAbstractItemDelegate::sizeHintChanged, Qt::UniqueConnection);
    connect(delegate, &QVUXStyledItemDelegate::modelSet, this, &QVUXStyledItemDelegate::modelSet,
            Qt::UniqueConnection);
}

void QVUXStyledItemCellDelegate::setDefaultDelegate(QVUXStyledItemDelegate *delegate)
{
    defaultDelegate_ = delegate;
    // The former default stays connected, since it may still serve single cells or open editors.
    forwardSignalsOf(delegate);
}

QVUXStyledItemDelegate *QVUXStyledItemCellDelegate::defaultDelegate() const
{
    return defaultDelegate_;
}

void QVUXStyledItemCellDelegate::addDelegate(const QModelIndex &index,
                                             QVUXStyledItemDelegate *delegate)
{
    // Keys are base model indexes, so a cell is found through whichever proxy names it. They are
    // stored as persistent indexes and follow their row when it moves. A second delegate for the
    // same cell replaces the first.
    const QModelIndex cell = toBaseIndex(index);
    if (!cell.isValid())
        return;
    cellDelegates_.insert(cell, delegate);
    forwardSignalsOf(delegate);
}

void QVUXStyledItemCellDelegate::removeDelegate(const QModelIndex &index)
{
    cellDelegates_.remove(toBaseIndex(index));
}

QVUXStyledItemDelegate *QVUXStyledItemCellDelegate::getDelegate(const QModelIndex &index) const
{
    // The map holds guarded pointers: a delegate that has been deleted reads as null, and its cell
    // falls back to the default.
    QVUXStyledItemDelegate *own = cellDelegates_.value(toBaseIndex(index));
    return own ? own : defaultDelegate();
}

QVUXStyledItemDelegate *QVUXStyledItemCellDelegate::delegateOfCell(const QModelIndex &index) const
{
    // Unlike getDelegate(), this never returns null, so the calls below need no check.
    QVUXStyledItemDelegate *delegate = getDelegate(index);
    return delegate ? delegate : plainDelegate_;
}

QAbstractItemDelegate *QVUXStyledItemCellDelegate::delegateOfEditor(const QObject *editor) const
{
    // The plain delegate steps in for an editor that was not recorded or whose maker has been
    // deleted.
    QAbstractItemDelegate *delegate = editorDelegates_.value(editor);
    return delegate ? delegate : plainDelegate_;
}

void QVUXStyledItemCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    delegateOfCell(index)->paint(painter, option, index);
}

QSize QVUXStyledItemCellDelegate::sizeHint(const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    return delegateOfCell(index)->sizeHint(option, index);
}

QWidget *QVUXStyledItemCellDelegate::createEditor(QWidget *parent,
                                                  const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    QAbstractItemDelegate *delegate = delegateOfCell(index);
    QWidget *editor = delegate->createEditor(parent, option, index);
    // A delegate may decline to edit by returning null, which must not become a key.
    if (editor)
        editorDelegates_.insert(editor, delegate);
    return editor;
}

void QVUXStyledItemCellDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // The entry is removed last because it is what leads to the maker. After the call the pointer
    // serves only as a key and is not dereferenced.
    delegateOfEditor(editor)->destroyEditor(editor, index);
    editorDelegates_.remove(editor);
}

void QVUXStyledItemCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    delegateOfEditor(editor)->setEditorData(editor, index);
}

void QVUXStyledItemCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                              const QModelIndex &index) const
{
    // A widget that no view asked for comes from the cell's delegate directly.
    QAbstractItemDelegate *delegate =
        editorDelegates_.contains(editor) ? delegateOfEditor(editor) : delegateOfCell(index);
    // For a widget that was not recorded, delegateOfEditor() would pick the plain delegate and
    // bypass the conversion that the cell's own delegate does.
    delegate->setModelData(editor, model, index);
}

void QVUXStyledItemCellDelegate::setModelData(const QString &text, QAbstractItemModel *model,
                                              const QModelIndex &index) const
{
    delegateOfCell(index)->setModelData(text, model, index);
}

void QVUXStyledItemCellDelegate::updateEditorGeometry(QWidget *editor,
                                                      const QStyleOptionViewItem &option,
                                                      const QModelIndex &index) const
{
    delegateOfEditor(editor)->updateEditorGeometry(editor, option, index);
}

bool QVUXStyledItemCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                           const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    return delegateOfCell(index)->helpEvent(event, view, option, index);
}

bool QVUXStyledItemCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                             const QStyleOptionViewItem &option,
                                             const QModelIndex &index)
{
    // The base type is needed here: editorEvent() is public in QAbstractItemDelegate but protected
    // in QStyledItemDelegate.
    QAbstractItemDelegate *delegate = delegateOfCell(index);
    return delegate->editorEvent(event, model, option, index);
}

bool QVUXStyledItemCellDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The view installs its own delegate as the editor's event filter, so key presses and focus
    // changes arrive here. The maker's filter turns them into commitData() and closeEditor(),
    // which the forwarding takes back to the view.
    return delegateOfEditor(watched)->eventFilter(watched, event);
}
