#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// E57 point clouds: a feature type a scan, a point feature a record, with each element of the
/// scan's records as an attribute of its own name.
extern const OwnDriver kE57Driver;

} // namespace vuxgdal
