#pragma once

#include "platform/widgets/models/QVUXBlankRowModel.h"

/// The clause rows of a tester dialog and a blank one, with check boxes in the Negate column.
class TesterProxyModel : public QVUXBlankRowModel
{
    Q_OBJECT

public:
    using QVUXBlankRowModel::QVUXBlankRowModel;

    void setNegateColumn(int column) { negateColumn_ = column; }

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    bool isNegateCell(const QModelIndex &index) const;

    int negateColumn_ = -1;
};
