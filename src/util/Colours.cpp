/*
 * Converts colours between QColor, the integer record QVUXColourI and comma-separated text, and
 * draws swatch icons. The record is the middle form: text is read into it unchecked, while both
 * ways out, to QColor and to text, first pass QVUXColorIIsValid and give an empty result when it
 * fails.
 */
#include "util/Colours.h"

#include <QImage>
#include <QPixmap>

using QVUXColourSettings::ColorSpace;

namespace {

constexpr int kMaximumComponent = 255;
// Hue is an angle in degrees, so 359 passes and 360 does not.
constexpr int kMaximumHue = 359;

// Black counts only in a CMYK record that carries a fourth component. The range check and the text
// output both ask here, so a stray fourth value in another space is neither checked nor written.
bool usesBlack(const QVUXColourI &colour)
{
    return colour.hasFourth && colour.space == ColorSpace::CMYK;
}

bool inRange(int component, int maximum = kMaximumComponent)
{
    return component >= 0 && component <= maximum;
}

} // namespace

QVUXColourI QVUXQColorToColorI(const QColor &color)
{
    QVUXColourI c;
    switch (color.spec()) {
    case QColor::Rgb:
        color.getRgb(&c.first, &c.second, &c.third, &c.alpha);
        break;
    case QColor::Hsv:
        color.getHsv(&c.first, &c.second, &c.third, &c.alpha);
        c.space = ColorSpace::HSV;
        break;
    case QColor::Cmyk:
        color.getCmyk(&c.first, &c.second, &c.third, &c.fourth, &c.alpha);
        c.hasFourth = true;
        c.space = ColorSpace::CMYK;
        break;
    case QColor::Hsl:
        color.getHsl(&c.first, &c.second, &c.third, &c.alpha);
        c.space = ColorSpace::HSL;
        break;
    // These leave the record as it was default-constructed.
    case QColor::Invalid:
    case QColor::ExtendedRgb:
        break;
    }
    return c;
}

QColor QVUXColorIToQColor(const QVUXColourI &c)
{
    if (!QVUXColorIIsValid(c))
        return {};
    switch (c.space) {
    case ColorSpace::RGB:
        return QColor::fromRgb(c.first, c.second, c.third, c.alpha);
    case ColorSpace::HSV:
        return QColor::fromHsv(c.first, c.second, c.third, c.alpha);
    case ColorSpace::CMYK:
        return QColor::fromCmyk(c.first, c.second, c.third, c.fourth, c.alpha);
    case ColorSpace::HSL:
        return QColor::fromHsl(c.first, c.second, c.third, c.alpha);
    }
    return {};
}

bool QVUXColorIIsValid(const QVUXColourI &colour)
{
    // Only the first component's limit depends on the space: 300 passes nowhere, but 359 passes as
    // a hue and fails as a red.
    const bool startsWithHue = colour.space == ColorSpace::HSV || colour.space == ColorSpace::HSL;
    return inRange(colour.first, startsWithHue ? kMaximumHue : kMaximumComponent)
           && inRange(colour.second) && inRange(colour.third)
           && (!usesBlack(colour) || inRange(colour.fourth)) && inRange(colour.alpha);
}

QVUXColourI QVUXTextToColorI(const QString &text, ColorSpace space)
{
    const QStringList parts = text.split(',');
    if (parts.size() < 3)
        return {};

    // Collects the outcome of all the reads, so that a single part that is not a number discards
    // the whole colour at the end.
    bool allNumbers = true;
    const auto read = [&](const QString &part) {
        bool isNumber = false;
        const int number = part.toInt(&isNumber);
        allNumbers &= isNumber;
        return number;
    };
    QVUXColourI colour{read(parts[0]), read(parts[1]), read(parts[2])};
    colour.space = space;
    // "1,2,3,4,5" gives a fourth component of 4 and an alpha of 5, "1,2,3,4" an alpha of 4; with
    // three parts alpha keeps its default.
    colour.hasFourth = parts.size() == 5;
    if (colour.hasFourth)
        colour.fourth = read(parts[3]);
    if (colour.hasFourth || parts.size() == 4)
        colour.alpha = read(parts.last());
    return allNumbers ? colour : QVUXColourI();
}

QString QVUXColorIToText(const QVUXColourI &colour, bool withAlpha)
{
    if (!QVUXColorIIsValid(colour))
        return {};
    QString text = QString::asprintf("%d,%d,%d", colour.first, colour.second, colour.third);
    if (usesBlack(colour))
        text += ',' + QString::number(colour.fourth);
    if (withAlpha)
        text += ',' + QString::number(colour.alpha);
    return text;
}

QIcon QVUXSwatchIcon(const QSize &size, const QList<QColor> &colors)
{
    if (colors.isEmpty())
        return {};
    // One pixel stands for each colour. Scaling uses Qt's fast transformation by default, which
    // does not blend, so the stripes keep hard edges: three colours at a width of 30 give 10
    // pixels each.
    QImage stripes(colors.size(), 1, QImage::Format_RGB32);
    for (int i = 0; i < colors.size(); ++i)
        stripes.setPixel(i, 0, colors[i].rgb());
    return QPixmap::fromImage(stripes.scaled(size));
}
