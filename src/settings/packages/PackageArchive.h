#pragma once

#include "vuxprompter_export.h"

#include <QString>

#include <atomic>
#include <memory>

class QTemporaryDir;
class QWidget;

/// What unpacking a package may write, and how another thread follows and cancels it.
struct VUXPROMPTER_EXPORT PackageUnpacking
{
    /// Without a size that the hub's signed index declares, an archive may unpack to this many
    /// times its own size, and to this much whatever its size.
    static constexpr qint64 kMaxRatio = 100;
    static constexpr qint64 kMinLimit = 16LL << 20;
    /// The most files and folders that a package may hold, whatever their size.
    static constexpr int kMaxEntries = 10'000;

    /// What the hub's signed index declares the package to unpack to; 0 when it declares nothing.
    qint64 declaredSize = 0;
    /// Set from any thread: the unpack stops at its next block and keeps nothing.
    std::atomic<bool> cancelled{false};
    /// How much of the archive has been read, out of archiveSize.
    std::atomic<qint64> archiveRead{0};
    qint64 archiveSize = 0;
};

/// Unpacks the package archive @p archive as the package @p expectedName into a staging folder
/// beside the installed ones, and returns that folder; null with the reason in @p error, or when
/// cancelled. Entries with absolute paths or "..", links and devices are refused, and so is an
/// archive that would write more than @p unpacking allows; the archive's package.json must name
/// @p expectedName. Nothing the archive holds is run. Safe on any thread.
VUXPROMPTER_EXPORT std::unique_ptr<QTemporaryDir> stagePackageArchive(const QString &archive,
                                                                      const QString &expectedName,
                                                                      PackageUnpacking &unpacking,
                                                                      QString &error);

/// Puts a staged package in the place of the installed one, which stays as it was if that fails.
/// The two change places at once, so that a reader finds one of them whenever it looks.
VUXPROMPTER_EXPORT bool placeStagedPackage(QTemporaryDir &staging, const QString &name,
                                           QString &error);

/// Removes the staging folders that installs which were killed left in the packages folder; none
/// while another install, of this process or another, is under way.
VUXPROMPTER_EXPORT void removeAbandonedStaging();

/// How long an install waits for one that another window or process has under way.
inline constexpr int kInstallLockWaitMs = 60'000;

/// Stages and places @p archive on this thread. Installs are one at a time among all processes:
/// this waits for another that is under way.
VUXPROMPTER_EXPORT bool installPackageArchive(const QString &archive, const QString &expectedName,
                                              qint64 declaredSize, QString &error);

enum class PackageInstall { Done, Cancelled, Failed };

/// Unpacks @p archive on a thread of its own behind a progress dialog that shows @p label and how
/// much of the archive has been read, and puts it in place once complete. It waits, as the
/// other does, for an install that is under way elsewhere. Cancel returns at once;
/// the unpack then stops and keeps nothing. A cancelled or failed install leaves the installed
/// version as it was.
VUXPROMPTER_EXPORT PackageInstall installPackageArchive(const QString &archive,
                                                        const QString &expectedName,
                                                        qint64 declaredSize, const QString &label,
                                                        QWidget *parent, QString &error);
