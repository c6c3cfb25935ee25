#pragma once

#include <QString>

namespace ftprops {

/// One attribute as a dialog hands it back: its type is written in the terms of `format`.
struct AttributeDef
{
    QString name;
    QString type;
    QString value;
    QString format;

    bool operator==(const AttributeDef &) const = default;
};

} // namespace ftprops
