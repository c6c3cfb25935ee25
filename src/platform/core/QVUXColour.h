#pragma once

namespace QVUXColourSettings {
enum class ColorSpace { RGB = 0, HSV = 1, CMYK = 2, HSL = 3 };
enum class ComponentValueType { Integer = 0, Float = 1 };
} // namespace QVUXColourSettings

/// A colour as components of a colour space. The default record is the invalid colour.
template<typename Component, typename = void>
struct QVUXColour
{
    Component first = -1;  ///< Red, hue or cyan.
    Component second = -1; ///< Green, saturation or magenta.
    Component third = -1;  ///< Blue, value, lightness or yellow.
    Component fourth = 0;  ///< Black, for CMYK.
    bool hasFourth = false;
    Component alpha = 255;
    QVUXColourSettings::ColorSpace space = QVUXColourSettings::ColorSpace::RGB;

    bool operator==(const QVUXColour &) const = default;
};

using QVUXColourI = QVUXColour<int>;
