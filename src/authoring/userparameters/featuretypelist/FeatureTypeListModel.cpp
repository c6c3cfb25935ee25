/*
 * Keeps feature types and display names as rows of two text cells, read and written through the
 * item model interface. Cells are edited freely, so half-filled rows can exist, and the readers
 * decide what counts. Dragging is adapted so that a row moves with both cells.
 */
#include "authoring/userparameters/featuretypelist/FeatureTypeListModel.h"

FeatureTypeListModel::FeatureTypeListModel(QObject *parent)
    : QStandardItemModel(0, ColumnCount, parent)
{
    setHorizontalHeaderLabels({tr("Display Name"), tr("Feature Type")});
}

QList<FeatureTypeListModel::Entry> FeatureTypeListModel::entries() const
{
    QList<Entry> list;
    for (int row = 0; row < rowCount(); ++row) {
        // A feature type of blanks drops the row, but any other is returned untrimmed.
        const QString featureType = text(row, FeatureTypeColumn);
        const QString displayName = text(row, DisplayNameColumn);
        if (!featureType.trimmed().isEmpty())
            list.append({featureType, displayName.trimmed().isEmpty() ? QString() : displayName});
    }
    return list;
}

void FeatureTypeListModel::appendEntries(const QList<Entry> &entries)
{
    for (const Entry &entry : entries)
        appendRow({new QStandardItem(entry.displayName), new QStandardItem(entry.featureType)});
}

QStringList FeatureTypeListModel::texts(Column column) const
{
    QStringList list;
    for (int row = 0; row < rowCount(); ++row)
        list.append(text(row, column));
    // Drops empty texts only. One of blanks stays, though entries() would pass over it.
    list.removeAll(QString());
    return list;
}

QString FeatureTypeListModel::text(int row, Column column) const
{
    return index(row, column).data().toString();
}

void FeatureTypeListModel::fillDisplayNames()
{
    for (int row = 0; row < rowCount(); ++row) {
        // Each setData() emits dataChanged, so callers hold back their reaction until the loop
        // ends.
        if (text(row, DisplayNameColumn).isEmpty())
            setData(index(row, DisplayNameColumn), text(row, FeatureTypeColumn));
    }
}

QMimeData *FeatureTypeListModel::mimeData(const QModelIndexList &indexes) const
{
    QModelIndexList cells;
    for (const QModelIndex &cell : indexes) {
        if (cell.column() == FeatureTypeColumn)
            cells << cell.siblingAtColumn(DisplayNameColumn) << cell;
    }
    return QStandardItemModel::mimeData(cells);
}

bool FeatureTypeListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                        const QModelIndex &parent)
{
    // A drop onto a cell arrives with that cell as parent. It becomes an insertion at its row, at
    // top level and from the first column, so cells are neither nested nor shifted sideways.
    return QStandardItemModel::dropMimeData(data, action, parent.isValid() ? parent.row() : row,
                                            DisplayNameColumn, {});
}
