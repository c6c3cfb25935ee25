#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

namespace ui::param::def::guitype {

/// What an active parameter writes into another parameter.
struct ValueToSet
{
    QString value;
    bool force = false; ///< Written even over a value that the user chose.

    bool operator==(const ValueToSet &) const = default;
};

/// For each value of an active parameter, the parameters that it disables.
using DisabledNames = QHash<QString, QStringList>;
/// For each value of an active parameter, what it writes, by the name of the target.
using ValuesToSet = QHash<QString, QHash<QString, ValueToSet>>;

/// Fills both tables from the configuration of the active parameter @p name, and returns the
/// configuration of the plain check box or choice that shows it.
VUXPLATFORM_EXPORT QString processActiveCfg(const QString &name, const QString &type,
                                            const QString &config, DisabledNames &disabledNames,
                                            ValuesToSet &valuesToSet);

} // namespace ui::param::def::guitype
