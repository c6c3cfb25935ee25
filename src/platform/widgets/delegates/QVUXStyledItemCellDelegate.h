#pragma once

#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QPointer>

/// Hands each cell to a delegate of its own, or else to a default one. It owns none of them.
/// A cell may be named by its index in the base model or in any proxy over it.
class VUXPLATFORM_EXPORT QVUXStyledItemCellDelegate : public QVUXStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QVUXStyledItemCellDelegate(QObject *parent = nullptr);

    void setDefaultDelegate(QVUXStyledItemDelegate *delegate);
    QVUXStyledItemDelegate *defaultDelegate() const;

    void addDelegate(const QModelIndex &index, QVUXStyledItemDelegate *delegate);
    void removeDelegate(const QModelIndex &index);
    /// The cell's own delegate, or else the default one.
    QVUXStyledItemDelegate *getDelegate(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void setModelData(const QString &text, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void forwardSignalsOf(QVUXStyledItemDelegate *delegate);
    QVUXStyledItemDelegate *delegateOfCell(const QModelIndex &index) const;
    QAbstractItemDelegate *delegateOfEditor(const QObject *editor) const;

    QHash<QPersistentModelIndex, QPointer<QVUXStyledItemDelegate>> cellDelegates_;
    /// An editor stays with the delegate that made it, even if its cell is given another meanwhile.
    mutable QHash<const QObject *, QPointer<QAbstractItemDelegate>> editorDelegates_;
    QPointer<QVUXStyledItemDelegate> defaultDelegate_;
    QVUXStyledItemDelegate *plainDelegate_;
};
