#pragma once

#include <QString>

#include <optional>

namespace vuxgdal {

/// A write, flush or close of a file that failed, with the system's reason.
struct WriteFailure
{
    QString path;
    QString reason;
};

/// Watches every file of this machine's disks that GDAL opens for writing, by any driver, as many
/// drivers pass over a failed write and finish as if all had been written. A driver that writes
/// through GDAL's file functions (VSIFOpenL and the rest) is watched without doing anything; one
/// that writes by other means must report its failures with CPLError(CE_Failure, ...).
class FileWrites
{
    Q_DISABLE_COPY_MOVE(FileWrites)

public:
    /// Begins to watch, and sees failures from now on.
    FileWrites();

    /// The first failure since this began, if any.
    std::optional<WriteFailure> firstFailure() const;

    /// How long the writes through GDAL made the file at \a path by its last close, or nothing if
    /// GDAL wrote none there.
    static std::optional<qint64> writtenSize(const QString &path);

private:
    const int failuresBefore_;
};

} // namespace vuxgdal
