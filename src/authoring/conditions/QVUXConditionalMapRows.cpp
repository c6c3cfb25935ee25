// The part of QVUXConditionalMap that fills the rows, keeps them in shape, and copies them.
#include "authoring/conditions/QVUXConditionalMap.h"
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "platform/core/QVUXThemeSettings.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>

#include <algorithm>

using namespace conditions;
using namespace ui::param;

namespace {

/// If, the placeholder and Else.
constexpr int kFewestRows = 3;

} // namespace

// Else is known by being last, not by a mark on it. Inserting a row at elseRow() therefore puts it
// directly above Else.
int QVUXConditionalMap::elseRow() const
{
    return model_->rowCount() - 1;
}

// Reads the stored condition from its own role. The text of that cell is only its display form and
// can't be turned back. A row outside the table gives an empty branch, on which ensureMinimalRows
// relies.
Branch QVUXConditionalMap::branchAt(int row) const
{
    return {model_->index(row, ConditionColumn).data(ItemRole::Condition).toString(),
            model_->index(row, ValueColumn).data(Qt::EditRole).toString()};
}

// Collects the rows worth storing, in table order. The placeholder drops out by itself, since it
// has no condition, and so does a row with a value alone. A condition without a value stays if the
// value is optional.
QList<Branch> QVUXConditionalMap::completeBranches() const
{
    QList<Branch> branches;
    for (int row = 0; row < elseRow(); ++row) {
        const Branch branch = branchAt(row);
        if (!branch.condition.isEmpty() && !(branch.value.isEmpty() && valueRequired_))
            branches.append(branch);
    }
    return branches;
}

// Counts what getValues would write, not the rows that are visible.
int QVUXConditionalMap::numConditions() const
{
    return completeBranches().size();
}

// Looks for the rows that completeBranches drops for their value. If the value is optional the
// loop doesn't run at all. The Else row is not examined.
bool QVUXConditionalMap::lacksValue() const
{
    for (int row = 0; row < elseRow() && valueRequired_; ++row) {
        if (const Branch branch = branchAt(row);
            !branch.condition.isEmpty() && branch.value.isEmpty())
            return true;
    }
    return false;
}

namespace {

/// Rows that fit their contents are measured once after a change of many, not once for every row
/// that changes: the header would measure all rows each time.
class BulkRowChange
{
public:
    explicit BulkRowChange(QVUXTableWidget *table)
        : labels_(table->tableView()->verticalHeader())
    {
        labels_->setSectionResizeMode(QHeaderView::Fixed);
    }
    // Sets the usual mode again, not the one found before. Two of these on the same table should
    // follow one another, as in setValues, where the first ends before onRowCountChange starts the
    // next.
    ~BulkRowChange() { labels_->setSectionResizeMode(QHeaderView::ResizeToContents); }

    // The end of a copy would switch the measuring on again while the original still holds it off.
    BulkRowChange(const BulkRowChange &) = delete;
    BulkRowChange &operator=(const BulkRowChange &) = delete;

private:
    QHeaderView *const labels_;
};

} // namespace

// Adds to what the list already holds. The value of Else is passed on even when it is empty.
void QVUXConditionalMap::getValues(QStringList &values) const
{
    values += writeStatement({completeBranches(), branchAt(elseRow()).value}, syntax_);
}

// Replaces all rows. The inner block fills the table quietly, and the call after it brings the
// rows into shape and sends one mapChanged for the whole load.
void QVUXConditionalMap::setValues(const QStringList &values)
{
    const Statement statement = readStatement(values, syntax_);
    const bool hasNoAction = form_->parameterByName(kDefaultValueName)
                                 ->supportsValueType(def::SupportedValueType::NoAction);
    {
        const BulkRowChange bulk(table_);
        const QScopedValueRollback guard(loading_, true);
        // Going through zero rows discards the old items with their flags and roles. Otherwise a
        // former Else row could keep its marks as an ordinary condition.
        model_->setRowCount(0);
        model_->setRowCount(statement.branches.size());
        for (int row = 0; row < statement.branches.size(); ++row)
            setBranch(row, statement.branches[row]);
        // Only a statement that stores no Else at all gets the no-op value, and only if the
        // parameter supports it. A stored Else is used as it is.
        appendElseRow(statement.otherwise.value_or(
            hasNoAction ? QString(model::Parameter::kVUXNoOpValueString) : QString()));
    }
    // This has to stand outside the block: while the guard holds loading_, onRowCountChange does
    // nothing.
    onRowCountChange();
}

