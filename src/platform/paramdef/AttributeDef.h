#pragma once

#include <QString>

namespace vxw {

/// An attribute that the host's data carries.
struct AttributeDef
{
    QString name;
    QString type = {};
    QString value = {};
    QString format = {}; ///< The format in whose terms the type is written.

    bool operator==(const AttributeDef &) const = default;
};

} // namespace vxw
