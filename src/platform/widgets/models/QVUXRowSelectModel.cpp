/*
 * Keeps the ticks as persistent indexes of the source model, so they follow their rows whatever
 * the proxy shows. data() and setData() translate a proxy index to its source before they touch
 * the set. Every change of a tick goes through tickRows(), which also tells the views.
 */
#include "platform/widgets/models/QVUXRowSelectModel.h"

#include <algorithm>

void QVUXRowSelectModel::setCheckable(bool checkable)
{
    checkable_ = checkable;
    // An empty model has no cells to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

QList<int> QVUXRowSelectModel::selected() const
{
    QList<int> rows;
    for (const QPersistentModelIndex &index : ticked_) {
        // Skips ticks whose row has been removed, and those left from an earlier source model.
        if (index.isValid() && index.model() == sourceModel())
            rows += index.row();
    }
    // The set has no order of its own.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int QVUXRowSelectModel::numSelected() const
{
    return selected().size();
}

void QVUXRowSelectModel::selectAll()
{
    // With no rows the last row is -1, so tickRows() neither loops nor emits.
    tickRows(0, rowCount() - 1, true);
}

void QVUXRowSelectModel::deselectAll()
{
    tickRows(0, rowCount() - 1, false);
}

bool QVUXRowSelectModel::hasCheckBox(const QModelIndex &index) const
{
    return checkable_ && index.column() == 0;
}

void QVUXRowSelectModel::tickRows(int first, int last, bool ticked)
{
    for (int row = first; row <= last; ++row) {
        if (ticked)
            ticked_.insert(mapToSource(index(row, 0)));
        else
            ticked_.remove(mapToSource(index(row, 0)));
    }
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, 0), {Qt::CheckStateRole});
}

Qt::ItemFlags QVUXRowSelectModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QVUXNaturalSortProxyModel::flags(index);
    return hasCheckBox(index) ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant QVUXRowSelectModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::CheckStateRole && hasCheckBox(index))
        return ticked_.contains(mapToSource(index)) ? Qt::Checked : Qt::Unchecked;
    return QVUXNaturalSortProxyModel::data(index, role);
}

bool QVUXRowSelectModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !hasCheckBox(index))
        return QVUXNaturalSortProxyModel::setData(index, value, role);
    // A partly checked value counts as unticked.
    tickRows(index.row(), index.row(), value.toInt() == Qt::Checked);
    return true;
}
