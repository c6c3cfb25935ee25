#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// Points as delimited text, one a line, in the columns that the settings give.
extern const OwnWriter kXyzWriter;

} // namespace vuxgdal
