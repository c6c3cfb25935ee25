#pragma once

/// \file
/// Coordinate systems and transformations as the Vorn parameters want them, served from PROJ.

#include "platform/coordsys/CoordSysDatabase.h"
#include "vuxplatform_export.h"

#include <QStringList>

struct VornSpatialReference
{
    QString path; ///< Folders and the display name, joined with "/".
    QString name;
    QString code;
};

/// The geographic and projected systems; no two share a path or a name. False without a catalogue.
VUXPLATFORM_EXPORT bool
QVUXGetVornHorizontalSpatialReferences(QVector<VornSpatialReference> &references);
/// The WKT of one of them. Writing that of all would take many seconds.
VUXPLATFORM_EXPORT QString QVUXGetVornSpatialReferenceDefinition(const QString &code);
/// \a query is a code or a definition. Empty when it is neither.
VUXPLATFORM_EXPORT CoordSysProperties QVUXGetVornSpatialReferenceDetails(const QString &query);

/// The names of the transformations between two definitions. A leading "-" means: run backwards.
VUXPLATFORM_EXPORT QStringList QVUXGenerateVornTransformations(const QString &source,
                                                               const QString &destination);
