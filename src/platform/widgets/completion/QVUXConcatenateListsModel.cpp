/*
 * Joins the rows of several models by offset. Each source is stored with its last known row count,
 * from which firstRowOf and sourceIndex work out positions in one direction and the other. Changes
 * in a source are passed on with shifted rows, and its count is refreshed between the begin and
 * end calls, so that what views are told agrees with rowCount(). Check states are kept here and
 * never reach the sources.
 */
#include "platform/widgets/completion/QVUXConcatenateListsModel.h"

#include <algorithm>

QVUXConcatenateListsModel::QVUXConcatenateListsModel(QObject *parent)
    : QAbstractListModel(parent)
{}

void QVUXConcatenateListsModel::appendSourceModel(QAbstractItemModel *model)
{
    insertSourceModel(sources_.size(), model);
}

// The row count is taken here and the signals are followed from here on, so the model must not be
// null. The position counts sources, not rows.
void QVUXConcatenateListsModel::insertSourceModel(int position, QAbstractItemModel *model)
{
    beginResetModel();
    sources_.insert(position, {model, model->rowCount()});
    follow(model);
    endResetModel();
}

void QVUXConcatenateListsModel::follow(QAbstractItemModel *model)
{
    // Counted before the reset ends, because views ask for rowCount() as soon as they hear of it.
    const auto endReset = [this, model] {
        recount(model);
        endResetModel();
    };
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            &QVUXConcatenateListsModel::beginResetModel);
    connect(model, &QAbstractItemModel::modelReset, this, endReset);
    // A layout change may move any row, so it is passed on as a reset, which drops persistent
    // indexes instead of remapping them.
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &QVUXConcatenateListsModel::beginResetModel);
    connect(model, &QAbstractItemModel::layoutChanged, this, endReset);

    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this, model](const QModelIndex &, int first, int last) {
                // Uses the counts from before the change: with sources of 3 and 5 rows, inserting
                // rows 1 to 2 into the second is announced as rows 4 to 5.
                beginInsertRows({}, firstRowOf(model) + first, firstRowOf(model) + last);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this, model] {
        recount(model);
        endInsertRows();
    });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, model](const QModelIndex &, int first, int last) {
                beginRemoveRows({}, firstRowOf(model) + first, firstRowOf(model) + last);
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this, model] {
        recount(model);
        endRemoveRows();
    });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this, model](const QModelIndex &first, const QModelIndex &last) {
                emit dataChanged(index(firstRowOf(model) + first.row()),
                                 index(firstRowOf(model) + last.row()));
            });
    // Only the QObject part of the model is left when this signal comes, so the pointer may be
    // compared but not called.
    connect(model, &QObject::destroyed, this, [this, model] {
        // Forgotten first, since whoever hears of the reset may read rows.
        sources_.erase(
            std::remove_if(sources_.begin(), sources_.end(),
                           [model](const Source &source) { return source.model == model; }),
            sources_.end());
        beginResetModel();
        endResetModel();
    });
}

void QVUXConcatenateListsModel::recount(QAbstractItemModel *model)
{
    for (Source &source : sources_) {
        if (source.model == model)
            source.rowCount = model->rowCount();
    }
}

/// The total number of rows for a model that is no source.
int QVUXConcatenateListsModel::firstRowOf(const QAbstractItemModel *model) const
{
    int row = 0;
    for (const Source &source : sources_) {
        if (source.model == model)
            break;
        row += source.rowCount;
    }
    return row;
}

// With counts 3 and 5, row 4 leaves 1 after the first source and becomes row 1 of the second. A
// row past the end gives an invalid index, whose data is empty.
QModelIndex QVUXConcatenateListsModel::sourceIndex(const QModelIndex &index) const
{
    int row = index.row();
    for (const Source &source : sources_) {
        if (row < source.rowCount)
            return source.model->index(row, 0);
        row -= source.rowCount;
    }
    return {};
}

void QVUXConcatenateListsModel::setCheckable(bool checkable)
{
    // An empty list has no first or last index to report.
    if (std::exchange(checkable_, checkable) != checkable && rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

bool QVUXConcatenateListsModel::isCheckable() const
{
    return checkable_;
}

int QVUXConcatenateListsModel::rowCount(const QModelIndex &parent) const
{
    // No source is null, so the search for null runs through them all and returns the total.
    return parent.isValid() ? 0 : firstRowOf(nullptr);
}

Qt::ItemFlags QVUXConcatenateListsModel::flags(const QModelIndex &index) const
{
    // Editing and dragging are withheld, as setData() passes nothing on to a source.
    return sourceIndex(index).flags() & (Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

QVariant QVUXConcatenateListsModel::data(const QModelIndex &index, int role) const
{
    const QModelIndex source = sourceIndex(index);
    // Looked up by text, so rows with equal texts share one state, and it outlasts the removal of
    // a row.
    if (role == Qt::CheckStateRole && checkable_ && source.isValid())
        return checked_.contains(source.data().toString()) ? Qt::Checked : Qt::Unchecked;
    return source.data(role);
}

bool QVUXConcatenateListsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !checkable_ || !index.isValid())
        return false;

    const QString text = index.data().toString();
    const bool checked = value.toInt() == Qt::Checked;
    // A state that is already set counts as success but sends no signal.
    if (checked == checked_.contains(text))
        return true;
    if (checked)
        checked_.insert(text);
    else
        checked_.remove(text);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}
