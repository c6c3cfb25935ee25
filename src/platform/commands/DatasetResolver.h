#pragma once

#include "platform/commands/DatasetAccess.h"
#include "platform/formats/FormatDirection.h"
#include "vuxplatform_export.h"

/// Turns a reader or writer, as a prompt or a workspace describes it, into what it takes to open
/// it.
///
/// \a directives are alternating names and values: "RUNTIME_MACROS", "METAFILE", "IDLIST", and
/// settings as their form stores them; of two values for one name the later holds. This may wait
/// for the connection store and for a web service. Throws std::runtime_error with a message for the
/// log.
VUXPLATFORM_EXPORT DatasetAccess resolveDatasetAccess(const QString &format,
                                                      FormatDirection direction,
                                                      const QString &dataset,
                                                      const QStringList &directives);
