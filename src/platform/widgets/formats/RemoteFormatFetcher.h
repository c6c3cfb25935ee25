#pragma once

#include "vuxplatform_export.h"

#include <QString>

class QWidget;

namespace ui::hub {

struct RemoteFormat;

/// Downloads a format of the hub into the user's formats folder, behind a progress dialog. Returns
/// the file; nothing when the user cancels, or when it fails, which the user is told.
VUXPLATFORM_EXPORT QString fetchRemoteFormat(const RemoteFormat &format, QWidget *parent);

} // namespace ui::hub
