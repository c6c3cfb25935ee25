/*
 * Splits each text into cells once, on construction, and serves them from memory. The titles alone
 * set the number of columns, whatever the rows hold.
 */
#include "platform/widgets/models/QVUXTableModel.h"

QVUXTableModel::QVUXTableModel(const QStringList &rows, const QStringList &columnTitles,
                               const QString &separator, QObject *parent)
    : QAbstractTableModel(parent)
    , columnTitles_(columnTitles)
{
    for (const QString &row : rows)
        rows_ += row.split(separator);
}

int QVUXTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : rows_.size();
}

int QVUXTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnTitles_.size();
}

QVariant QVUXTableModel::data(const QModelIndex &index, int role) const
{
    // value() gives an empty string past a row's end: under three titles, a row of two cells shows
    // a blank third.
    return index.isValid() && role == Qt::DisplayRole ? rows_[index.row()].value(index.column())
                                                      : QVariant();
}

QVariant QVUXTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnTitles_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
