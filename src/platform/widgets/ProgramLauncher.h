#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

/// The product's programs that a dialog may start beside the host.
enum class VUXProgram {
    /// Shows a dataset's tables; the setting "Programs/Data Viewer" names its executable.
    DataViewer = 1,
};

/// The setting that names @p program's executable.
VUXPLATFORM_EXPORT QString QVUXProgramSettingKey(VUXProgram program);

/// Starts @p program with @p arguments, each handed over as it is (no shell reads them), and
/// leaves it running; @p pid, where given, receives its process id. One that cannot start is
/// logged and the user is told; the answer is false.
VUXPLATFORM_EXPORT bool RunVUXCommand(VUXProgram program, const QStringList &arguments,
                                      qint64 *pid = nullptr);
