/*
 * Reads the geometry types and the starting bounds out of a GEOMETRY_PICK configuration. Parsing
 * keeps the type names that the table knows, and the flags are derived from those names on
 * request.
 */
#include "platform/paramdef/guitype/GeometryPickParser.h"

#include "platform/paramdef/keywords/ConfigText.h"

#include <QHash>

namespace ui::param::def::guitype {

namespace {

const QHash<QString, GeometrySettings::GeometryType> &typesByName()
{
    using enum GeometrySettings::GeometryType;
    static const QHash<QString, GeometrySettings::GeometryType> types = {
        {"POINT", POINT}, {"LINE", LINE}, {"BOX", BOX}, {"POLYGON", POLYGON}};
    return types;
}

std::optional<GeometrySettings::Bounds> toBounds(const QStringList &items)
{
    // Both counts must be four: `1,x,3,4` has four items but three numbers, and five items with
    // one unreadable have four numbers. Neither gives bounds.
    QList<double> edges;
    for (const QString &item : items) {
        if (const std::optional<double> edge = toDouble(item))
            edges.append(*edge);
    }
    if (items.size() != 4 || edges.size() != 4)
        return std::nullopt;
    return GeometrySettings::Bounds{edges[0], edges[1], edges[2], edges[3]};
}

} // namespace

void GeometryPickParser::parseConfigString(const QString &config)
{
    const ConfigOptions options(config);
    // A missing option yields an empty list, so a second parse leaves nothing of the first.
    geometryTypes_.clear();
    for (const QString &name : options.list("GEOM_TYPE").value_or(QStringList())) {
        if (typesByName().contains(name))
            geometryTypes_.append(name);
    }
    initialBounds_ = toBounds(options.list("INITIAL_BOUNDS").value_or(QStringList()));
}

GeometrySettings::GeometryTypes GeometryPickParser::geometryTypeFlags() const
{
    GeometrySettings::GeometryTypes flags;
    // Parsing has dropped unknown names, so each lookup finds its row.
    for (const QString &name : geometryTypes_)
        flags |= typesByName().value(name);
    return flags;
}

} // namespace ui::param::def::guitype
