#pragma once

#include "vux/gdal/xlsx/XlsxWorkbook.h"
#include "vux/gdal/xlsx/XlsxXml.h"

namespace vuxgdal::xlsx {

/// One cell as the sheet stores it.
struct Cell
{
    int column = 0;
    QString value; ///< the text a reader takes: shared strings resolved, numbers as stored
    QString formula;
    /// 'n' number, 's' text, 'b' boolean, 'e' error, 'd' date: a day number of a cell in a date
    /// format, or the ISO 8601 text of a cell of type "d"
    QChar kind = 'n';
    int style = 0;
    int valueMetadata = 0; ///< 1-based, into the workbook's value metadata; 0 for none
};

/// The widest sheet that the format allows: columns A to XFD.
constexpr int kMaxColumns = 16384;

struct Row
{
    int index = 0; ///< 0-based
    bool isHidden = false;
    QVector<Cell> cells;
};

/// The rows of a sheet, streamed from its part in order, so that a reader that stops early never
/// inflates the rest. The sheet's dimension comes before its rows and is known after the first.
class XlsxSheetRows
{
public:
    XlsxSheetRows(const XlsxWorkbook &workbook, const SheetInfo &sheet);

    /// False after the last row. Throws DatasetError.
    bool next(Row &row);
    /// The sheet's own account of its used cells; open when it gives none.
    CellRange dimension() const { return dimension_; }

private:
    Cell readCell(int column);

    const XlsxWorkbook &workbook_;
    QString sheetName_;
    XlsxXml xml_;
    CellRange dimension_;
    int nextRow_ = 0;
    bool inData_ = false;
    bool done_ = false;
};

} // namespace vuxgdal::xlsx
