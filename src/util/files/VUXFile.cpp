/*
 * Acts on one path through a FileInfo record that several handles may share, while the open stream
 * belongs to a single handle. Most operations refresh the record, let matchCase() adopt the
 * spelling found on disk, and only then test exists; the path for a system call is taken after
 * that, because the name may have changed. Folders are passed to VUXDirectory. moveTo() tries a
 * rename and falls back on copying and removing.
 */
#include "util/files/VUXFile.h"

#include "util/files/FileFunctions.h"
#include "util/files/VUXDirectory.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using utilgen::ex::FileInfo;

VUXFile::VUXFile() = default;

VUXFile::VUXFile(Record record)
    : record_(std::move(record))
{}

VUXFile::VUXFile(const QString &path, uint32_t caseMode, bool assumeExists)
{
    // An empty path leaves the handle without a record, and its methods then answer false, zero or
    // an empty text.
    if (!path.isEmpty())
        record_ = std::make_shared<FileInfo>(path, caseMode, assumeExists);
}

// Below "/srv", the name "a/b" gives "/srv/a/b" and "." gives the base's own record. An absolute
// name such as "/tmp/x" cannot be attached and stands on its own, as does a relative one when the
// base has no record.
VUXFile::VUXFile(const VUXFile &base, const QString &name, uint32_t caseMode)
{
    auto chain = std::make_shared<FileInfo>(name, caseMode);
    if (chain->isRoot())
        record_ = base.record_;
    else if (base.record_ && chain->attachTo(base.record_))
        record_ = std::move(chain);
    else
        record_ = std::move(chain);
}

// Both handles now see each other's refreshes. An open stream stays with the original.
VUXFile::VUXFile(const VUXFile &other)
    : record_(other.record_)
    , caseChecked_(other.caseChecked_)
{}

VUXFile::VUXFile(VUXFile &&other) noexcept = default;

VUXFile &VUXFile::operator=(const VUXFile &other)
{
    // Assigning a handle to itself would otherwise close its stream.
    if (this != &other) {
        close();
        parentDirectory_.reset();
        record_ = other.record_;
        caseChecked_ = other.caseChecked_;
    }
    return *this;
}

VUXFile &VUXFile::operator=(VUXFile &&other) noexcept = default;

VUXFile::~VUXFile()
{
    // The result is lost here; whoever needs to know that buffered data was written has to call
    // close() first.
    close();
}

bool VUXFile::exists()
{
    if (!record_)
        return false;
    // The refresh is virtual, so for a VUXDirectory only a folder passes.
    refresh(false);
    matchCase();
    return record_->exists;
}

uint32_t VUXFile::kind()
{
    return record_ ? record_->kind() : FileInfo::KindUnknown;
}

QString VUXFile::name() const
{
    return record_ ? record_->name : QString();
}

QString VUXFile::path(uint32_t separators) const
{
    return record_ ? record_->path(separators) : QString();
}

// Builds a new object on each call for a path with a parent, so a pointer from an earlier call is
// no longer valid. The object shares the parent's record, and a corrected name there shows in this
// path too.
VUXDirectory *VUXFile::parentDirectory()
{
    if (record_ && record_->parent)
        parentDirectory_ = std::make_unique<VUXDirectory>(record_->parent);
    return parentDirectory_.get();
}

void VUXFile::setRecord(Record record)
{
    parentDirectory_.reset();
    record_ = std::move(record);
}

QByteArray VUXFile::nameInSystemEncoding() const
{
    return QFile::encodeName(name());
}

void VUXFile::refresh(bool force)
{
    if (record_)
        record_->refresh(force);
}

uint32_t VUXFile::rootKind()
{
    return record_ ? record_->rootKind() : FileInfo::RootNone;
}

int64_t VUXFile::size()
{
    return record_ ? record_->size() : 0;
}

int64_t VUXFile::modificationTime()
{
    return record_ ? record_->modified() : 0;
}

