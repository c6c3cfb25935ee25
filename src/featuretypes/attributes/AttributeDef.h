#pragma once

#include "platform/paramdef/AttributeDef.h"

namespace ftprops {

/// One attribute as a dialog hands it back: name, type, value, and the format whose terms the
/// type is written in. The same record as the hosts' own.
using AttributeDef = vxw::AttributeDef;

} // namespace ftprops
