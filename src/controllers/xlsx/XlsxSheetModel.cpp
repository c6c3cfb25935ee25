/*
 * Keeps the picker's table, with one row for each sheet or named range and columns for the
 * checkable name, the field names row and the cell range. What the user edits is stored as text
 * and parsed on each read, while the extent and column details ride along on the name item under
 * private roles, so they disappear with their row. Row-based getters return a default for a
 * missing row and setters do nothing. Changes to the hidden data are made with signals blocked;
 * changes to visible cells are announced as usual.
 */
#include "controllers/xlsx/XlsxSheetModel.h"

#include "platform/widgets/ItemRole.h"

#include <QSignalBlocker>

using workbook::CellRange;

namespace {

/// Where the name item keeps what the view does not show.
constexpr int kExtentRole = Qt::UserRole + 100;
constexpr int kColumnsRole = Qt::UserRole + 101;

} // namespace

XlsxSheetModel::XlsxSheetModel(QObject *parent)
    : QStandardItemModel(0, 3, parent)
{
    // setAllChecked and updateHeaderCheckState use this heading item without a null test, so it
    // has to exist from the start.
    auto *nameHeading = new QStandardItem(tr("Sheet/Named Ranges"));
    nameHeading->setCheckable(true);
    setHorizontalHeaderItem(NameColumn, nameHeading);
    setHorizontalHeaderItem(HeaderColumn, new QStandardItem(tr("Field Names Row")));
    setHorizontalHeaderItem(RangeColumn, new QStandardItem(tr("Cell Range (e.g. B2:G9)")));
}

void XlsxSheetModel::appendSheet(const QString &name, const CellRange &extent,
                                 const Columns &columns)
{
    // A slash in the name is what marks a named range. It starts unchecked with its full extent as
    // range, while a plain sheet starts checked with only the start row set.
    const bool isNamedRange = name.contains('/');
    // Extents count rows from 0 and the field names cell from 1. With startRow 4 the cell shows 5,
    // and range.startRow becomes 5, the zero-based row just below the header. A negative start is
    // treated as 0.
    const int start = std::max(extent.startRow, 0);
    CellRange range = isNamedRange ? extent : CellRange();
    range.startRow = start + 1;

    auto *nameItem = new QStandardItem(name);
    nameItem->setCheckable(true);
    nameItem->setEditable(false);
    nameItem->setCheckState(isNamedRange ? Qt::Unchecked : Qt::Checked);
    nameItem->setData(QVariant::fromValue(extent), kExtentRole);
    nameItem->setData(QVariant::fromValue(columns), kColumnsRole);
    // The order of the items must follow NameColumn, HeaderColumn, RangeColumn. The model takes
    // ownership of them.
    appendRow(
        {nameItem, new QStandardItem(QString::number(start + 1)), new QStandardItem(range.toA1())});
}

void XlsxSheetModel::removeAllSheets()
{
    // Unlike clear(), this keeps the column headings.
    removeRows(0, rowCount());
}

// Accepts the -1 that rowOf returns for an unknown name; item() itself gives null for a row past
// the end.
QStandardItem *XlsxSheetModel::itemAt(int row, int column) const
{
    return row >= 0 ? item(row, column) : nullptr;
}

QString XlsxSheetModel::name(int row) const
{
    const QStandardItem *found = itemAt(row, NameColumn);
    return found ? found->text() : QString();
}

// If a name occurs twice, the first match wins.
int XlsxSheetModel::rowOf(const QString &name) const
{
    const QList<QStandardItem *> found = findItems(name, Qt::MatchExactly, NameColumn);
    return found.isEmpty() ? -1 : found.first()->row();
}

bool XlsxSheetModel::isChecked(int row) const
{
    const QStandardItem *found = itemAt(row, NameColumn);
    return found && found->checkState() == Qt::Checked;
}

