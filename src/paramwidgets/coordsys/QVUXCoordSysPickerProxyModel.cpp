/*
 * Adds one row that the source model lacks to the end of the top level. index makes it with a null
 * internal pointer, and the other overrides use that mark to answer for the row themselves; the
 * remaining indexes go to the base class, which finds its mapping through the pointer.
 */
#include "paramwidgets/coordsys/QVUXCoordSysPickerProxyModel.h"

#include "platform/widgets/ItemRole.h"

#include <QFont>

namespace {

/// Every index that the base class makes points to its mapping.
bool isMoreRow(const QModelIndex &index)
{
    return index.isValid() && !index.internalPointer();
}

} // namespace

QString QVUXCoordSysPickerProxyModel::moreText()
{
    return tr("More Coordinate Systems...");
}

QModelIndex QVUXCoordSysPickerProxyModel::index(int row, int column,
                                                const QModelIndex &parent) const
{
    if (isMoreRow(parent))
        return {};
    // With 5 catalogue rows rowCount() is 6 and row 5 is the extra one; hasIndex still rejects a
    // column out of range.
    if (!parent.isValid() && row == rowCount() - 1 && hasIndex(row, column))
        return createIndex(row, column);
    return QSortFilterProxyModel::index(row, column, parent);
}

QModelIndex QVUXCoordSysPickerProxyModel::parent(const QModelIndex &child) const
{
    return isMoreRow(child) ? QModelIndex() : QSortFilterProxyModel::parent(child);
}

QModelIndex QVUXCoordSysPickerProxyModel::sibling(int row, int column,
                                                  const QModelIndex &index) const
{
    // Goes through index so that the step from a catalogue row to the extra row, or back, works.
    return index.isValid() ? this->index(row, column, index.parent()) : QModelIndex();
}

int QVUXCoordSysPickerProxyModel::rowCount(const QModelIndex &parent) const
{
    return QSortFilterProxyModel::rowCount(parent) + (parent.isValid() ? 0 : 1);
}

QVariant QVUXCoordSysPickerProxyModel::data(const QModelIndex &index, int role) const
{
    if (!isMoreRow(index))
        return QSortFilterProxyModel::data(index, role);

    switch (role) {
    case Qt::DisplayRole:
        return moreText();
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    case ItemRole::AlwaysOffered:
        return true;
    }
    return {};
}

Qt::ItemFlags QVUXCoordSysPickerProxyModel::flags(const QModelIndex &index) const
{
    return isMoreRow(index) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                            : QSortFilterProxyModel::flags(index);
}

// The extra row has no source; the base class would look for its mapping through the null pointer.
QModelIndex QVUXCoordSysPickerProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    return isMoreRow(proxyIndex) ? QModelIndex() : QSortFilterProxyModel::mapToSource(proxyIndex);
}
