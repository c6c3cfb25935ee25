#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

/// The names of the user's and the system's ODBC data sources. They are read once, and again when
/// a file that lists them has changed (odbc.ini, in the user's home or where ODBCINI says, and in
/// the system's folder).
VUXPLATFORM_EXPORT QStringList QVUXGetAllDSN();
/// Removes the named data sources; false when one of them could not be removed.
VUXPLATFORM_EXPORT bool QVUXDestroyDSN(const QStringList &names);
