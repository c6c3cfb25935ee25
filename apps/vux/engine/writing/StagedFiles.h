#pragma once

#include "platform/commands/DatasetAccess.h"
#include "vux/engine/writing/ScratchFolder.h"

#include <QDateTime>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <utility>

namespace vuxengine {

/// The files of a dataset, which are written aside and take their place only when all is well.
/// Failures throw EngineError.
class StagedFiles
{
    Q_DISABLE_COPY_MOVE(StagedFiles)

public:
    /// \a target is a file, a zip archive or, if the format writes folders, a folder.
    StagedFiles(const DatasetAccess &access, const QString &target);
    ~StagedFiles();

    /// Where the driver is to create the dataset.
    QString dataset() const { return dataset_; }

    /// Each path of the staging with what the user knows it by, which messages are to name.
    QList<std::pair<QString, QString>> shownNames() const;

    /// Makes dataset() a copy of the target, which then must not change until commit(). \a copy,
    /// if given, writes the copy into the file it is given.
    void startFromTarget(const std::function<void(const QString &)> &copy = {});

    /// Moves nothing if that would replace one of \a sources, which are canonical paths, if a
    /// staged file lacks some of what was written to it, or if \a check, handed dataset(), throws.
    void commit(const QSet<QString> &sources,
                const std::function<void(const QString &staged)> &check = {});

private:
    QString stageFolder() const;
    void writeThroughAlias(const QString &folder);
    /// Throws if a staged file is shorter than its writes made it.
    void checkWritten() const;
    QString packArchive(const QStringList &files) const;

    const QString target_;
    QString folder_;
    bool folderIsNew_ = false;
    QString dataset_;
    std::optional<QDateTime> copiedVersion_;
    std::optional<ScratchFolder> scratch_;
    std::optional<QTemporaryDir> alias_;
};

/// Throws EngineError unless what is at \a path, if anything, is the user's own: a file or folder,
/// or a link to one of the user's own. Another user may have put anything in a shared folder.
void refuseForeignEntry(const QString &path);
/// Throws EngineError when a folder on the way to \a folder is a link that belongs to another user.
void refuseLinksOnTheWay(const QString &folder);

/// Throws EngineError when \a path is one of \a sources.
void refuseIfSource(const QString &path, const QSet<QString> &sources);

} // namespace vuxengine
