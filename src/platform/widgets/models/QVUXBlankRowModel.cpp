#include "platform/widgets/models/QVUXBlankRowModel.h"

#include "platform/widgets/ItemRole.h"
#include "platform/widgets/models/ProxyChain.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

bool isEntry(const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole)
        return value.toInt() != Qt::Unchecked;
    return (role == Qt::EditRole || role == Qt::DisplayRole) && !value.toString().isEmpty();
}

} // namespace

QVUXBlankRowModel::QVUXBlankRowModel(QObject *parent)
    : QAbstractProxyModel(parent)
{}

void QVUXBlankRowModel::setSourceModel(QAbstractItemModel *model)
{
    beginResetModel();
    for (const QMetaObject::Connection &connection : std::exchange(sourceConnections_, {}))
        disconnect(connection);
    QAbstractProxyModel::setSourceModel(model);
    if (model) {
        followRowsAndColumns();
        followData();
    }
    endResetModel();
}

void QVUXBlankRowModel::followRowsAndColumns()
{
    using Model = QAbstractItemModel;
    const Model *source = sourceModel();
    const auto rowsChanged = [this] {
        changingRows_ = false;
        blankRowChanged();
    };
    sourceConnections_ += QList<QMetaObject::Connection>{
        connect(source, &Model::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    // The blank row, with its open editor, turns into the real one; it is the blank
                    // row below that is new.
                    const int shift = fillingBlankRow_ && isBlankRow(first) ? 1 : 0;
                    beginInsertRows({}, first + shift, last + shift);
                    changingRows_ = true;
                }),
        connect(source, &Model::rowsInserted, this,
                [this, rowsChanged] {
                    endInsertRows();
                    rowsChanged();
                }),
        connect(source, &Model::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    beginRemoveRows({}, first, last);
                    changingRows_ = true;
                }),
        connect(source, &Model::rowsRemoved, this,
                [this, rowsChanged] {
                    endRemoveRows();
                    rowsChanged();
                }),
        connect(source, &Model::columnsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    beginInsertColumns({}, first, last);
                }),
        connect(source, &Model::columnsInserted, this, &QVUXBlankRowModel::endInsertColumns),
        connect(source, &Model::columnsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    beginRemoveColumns({}, first, last);
                }),
        connect(source, &Model::columnsRemoved, this, &QVUXBlankRowModel::endRemoveColumns),
    };
}

void QVUXBlankRowModel::followData()
{
    using Model = QAbstractItemModel;
    const Model *source = sourceModel();
    sourceConnections_ += QList<QMetaObject::Connection>{
        connect(
            source, &Model::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last, const QVector<int> &roles) {
                // Others may hear of new rows before this model does, and fill them in.
                if (!changingRows_ && !fillingBlankRow_)
                    emit dataChanged(mapFromSource(first), mapFromSource(last), roles);
            }),
        connect(source, &Model::headerDataChanged, this, &Model::headerDataChanged),
        connect(source, &Model::modelAboutToBeReset, this, &QVUXBlankRowModel::beginResetModel),
        connect(source, &Model::modelReset, this, &QVUXBlankRowModel::endResetModel),
        connect(source, &Model::layoutAboutToBeChanged, this,
                &QVUXBlankRowModel::beginLayoutChange),
        connect(source, &Model::layoutChanged, this, &QVUXBlankRowModel::endLayoutChange),
        connect(source, &Model::rowsAboutToBeMoved, this, &QVUXBlankRowModel::beginLayoutChange),
        connect(source, &Model::rowsMoved, this, &QVUXBlankRowModel::endLayoutChange),
    };
}

void QVUXBlankRowModel::beginLayoutChange()
{
    if (changingRows_)
        return;
    emit layoutAboutToBeChanged();
    for (const QModelIndex &index : persistentIndexList()) {
        if (!isBlankRow(index.row()))
            layoutIndexes_.append({index, mapToSource(index)});
    }
}

