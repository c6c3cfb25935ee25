#include "vux/engine/writing/StagedFiles.h"
#include "vux/engine/writing/ZipNames.h"

#include "platform/core/Paths.h"
#include "platform/formats/FormatProperties.h"
#include "vux/engine/EngineError.h"
#include "vux/gdal/DriverRules.h"
#include "vux/gdal/FileWrites.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cpl_conv.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace vuxengine {
namespace {

bool hasFormatExtension(const DatasetAccess &access, const QString &name)
{
    return access.extensions.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

/// The first that the format's filter names.
QString usualExtension(const DatasetAccess &access)
{
    const QString filter = ui::param::model::getFormatProperty(access.format, "FILE_EXTENSIONS");
    return filter.section('|', 1, 1).section(';', 0, 0).mid(1);
}

/// Indexes and descriptions beside a file, which would be wrong for the one that replaces it.
QStringList sidecarsOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString stem = path.chopped(suffix.size());
    if (suffix == "shp")
        return {stem + "prj", stem + "cpg", stem + "qix", stem + "sbn", stem + "sbx"};
    if (suffix == "gml")
        return {stem + "gfs", stem + "xsd"};
    return {path + "-wal", path + "-shm", path + "-journal"};
}

/// GDAL reads a path with a folder such as "backup.zip.d" or "my.xlsx_files" as one inside an
/// archive, and then a driver that writes an archive of its own loses what it writes there.
QString archiveLikeFolder(const QString &path)
{
    static const QStringList kArchiveExtensions{".zip",  ".kmz", ".dwf", ".ods", ".xlsx",
                                                ".xlsm", ".tar", ".tgz", ".gz"};
    QString folder;
    for (const QString &name : QDir::cleanPath(path).split('/', Qt::SkipEmptyParts)) {
        folder += '/' + name;
        for (const QString &extension : kArchiveExtensions) {
            if (name.contains(extension, Qt::CaseInsensitive))
                return folder;
        }
    }
    return {};
}

/// The name of the user \a uid, or the number where the system knows no name.
QString userName(uid_t uid)
{
    char buffer[1024];
    passwd entry = {};
    passwd *found = nullptr;
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString("user %1").arg(uid);
}

std::optional<struct stat> statusOf(const QString &path, bool followLink)
{
    struct stat status = {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? stat(name.constData(), &status) : lstat(name.constData(), &status)) != 0)
        return std::nullopt;
    return status;
}

void checkReplaceable(const QString &path, const QSet<QString> &sources)
{
    refuseForeignEntry(path);
    refuseIfSource(path, sources);
    const QFileInfo file(path);
    if (file.exists() && !(file.isFile() && file.isWritable()))
        throw EngineError(QString("Unable to replace '%1': it is no writable file.").arg(path));
}

/// The old file's permissions stay, and so does a link that leads to it. Both are the user's own
/// (see refuseForeignEntry()).
void replace(const QString &path, const QString &staged)
{
    const QFileInfo old(path);
    if (const auto status = statusOf(path, true); status && status->st_uid == geteuid())
        chmod(QFile::encodeName(staged).constData(), status->st_mode & 07777);
    const QString target = old.exists() ? old.canonicalFilePath() : path;
    if (std::rename(qUtf8Printable(staged), qUtf8Printable(target)) != 0)
        throw EngineError(QString("Unable to write '%1': %2").arg(path, qt_error_string()));
}

} // namespace

void refuseForeignEntry(const QString &path)
{
    const auto entry = statusOf(path, false);
    if (!entry)
        return;
    const uid_t user = geteuid();
    if (entry->st_uid != user) {
        throw EngineError(QString("Unable to write '%1': it belongs to %2, not to %3.")
                              .arg(path, userName(entry->st_uid), userName(user)));
    }
    if (!S_ISLNK(entry->st_mode))
        return;
    // The user's own link to a file of the user's own is written through.
    const auto target = statusOf(path, true);
    if (target && target->st_uid != user) {
        throw EngineError(
            QString("Unable to write '%1': it is a link to '%2', which belongs to %3.")
                .arg(path, QFileInfo(path).canonicalFilePath(), userName(target->st_uid)));
    }
}

