#pragma once

#include "platform/paramdef/Parameter.h"
#include "vuxplatform_export.h"

#include <QStringList>

#include <optional>

namespace ui::param::def::guitype {

/// Reads the configuration of a GEOMETRY_PICK parameter:
/// `GEOM_TYPE:POLYGON,BOX%INITIAL_BOUNDS:top,left,bottom,right`.
class VUXPLATFORM_EXPORT GeometryPickParser
{
public:
    void parseConfigString(const QString &config);

    /// The names as written, unknown ones left out.
    const QStringList &geometryTypes() const { return geometryTypes_; }
    GeometrySettings::GeometryTypes geometryTypeFlags() const;
    const std::optional<GeometrySettings::Bounds> &initialBounds() const { return initialBounds_; }

private:
    QStringList geometryTypes_;
    std::optional<GeometrySettings::Bounds> initialBounds_;
};

} // namespace ui::param::def::guitype
