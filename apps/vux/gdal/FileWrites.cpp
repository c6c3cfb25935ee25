/*
 * Puts a handler in front of GDAL's own for plain paths, so that a file opened for writing is
 * wrapped in one that records failed writes, flushes, truncations and closes, and the file's
 * length when it is closed. The records belong to the whole process and are guarded by one mutex.
 * A FileWrites notes how many failures there are when it is made, and later gives the first one
 * past that count. The first FileWrites installs the handler, so it must be made before GDAL opens
 * the files to be watched.
 */
#include "vux/gdal/FileWrites.h"

#include <QDir>
#include <QFileInfo>

#include <cpl_vsi_virtual.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace vuxgdal {
namespace {

// The mutex is not recursive: noteFailure() takes it, so its caller must not hold it. Failures are
// only appended, never removed, because FileWrites uses an earlier count as an index into them.
struct Records
{
    std::mutex lock;
    std::vector<WriteFailure> failures;
    // Keyed by normalPath(), so that different spellings of a folder lead to one entry.
    std::map<QString, qint64> sizes;
};

/// Never destroyed: a file may still be closed while the program ends.
Records &records()
{
    static auto *const records = new Records;
    return *records;
}

/// The folder's real path, which a file that is renamed or not yet there has too.
QString normalPath(const QString &path)
{
    const QFileInfo file(path);
    // With /data a link to /mnt/d, "/data/a.gpkg" gives "/mnt/d/a.gpkg". A folder that does not
    // exist has no canonical path, so the cleaned absolute path serves instead.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(file.absoluteFilePath())
                            : folder + '/' + file.fileName();
}

QString normalPath(const char *path)
{
    return normalPath(QString::fromUtf8(path));
}

// An error of 0 means that the call fell short without errno being set, so a fixed text stands in
// for the system's reason.
void noteFailure(const QString &path, int error)
{
    Records &all = records();
    const std::lock_guard guard(all.lock);
    all.failures.push_back({path, error != 0 ? qt_error_string(error)
                                             : QString("the file system took less than asked")});
}

/// A file open for writing, which notes what fails and how long it becomes.
class WatchedFile final : public VSIVirtualHandle
{
public:
    WatchedFile(VSIVirtualHandle *file, QString path, vsi_l_offset size)
        : file_(file)
        , path_(std::move(path))
        , end_(size)
    {}

    WatchedFile(const WatchedFile &) = delete;
    WatchedFile &operator=(const WatchedFile &) = delete;

    // A driver may delete a file without closing it; its data is then flushed here.
    ~WatchedFile() override
    {
        // Close() leaves file_ null, so a file that was closed before is not closed or recorded
        // again.
        if (file_)
            WatchedFile::Close();
    }

    int Seek(vsi_l_offset offset, int whence) override { return file_->Seek(offset, whence); }
    vsi_l_offset Tell() override { return file_->Tell(); }
    size_t Read(void *buffer, size_t size, size_t count) override
    {
        return file_->Read(buffer, size, count);
    }
    int ReadMultiRange(int ranges, void **data, const vsi_l_offset *offsets,
                       const size_t *sizes) override
    {
        return file_->ReadMultiRange(ranges, data, offsets, sizes);
    }
    int Eof() override { return file_->Eof(); }
    void *GetNativeFileDescriptor() override { return file_->GetNativeFileDescriptor(); }
    VSIRangeStatus GetRangeStatus(vsi_l_offset offset, vsi_l_offset length) override
    {
        return file_->GetRangeStatus(offset, length);
    }
    bool HasPRead() const override { return file_->HasPRead(); }
    size_t PRead(void *buffer, size_t size, vsi_l_offset offset) const override
    {
        return file_->PRead(buffer, size, offset);
    }

    size_t Write(const void *buffer, size_t size, size_t count) override
    {
        // Calls that succeed need not reset errno, so without this an older error could be given
        // as the reason.
        errno = 0;
        const size_t written = file_->Write(buffer, size, count);
        // Items of size 0 write nothing, so a short count is no failure then. Otherwise the end
        // only moves forward: rewriting the first 10 bytes of a 100-byte file leaves Tell() at 10
        // and end_ at 100.
        if (written < count && size > 0)
            noteFailure(path_, errno);
        else if (written > 0)
            end_ = std::max(end_, file_->Tell());
        return written;
    }

