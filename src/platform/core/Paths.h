#pragma once

#include "vuxplatform_export.h"

#include <QStringList>
#include <QTemporaryFile>

/// The home folder, ending in a separator: "vux" beside the library, or what VUX_HOME names.
VUXPLATFORM_EXPORT QString QVUXVuxHome();
/// The function @p symbol of the module @p file in the home folder, which stays loaded once found.
/// Null when the module or the function cannot be found, and then @p error says why.
VUXPLATFORM_EXPORT QFunctionPointer QVUXHomeModuleFunction(const QString &file, const char *symbol,
                                                           QString &error);
/// The user's own data folder, made on first use, without a trailing separator.
VUXPLATFORM_EXPORT QString QVUXUserAppDataDirectory();
/// Where the partner GIS platform keeps the user's connection files.
VUXPLATFORM_EXPORT QString QVUXdefaultTramikConnectionFilePath();
/// The product's temporary folder, private to the user, without a trailing separator.
/// Empty when no such folder can be had.
VUXPLATFORM_EXPORT QString QVUXTempDir();

VUXPLATFORM_EXPORT bool QVUXDirectoryExists(const QString &path);
/// Removes a folder with all it holds. Links are removed, never followed.
VUXPLATFORM_EXPORT bool QVUXRemoveDirectory(const QString &path);

/// This process's tag, "<pid>.<start>", which no other process on this machine has or will have.
VUXPLATFORM_EXPORT QString QVUXRunTag();
/// Removes what processes that have ended left in \a folder: the files and folders whose names
/// are \a prefix followed by a run's tag and '-'. What a live process owns stays.
VUXPLATFORM_EXPORT void QVUXRemoveTracesOfEndedRuns(const QString &folder, const QString &prefix);
/// Whether \a name carries the tag of a process that is alive, after a prefix without digits, as
/// the names of the traces that QVUXRemoveTracesOfEndedRuns() removes do.
VUXPLATFORM_EXPORT bool QVUXIsTraceOfLiveRun(const QString &name);

VUXPLATFORM_EXPORT bool QVUXHasWildCards(const QString &path);
/// Whether \a path, quoted or not, ends in ".zip".
VUXPLATFORM_EXPORT bool QVUXIsZipFileName(const QString &path);
/// Folds the doubled separators of each path, which names the same file so. Blanks, URLs and a
/// trailing separator are kept.
VUXPLATFORM_EXPORT QStringList QVUXCleanupPaths(const QStringList &paths);
/// Elides the middle of \a path so that it has at most \a maximumLength characters.
VUXPLATFORM_EXPORT QString QVUXShortenFilePath(const QString &path, int maximumLength);

namespace qvux {

/// A temporary file. A relative \a nameTemplate, such as "vux_XXXXXX.log", lies in QVUXTempDir().
class VUXPLATFORM_EXPORT TemporaryFile : public QTemporaryFile
{
public:
    explicit TemporaryFile(const QString &nameTemplate, QObject *parent = nullptr);
};

} // namespace qvux
