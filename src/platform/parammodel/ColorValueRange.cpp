/*
 * Picks the words that describe how a colour is typed, from its colour space, alpha option and
 * component type.
 */
#include "platform/parammodel/ColorValueRange.h"

#include "platform/parammodel/Parameter.h"

namespace ui::param::model {

namespace {

using QVUXColourSettings::ColorSpace;

QString componentLetters(ColorSpace space)
{
    switch (space) {
    // RGB shares the final return, which also serves a value outside the enumerators.
    case ColorSpace::RGB:
        break;
    case ColorSpace::HSV:
        return "h,s,v";
    case ColorSpace::CMYK:
        return "c,m,y,k";
    case ColorSpace::HSL:
        return "h,s,l";
    }
    return "r,g,b";
}

} // namespace

ColorValueRange generateColorValueRange(const def::ColorSettings &settings)
{
    // CMYK with alpha gives "c,m,y,k,a".
    const QString layout =
        componentLetters(settings.colorSpace) + (settings.alpha ? QString(",a") : QString());
    // Fractional components all share one range, so the hue needs its exception only for integers.
    if (settings.componentValueType == QVUXColourSettings::ComponentValueType::Float)
        return {layout, Parameter::tr("0 and 1"), Parameter::tr("number")};

    const bool hasHue =
        settings.colorSpace == ColorSpace::HSV || settings.colorSpace == ColorSpace::HSL;
    return {layout,
            hasHue ? Parameter::tr("0 and 255 (359 for the hue)") : Parameter::tr("0 and 255"),
            Parameter::tr("integer")};
}

} // namespace ui::param::model