void XlsxSheetModel::setChecked(int row, bool checked)
{
    if (QStandardItem *found = itemAt(row, NameColumn))
        found->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Sets every row, so names the predicate refuses are unchecked, not left as they were.
void XlsxSheetModel::checkRows(const std::function<bool(const QString &name)> &isChecked)
{
    for (int row = 0; row < rowCount(); ++row)
        setChecked(row, isChecked(name(row)));
}

// The heading follows the request even when there are no rows, where updateHeaderCheckState would
// show it unchecked.
void XlsxSheetModel::setAllChecked(bool checked)
{
    checkRows([checked](const QString &) { return checked; });
    horizontalHeaderItem(NameColumn)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void XlsxSheetModel::updateHeaderCheckState()
{
    int checked = 0;
    for (int row = 0; row < rowCount(); ++row)
        checked += isChecked(row);
    // Of three rows, one checked gives a partial mark and three a full one. An empty model ends up
    // unchecked because the count is 0.
    const bool some = checked > 0 && checked < rowCount();
    horizontalHeaderItem(NameColumn)
        ->setCheckState(some          ? Qt::PartiallyChecked
                        : checked > 0 ? Qt::Checked
                                      : Qt::Unchecked);
}

QString XlsxSheetModel::fieldNamesRow(int row) const
{
    const QStandardItem *found = itemAt(row, HeaderColumn);
    return found ? found->text() : QString();
}

void XlsxSheetModel::setFieldNamesRow(int row, const QString &text)
{
    if (QStandardItem *found = itemAt(row, HeaderColumn))
        found->setText(text);
}

int XlsxSheetModel::headerRow(int row) const
{
    // toInt gives 0 for blank or non-numeric text, so such text, like "0", ends as kNoHeaderRow,
    // while "5" becomes row 4.
    const int header = fieldNamesRow(row).toInt() - 1;
    return header < 0 ? kNoHeaderRow : header;
}

QString XlsxSheetModel::rangeText(int row) const
{
    const QStandardItem *found = itemAt(row, RangeColumn);
    return found ? found->text() : QString();
}

void XlsxSheetModel::setRangeText(int row, const QString &text)
{
    if (QStandardItem *found = itemAt(row, RangeColumn))
        found->setText(text);
}

// Gives no sign of whether the text parsed; markRangeValidity records that separately.
CellRange XlsxSheetModel::userRange(int row) const
{
    return CellRange::fromA1OrOpen(rangeText(row));
}

void XlsxSheetModel::markRangeValidity()
{
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem *range = item(row, RangeColumn);
        // Signals stay on here, unlike in setExtent, because the mark concerns a visible cell.
        range->setData(CellRange::fromA1(range->text()).has_value(), ItemRole::Valid);
    }
}

CellRange XlsxSheetModel::extent(int row) const
{
    const QStandardItem *found = itemAt(row, NameColumn);
    return found ? found->data(kExtentRole).value<CellRange>() : CellRange();
}

void XlsxSheetModel::setExtent(int row, const CellRange &extent)
{
    // Nothing shown changes, so neither the view nor the picker hears of it.
    const QSignalBlocker blocker(this);
    if (QStandardItem *found = itemAt(row, NameColumn))
        found->setData(QVariant::fromValue(extent), kExtentRole);
}

// Returns a copy, so edits take effect only once they are handed back through setColumns.
XlsxSheetModel::Columns XlsxSheetModel::columns(int row) const
{
    const QStandardItem *found = itemAt(row, NameColumn);
    return found ? found->data(kColumnsRole).value<Columns>() : Columns();
}

// Replaces the whole set, so start from columns() to keep the entries you do not change. As with
// the extent, nothing visible depends on it, hence the blocked signals.
void XlsxSheetModel::setColumns(int row, const Columns &columns)
{
    const QSignalBlocker blocker(this);
    if (QStandardItem *found = itemAt(row, NameColumn))
        found->setData(QVariant::fromValue(columns), kColumnsRole);
}