    int Flush() override
    {
        errno = 0;
        const int result = file_->Flush();
        if (result != 0)
            noteFailure(path_, errno);
        return result;
    }

    // Unlike a write, this may also shorten the file, so end_ takes the new size as it is.
    int Truncate(vsi_l_offset size) override
    {
        errno = 0;
        const int result = file_->Truncate(size);
        if (result != 0)
            noteFailure(path_, errno);
        else
            end_ = size;
        return result;
    }

    int Close() override
    {
        errno = 0;
        const int result = file_->Close();
        if (result != 0)
            noteFailure(path_, errno);
        // The wrapped handle is freed even when closing it failed. Only destruction may follow, as
        // the other methods use file_ without a check.
        delete std::exchange(file_, nullptr);

        Records &all = records();
        const std::lock_guard guard(all.lock);
        // Recorded after a failed close too, and replaces the length from an earlier close of the
        // same path.
        all.sizes[path_] = qint64(end_);
        return result;
    }

private:
    VSIVirtualHandle *file_;
    const QString path_;
    vsi_l_offset end_;
};

// "r+b" and "ab" count as writing, "rb" does not.
bool isWriteAccess(const char *access)
{
    return std::strpbrk(access, "wa+") != nullptr;
}

/// GDAL's handler of plain paths, whose files for writing are watched.
class WatchingFileSystem final : public VSIFilesystemHandler
{
public:
    explicit WatchingFileSystem(VSIFilesystemHandler *disk)
        : disk_(disk)
    {}

    VSIVirtualHandle *Open(const char *name, const char *access, bool setError,
                           CSLConstList options) override
    {
        VSIVirtualHandle *file = disk_->Open(name, access, setError, options);
        if (!file || !isWriteAccess(access))
            return file;
        VSIStatBufL stat;
        // Mode "w" empties the file, so its length starts at 0. "r+" and "a" keep the content: a
        // 500-byte file opened with "r+b" and closed untouched is recorded as 500.
        const bool keeps = std::strchr(access, 'w') == nullptr;
        const vsi_l_offset size =
            keeps && disk_->Stat(name, &stat, VSI_STAT_SIZE_FLAG) == 0 ? stat.st_size : 0;
        return new WatchedFile(file, normalPath(name), size);
    }

    int Rename(const char *from, const char *to) override
    {
        const int result = disk_->Rename(from, to);
        if (result == 0) {
            Records &all = records();
            const std::lock_guard guard(all.lock);
            // The length moves with the file, so that one written under a temporary name is found
            // under its final one.
            if (const auto found = all.sizes.find(normalPath(from)); found != all.sizes.end()) {
                all.sizes[normalPath(to)] = found->second;
                all.sizes.erase(normalPath(from));
            }
        }
        return result;
    }

    int Unlink(const char *name) override
    {
        const int result = disk_->Unlink(name);
        if (result == 0) {
            Records &all = records();
            const std::lock_guard guard(all.lock);
            // Forgotten, so that writtenSize() gives nothing for a file deleted here.
            all.sizes.erase(normalPath(name));
        }
        return result;
    }