int64_t VUXFile::accessTime()
{
    return record_ ? record_->accessed() : 0;
}

int64_t VUXFile::creationTime()
{
    return record_ ? record_->created() : 0;
}

// Adopts the spelling on disk when the exact one is missing, at most once per handle. The folder
// is corrected first: for "Data/Roads.csv", "Data" becomes "data" and only then can its listing
// yield "roads.csv". Hidden names are not matched.
void VUXFile::matchCase()
{
    if (!record_ || caseChecked_)
        return;
    caseChecked_ = true;
    // Records in this mode, such as listed entries and copy targets, keep their name as it is
    // spelled.
    if (record_->caseMode == FileInfo::CaseInsensitive)
        return;
    refresh(false);
    if (record_->exists)
        return;
    VUXDirectory *folder = parentDirectory();
    if (!folder || !folder->record())
        return;
    folder->refresh(false);
    folder->matchCase();
    if (!folder->record()->exists || record_->name.isEmpty())
        return;
    const QString folded = record_->name.toCaseFolded();
    // A missing file has an unknown kind and accepts the first entry that fits; a VUXDirectory has
    // already set its kind to folder and accepts only a folder.
    const uint32_t wanted = record_->kind();
    for (const QString &listed :
         VUXDirectory::listNames(*folder, QRegularExpression(), false, false, false)) {
        if (listed.toCaseFolded() != folded)
            continue;
        VUXFile candidate(*folder, listed, FileInfo::CaseInsensitive);
        if (candidate.kind() == wanted || wanted == FileInfo::KindUnknown) {
            record_->name = listed;
            record_->exists = true;
            record_->statOk = false;
            record_->statValid = false;
            refresh(true);
            return;
        }
    }
}

bool VUXFile::create()
{
    if (!record_)
        return false;
    refresh(false);
    matchCase();
    if (record_->exists)
        return true;
    if (!record_->isLocal())
        return false;
    VUXDirectory *folder = parentDirectory();
    if (!folder || !folder->create())
        return false;
    QFile file(path(FileInfo::System));
    // NewOnly makes this fail, and not truncate, if the file has appeared since the check.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.close();
    caseChecked_ = true;
    refresh(true);
    return record_->exists;
}

bool VUXFile::open(QIODevice::OpenMode mode)
{
    if (!record_)
        return false;
    if (!stream_)
        stream_ = std::make_unique<QFile>();
    // A stream already open is kept as it is, whatever mode is asked for now.
    if (stream_->isOpen())
        return true;
    if (kind() == FileInfo::KindDirectory || !record_->isLocal())
        return false;
    // ReadWrite contains the WriteOnly bit, so only modes without writing require the file to
    // exist beforehand.
    if (!(mode & QIODevice::WriteOnly)) {
        refresh(false);
        matchCase();
        if (!record_->exists)
            return false;
    }
    stream_->setFileName(path(FileInfo::System));
    const bool opened = stream_->open(mode);
    // Opening may create or truncate the file, so the cached status is dropped, even after a
    // failure.
    record_->statValid = false;
    record_->statOk = false;
    record_->exists = false;
    return opened;
}

// False means either that nothing was open or that data could not be written. Flushing before
// closing brings a write error to light while it can still be reported.
bool VUXFile::close()
{
    if (!stream_)
        return false;
    bool closed = false;
    if (stream_->isOpen()) {
        closed = stream_->flush();
        stream_->close();
        closed = closed && stream_->error() == QFileDevice::NoError;
    }
    stream_.reset();
    return closed;
}

void VUXFile::markRemoved()
{
    record_->statValid = false;
    record_->statOk = false;
    record_->setKind(FileInfo::KindUnknown);
    // setKind() clears exists only when the kind changes, so it is cleared here in any case.
    record_->exists = false;
}

