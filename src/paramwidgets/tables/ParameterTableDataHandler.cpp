/*
 * Keeps the cells of a table in step with the delegates that edit its columns, so that text set by
 * code is stored and judged like text that was typed. Writes go through setDataUsingDelegate(),
 * whether they come from setData(), from a new row's defaults or from a fresh validation. Columns
 * that need a value are checked again on each data change. Two flags hold that check back: one
 * while rows are loaded, one while the check itself writes to the model.
 */
#include "paramwidgets/tables/ParameterTableDataHandler.h"

#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/widgets/delegates/QVUXStyledItemCellDelegate.h"

#include <QScopedValueRollback>
#include <QStandardItemModel>

#include <algorithm>

using namespace ui::param;

namespace {

QVUXParameterDelegate *parameterDelegateOfCell(QAbstractItemDelegate *delegate,
                                               const QModelIndex &cell)
{
    // A column's delegate may hand out a different one for each cell, so the cell decides which is
    // meant. Null goes in and out unharmed, as qobject_cast accepts it.
    if (const auto *perCell = qobject_cast<QVUXStyledItemCellDelegate *>(delegate))
        delegate = perCell->getDelegate(cell);
    return qobject_cast<QVUXParameterDelegate *>(delegate);
}

} // namespace

ParameterTableDataHandler::ParameterTableDataHandler(QObject *parent)
    : QVUXTableDataHandlerBase(parent)
{}

ParameterTableDataHandler::ParameterTableDataHandler(const QStringList &headers, QObject *parent)
    : QVUXTableDataHandlerBase(parent)
{
    setHeaderLabels(headers);
}

void ParameterTableDataHandler::setHeaderLabels(const QStringList &headers)
{
    model()->setHorizontalHeaderLabels(headers);
}

void ParameterTableDataHandler::addDelegate(int column, QAbstractItemDelegate *delegate)
{
    // Setting the same delegate again must stop here, or the next step would delete the one about
    // to be stored.
    if (!delegate || delegate == delegates_.value(column))
        return;
    delete removeDelegate(column);
    delegates_.insert(column, delegate);
}

QAbstractItemDelegate *ParameterTableDataHandler::removeDelegate(int column)
{
    return delegates_.take(column);
}

QVUXParameterDelegate *ParameterTableDataHandler::parameterDelegate(int column) const
{
    return qobject_cast<QVUXParameterDelegate *>(delegates_.value(column));
}

const def::CheckboxSettings *ParameterTableDataHandler::checkBoxSettings(int column) const
{
    const QVUXParameterDelegate *delegate = parameterDelegate(column);
    if (!delegate || !delegate->parameter())
        return nullptr;
    return delegate->parameter()->definition().settingsIf<def::CheckboxSettings>();
}

void ParameterTableDataHandler::setDefaults(const QStringList &values)
{
    setDefaults(kAnyRow, values);
}

void ParameterTableDataHandler::setDefaults(int row, const QStringList &values)
{
    // Kept by position: the entry doesn't move along when rows are inserted or removed, and serves
    // each later new row at that position. kAnyRow is -1 and so can't clash with a real row.
    defaults_.insert(row, values);
}

QStringList ParameterTableDataHandler::getDefaults() const
{
    return defaults_.value(kAnyRow);
}

void ParameterTableDataHandler::setRequiresAtLeastOneRow(bool required, int column)
{
    // A negative column becomes 0, because -1 would read as "no row required".
    requiredCellColumn_ = required ? std::max(column, 0) : kNoColumn;
}

void ParameterTableDataHandler::setColumnRequiresAtLeastOneValue(int column, bool required)
{
    if (!required) {
        requiredValueColumns_.removeAll(column);
    } else if (!requiredValueColumns_.contains(column)) {
        requiredValueColumns_.append(column);
        validateColumn(column);
    }

    constexpr auto changed = &ParameterTableDataHandler::dataChanged;
    constexpr auto validate = &ParameterTableDataHandler::onModelDataChanged;
    // One connection serves all such columns. It goes with the last of them, and
    // Qt::UniqueConnection keeps a second column from adding another.
    if (requiredValueColumns_.isEmpty())
        disconnect(this, changed, this, validate);
    else
        connect(this, changed, this, validate, Qt::UniqueConnection);
}

bool ParameterTableDataHandler::columnRequiresAtLeastOneValue(int column) const
{
    return requiredValueColumns_.contains(column);
}