void refuseLinksOnTheWay(const QString &folder)
{
    const uid_t user = geteuid();
    QString path;
    for (const QString &name :
         QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).split('/', Qt::SkipEmptyParts)) {
        path += '/' + name;
        const auto entry = statusOf(path, false);
        if (!entry)
            return;
        // Links of the system's, such as /var/run, are as safe as the system itself.
        if (S_ISLNK(entry->st_mode) && entry->st_uid != user && entry->st_uid != 0) {
            throw EngineError(QString("Unable to write in '%1': '%2' is a link that belongs to %3.")
                                  .arg(folder, path, userName(entry->st_uid)));
        }
    }
}

void refuseIfSource(const QString &path, const QSet<QString> &sources)
{
    const QFileInfo file(path);
    if (file.exists() && sources.contains(file.canonicalFilePath()))
        throw EngineError(QString("'%1' is a source and is not overwritten.").arg(path));
}

StagedFiles::StagedFiles(const DatasetAccess &access, const QString &target)
    : target_(target)
{
    const QFileInfo info(target);
    const bool isArchive = QVUXIsZipFileName(target);
    const QString type = QVUXFormatDatasetType(access.format);
    QString name = isArchive ? info.completeBaseName() : info.fileName();
    // A folder with the format's extension, such as a geodatabase, is the dataset itself, and so
    // is any folder that a driver such as that of vector tiles writes whole.
    const bool isDatasetFolder = (type == "DIRONLY" && hasFormatExtension(access, name))
                                 || vuxgdal::DriverRules(access).value("DATASET_FOLDER") == "YES";
    const bool writesFolder = (type == "FILEDIR" || type == "DIRONLY") && !isDatasetFolder
                              && (info.isDir() || !hasFormatExtension(access, name));
    if (!writesFolder && !isDatasetFolder && (info.isDir() || name.isEmpty()))
        throw EngineError(QString("The destination '%1' is a folder, not a file.").arg(target));
    if (isArchive && !writesFolder && !hasFormatExtension(access, name))
        name += usualExtension(access);

    folder_ = writesFolder && !isArchive ? info.absoluteFilePath() : info.absolutePath();
    refuseLinksOnTheWay(folder_);
    if (writesFolder && !isArchive)
        refuseForeignEntry(folder_);
    folderIsNew_ = !QFileInfo::exists(folder_);
    if (!QDir().mkpath(folder_))
        throw EngineError(QString("Unable to create the folder '%1'.").arg(folder_));
    scratch_.emplace(folder_);
    // The point writers' spools of killed runs go as their staging does.
    if (const QString temporary = QVUXTempDir(); !temporary.isEmpty())
        QVUXRemoveTracesOfEndedRuns(temporary, "vux-points-");

    // A driver that writes folders wants to make its own.
    dataset_ = writesFolder ? stageFolder() : stageFolder() + '/' + name;
    if (!writesFolder)
        mkdir(QFile::encodeName(stageFolder()).constData(), S_IRWXU);
    if (const QString folder = archiveLikeFolder(dataset_); !folder.isEmpty())
        writeThroughAlias(folder);
}

/// The driver writes through a link of another name to the same folder.
void StagedFiles::writeThroughAlias(const QString &folder)
{
    // In the user's private folder, where nobody else can put anything in its place.
    const QString temporary = QVUXTempDir().isEmpty() ? QDir::tempPath() : QVUXTempDir();
    QVUXRemoveTracesOfEndedRuns(temporary, "vux-alias-");
    alias_.emplace(temporary + "/vux-alias-" + QVUXRunTag() + "-XXXXXX");
    const QString link = alias_->filePath("stage");
    if (!alias_->isValid() || !archiveLikeFolder(link).isEmpty()
        || !QFile::link(scratch_->path(), link)) {
        throw EngineError(QString("Unable to write in '%1', whose name GDAL takes for that of an "
                                  "archive. Choose another folder.")
                              .arg(folder));
    }
    dataset_ = link + dataset_.mid(scratch_->path().size());
}

StagedFiles::~StagedFiles()
{
    scratch_.reset();
    if (folderIsNew_)
        QDir().rmdir(folder_);
}

QString StagedFiles::stageFolder() const
{
    return scratch_->filePath("files");
}

QList<std::pair<QString, QString>> StagedFiles::shownNames() const
{
    // Files of an archive are named as its members.
    const QString files = QVUXIsZipFileName(target_) ? target_ : folder_;
    QList<std::pair<QString, QString>> names{
        {dataset_, target_}, {stageFolder(), files}, {scratch_->path(), folder_}};
    if (alias_) {
        const QString link = alias_->filePath("stage");
        names.append({{link + "/files", files}, {link, folder_}});
    }
    return names;
}

