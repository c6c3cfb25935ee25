#pragma once

#include "vuxprompter_export.h"

#include <QStringList>

/// For each macro that goes by an old name, or by FORMAT_IN_NAME (FORMAT_OUT_NAME for a writer),
/// appends its value under the setting's current name, unless \a macros has that name already.
VUXPROMPTER_EXPORT void fixMacroNames(const QString &format, bool isSource, QStringList &macros);
