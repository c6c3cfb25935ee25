/*
 * Turns the cells of one column into check boxes and leaves other cells to the blank-row model.
 */
#include "authoring/clauses/TesterProxyModel.h"

bool TesterProxyModel::isNegateCell(const QModelIndex &index) const
{
    // The initial column of -1 matches no valid index, so there are no check boxes until
    // setNegateColumn() is called.
    return index.isValid() && index.column() == negateColumn_;
}

Qt::ItemFlags TesterProxyModel::flags(const QModelIndex &index) const
{
    return isNegateCell(index) ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                               : QVUXBlankRowModel::flags(index);
}

QVariant TesterProxyModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QVUXBlankRowModel::data(index, role);
    // A cell without a state would show no box to tick.
    const bool lacksState = role == Qt::CheckStateRole && isNegateCell(index) && !value.isValid();
    return lacksState ? QVariant(int(Qt::Unchecked)) : value;
}