void StagedFiles::startFromTarget(const std::function<void(const QString &)> &copy)
{
    copiedVersion_ = QFileInfo(target_).lastModified();
    if (copy)
        return copy(dataset_);
    if (QFile target(target_); !target.copy(dataset_))
        throw EngineError(QString("Unable to copy '%1': %2").arg(target_, target.errorString()));
}

void StagedFiles::commit(const QSet<QString> &sources,
                         const std::function<void(const QString &staged)> &check)
{
    if (copiedVersion_
        && (*copiedVersion_ != QFileInfo(target_).lastModified()
            || QFileInfo::exists(target_ + "-wal")))
        throw EngineError(QString("Another program has changed '%1' meanwhile.").arg(target_));

    checkWritten();
    if (check)
        check(dataset_);
    const QDir stage(stageFolder());
    const QStringList names = stage.entryList(QDir::Files | QDir::Hidden);
    if (QVUXIsZipFileName(target_)) {
        checkReplaceable(target_, sources);
        return replace(target_, packArchive(names));
    }

    const QDir folder(folder_);
    for (const QString &name : names)
        checkReplaceable(folder.filePath(name), sources);
    // A dataset that is a folder of its own, such as a geodatabase, replaces the old one whole.
    const QStringList folders = stage.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : folders) {
        const QFileInfo target(folder.filePath(name));
        refuseForeignEntry(target.filePath());
        if (target.exists() && (!target.isDir() || sources.contains(target.canonicalFilePath())))
            throw EngineError(QString("Unable to replace '%1'.").arg(target.filePath()));
    }
    for (const QString &name : folders) {
        const QString target = folder.filePath(name);
        const QByteArray staged = QFile::encodeName(stage.filePath(name));
        const QByteArray old = QFile::encodeName(target);
        // The two folders swap their places in one step, so that a reader never finds none; the
        // old one goes with the staging.
        if (QFileInfo::exists(target)
            && renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, old.constData(), RENAME_EXCHANGE)
                   == 0)
            continue;
        if (QFileInfo::exists(target) && !QDir().rename(target, scratch_->filePath("old")))
            throw EngineError(QString("Unable to replace '%1'.").arg(target));
        if (!QDir().rename(stage.filePath(name), target))
            throw EngineError(QString("Unable to write '%1'.").arg(target));
    }
    for (const QString &name : names) {
        const bool existed = folder.exists(name);
        replace(folder.filePath(name), stage.filePath(name));
        for (const QString &sidecar : existed ? sidecarsOf(name) : QStringList()) {
            if (!names.contains(sidecar))
                QFile::remove(folder.filePath(sidecar));
        }
    }
}

void StagedFiles::checkWritten() const
{
    for (QDirIterator file(stageFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();) {
        const QString path = file.next();
        const auto written = vuxgdal::FileWrites::writtenSize(path);
        if (written && file.fileInfo().size() < *written) {
            throw EngineError(QString("Unable to write '%1': '%2' holds less than was written.")
                                  .arg(target_, file.fileName()));
        }
    }
}

QString StagedFiles::packArchive(const QStringList &files) const
{
    // A dataset that is a folder, such as a geodatabase, goes into the archive with its files
    // below its own name, which is how GDAL reads it from there.
    QStringList members = files;
    const QDir stage(stageFolder());
    for (QDirIterator file(stageFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();) {
        const QString member = stage.relativeFilePath(file.next());
        if (!members.contains(member))
            members << member;
    }
    if (members.isEmpty())
        throw EngineError(
            QString("Unable to write the archive '%1': nothing was written to it.").arg(target_));

    const QString archive = scratch_->filePath("archive.zip");
    const ZipNamesInUtf8 utf8Names;
    void *zip = CPLCreateZip(qUtf8Printable(archive), nullptr);
    bool ok = zip != nullptr;
    for (const QString &name : members) {
        QFile file(stage.filePath(name));
        ok = ok && file.open(QIODevice::ReadOnly)
             && CPLCreateFileInZip(zip, qUtf8Printable(name), nullptr) == CE_None;
        while (ok && !file.atEnd()) {
            const QByteArray block = file.read(1 << 16);
            ok = !block.isEmpty() && CPLWriteFileInZip(zip, block.data(), block.size()) == CE_None;
        }
        ok = ok && CPLCloseFileInZip(zip) == CE_None;
    }
    if (CPLCloseZip(zip) != CE_None || !ok || !markNamesAsUtf8(archive))
        throw EngineError(QString("Unable to write the archive '%1'.").arg(target_));
    return archive;
}

} // namespace vuxengine
