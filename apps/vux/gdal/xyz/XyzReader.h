#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// Point clouds as delimited text, one point a line: its coordinates come first, the other
/// components after them.
extern const OwnDriver kXyzDriver;

} // namespace vuxgdal
