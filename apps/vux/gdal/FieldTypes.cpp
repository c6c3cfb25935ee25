/*
 * Turns the name of an attribute type into GDAL's field type and subtype, and reads the width that
 * stands in its brackets.
 */
#include "vux/gdal/FieldTypes.h"

#include <QRegularExpression>

namespace vuxgdal {

std::pair<OGRFieldType, OGRFieldSubType> fieldTypeOf(const QString &type)
{
    // Lower case comes before the removal, so a prefix in capitals goes too: "VUX_Varchar(20)"
    // becomes "varchar" and falls through to text.
    const QString base = type.section('(', 0, 0).trimmed().toLower().remove("vux_");
    if (base == "boolean")
        return {OFTInteger, OFSTBoolean};
    if (base == "int16")
        return {OFTInteger, OFSTInt16};
    if (base == "int32" || base == "integer")
        return {OFTInteger, OFSTNone};
    if (base == "int64")
        return {OFTInteger64, OFSTNone};
    if (base == "real32")
        return {OFTReal, OFSTFloat32};
    if (base == "real64" || base == "real" || base == "decimal")
        return {OFTReal, OFSTNone};
    if (base == "date")
        return {OFTDate, OFSTNone};
    if (base == "time")
        return {OFTTime, OFSTNone};
    if (base == "datetime")
        return {OFTDateTime, OFSTNone};
    return {OFTString, OFSTNone};
}

int widthOf(const QString &type)
{
    // One number alone must fill the brackets: "varchar(20)" gives 20, "decimal(10,2)" gives 0.
    static const QRegularExpression kWidth(R"(^\w+\((\d+)\)$)");
    const auto match = kWidth.match(type.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace vuxgdal
