#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// Workbooks of zipped XML: a layer a sheet, and one a defined name.
extern const OwnDriver kXlsxDriver;

} // namespace vuxgdal
