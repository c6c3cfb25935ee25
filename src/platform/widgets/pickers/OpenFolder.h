#pragma once

#include "vuxplatform_export.h"

#include <QString>

/// Shows the folder at @p path, quoted or not, or else the nearest one around it, in the desktop's
/// file manager. A file is never opened. The empty path stands for the user's home.
VUXPLATFORM_EXPORT bool QVUXOpenFolder(const QString &path);
