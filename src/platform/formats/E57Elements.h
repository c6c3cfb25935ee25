#pragma once

#include <QString>

#include <array>
#include <utility>

/// \file
/// The E57 elements that usually hold the system's point-cloud components. The writer's form
/// proposes them, and the reader suggests the components of the elements it finds. Inline, since
/// the reader runs without the platform library.

namespace vuxe57 {

/// Component, element name.
inline constexpr std::array<std::pair<const char *, const char *>, 15> kUsualElements{{
    {"x", "cartesianX"},
    {"y", "cartesianY"},
    {"z", "cartesianZ"},
    {"number_of_returns", "returnCount"},
    {"return", "returnIndex"},
    {"intensity", "intensity"},
    {"color_red", "colorRed"},
    {"color_green", "colorGreen"},
    {"color_blue", "colorBlue"},
    {"scan_direction", "las:scanDirectionFlag"},
    {"flight_line_edge", "las:edgeOfFlightLine"},
    {"classification", "las:classification"},
    {"angle", "las:scanAngleRank"},
    {"point_source_id", "las:pointSourceId"},
    {"user_data", "las:userData"},
}};

/// The element that a component is usually written as; empty when there is none.
inline QString usualElement(const QString &component)
{
    for (const auto &[c, element] : kUsualElements) {
        if (component == QLatin1String(c))
            return QString::fromLatin1(element);
    }
    return {};
}

/// The component that an element usually holds; empty when there is none.
inline QString usualComponent(const QString &element)
{
    for (const auto &[component, e] : kUsualElements) {
        if (element == QLatin1String(e))
            return QString::fromLatin1(component);
    }
    return {};
}

} // namespace vuxe57
