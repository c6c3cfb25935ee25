#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// Feature types without features, built from a table of another dataset in which each row is one
/// attribute: its feature type, name, type, geometry type and place among the attributes.
extern const OwnDriver kSchemaTableDriver;

} // namespace vuxgdal
