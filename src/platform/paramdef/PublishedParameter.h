#pragma once

#include <QString>

namespace ui::param::def {

/// A user parameter, which values refer to as `$(name)`.
struct PublishedParameter
{
    bool optional = false;
    bool published = true; ///< False for a private one, which is not prompted for.
    bool attributeAssignment = false;
    QString type; ///< The keyword with its suffixes.
    QString name;
    QString prompt;
    QString config;
    QString defaultValue;

    bool operator==(const PublishedParameter &) const = default;
};

} // namespace ui::param::def
