#pragma once

#include "vuxprompter_export.h"

#include <QString>
#include <QStringList>

/// \file
/// Cell ranges of a workbook in A1 notation, and the range lists of the sheet picker: four texts,
/// start column, start row, end column and end row, 0-based, each empty where the side is open.

namespace xlsxranges {

/// The whole text of a cell range such as "B2:G9", "2:" or "C:C"; the colon is optional.
VUXPROMPTER_EXPORT extern const char kCellRangePattern[];

/// "A" for 0, "Z" for 25, "AA" for 26; empty for a negative index.
VUXPROMPTER_EXPORT QString columnLetters(int column);
/// The 0-based index of column letters; -1 for the empty text.
VUXPROMPTER_EXPORT int columnIndex(const QString &letters);
/// The range list of a cell range, joined with ","; ",,," for a text that is not one.
VUXPROMPTER_EXPORT QString parseCellRange(const QString &text);
/// The cell range of a range list joined with ","; empty when every side is open.
VUXPROMPTER_EXPORT QString cellRangeText(const QString &rangeList);
VUXPROMPTER_EXPORT bool isCellRange(const QString &text);

/// \a range clipped to \a extent, side by side: an open side, or one beyond the extent, takes the
/// extent's.
VUXPROMPTER_EXPORT QStringList clippedRange(const QStringList &range, const QStringList &extent);
/// \a range with its end row at most \a rows - 1 rows below its start, its end column likewise.
VUXPROMPTER_EXPORT QStringList boundedRange(const QStringList &range, int rows, int columns);

} // namespace xlsxranges
