#pragma once

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <optional>

/// \file
/// A rectangle of a workbook's cells in A1 notation, inline so that the sheet picker and the
/// dataset worker read a range alike.
///
///     const auto range = workbook::CellRange::fromA1("$B$2:G9"); // columns 1 to 6, rows 1 to 8
///     workbook::CellRange::fromA1("B5")->toA1();                // "B5:B5", the one cell
///     workbook::CellRange::fromA1("2:")->toA1();                // "2:", from the second row on

namespace workbook {

/// "A" for 0, "Z" for 25, "AA" for 26; empty for a negative index.
inline QString columnLetters(int column)
{
    constexpr int kLetters = 26;
    QString letters;
    for (int n = column; n >= 0; n = n / kLetters - 1)
        letters.prepend(QChar('A' + n % kLetters));
    return letters;
}

/// The 0-based index of column letters, in either case; -1 for the empty text.
inline int columnIndex(QStringView letters)
{
    constexpr int kLetters = 26;
    int value = 0;
    for (const QChar c : letters)
        value = value * kLetters + (c.toUpper().unicode() - '@');
    return value - 1;
}

/// 0-based and inclusive; -1 for an open side, which reaches as far as the sheet does.
struct CellRange
{
    int startColumn = -1;
    int startRow = -1;
    int endColumn = -1;
    int endRow = -1;

    /// "B2:G9", "$A$1:$C$5", "2:" (from the second row on), "C:C" (the third column), "B5" (that
    /// cell), "" (the whole sheet); the colon may be left out between two full corners, "B2G9".
    /// Corners written the other way round, "G9:B2" or "B9:G2", mean the same cells. Empty for a
    /// text that is none of these.
    static std::optional<CellRange> fromA1(const QString &text)
    {
        static const QRegularExpression pattern(
            R"(^\$?([a-zA-Z]{0,3})\$?([0-9]{0,7})(:?)\$?([a-zA-Z]{0,3})\$?([0-9]{0,7})$)");
        const QString trimmed = text.trimmed();
        const QRegularExpressionMatch match = pattern.match(trimmed);
        if (!match.hasMatch())
            return std::nullopt;
        const auto column = [&](int group) {
            return match.capturedLength(group) ? columnIndex(match.capturedView(group)) : -1;
        };
        const auto row = [&](int group) {
            return match.capturedLength(group) ? match.capturedView(group).toInt() - 1 : -1;
        };
        CellRange range{column(1), row(2), column(4), row(5)};
        // Row numbers count from 1: "0" names no row.
        if ((match.capturedLength(2) && range.startRow < 0)
            || (match.capturedLength(5) && range.endRow < 0))
            return std::nullopt;
        const bool isOneReference = match.capturedLength(3) == 0 && match.capturedLength(4) == 0
                                    && match.capturedLength(5) == 0;
        if (isOneReference && !trimmed.isEmpty()) {
            range.endColumn = range.startColumn;
            range.endRow = range.startRow;
        }
        return range.normalized();
    }

    /// As fromA1, with an open range for a text that is none.
    static CellRange fromA1OrOpen(const QString &text)
    {
        return fromA1(text).value_or(CellRange());
    }

    /// "B2:G9", "2:", "C:C"; empty for an open range. fromA1 reads it back as it was.
    QString toA1() const
    {
        if (isOpen())
            return {};
        const auto number = [](int row) { return row < 0 ? QString() : QString::number(row + 1); };
        return columnLetters(startColumn) + number(startRow) + ':' + columnLetters(endColumn)
               + number(endRow);
    }

    /// The same cells with each start at or before its end, where both sides are given.
    CellRange normalized() const
    {
        CellRange range = *this;
        if (range.startColumn >= 0 && range.endColumn >= 0 && range.startColumn > range.endColumn)
            std::swap(range.startColumn, range.endColumn);
        if (range.startRow >= 0 && range.endRow >= 0 && range.startRow > range.endRow)
            std::swap(range.startRow, range.endRow);
        return range;
    }

    bool isOpen() const { return startColumn < 0 && startRow < 0 && endColumn < 0 && endRow < 0; }

    bool contains(int column, int row) const
    {
        return (startColumn < 0 || column >= startColumn) && (endColumn < 0 || column <= endColumn)
               && (startRow < 0 || row >= startRow) && (endRow < 0 || row <= endRow);
    }

    /// Side by side within \a bounds: an open side, or one beyond the bound, takes the bound's.
    CellRange clippedTo(const CellRange &bounds) const
    {
        // An open start is -1, below every bound.
        const auto start = [](int side, int bound) { return std::max(side, bound); };
        const auto end = [](int side, int bound) {
            if (side < 0 || bound < 0)
                return side < 0 ? bound : side;
            return std::min(side, bound);
        };
        return {start(startColumn, bounds.startColumn), start(startRow, bounds.startRow),
                end(endColumn, bounds.endColumn), end(endRow, bounds.endRow)};
    }

    /// At most \a rows rows and \a columns columns from a known start.
    CellRange boundedTo(int rows, int columns) const
    {
        CellRange bounded = *this;
        if (startRow >= 0 && endRow >= 0)
            bounded.endRow = std::min(endRow, startRow + rows - 1);
        if (startColumn >= 0 && endColumn >= 0)
            bounded.endColumn = std::min(endColumn, startColumn + columns - 1);
        return bounded;
    }

    friend bool operator==(const CellRange &, const CellRange &) = default;
};

} // namespace workbook
