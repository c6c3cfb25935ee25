#pragma once

#include "platform/paramdef/Parameter.h"
#include "vuxplatform_export.h"

#include <QString>

namespace ui::param::model {

/// The words in which to tell the user how a colour is typed.
struct ColorValueRange
{
    QString layout;    ///< "r,g,b"
    QString range;     ///< "0 and 255"
    QString component; ///< "integer"
};

VUXPLATFORM_EXPORT ColorValueRange generateColorValueRange(const def::ColorSettings &settings);

} // namespace ui::param::model
