#pragma once

#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"
#include "vuxplatform_export.h"

/// The delegate of plain cells and check box cells. It draws no focus frame inside a selected row,
/// and reports a tick through modelSet(), with the check states as numbers.
class VUXPLATFORM_EXPORT QVUXDelegate : public QVUXStyledItemDelegate
{
    Q_OBJECT

public:
    using QVUXStyledItemDelegate::QVUXStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
