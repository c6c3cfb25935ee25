#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// Delimited text, read as every setting of the CSV reader's form says.
extern const OwnDriver kCsvDriver;

} // namespace vuxgdal
