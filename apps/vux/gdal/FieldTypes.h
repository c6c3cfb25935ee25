#pragma once

#include <QString>

#include <ogr_core.h>

#include <utility>

namespace vuxgdal {

/// The field type of an attribute type in a format's words ("integer", "vux_varchar(20)"), or of
/// one of the generic types; text for what is neither.
std::pair<OGRFieldType, OGRFieldSubType> fieldTypeOf(const QString &type);

/// The width in "name(width)", or 0.
int widthOf(const QString &type);

} // namespace vuxgdal
