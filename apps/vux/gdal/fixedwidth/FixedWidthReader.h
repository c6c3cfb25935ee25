#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// Text whose fields stand in columns of fixed widths, one record a line, as the reader's form
/// lays them out.
extern const OwnDriver kFixedWidthDriver;

} // namespace vuxgdal
