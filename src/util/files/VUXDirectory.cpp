/*
 * Lists, creates, removes and copies folders, working on the same record type as VUXFile.
 * listNames() reads the disk for the entry cache, for lookups and for removal; loadEntries()
 * decides when the cached entries are still good. Removing and copying a tree go entry by entry
 * through VUXFile, which hands subfolders back to this class. Copying settles whether source and
 * target overlap before it touches the target, because an existing target is removed first.
 */
#include "util/files/VUXDirectory.h"

#include "util/files/FileFunctions.h"

#include <QFile>

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using utilgen::ex::FileInfo;

namespace {

bool acceptAll(const VUXFile &)
{
    return true;
}

// Bytes outside a to z pass unchanged, so multi-byte characters stay intact and the locale plays
// no part.
QByteArray asciiUpper(QByteArray text)
{
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

} // namespace

VUXDirectory::VUXDirectory(Record record)
    : VUXFile(std::move(record))
{}

// The record is shared, not copied: a refresh through the folder object also changes the kind and
// existence that the file object sees.
VUXDirectory::VUXDirectory(const VUXFile &file)
    : VUXFile(file.record())
{}

// Entries and their time belong together; with listedAt_ left at 0 the next loadEntries() would
// list again.
VUXDirectory::VUXDirectory(const VUXDirectory &other)
    : VUXFile(other)
    , entries_(other.entries_)
    , listedAt_(other.listedAt_)
{}

VUXDirectory::~VUXDirectory() = default;

uint32_t VUXDirectory::rootKind()
{
    return record_ ? record_->rootKind() : FileInfo::RootNone;
}

void VUXDirectory::refresh(bool force)
{
    if (!record_)
        return;
    VUXFile::refresh(force);
    // A link to a folder is that folder, as the system opens it. Its record goes on saying link,
    // so that removing or copying it never reaches what it points at.
    if (record_->type == FileInfo::KindLink && record_->linksToFolder)
        return;
    // No change for a real folder. For a plain file the kind differs, so setKind() clears exists
    // and the path does not count as a folder.
    record_->setKind(FileInfo::KindDirectory);
}

bool VUXDirectory::isLink() const
{
    return record_ && record_->type == FileInfo::KindLink;
}

bool VUXDirectory::create()
{
    if (!record_)
        return false;
    if (exists())
        return true;
    if (!record_->isLocal())
        return false;
    // Missing parents are made first, up to a root that exists: "a/b" makes "a" and then "a/b".
    // Parents already made stay if a later step fails.
    if (VUXDirectory *above = parentDirectory(); above && !above->create())
        return false;
    if (::mkdir(QFile::encodeName(path(FileInfo::System)).constData(), 0777) != 0)
        return false;
    // The record still remembers the folder as missing, so the refresh has to be forced.
    refresh(true);
    return record_->exists;
}

// Names come in the order the system returns them. A folder that cannot be opened gives the same
// empty list as an empty one. The filter limits what is listed, not where the search goes: with
// "\.csv$", "sub" is left out but "sub/b.csv" is found. Dot entries skip the filter.
QStringList VUXDirectory::listNames(const VUXDirectory &directory, const QRegularExpression &filter,
                                    bool recursive, bool includeHidden, bool includeDotEntries)
{
    QStringList names;
    if (!directory.record())
        return names;
    DIR *folder = ::opendir(QFile::encodeName(directory.path(FileInfo::System)).constData());
    if (!folder)
        return names;
    const bool filtered = !filter.pattern().isEmpty();
    while (const dirent *entry = ::readdir(folder)) {
        const QString name = QFile::decodeName(entry->d_name);
        const bool dot = name == QLatin1String(".") || name == QLatin1String("..");
        if (dot) {
            if (includeDotEntries)
                names.append(name);
            continue;
        }
        if (name.startsWith('.') && !includeHidden)
            continue;
        if (!filtered || filter.match(name).hasMatch())
            names.append(name);
        if (!recursive)
            continue;
        // A link is no folder here, so the listing never leaves the tree or runs in a circle.
        VUXDirectory below(VUXFile(directory, name, FileInfo::CaseInsensitive));
        // exists() already rules out plain files, so isLink() has only links to folders to turn
        // away.
        if (below.exists() && !below.isLink()) {
            for (const QString &inner :
                 listNames(below, filter, true, includeHidden, includeDotEntries))
                names.append(name + '/' + inner);
        }
    }
    ::closedir(folder);
    return names;
}

bool VUXDirectory::loadEntries()
{
    if (!record_ || !exists())
        return false;
    const int64_t modified = record_->stat(true) ? record_->modifiedTime : 0;
    // Times are whole seconds, so an equal time may hide a later change: listed at 100, a folder
    // modified at 99 is served from the cache, one modified at 100 is listed again. Only adding,
    // removing or renaming entries moves this time, not writing into a file. An empty folder is
    // listed on each call.
    if (!entries_.empty() && modified < listedAt_)
        return true;
    // Taken before reading, so that a change made during the listing is not missed.
    listedAt_ = std::time(nullptr);
    entries_.clear();
    for (const QString &name : listNames(*this, QRegularExpression(), false, false, false))
        entries_.emplace_back(*this, name, FileInfo::CaseInsensitive);
    return true;
}

bool VUXDirectory::entries(VUXFileList &list)
{
    if (!loadEntries())
        return false;
    // Entries are appended; what the caller's list already holds stays.
    list.files.insert(list.files.end(), entries_.begin(), entries_.end());
    return true;
}

bool VUXDirectory::entriesMatching(VUXFileList &list, const QByteArray &pattern)
{
    if (!record_)
        return false;
    if (pattern == ".*")
        return entries(list);
    refresh(false);
    if (!record_->exists)
        return false;
    const QRegularExpression expression(QString::fromLatin1(asciiUpper(pattern)));
    VUXFileList all;
    if (!entries(all))
        return false;
    for (const VUXFile &entry : all.files) {
        const QString name = QString::fromLatin1(asciiUpper(entry.nameInSystemEncoding()));
        // The match must span the whole name: "roads" covers 5 of the 9 characters of "ROADS.CSV"
        // and fails, "roads.*" covers all 9.
        const QRegularExpressionMatch match = expression.match(name);
        if (!name.isEmpty() && match.hasMatch() && match.capturedStart() == 0
            && match.capturedLength() == name.size())
            list.files.push_back(entry);
    }
    return true;
}

bool VUXDirectory::contains(const QString &name, bool includeHidden)
{
    if (!record_)
        return false;
    QStringList names = listNames(*this, QRegularExpression(), false, includeHidden, false);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.toUpper() < b.toUpper(); });
    const Qt::CaseSensitivity sensitivity =
        record_->caseMode != FileInfo::CaseSensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return std::any_of(names.begin(), names.end(), [&](const QString &listed) {
        return VUXFile(*this, listed, FileInfo::CaseInsensitive).name().compare(name, sensitivity)
               == 0;
    });
}

