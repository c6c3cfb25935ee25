#include "platform/core/ColourText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

using QVUXColourSettings::ColorSpace;

namespace {

constexpr int kLargestComponent = 255;
constexpr int kLargestHue = 359;

int largestFirstComponent(ColorSpace space)
{
    return space == ColorSpace::HSV || space == ColorSpace::HSL ? kLargestHue : kLargestComponent;
}

QStringList componentTexts(QString text)
{
    static const QRegularExpression surroundings(R"(^[^-\d.]+|[^\d.]+$)");
    return text.remove(surroundings).split(',');
}

template<typename Component, typename Read>
QVUXColour<Component> readColour(const QString &text, ColorSpace space, Component opaque, Read read)
{
    QList<Component> components;
    for (const QString &part : componentTexts(text)) {
        bool ok = false;
        components << read(part, &ok);
        if (!ok)
            return {};
    }

    const bool hasBlack = space == ColorSpace::CMYK && components.size() > 3;
    const int alphaIndex = hasBlack ? 4 : 3;
    if (components.size() < 3 || components.size() > alphaIndex + 1)
        return {};
    return {components[0], components[1],
            components[2], hasBlack ? components[3] : 0,
            hasBlack,      components.value(alphaIndex, opaque),
            space};
}

template<typename Component>
QString writeColour(const QVUXColour<Component> &colour, const QVUXColourStyle &style)
{
    if (colour == QVUXColour<Component>())
        return {};

    QList<Component> components = {colour.first, colour.second, colour.third};
    if (colour.hasFourth)
        components << colour.fourth;
    if (style.withAlpha)
        components << colour.alpha;

    QStringList texts;
    for (const double component : std::as_const(components))
        texts << QString::number(component, 'f', QLocale::FloatingPointShortest);
    return style.valueFormat.contains("%1")
               ? QString(style.valueFormat).replace("%1", texts.join(','))
               : texts.join(',');
}

/// \a convert gets each component with its largest integer value.
template<typename To, typename From, typename Convert>
QVUXColour<To> converted(const QVUXColour<From> &colour, Convert convert)
{
    if (colour == QVUXColour<From>())
        return {};
    return {convert(colour.first, largestFirstComponent(colour.space)),
            convert(colour.second, kLargestComponent),
            convert(colour.third, kLargestComponent),
            convert(colour.fourth, kLargestComponent),
            colour.hasFourth,
            convert(colour.alpha, kLargestComponent),
            colour.space};
}

QVUXColourF toFractions(const QVUXColourI &colour)
{
    constexpr double kSixDecimals = 1e6;
    return converted<double>(colour, [](int component, int largest) {
        return std::round(component * kSixDecimals / largest) / kSixDecimals;
    });
}

bool holdsFractions(const QVUXColourF &colour)
{
    return std::ranges::all_of(std::initializer_list<double>{colour.first, colour.second,
                                                             colour.third, colour.fourth,
                                                             colour.alpha},
                               [](double component) { return component >= 0 && component <= 1; });
}

} // namespace

QVUXColourI QVUXStringToQVUXColorI(const QString &text, ColorSpace space)
{
    return readColour(text, space, kLargestComponent,
                      [](const QString &part, bool *ok) { return part.toInt(ok); });
}

QVUXColourF QVUXStringToQVUXColorF(const QString &text, ColorSpace space)
{
    const QVUXColourF fractions = readColour(
        text, space, 1.0, [](const QString &part, bool *ok) { return part.toDouble(ok); });
    return holdsFractions(fractions) ? fractions : toFractions(QVUXStringToQVUXColorI(text, space));
}

QString QVUXColorIToQString(const QVUXColourI &colour, QVUXColourSettings::ComponentValueType type,
                            const QVUXColourStyle &style)
{
    return type == QVUXColourSettings::ComponentValueType::Float
               ? writeColour(toFractions(colour), style)
               : writeColour(colour, style);
}

QString QVUXColorFToQString(const QVUXColourF &colour, const QVUXColourStyle &style)
{
    return writeColour(colour, style);
}

QVUXColourI QVUXColorFToColorI(const QVUXColourF &colour)
{
    if (!holdsFractions(colour))
        return {};
    return converted<int>(colour,
                          [](double fraction, int largest) { return qRound(fraction * largest); });
}
