#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

/// \file
/// The product's other programs, which lie in the home folder.

VUXPLATFORM_EXPORT QString QVUXEnginePath();
/// Where a host names its process to an engine that it starts, which then ends with the host and
/// reports its progress.
inline constexpr char kEngineHostVariable[] = "VUX_HOST_PID";
VUXPLATFORM_EXPORT QString QVUXWorkerPath();

/// Starts the authoring application and leaves it running. Where that is not installed the answer
/// is false, and the log says so.
VUXPLATFORM_EXPORT bool QVUXSpawnLoomhall(const QStringList &arguments);
