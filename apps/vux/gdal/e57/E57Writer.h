#pragma once

#include "vux/gdal/OwnDrivers.h"

namespace vuxgdal {

/// E57 files: a scan a feature type, its points as cartesian records of the elements that the
/// component map names.
extern const OwnWriter kE57Writer;

} // namespace vuxgdal