// A folder that is not there gives false, whereas VUXFile::remove() reports true for a missing
// path.
bool VUXDirectory::remove(Filter filter)
{
    if (!record_ || !exists())
        return false;
    // Checked before the filter, so that no filter can let a root through.
    if (record_->isRoot() || record_->resolvesToRoot() || !record_->isLocal())
        return false;
    if (!filter(*this))
        return false;
    if (isLink()) {
        // The link goes, never what it points at.
        const bool removed = ::unlink(QFile::encodeName(path(FileInfo::System)).constData()) == 0;
        refresh(true);
        return removed;
    }
    // Hidden entries are included because rmdir needs an empty folder; dot entries are not, since
    // ".." would lead upwards. Single results are ignored: whatever a filter keeps makes the rmdir
    // below fail.
    for (const QString &name : listNames(*this, QRegularExpression(), false, true, false))
        VUXFile(*this, name, FileInfo::CaseInsensitive).remove(filter);
    entries_.clear();
    const bool removed = ::rmdir(QFile::encodeName(path(FileInfo::System)).constData()) == 0;
    refresh(true);
    return removed;
}

bool VUXDirectory::copyTo(const QString &target, bool overwrite)
{
    return copyTree(target, overwrite, false);
}

bool VUXDirectory::copyTree(const QString &target, bool overwrite, bool withHidden)
{
    if (!record_ || !exists())
        return false;
    VUXDirectory copy(VUXFile(target, FileInfo::CaseInsensitive, false));
    if (!copy.record_ || !copy.record_->isLocal())
        return false;
    const QString from = path(FileInfo::System);
    const QString to = copy.path(FileInfo::System);
    // Either would remove or copy the source along with the target.
    if (vuxfiles::isSameOrInside(to, from))
        return false;
    if (copy.exists()) {
        // A target above the source would take the source with it when removed, as in copying
        // "/a/b" onto "/a".
        if (!overwrite || vuxfiles::isSameOrInside(from, to))
            return false;
        // Overwriting replaces and does not merge: entries found only in the target are lost, and
        // they stay lost if the copy fails later.
        if (!copy.remove(acceptAll) || !copy.create())
            return false;
    } else if (!copy.create()) {
        return false;
    }

    std::vector<VUXFile> sources;
    // The cache holds no hidden entries, so a copy that needs them reads the folder anew.
    if (withHidden) {
        for (const QString &name : listNames(*this, QRegularExpression(), false, true, false))
            sources.emplace_back(*this, name, FileInfo::CaseInsensitive);
    } else {
        if (!loadEntries())
            return false;
        sources = entries_;
    }
    // copyObject() stands to the left of && in the loop, so one failed entry does not keep the
    // others from being copied.
    bool complete = true;
    for (VUXFile &entry : sources)
        complete = entry.copyObject(to + '/' + entry.name(), overwrite, withHidden) && complete;
    return complete;
}
