#pragma once

#include "vuxprompter_export.h"

#include <QString>

/// \file
/// The two files of a saved batch: a Tcl script, and a shell file that has the engine run it.

/// The absolute path of the script that belongs to a batch file: "job.v1.bat" has "job.v1.tcl".
VUXPROMPTER_EXPORT QString scriptPathForBatchFile(const QString &batchPath);

// Both make the file executable, and leave an existing one as it was when they answer false.

/// \a engine is the program's path, or its bare name to have the shell look for it.
VUXPROMPTER_EXPORT bool writeBatchFile(const QString &batchPath, const QString &engine);
VUXPROMPTER_EXPORT bool writeScriptFile(const QString &path, const QString &script);
