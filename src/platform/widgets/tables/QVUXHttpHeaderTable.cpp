/*
 * Shows name and value pairs in a two-column item model and reads them back as a list. Filling the
 * model fires the same signals as a user's edit, so setValues raises a loading flag that keeps
 * modified quiet meanwhile. getValues reads the model directly, so it includes rows added or moved
 * since.
 */
#include "platform/widgets/tables/QVUXHttpHeaderTable.h"

#include "platform/widgets/tables/QVUXTableView.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStandardItemModel>

namespace {

enum Column { NameColumn, ValueColumn, ColumnCount };

/// Rows that show without scrolling, besides the heading.
constexpr int kShownRows = 4;

} // namespace

QVUXHttpHeaderTable::QVUXHttpHeaderTable(QWidget *parent)
    : QVUXTableWidget("HttpHeaderTable", parent)
    , model_(new QStandardItemModel(0, ColumnCount, this))
{
    model_->setHorizontalHeaderLabels({tr("Header Name"), tr("Header Value")});
    setModel(model_);
    setMoveButtonsVisible(true);
    tableView()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tableView()->setMinimumHeight(tableView()->verticalHeader()->defaultSectionSize() * kShownRows);
    tableView()->setSelectionBehavior(QAbstractItemView::SelectRows);

    const auto announce = [this] {
        if (!loading_)
            emit modified();
    };
    connect(model_, &QStandardItemModel::itemChanged, this, announce);
    connect(model_, &QAbstractItemModel::rowsInserted, this, announce);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, announce);
    connect(model_, &QAbstractItemModel::rowsMoved, this, announce);
    // endMoveRows comes on top of what the model itself signals, so one move can emit modified
    // more than once.
    connect(this, &QVUXTableWidget::endMoveRows, this, announce);
}

void QVUXHttpHeaderTable::setValues(const NamedValues &headers, bool locked)
{
    const QScopedValueRollback loading(loading_, true);
    // Dropping the rows this way keeps the column headings, which clear() would take away too.
    model_->setRowCount(0);
    for (const auto &[name, value] : headers)
        model_->appendRow({new QStandardItem(name), new QStandardItem(value)});
    setAddRemoveButtonsVisible(!locked);
    setMoveButtonsVisible(!locked);
    tableView()->setEditTriggers(locked ? QAbstractItemView::NoEditTriggers
                                        : QAbstractItemView::AllEditTriggers);
}

NamedValues QVUXHttpHeaderTable::getValues() const
{
    NamedValues headers;
    for (int row = 0; row < model_->rowCount(); ++row) {
        // A row named " Accept " yields "Accept", and a row with a blank name is left out even if
        // it has a value. Values are not trimmed, and repeated names stay separate, in row order.
        const QString name = model_->index(row, NameColumn).data().toString().trimmed();
        if (!name.isEmpty())
            headers.append({name, model_->index(row, ValueColumn).data().toString()});
    }
    return headers;
}