void QVUXBlankRowModel::endLayoutChange()
{
    if (changingRows_)
        return;
    QModelIndexList from;
    QModelIndexList to;
    for (const auto &[index, sourceIndex] : std::exchange(layoutIndexes_, {})) {
        from += index;
        to += mapFromSource(sourceIndex);
    }
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

int QVUXBlankRowModel::sourceRowCount() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

bool QVUXBlankRowModel::isBlankRow(int row) const
{
    return sourceModel() && row == sourceRowCount();
}

void QVUXBlankRowModel::setRequiredCellColumn(int column)
{
    requiredCellColumn_ = column;
    blankRowChanged();
}

void QVUXBlankRowModel::setRequiredColumns(const QList<int> &columns)
{
    requiredColumns_ = columns;
    blankRowChanged();
}

void QVUXBlankRowModel::setAutoNumColumns(const QMap<int, int> &columns)
{
    autoNumColumns_ = columns;
    blankRowChanged();
}

void QVUXBlankRowModel::enableColumn(int column, bool enabled)
{
    if (enabled)
        disabledColumns_.remove(column);
    else
        disabledColumns_.insert(column);
    blankRowChanged();
}

void QVUXBlankRowModel::setMinimumRows(int rows)
{
    minimumRows_ = rows;
}

void QVUXBlankRowModel::triggerModelReset()
{
    beginResetModel();
    endResetModel();
}

void QVUXBlankRowModel::blankRowChanged()
{
    rowChanged(sourceRowCount());
}

void QVUXBlankRowModel::rowChanged(int row)
{
    if (hasIndex(row, 0) && !fillingBlankRow_)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QModelIndex QVUXBlankRowModel::index(int row, int column, const QModelIndex &parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex QVUXBlankRowModel::parent(const QModelIndex &) const
{
    return {};
}

QModelIndex QVUXBlankRowModel::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

QModelIndex QVUXBlankRowModel::buddy(const QModelIndex &index) const
{
    return index;
}

bool QVUXBlankRowModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0 && columnCount(parent) > 0;
}

int QVUXBlankRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceRowCount() + 1;
}

int QVUXBlankRowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex QVUXBlankRowModel::mapToSource(const QModelIndex &index) const
{
    return index.isValid() && index.row() < sourceRowCount()
               ? sourceModel()->index(index.row(), index.column())
               : QModelIndex();
}

QModelIndex QVUXBlankRowModel::mapFromSource(const QModelIndex &index) const
{
    return this->index(index.row(), index.column());
}

Qt::ItemFlags QVUXBlankRowModel::flags(const QModelIndex &index) const
{
    if (!isBlankRow(index.row()))
        return QAbstractProxyModel::flags(index);
    if (disabledColumns_.contains(index.column()))
        return {};
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return autoNumColumns_.contains(index.column()) ? flags : flags | Qt::ItemIsEditable;
}

bool QVUXBlankRowModel::isMissingRequiredValue(int column) const
{
    return sourceRowCount() == 0 && requiredCellColumn_ >= 0
           && (column == requiredCellColumn_ || requiredColumns_.contains(column));
}

QVariant QVUXBlankRowModel::data(const QModelIndex &index, int role) const
{
    if (!isBlankRow(index.row()))
        return QAbstractProxyModel::data(index, role);
    return role == ItemRole::Valid && isMissingRequiredValue(index.column()) ? false : QVariant();
}

bool QVUXBlankRowModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isBlankRow(index.row()))
        return QAbstractProxyModel::setData(index, value, role);
    if (isEntry(value, role))
        return fillBlankRow(index.column(), value, role);
    pendingData_[index.column()].insert(role, value);
    return true;
}

bool QVUXBlankRowModel::fillBlankRow(int column, const QVariant &value, int role)
{
    QAbstractItemModel *base = baseModel(this);
    const int baseRow = base->rowCount();
    const int row = sourceRowCount();
    QMap<int, QVariant> details = std::exchange(pendingData_, {}).value(column);
    details.remove(Qt::EditRole);
    details.remove(Qt::DisplayRole);
    {
        const QScopedValueRollback guard(fillingBlankRow_, true);
        if (!base->insertRow(baseRow))
            return false;

        const QPersistentModelIndex cell = base->index(baseRow, column);
        for (auto detail = details.cbegin(); detail != details.cend(); ++detail)
            base->setData(cell, detail.value(), detail.key());
        base->setData(cell, value, role);
    }
    rowChanged(row);
    return true;
}

QVariant QVUXBlankRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return {};
    if (orientation == Qt::Vertical && isBlankRow(section))
        return role == Qt::DisplayRole ? QString() : QVariant();
    return sourceModel()->headerData(section, orientation, role);
}

bool QVUXBlankRowModel::setHeaderData(int section, Qt::Orientation orientation,
                                      const QVariant &value, int role)
{
    return sourceModel() && sourceModel()->setHeaderData(section, orientation, value, role);
}

bool QVUXBlankRowModel::insertRows(int row, int count, const QModelIndex &parent)
{
    return sourceModel() && !parent.isValid()
           && sourceModel()->insertRows(std::min(row, sourceRowCount()), count);
}

bool QVUXBlankRowModel::removeRows(int row, int count, const QModelIndex &parent)
{
    count = std::min(count, sourceRowCount() - row);
    if (parent.isValid() || count <= 0 || !sourceModel()->removeRows(row, count))
        return false;
    if (sourceRowCount() < minimumRows_)
        insertRows(sourceRowCount(), minimumRows_ - sourceRowCount());
    return true;
}

QMimeData *QVUXBlankRowModel::mimeData(const QModelIndexList &indexes) const
{
    QModelIndexList stored;
    std::copy_if(indexes.cbegin(), indexes.cend(), std::back_inserter(stored),
                 [this](const QModelIndex &index) { return !isBlankRow(index.row()); });
    return QAbstractProxyModel::mimeData(stored);
}

bool QVUXBlankRowModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                     const QModelIndex &parent)
{
    if (parent.isValid())
        row = parent.row();
    if (row < 0 || row > sourceRowCount())
        row = sourceRowCount();
    return sourceModel() && sourceModel()->dropMimeData(data, action, row, 0, {});
}
