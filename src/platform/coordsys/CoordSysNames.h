#pragma once

/// \file
/// The ways in which a parameter's value names a coordinate system. None of this loads PROJ.

#include "vuxplatform_export.h"

#include <QString>

#include <optional>
#include <span>

/// A short name of the product's own for a system of the catalogue.
struct CoordSysAlias
{
    const char *name;
    const char *definition;
};

std::span<const CoordSysAlias> coordSysAliases();

/// The value of a Vorn coordinate-system parameter: `VORNWKT|name|definition`.
struct VUXPLATFORM_EXPORT VornCoordSysValue
{
    QString name;
    QString definition;

    /// Reads a value, enclosed in double quotes or not.
    static std::optional<VornCoordSysValue> parse(const QString &value);
    static QString unquoted(const QString &value);
    QString toString() const;
};

/// Turns a name such as "LL84" or "EPSG4326", a display string or a Vorn value into a definition
/// that PROJ and GDAL accept. Any other text comes back trimmed.
VUXPLATFORM_EXPORT QString QVUXCoordSysDefinition(const QString &value);

/// "EPSG:4326 (WGS 84)", as a PROJ parameter shows a system of the catalogue.
QString coordSysDisplayString(const QString &name, const QString &description);
/// The name in such a display string. Any other text comes back as it is.
QString coordSysOfDisplayString(const QString &text);
