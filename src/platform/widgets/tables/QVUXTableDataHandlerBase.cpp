/*
 * Wraps a standard item model so that a table can be read and written as text by row and column.
 * The model's signals drive the upkeep: inserted cells get items, automatic numbers are rewritten
 * from the first row affected, then the subclass hook runs and dataChanged goes out. Edits made
 * directly in the view take the same path as calls to setData.
 */
#include "platform/widgets/tables/QVUXTableDataHandlerBase.h"

#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"

#include <QStandardItemModel>

QVUXTableDataHandlerBase::QVUXTableDataHandlerBase(QObject *parent)
    : QObject(parent)
    , model_(new QStandardItemModel(this))
{
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { onRowsInserted(first, last); });
    // The rows below have already moved up, so first is now the row that took the place of the
    // removed one, and numbering resumes there.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first) {
        renumberFrom(first);
        emit dataChanged();
    });
    connect(model_, &QAbstractItemModel::columnsInserted, this,
            [this] { createItems(0, rowCount() - 1); });
    connect(model_, &QAbstractItemModel::modelReset, this, &QVUXTableDataHandlerBase::dataChanged);
    connect(model_, &QStandardItemModel::itemChanged, this, [this](const QStandardItem *item) {
        onCellUpdated(item->row(), item->column(), item->text());
        emit dataChanged();
    });
}

QStandardItemModel *QVUXTableDataHandlerBase::model() const
{
    return model_;
}

int QVUXTableDataHandlerBase::rowCount() const
{
    return model_->rowCount();
}

int QVUXTableDataHandlerBase::columnCount() const
{
    return model_->columnCount();
}

QList<QStringList> QVUXTableDataHandlerBase::data(int role) const
{
    QList<QStringList> rows;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column)
            cells += data(row, column, role);
        rows += cells;
    }
    return rows;
}

// A cell outside the table gives an empty string, as its index is invalid.
QString QVUXTableDataHandlerBase::data(int row, int column, int role) const
{
    return model_->index(row, column).data(role).toString();
}

void QVUXTableDataHandlerBase::setData(int row, int column, const QString &text, int role)
{
    // Columns grow before rows, so that onRowCreated finds a new row at its full width. Writing to
    // row 2, column 1 of an empty table makes three rows of two cells.
    if (column >= columnCount())
        model_->setColumnCount(column + 1);
    if (row >= rowCount())
        model_->setRowCount(row + 1);
    model_->setData(model_->index(row, column), text, role);
}

bool QVUXTableDataHandlerBase::isValid() const
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (QVUXStyledItemDelegate::isCellInvalid(model_->index(row, column)))
                return false;
        }
    }
    return true;
}

void QVUXTableDataHandlerBase::setAutoNumColumns(const QMap<int, int> &columns)
{
    autoNumColumns_ = columns;
    renumberFrom(0);
    if (!columns.isEmpty())
        emit dataChanged();
}

void QVUXTableDataHandlerBase::onRowCreated(int) {}

void QVUXTableDataHandlerBase::onCellUpdated(int, int, const QString &) {}

void QVUXTableDataHandlerBase::onRowsInserted(int first, int last)
{
    // This has to be noted before createItems fills the gaps, since a missing first item is what
    // tells a blank row from one that was moved in with its items.
    QList<int> newRows;
    for (int row = first; row <= last; ++row) {
        if (!model_->item(row, 0))
            newRows += row;
    }
    createItems(first, last);
    renumberFrom(first);
    // Numbers are in place by now. An override of onRowCreated must not insert or remove rows, or
    // the row numbers still waiting here would be off.
    for (const int row : std::as_const(newRows))
        onRowCreated(row);
    emit dataChanged();
}

void QVUXTableDataHandlerBase::createItems(int firstRow, int lastRow)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        // Asking for the item creates it if it is missing, which item() would not do.
        for (int column = 0; column < columnCount(); ++column)
            model_->itemFromIndex(model_->index(row, column));
    }
}

void QVUXTableDataHandlerBase::renumberFrom(int firstRow)
{
    // The caller announces the change once: a listener may read the whole table each time.
    const QSignalBlocker blocker(this);
    for (auto numbering = autoNumColumns_.cbegin(); numbering != autoNumColumns_.cend();
         ++numbering) {
        for (int row = firstRow; row < rowCount(); ++row) {
            // A numbered column that the table doesn't have yet has no items and is passed over.
            if (QStandardItem *item = model_->item(row, numbering.key())) {
                item->setEditable(false);
                // With a first number of 10, row 2 shows 12. The model still reports the new text,
                // so onCellUpdated runs for it; only dataChanged is held back.
                item->setText(QString::number(numbering.value() + row));
            }
        }
    }
}