bool VUXFile::remove(Filter filter)
{
    if (!record_)
        return false;
    refresh(false);
    matchCase();
    // A path that is already gone counts as removed.
    if (!record_->exists)
        return true;
    if (record_->isRoot() || record_->resolvesToRoot())
        return false;
    if (!filter(*this))
        return false;
    if (record_->kind() == FileInfo::KindDirectory) {
        VUXDirectory folder(record_);
        // The folder asks the filter about itself again, so a filter that counts its calls sees
        // each such folder twice.
        const bool removed = folder.remove(std::move(filter));
        markRemoved();
        return removed;
    }
    // unlink does not follow links, so a link goes and its target stays.
    if (::unlink(QFile::encodeName(path(FileInfo::System)).constData()) != 0)
        return false;
    markRemoved();
    return true;
}

bool VUXFile::copyTo(const QByteArray &target, bool overwrite)
{
    return copyTo(QFile::decodeName(target), overwrite);
}

bool VUXFile::copyTo(const QString &target, bool overwrite)
{
    return copyObject(target, overwrite, false);
}

bool VUXFile::copyObject(const QString &target, bool overwrite, bool withHidden)
{
    if (!record_)
        return false;
    refresh(false);
    matchCase();
    if (!record_->exists)
        return false;
    // A link to a folder has KindLink and is therefore copied below as a link, not as a tree.
    if (record_->kind() == FileInfo::KindDirectory)
        return VUXDirectory(*this).copyTree(target, overwrite, withHidden);

    VUXFile copy(target, FileInfo::CaseInsensitive, false);
    if (!copy.record_ || !copy.record_->isLocal())
        return false;
    copy.refresh(false);
    copy.matchCase();
    // A second hard link to the source also counts as the same object and is refused.
    if (copy.record_->exists && (!overwrite || record_->isSameObject(*copy.record_)))
        return false;
    // The result is not needed: without the folder, the copy below cannot create its temporary
    // file and fails.
    if (VUXDirectory *folder = copy.parentDirectory())
        folder->create();
    const QString from = path(FileInfo::System);
    const QString to = copy.path(FileInfo::System);
    const bool copied = record_->kind() == FileInfo::KindLink
                            ? vuxfiles::copyLink(from, to, overwrite)
                            : vuxfiles::copyRegularFile(from, to, overwrite);
    copy.refresh(true);
    return copied;
}

bool VUXFile::moveTo(const QByteArray &target, bool overwrite)
{
    return moveTo(QFile::decodeName(target), overwrite);
}

bool VUXFile::moveTo(const QString &target, bool overwrite)
{
    if (!record_)
        return false;
    refresh(false);
    matchCase();
    if (!record_->exists)
        return false;
    VUXFile moved(target, FileInfo::CaseInsensitive, false);
    if (!moved.record_ || !moved.record_->isLocal())
        return false;
    moved.refresh(false);
    moved.matchCase();
    if (moved.record_->exists && !overwrite)
        return false;
    if (!record_->stat(false))
        return false;
    const QString from = path(FileInfo::System);
    const QString to = moved.path(FileInfo::System);
    const bool isFolder = record_->kind() == FileInfo::KindDirectory;
    // Must come before the parent folders are made, which would otherwise create new folders
    // inside the source.
    if (isFolder && vuxfiles::isSameOrInside(to, from))
        return false;
    if (VUXDirectory *folder = moved.parentDirectory())
        folder->create();

    // Without overwrite the rename itself refuses a taken name, so a target that appeared after
    // the check above is not replaced.
    if (!vuxfiles::renamePath(from, to, overwrite)) {
        // Another device, or a folder in the way: a complete copy first, hidden entries included,
        // and only then the removal.
        if (!copyObject(to, overwrite, true))
            return false;
        // If this fails, the finished copy stays at the target beside whatever is left of the
        // source.
        if (!remove([](const VUXFile &) { return true; }))
            return false;
    }
    close();
    parentDirectory_.reset();
    caseChecked_ = moved.caseChecked_;
    // From here on this handle names the target; others that share the old record still name the
    // old path. The refresh is forced because the new record was read before the move.
    record_ = moved.record_;
    refresh(true);
    return true;
}