    // From here on calls go straight to the disk's handler. A method of the base class that is not
    // overridden would answer with its default instead of what the disk's handler does.
    int Stat(const char *name, VSIStatBufL *stat, int flags) override
    {
        return disk_->Stat(name, stat, flags);
    }
    int *UnlinkBatch(CSLConstList files) override { return disk_->UnlinkBatch(files); }
    int Mkdir(const char *name, long mode) override { return disk_->Mkdir(name, mode); }
    int Rmdir(const char *name) override { return disk_->Rmdir(name); }
    int RmdirRecursive(const char *name) override { return disk_->RmdirRecursive(name); }
    char **ReadDir(const char *name) override { return disk_->ReadDir(name); }
    char **ReadDirEx(const char *name, int maximum) override
    {
        return disk_->ReadDirEx(name, maximum);
    }
    char **SiblingFiles(const char *name) override { return disk_->SiblingFiles(name); }
    int IsCaseSensitive(const char *name) override { return disk_->IsCaseSensitive(name); }
    GIntBig GetDiskFreeSpace(const char *name) override { return disk_->GetDiskFreeSpace(name); }
    int SupportsSparseFiles(const char *name) override { return disk_->SupportsSparseFiles(name); }
    int HasOptimizedReadMultiRange(const char *name) override
    {
        return disk_->HasOptimizedReadMultiRange(name);
    }
    const char *GetActualURL(const char *name) override { return disk_->GetActualURL(name); }
    const char *GetOptions() override { return disk_->GetOptions(); }
    char *GetSignedURL(const char *name, CSLConstList options) override
    {
        return disk_->GetSignedURL(name, options);
    }
    bool Sync(const char *source, const char *target, const char *const *options,
              GDALProgressFunc progress, void *progressData, char ***outputs) override
    {
        return disk_->Sync(source, target, options, progress, progressData, outputs);
    }
    VSIDIR *OpenDir(const char *name, int depth, const char *const *options) override
    {
        return disk_->OpenDir(name, depth, options);
    }
    char **GetFileMetadata(const char *name, const char *domain, CSLConstList options) override
    {
        return disk_->GetFileMetadata(name, domain, options);
    }
    bool SetFileMetadata(const char *name, CSLConstList metadata, const char *domain,
                         CSLConstList options) override
    {
        return disk_->SetFileMetadata(name, metadata, domain, options);
    }
    bool AbortPendingUploads(const char *name) override { return disk_->AbortPendingUploads(name); }
    std::string GetStreamingFilename(const std::string &name) const override
    {
        return disk_->GetStreamingFilename(name);
    }
    bool IsLocal(const char *name) override { return disk_->IsLocal(name); }
    bool SupportsSequentialWrite(const char *name, bool allowTemporary) override
    {
        return disk_->SupportsSequentialWrite(name, allowTemporary);
    }
    bool SupportsRandomWrite(const char *name, bool allowTemporary) override
    {
        return disk_->SupportsRandomWrite(name, allowTemporary);
    }
    bool SupportsRead(const char *name) override { return disk_->SupportsRead(name); }

private:
    // GDAL forgets its own handler once this takes its place.
    const std::unique_ptr<VSIFilesystemHandler> disk_;
};

int failureCount()
{
    // A static local is initialised once, even with several threads, so the handler is never
    // wrapped in a second watcher that would note each failure twice. GetHandler() runs before
    // InstallHandler() and so still returns GDAL's own.
    static const bool isInstalled = [] {
        VSIFileManager::InstallHandler("", new WatchingFileSystem(VSIFileManager::GetHandler("")));
        return true;
    }();
    Q_UNUSED(isInstalled)
    Records &all = records();
    const std::lock_guard guard(all.lock);
    return int(all.failures.size());
}

} // namespace

FileWrites::FileWrites()
    : failuresBefore_(failureCount())
{}

std::optional<WriteFailure> FileWrites::firstFailure() const
{
    Records &all = records();
    const std::lock_guard guard(all.lock);
    // With 3 failures noted at the start, a size of 3 means none since, and a fourth is found at
    // index 3. The list is shared, so a failure on any thread counts.
    if (int(all.failures.size()) <= failuresBefore_)
        return std::nullopt;
    return all.failures.at(failuresBefore_);
}

std::optional<qint64> FileWrites::writtenSize(const QString &path)
{
    Records &all = records();
    const std::lock_guard guard(all.lock);
    // The length is that of the last recorded close, even one from before any current FileWrites
    // was made; writes to a file that is still open do not show yet.
    const auto found = all.sizes.find(normalPath(path));
    return found == all.sizes.end() ? std::nullopt : std::optional(found->second);
}

} // namespace vuxgdal