void ParameterTableDataHandler::onModelDataChanged()
{
    if (validating_ || loading_)
        return;
    // Validation writes to the model and so can run other slots; the copy keeps the loop intact if
    // one of them changes the list.
    const QList<int> columns = requiredValueColumns_;
    for (const int column : columns)
        validateColumn(column);
}

void ParameterTableDataHandler::validateColumn(int column)
{
    // Every verdict that is written is itself a change of the model's data.
    const QScopedValueRollback guard(validating_, true);

    bool holdsValue = false;
    for (int row = 0; row < rowCount() && !holdsValue; ++row)
        holdsValue = !data(row, column).isEmpty();

    for (int row = 0; row < rowCount(); ++row) {
        QVUXStyledItemDelegate::setCellValid(model(), model()->index(row, column), holdsValue);
        // Once any cell holds a value, the blanket mark is lifted and each text is written again,
        // so that the delegate gives its own verdict per cell. With "", "5" and "", all three are
        // first marked valid, then judged singly.
        if (holdsValue)
            setDataUsingDelegate(row, column, data(row, column));
    }
}

bool ParameterTableDataHandler::isValid() const
{
    return !(requiresAtLeastOneRow() && rowCount() == 0) && QVUXTableDataHandlerBase::isValid();
}

bool ParameterTableDataHandler::isValid(int row, int column) const
{
    // A cell without an item counts as invalid, although nothing has marked it.
    return model()->item(row, column)
           && !QVUXStyledItemDelegate::isCellInvalid(model()->index(row, column));
}

void ParameterTableDataHandler::setData(int row, int column, const QString &text, int role)
{
    // With a delegate, the base gets empty text and the delegate writes the real one below.
    // Without one, the base gets the text and the second call does nothing. The role reaches only
    // the base.
    QVUXTableDataHandlerBase::setData(row, column, delegates_.contains(column) ? QString() : text,
                                      role);
    setDataUsingDelegate(row, column, text);
}

void ParameterTableDataHandler::setDataUsingDelegate(int row, int column, const QString &text)
{
    QAbstractItemDelegate *delegate = delegates_.value(column);
    const QModelIndex cell = model()->index(row, column);
    if (!cell.isValid())
        return;

    const QVUXParameterDelegate *cellDelegate = parameterDelegateOfCell(delegate, cell);
    // The delegate's parameter widget takes the text first, and setModelData() then stores it as
    // after an edit. Without such a widget, a styled delegate on the column stores the text
    // directly; any other kind leaves the cell as it is.
    if (QVUXParameter *widget = cellDelegate ? cellDelegate->parameter(cell) : nullptr) {
        widget->setToValue(text);
        cellDelegate->setModelData(widget, model(), cell);
    } else if (const auto *styled = qobject_cast<QVUXStyledItemDelegate *>(delegate)) {
        styled->setModelData(text, model(), cell);
    }
}

void ParameterTableDataHandler::setRows(const QList<QStringList> &rows)
{
    {
        // While this is set, onRowCreated() fills in no defaults and the required columns aren't
        // checked after every cell. The inner block must end before the final check, which would
        // otherwise return at once.
        const QScopedValueRollback guard(loading_, true);
        // Dropping to zero rows first discards the old items, so no text or validity mark carries
        // over to the new rows.
        model()->setRowCount(0);
        model()->setRowCount(rows.size());
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < rows[row].size(); ++column) {
                // A column that numbers itself keeps its number where the row brings none.
                if (delegates_.contains(column) || !rows[row][column].isEmpty())
                    setData(row, column, rows[row][column]);
            }
        }
    }
    onModelDataChanged();
}

void ParameterTableDataHandler::onRowCreated(int row)
{
    QVUXTableDataHandlerBase::onRowCreated(row);
    if (!loading_) {
        // A list for this position replaces the general one as a whole. With general defaults "a",
        // "b" and only "x" for row 2, a new row 2 gets "x" and an empty second cell.
        const QStringList values = defaults_.value(row, getDefaults());
        for (int column = 0; column < columnCount(); ++column)
            setDataUsingDelegate(row, column, values.value(column));
    }
    emit rowCreated(row);
}

void ParameterTableDataHandler::onCellUpdated(int row, int column, const QString &text)
{
    QVUXTableDataHandlerBase::onCellUpdated(row, column, text);
    emit cellUpdated(row, column, text);
}
