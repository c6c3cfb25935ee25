#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// LAS point clouds, versions 1.0 to 1.4: one feature type a file.
extern const OwnWriter kLasWriter;

} // namespace vuxgdal
