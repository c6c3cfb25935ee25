#pragma once

#include "platform/widgets/delegates/QVUXStyledItemCellDelegate.h"

/// The Right Value column, whose editors offer the cached values of the row's left attribute.
class QVUXRhsCellDelegate : public QVUXStyledItemCellDelegate
{
    Q_OBJECT

public:
    using QVUXStyledItemCellDelegate::QVUXStyledItemCellDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};
