/*
 * Streams a worksheet's XML one row at a time and turns its cell elements into typed values. A
 * call of next() moves the parser on to the following row element and hands its cells to
 * readCell(), which resolves shared strings and picks the kind with the help of the workbook's
 * styles. The parser's position and the row counter live on between calls, so rows come out in the
 * order of the part.
 */
#include "vux/gdal/xlsx/XlsxSheetRows.h"

#include "vux/gdal/DatasetError.h"

#include <algorithm>

namespace vuxgdal::xlsx {

// Keeps a reference to the workbook, which must outlive this object because readCell() looks up
// strings and styles in it.
XlsxSheetRows::XlsxSheetRows(const XlsxWorkbook &workbook, const SheetInfo &sheet)
    : workbook_(workbook)
    , sheetName_(sheet.name)
    , xml_(workbook.archive().open(sheet.part), sheet.part)
{}

bool XlsxSheetRows::next(Row &row)
{
    while (!done_ && xml_.nextStart()) {
        const QStringView name = xml_.name();
        if (name == QLatin1String("dimension")) {
            dimension_ = CellRange::fromA1OrOpen(xml_.attribute("ref"));
        } else if (name == QLatin1String("sheetData")) {
            inData_ = true;
        } else if (name == QLatin1String("row") && inData_) {
            const QString number = xml_.attribute("r");
            // A row may leave out its number and then follows the one before: after r="5" (index
            // 4), an unnumbered row gets index 5.
            row.index = number.isEmpty() ? nextRow_ : number.toInt() - 1;
            nextRow_ = row.index + 1;
            const QString hidden = xml_.attribute("hidden");
            row.isHidden = hidden == QLatin1String("1") || hidden == QLatin1String("true");
            row.cells.clear();
            const int depth = xml_.depth();
            int column = 0;
            while (xml_.nextStartWithin(depth)) {
                if (xml_.name() == QLatin1String("c")) {
                    const CellRef ref = CellRef::parse(xml_.attribute("r"));
                    // A cell without a reference stands right of the cell before it, so after C1
                    // (column 2) it takes column 3.
                    const int at = ref.column >= 0 ? ref.column : column;
                    if (at >= kMaxColumns)
                        throw DatasetError(
                            QString("The sheet '%1' has a cell past its last column (XFD) in row "
                                    "%2.")
                                .arg(sheetName_)
                                .arg(row.index + 1));
                    const Cell cell = readCell(at);
                    column = cell.column + 1;
                    // Bare cells are dropped, so row.cells can have gaps and a reader must go by
                    // Cell::column, not by the position in the vector.
                    if (!cell.value.isEmpty() || !cell.formula.isEmpty() || cell.style
                        || cell.valueMetadata)
                        row.cells.append(cell);
                }
            }
            return true;
        } else if (inData_ && xml_.depth() <= 2) {
            // The first element after the rows.
            done_ = true;
            return false;
        }
    }
    done_ = true;
    return false;
}

Cell XlsxSheetRows::readCell(int column)
{
    Cell cell;
    cell.column = column;
    cell.style = xml_.attribute("s").toInt();
    cell.valueMetadata = std::max(0, xml_.attribute("vm").toInt());
    const QString type = xml_.attribute("t");
    const int depth = xml_.depth();
    QString value;
    while (xml_.nextStartWithin(depth)) {
        if (xml_.name() == QLatin1String("v"))
            value = xml_.text();
        else if (xml_.name() == QLatin1String("f"))
            cell.formula = xml_.text();
        else if (xml_.name() == QLatin1String("is"))
            value = xml_.text();
    }
    // Compared as Latin-1: a literal compared with a QString is converted to one each time, which
    // cost as much as the rest of reading a cell.
    if (type == QLatin1String("s")) {
        cell.kind = 's';
        cell.value = workbook_.sharedString(value.toInt());
    } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
        cell.kind = 's';
        cell.value = value;
    } else if (type == QLatin1String("d")) {
        // A date written as ISO 8601 text rather than as a day number.
        cell.kind = 'd';
        cell.value = value.trimmed();
    } else if (type == QLatin1String("b") || type == QLatin1String("e")) {
        cell.kind = type[0];
        cell.value = value;
    } else {
        // A stored number does not say that it is a date; its style does. An empty cell in a date
        // style stays 'n', so a 'd' from here has text to convert.
        cell.kind = workbook_.style(cell.style).isDate && !value.isEmpty() ? 'd' : 'n';
        cell.value = value;
    }
    return cell;
}

} // namespace vuxgdal::xlsx
