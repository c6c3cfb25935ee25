#pragma once

#include "vuxprompter_export.h"

#include <QString>

/// Unpacks the package archive @p archive into the user's package folder as the package
/// @p expectedName. Entries are unpacked into a staging folder beside the installed ones, with
/// absolute paths, "..", links and devices refused; the archive's package.json must name
/// @p expectedName. Only a complete unpack replaces the installed folder, which otherwise stays
/// as it was. Nothing the archive holds is run.
VUXPROMPTER_EXPORT bool installPackageArchive(const QString &archive, const QString &expectedName,
                                              QString &error);