// Writes a row and derives the visible condition text from the stored one. Outside a loading_
// guard each change can run onCellUpdated, which may add a row below but leaves this one in place.
void QVUXConditionalMap::setBranch(int row, const Branch &branch)
{
    const QModelIndex condition = model_->index(row, ConditionColumn);
    const QModelIndex value = model_->index(row, ValueColumn);
    model_->setData(value, branch.value);
    model_->setData(condition, branch.condition, ItemRole::Condition);
    model_->setData(condition, displayText(branch.condition, syntax_, operators_));
    // The delegate judges values that are there. Whether an empty one is valid depends on the
    // row's place, which markRow knows.
    if (!branch.value.isEmpty())
        valueDelegate_->refreshCellValidity(model_, value);
}

// Call it after the branches are in, because it makes the last row. The fixed text replaces the
// one that setBranch derived from the empty condition.
void QVUXConditionalMap::appendElseRow(const QString &value)
{
    model_->insertRow(model_->rowCount());
    setBranch(elseRow(), {{}, value});
    // setBranch has just written to this cell, so its item exists.
    QStandardItem *condition = model_->item(elseRow(), ConditionColumn);
    condition->setText(tr("<All Other Conditions>"));
    condition->setForeground(QVUXThemeSettings::tableViewDisabledHeaderColor());
}

// Runs when the user removes, moves or adds rows, and at the end of setValues and of a paste. The
// rows are put in shape first, so that outputs_ has an entry for each of them.
void QVUXConditionalMap::onRowCountChange()
{
    if (loading_)
        return;
    ensureMinimalRows();
    updateOutputs();
    emit mapChanged();
}

// Follows every edit of a cell and records renamed values. The comparison is with outputs_, which
// isn't refreshed by a plain edit: a value A changed to B and then to C is recorded as A to C, and
// changing it back to A removes the entry.
void QVUXConditionalMap::onCellUpdated(const QModelIndex &cell)
{
    if (loading_)
        return;

    const QString before = QVUXQaptDecode(outputs_.value(cell.row()));
    const QString after = QVUXQaptDecode(branchAt(cell.row()).value);
    if (before == after)
        renamedOutputs_.remove(before);
    else if (!before.isEmpty() && !after.isEmpty())
        renamedOutputs_.insert(before, after);

    // Only filling the placeholder adds a row here. outputs_ must then be read again, since its
    // entries are found by row number.
    const int countBefore = model_->rowCount();
    ensureMinimalRows();
    if (model_->rowCount() != countBefore)
        updateOutputs();
    emit mapChanged();
}

// The placeholder and Else are included, so that a position in the list equals the row.
void QVUXConditionalMap::updateOutputs()
{
    outputs_.clear();
    for (int row = 0; row <= elseRow(); ++row)
        outputs_.append(branchAt(row).value);
}

// Restores the shape of the table after any change: at least one condition row, an empty
// placeholder, then Else. The guard is needed because inserting and marking rows sends the very
// signals that lead here.
void QVUXConditionalMap::ensureMinimalRows()
{
    const BulkRowChange bulk(table_);
    const QScopedValueRollback guard(loading_, true);
    // With a condition in row 0 and Else in row 1, the row above Else is taken, so an empty one
    // goes in at 1 and Else moves to 2. With Else alone the placeholder row is -1, which reads as
    // empty, and the loop below adds two rows.
    if (branchAt(placeholderRow()) != Branch())
        model_->insertRow(elseRow());
    while (model_->rowCount() < kFewestRows)
        model_->insertRow(0);

    // Marks and labels follow from a row's position, so one insertion or removal can change those
    // of its neighbours.
    for (int row = 0; row <= elseRow(); ++row) {
        markRow(row);
        labelRow(row);
    }
    // The selected row may have changed its place relative to Else, which decides about the Edit
    // button.
    onTableSelectionChanged();
}

/// Says what the user may do with the row, and whether it lacks a value.
void QVUXConditionalMap::markRow(int row)
{
    constexpr Qt::ItemFlags kSelectable = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The placeholder and Else can be neither removed nor moved.
    const bool pinned = row >= placeholderRow();
    const bool placeholder = row == placeholderRow();

    // itemFromIndex creates the item that a freshly inserted row still lacks, where item() would
    // return null. Condition cells are not editable in place, as their text is only for display.
    // That of Else can't even be selected.
    model_->itemFromIndex(model_->index(row, ConditionColumn))
        ->setFlags(row == elseRow() ? Qt::ItemIsEnabled : kSelectable);
    QStandardItem *value = model_->itemFromIndex(model_->index(row, ValueColumn));
    value->setFlags(kSelectable | Qt::ItemIsEditable);
    value->setData(pinned, ItemRole::NotRemovable);
    value->setData(pinned, ItemRole::NotMovable);
    value->setData(placeholder, ItemRole::NoIcon);
    // An empty value is right in the placeholder, and elsewhere only if it is optional. This
    // covers Else too. Values that are present keep the delegate's verdict.
    if (value->text().isEmpty())
        value->setData(placeholder || !valueRequired_, ItemRole::Valid);
}

