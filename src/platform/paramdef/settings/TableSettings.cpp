/*
 * Converts a table's value between its stored text, a flat list of cells and a one-line display
 * text. The flat list is the hub: both display conversions pass through it, decoding or encoding
 * the cells of encoded columns on the way. The delimiters and the number of columns steer each
 * step, so the columns must be in place before a value is converted.
 */
#include "platform/paramdef/settings/TableSettings.h"

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/Parameter.h"

#include <algorithm>

namespace ui::param::def {

namespace {

/// Guards a leading blank, which a definition line would lose.
constexpr char kEmptyField[] = "\"\"";

QString asText(char delimiter)
{
    return QString(QLatin1Char(delimiter));
}

QStringList paddedTo(QStringList cells, int count)
{
    while (cells.size() < count)
        cells.append(QString());
    return cells;
}

QStringList convertEncodedCells(const QList<Parameter> &columns, QStringList cells,
                                QString (*convert)(const QString &))
{
    // The list is flat, so the remainder finds the column: with 3 columns, cell 5 belongs to
    // column 2. Without columns the loop must not run, as it would divide by zero.
    for (int i = 0; i < cells.size() && !columns.isEmpty(); ++i) {
        if (columns[i % columns.size()].literalType == LiteralType::Encoded)
            cells[i] = convert(cells[i]);
    }
    return cells;
}

} // namespace

void TableSettings::addColumn(const Parameter &column)
{
    // The size is read before the column is appended, which makes it the new column's index.
    columnDisplayOrder.append(columns.size());
    columns.append(column);
    guiLines.append(column.toGuiLine());
}

QStringList TableSettings::getValueParts(const QString &value) const
{
    // Takes off the guard that getValueFromParts() puts before a leading blank, but keeps the
    // blank itself.
    const QString text = value.startsWith("\"\" ") ? value.mid(2) : value;
    const QString betweenCells = asText(columnDelimiter);
    // With one delimiter for both, the text shows no row boundaries; the rows follow from the
    // number of columns alone.
    if (rowDelimiter == columnDelimiter)
        return QVUXSdfStringToList(text, betweenCells);

    QStringList cells;
    for (const QString &row : QVUXSdfStringToList(text, asText(rowDelimiter))) {
        if (row.isEmpty())
            continue;
        // A row of the wrong length must not shift the rows after it.
        const QStringList rowCells = QVUXSdfStringToList(row, betweenCells);
        // With 3 columns, a row of 2 cells gains an empty one and a row of 4 loses its last.
        cells += columns.isEmpty() ? rowCells
                                   : paddedTo(rowCells.mid(0, columns.size()), columns.size());
    }
    return cells;
}

QString TableSettings::getValueFromParts(const QStringList &cells) const
{
    // At least 1, or the loop below would never advance for a table without columns.
    const int width = qMax(1, columns.size());
    QStringList rows;
    for (int first = 0; first < cells.size(); first += width) {
        // The last row may be short: 5 cells in 3 columns give a second row with one empty cell
        // added.
        const QStringList row = paddedTo(cells.mid(first, width), width);
        if (!std::all_of(row.begin(), row.end(),
                         [](const QString &cell) { return cell.isEmpty(); }))
            rows.append(QVUXListToSdfString(row, asText(columnDelimiter)));
    }
    const QString betweenRows = asText(rowDelimiter);
    // With two delimiters each row is written as one field of the outer list, which matches the
    // two-step split in getValueParts(). With one delimiter the rows are joined as they are, so
    // that their cells stay separate fields.
    const QString text = rowDelimiter == columnDelimiter ? rows.join(betweenRows)
                                                         : QVUXListToSdfString(rows, betweenRows);
    return text.startsWith(u' ') ? kEmptyField + text : text;
}

QString TableSettings::toDisplayString(const QString &value) const
{
    return QVUXListToSdfString(convertEncodedCells(columns, getValueParts(value), QVUXQaptDecode),
                               ",");
}

QString TableSettings::fromDisplayString(const QString &display) const
{
    return getValueFromParts(
        convertEncodedCells(columns, QVUXSdfStringToList(display, ","), QVUXQaptEncode));
}

} // namespace ui::param::def
