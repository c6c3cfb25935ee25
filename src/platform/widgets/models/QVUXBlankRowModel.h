#pragma once

#include "vuxplatform_export.h"

#include <QAbstractProxyModel>
#include <QMap>
#include <QSet>

/// Shows a flat model with one more, blank row at its end. Entering a value there adds a real row.
class VUXPLATFORM_EXPORT QVUXBlankRowModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit QVUXBlankRowModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model) override;
    bool isBlankRow(int row) const;

    /// While the source has no rows, this cell of the blank row is marked invalid. -1 for none.
    void setRequiredCellColumn(int column);
    /// More columns that are marked along with the required cell.
    void setRequiredColumns(const QList<int> &columns);
    /// These columns number themselves, so they can't be edited in the blank row.
    void setAutoNumColumns(const QMap<int, int> &columns);
    /// Enables or disables the column's cell in the blank row.
    void enableColumn(int column, bool enabled);
    /// Removing rows through this model leaves at least so many, new ones if need be.
    void setMinimumRows(int rows);
    void triggerModelReset();

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    QModelIndex buddy(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &index) const override;
    QModelIndex mapFromSource(const QModelIndex &index) const override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    int sourceRowCount() const;
    bool isMissingRequiredValue(int column) const;
    bool fillBlankRow(int column, const QVariant &value, int role);
    void blankRowChanged();
    void rowChanged(int row);
    void followRowsAndColumns();
    void followData();
    void beginLayoutChange();
    void endLayoutChange();

    QList<QMetaObject::Connection> sourceConnections_;
    QList<int> requiredColumns_;
    QSet<int> disabledColumns_;
    QMap<int, int> autoNumColumns_;
    /// By column and role: what a delegate stored in the blank row ahead of the value.
    QMap<int, QMap<int, QVariant>> pendingData_;
    QList<QPair<QModelIndex, QPersistentModelIndex>> layoutIndexes_;
    int requiredCellColumn_ = -1;
    int minimumRows_ = 0;
    bool fillingBlankRow_ = false;
    bool changingRows_ = false;
};