// Four rows read If, Else If, Else If and Else, with the third in the disabled colour as the
// placeholder.
void QVUXConditionalMap::labelRow(int row)
{
    QString label = tr("Else If");
    if (row == 0)
        label = tr("If");
    else if (row == elseRow())
        label = tr("Else");
    // The empty variant takes the colour away again once a placeholder has become a condition.
    const QVariant colour = row == placeholderRow()
                                ? QBrush(QVUXThemeSettings::tableViewDisabledHeaderColor())
                                : QVariant();

    // Writing an unchanged label would still make the header report a change, for every row and
    // after each edit.
    if (model_->headerData(row, Qt::Vertical) != label)
        model_->setHeaderData(row, Qt::Vertical, label);
    if (model_->headerData(row, Qt::Vertical, Qt::ForegroundRole) != colour)
        model_->setHeaderData(row, Qt::Vertical, colour, Qt::ForegroundRole);
}

/// Ascending, without the placeholder and Else.
QList<int> QVUXConditionalMap::selectedConditionRows() const
{
    const QItemSelectionModel *selection = table_->tableView()->selectionModel();
    QList<int> rows;
    // Going by rows gives each one once and in order, however many of its cells are selected.
    for (int row = 0; row < placeholderRow(); ++row) {
        if (selection->rowIntersectsSelection(row))
            rows.append(row);
    }
    return rows;
}

// The button also works on the placeholder, since that is where a new condition starts.
void QVUXConditionalMap::onTableSelectionChanged()
{
    const QModelIndexList selected = table_->tableView()->selectionModel()->selectedIndexes();
    editButton_->setEnabled(!selected.isEmpty() && selected.first().row() != elseRow());
}

// Copying needs at least one real condition. Pasting is possible on the placeholder as well, but
// not on Else.
void QVUXConditionalMap::onUpdateCopyPasteState()
{
    const QVUXTableView *view = table_->tableView();
    table_->setCopyEnabled(!selectedConditionRows().isEmpty());
    table_->setPasteEnabled(view->selectionModel()->hasSelection()
                            && view->currentIndex().row() != elseRow());
}

// Both cells of a row go along, so that a paste can rebuild the whole branch. Null means there is
// nothing to copy.
QMimeData *QVUXConditionalMap::onCaptureMimeData() const
{
    QModelIndexList cells;
    for (const int row : selectedConditionRows())
        cells << model_->index(row, ConditionColumn) << model_->index(row, ValueColumn);
    return cells.isEmpty() ? nullptr : model_->mimeData(cells);
}

void QVUXConditionalMap::onInsertMimeData(const QMimeData *data)
{
    QVUXTableView *view = table_->tableView();
    if (!view->currentIndex().isValid())
        return;

    // The target says at which row to insert and whether the pasted rows take the place of the one
    // there.
    const QVUXTableWidget::PasteTarget target = table_->selectRowToPaste(view->currentIndex());
    // Pasted rows go above the placeholder at the lowest, and so never below Else.
    const int first = std::min(target.row, placeholderRow());
    {
        const QScopedValueRollback guard(loading_, true);
        const int countBefore = model_->rowCount();
        // Data that the model doesn't accept ends the paste, and the guard releases loading_ on
        // the way out.
        if (!model_->dropMimeData(data, Qt::CopyAction, first, 0, {}))
            return;
        // With first = 1 and two rows pasted into five, end is 1 + 7 - 5 = 3. Rows 1 and 2 are
        // new, and the row to be replaced has moved to 3.
        const int end = first + model_->rowCount() - countBefore;
        if (target.replace)
            model_->removeRow(end);
        // The rows may come from the table of a parameter that takes other values.
        for (int row = first; row < end; ++row)
            setBranch(row, branchAt(row));
    }
    // With the guard gone, this adds a new placeholder if the old one was replaced, and announces
    // the paste once.
    onRowCountChange();
    view->setCurrentIndex(model_->index(first, ConditionColumn));
}
