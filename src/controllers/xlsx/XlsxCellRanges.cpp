/*
 * Converts between cell range text and range lists, and narrows such lists. Parsing and checking
 * share one expression, and text that fails it parses to four open sides. Lists count rows from 0
 * and cell ranges from 1, so each conversion shifts rows by one.
 */
#include "controllers/xlsx/XlsxCellRanges.h"

#include <QRegularExpression>

#include <algorithm>

namespace xlsxranges {

// Each part may be missing, so the empty text matches too. Seven digits at most keep a row within
// int.
const char kCellRangePattern[] = "^([a-zA-Z]{0,3})([0-9]{0,7}):?([a-zA-Z]{0,3})([0-9]{0,7})$";

namespace {

constexpr int kLetters = 26;

const QRegularExpression &cellRangeExpression()
{
    static const QRegularExpression expression(QString::fromLatin1(kCellRangePattern));
    return expression;
}

} // namespace

QString columnLetters(int column)
{
    QString letters;
    // There is no zero digit, hence the - 1. For 27, 27 % 26 = 1 gives B, then 27 / 26 - 1 = 0
    // gives A: AB.
    for (int n = column; n >= 0; n = n / kLetters - 1)
        letters.prepend(QChar('A' + n % kLetters));
    return letters;
}

int columnIndex(const QString &letters)
{
    int value = 0;
    // '@' precedes 'A', so A counts as 1: AB is 1 * 26 + 2 = 28, and the - 1 below makes it 27.
    for (const char byte : letters.toUpper().toLatin1())
        value = value * kLetters + (byte - '@');
    return value - 1;
}

bool isCellRange(const QString &text)
{
    return cellRangeExpression().match(text).hasMatch();
}

QString parseCellRange(const QString &text)
{
    const QRegularExpressionMatch match = cellRangeExpression().match(text);
    if (!match.hasMatch())
        return ",,,";
    const auto column = [&](int group) {
        const QString letters = match.captured(group);
        return letters.isEmpty() ? QString() : QString::number(columnIndex(letters));
    };
    const auto row = [&](int group) {
        const QString digits = match.captured(group);
        return digits.isEmpty() ? QString() : QString::number(digits.toInt() - 1);
    };
    return QStringList{column(1), row(2), column(3), row(4)}.join(',');
}

QString cellRangeText(const QString &rangeList)
{
    const QStringList sides = rangeList.split(',');
    // Four open sides would otherwise come out as a lone colon.
    if (std::all_of(sides.begin(), sides.end(), [](const QString &side) { return side.isEmpty(); }))
        return {};
    const auto letters = [&](int i) {
        const QString side = sides.value(i);
        return side.isEmpty() ? QString() : columnLetters(side.toInt());
    };
    const auto number = [&](int i) {
        const QString side = sides.value(i);
        return side.isEmpty() ? QString() : QString::number(side.toInt() + 1);
    };
    return QString("%1%2:%3%4").arg(letters(0), number(1), letters(2), number(3));
}

QStringList clippedRange(const QStringList &range, const QStringList &extent)
{
    QStringList clipped;
    for (int i = 0; i < 4; ++i) {
        const QString side = range.value(i);
        const QString bound = extent.value(i);
        const bool isStart = i < 2;
        // Two open sides stay open. Of two numbers a start takes the larger and an end the
        // smaller: 2 to 9 within 4 to 7 gives 4 to 7.
        if (side.isEmpty() || bound.isEmpty())
            clipped << (side.isEmpty() ? bound : side);
        else if (isStart)
            clipped << QString::number(std::max(side.toInt(), bound.toInt()));
        else
            clipped << QString::number(std::min(side.toInt(), bound.toInt()));
    }
    return clipped;
}

QStringList boundedRange(const QStringList &range, int rows, int columns)
{
    QStringList bounded = range;
    const auto bound = [&](int start, int end, int count) {
        // An open side leaves no length to limit. With start 5 and count 101, an end of 500
        // becomes 105.
        if (bounded.value(start).isEmpty() || bounded.value(end).isEmpty())
            return;
        bounded[end] =
            QString::number(std::min(bounded[end].toInt(), bounded[start].toInt() + count - 1));
    };
    bound(1, 3, rows);
    bound(0, 2, columns);
    return bounded;
}

} // namespace xlsxranges
