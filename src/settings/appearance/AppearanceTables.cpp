#include "settings/appearance/AppearanceTables.h"

#include "platform/core/ColourText.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXColour.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "util/Colours.h"

#include <QStringList>

namespace appearancetables {
namespace {

/// The cells of a row, in the order in which the table shows its columns.
enum PaletteCell { ColourName, ColourLight, ColourDark, ColourIsDefault, kPaletteCells };
enum LinkStyleCell { StyleName, StyleLight, StyleDark, StyleWidth, StyleLineType, kStyleCells };

QString colourText(const QVUXColourI &colour)
{
    return QVUXColorIIsValid(colour) ? QVUXColorIToText(colour, true) : QString();
}

QVUXColourI readColour(const QString &text)
{
    return QVUXStringToQVUXColorI(text, QVUXColourSettings::ColorSpace::RGB);
}

/// Each row's cells, then a blank; only the blank after the last cell goes, so that an empty
/// first cell keeps its place. Of the cells only the names hold what must be encoded.
QString joinRows(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &cells : rows) {
        for (const QString &cell : cells)
            text += cell + ' ';
    }
    text.chop(1);
    return text;
}

/// The value's rows of \a width cells each, decoded.
QList<QStringList> splitRows(const QString &value, int width)
{
    const QStringList cells = QVUXStringToQaptDecodedPartsList(value, " ");
    QList<QStringList> rows;
    for (int first = 0; first + width <= cells.size(); first += width)
        rows << cells.mid(first, width);
    return rows;
}

} // namespace

QString paletteValue(const QList<PaletteColor> &colours)
{
    QList<QStringList> rows;
    for (const PaletteColor &colour : colours)
        rows.append({QVUXQaptEncode(colour.name), colourText(colour.light), colourText(colour.dark),
                     QString::fromLatin1(colour.isDefault ? "true" : "false")});
    return joinRows(rows);
}

QList<PaletteColor> paletteFromValue(const QString &value)
{
    QList<PaletteColor> colours;
    for (const QStringList &row : splitRows(value, kPaletteCells)) {
        QVUXColourI dark = QVUXQColorToColorI(QVUXColorIToQColor(readColour(row[ColourDark])));
        if (!QVUXColorIIsValid(dark) || dark.alpha == 0)
            dark = QVUXColourI{};
        colours.append({QVUXStringToBoolean(row[ColourIsDefault]), row[ColourName],
                        readColour(row[ColourLight]), dark});
    }
    return colours;
}

QString linkStylesValue(const QList<QVUXLinkStyle> &styles)
{
    QList<QStringList> rows;
    for (const QVUXLinkStyle &style : styles)
        rows.append({QVUXQaptEncode(style.name), colourText(style.light), colourText(style.dark),
                     style.width, style.lineType});
    return joinRows(rows);
}

QList<QVUXLinkStyle> linkStylesFromValue(const QString &value)
{
    QList<QVUXLinkStyle> styles;
    for (const QStringList &row : splitRows(value, kStyleCells)) {
        QVUXColourI dark = readColour(row[StyleDark]);
        if (dark.alpha == 0)
            dark = QVUXColourI{};
        styles.append({row[StyleName], readColour(row[StyleLight]), dark, row[StyleLineType],
                       row[StyleWidth]});
    }
    return styles;
}

} // namespace appearancetables
