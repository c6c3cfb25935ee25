#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// Seismic traces, one point feature a trace at the coordinates that its header holds.
extern const OwnDriver kSegyDriver;

} // namespace vuxgdal
