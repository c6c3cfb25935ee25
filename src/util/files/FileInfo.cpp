/*
 * Splits a path into a chain of records linked through parent and reads the status of the object
 * that the last one names. The root at the far end decides whether the file system is asked at
 * all. stat() fills the raw fields under statOk, and refresh() derives existence and kind from
 * them under statValid, so code that changes a path has to clear both. Chains can share ancestors,
 * which is why attachTo() may clone before it changes one.
 */
#include "util/files/FileInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace utilgen::ex {

namespace {

const QString kBackslash = QStringLiteral("\\");
const QString kUncRoot = QStringLiteral("\\\\");
const QString kCurrent = QStringLiteral(".");
const QString kSlash = QStringLiteral("/");

bool isDriveName(const QString &text)
{
    // The ASCII test is needed because isLetter() also accepts letters of other scripts.
    return text.size() == 2 && text[0].unicode() < 0x80 && text[0].isLetter() && text[1] == ':';
}

bool isSchemeRoot(const QString &text)
{
    // Two letters at least, so that "C:" stays a drive while "DB:" is a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[a-zA-Z]{2,}:$"));
    return scheme.match(text).hasMatch();
}

/// An absolute path of this system, as opposed to the UNC form of two leading separators.
bool isAbsoluteText(const QString &text)
{
    return text.startsWith('/') && !text.startsWith(QLatin1String("//"))
           && !text.startsWith(QLatin1String("/\\"));
}

} // namespace

FileInfo::FileInfo(uint32_t caseMode)
    : caseMode(caseMode)
{}

FileInfo::FileInfo(const QString &path, uint32_t caseMode, bool assumeExists)
    : caseMode(caseMode)
{
    setPath(path, assumeExists);
}

void FileInfo::normalize(QString &path)
{
    // A root consisting only of separators would be chopped down to nothing by the loop below.
    if (path.isEmpty() || path == kSlash || path == kUncRoot)
        return;
    path.replace('/', '\\');
    while (path.endsWith('\\'))
        path.chop(1);
    // The doubled backslash that marks a share is collapsed with the others and then restored, so
    // "\\srv\\data" keeps its two leading ones.
    const bool unc = path.startsWith(kUncRoot);
    path.replace(kUncRoot, kBackslash);
    if (unc)
        path.prepend('\\');
}

void FileInfo::setPath(const QString &path, bool assumeExists)
{
    parent.reset();
    type = KindUnknown;
    statOk = false;
    // Two or more separators at the start are the root here: only backslashes spell a share.
    QString text = path;
    while (text.startsWith(QLatin1String("//")))
        text.remove(0, 1);
    if (text == kSlash) {
        makeRoot(kSlash, KindDirectory);
        return;
    }
    // Whether the path is absolute must be judged before normalize() runs, since "/data" and
    // "\data" look the same afterwards.
    parse(text, isAbsoluteText(text), assumeExists);
}

// The name has to be set before stat(), which reads it through rootKind(). "." and the UNC root
// count as existing without a look at the disk; drive and scheme roots end up as not existing
// because stat() turns them down.
void FileInfo::makeRoot(const QString &rootName, uint32_t rootType)
{
    name = rootName;
    type = rootType;
    statValid = true;
    exists = rootName == kCurrent || rootName == kBackslash || stat(true);
}

// Cuts off the last component and lets the parent parse the rest. "/data/roads.csv" becomes
// "roads.csv" below "data" below "/", while "data/roads.csv" ends in ".". The absolute flag
// travels along because the normalized text no longer shows it.
void FileInfo::parse(const QString &text, bool absolute, bool assumeExists)
{
    // An assumed record counts as current, so refresh(false) does not read the disk for it and its
    // kind stays unknown until a forced refresh.
    statValid = exists = assumeExists;
    if (text == kCurrent) {
        makeRoot(kCurrent, KindDirectory);
        return;
    }
    QString normalized = text;
    normalize(normalized);
    if (isDriveName(normalized)) {
        makeRoot(normalized, KindDirectory);
        return;
    }
    if (normalized == kUncRoot) {
        makeRoot(kBackslash, KindUncRoot);
        return;
    }
    if (isSchemeRoot(normalized)) {
        makeRoot(normalized.toUpper(), KindSchemeRoot);
        return;
    }

    const int last = normalized.lastIndexOf('\\');
    parent = std::make_shared<FileInfo>(caseMode);
    if (last < 0) {
        parent->parse(kCurrent, false, assumeExists);
        name = normalized;
    } else if (last == 0) {
        if (absolute)
            parent->makeRoot(kSlash, KindDirectory);
        else
            parent->parse(kBackslash, false, assumeExists);
        name = normalized.mid(1);
    } else if (last == 1 && normalized.startsWith('\\')) {
        parent->makeRoot(kBackslash, KindUncRoot);
        name = normalized.mid(2);
    } else {
        parent->parse(normalized.left(last), absolute, assumeExists);
        name = normalized.mid(last + 1);
    }
}

QString FileInfo::path(uint32_t separators) const
{
    const QString separator = separators <= System ? kSlash : QString();
    if (!parent) {
        if (type == KindSchemeRoot || name == kCurrent || name == kSlash)
            return name;
        // With one more separator added by the child, this gives a share its two leading slashes,
        // as in "//srv".
        if (name == kBackslash)
            return separator;
        return name + separator;
    }
    if (!parent->parent && parent->name == kSlash)
        return kSlash + name;
    const bool driveParent =
        !parent->parent && parent->type == KindDirectory && isDriveName(parent->name);
    const QString parentText = driveParent ? parent->name : parent->path(separators);
    // The "." root is left out, so a relative path comes back as "data/roads.csv".
    if (parentText == kCurrent)
        return name;
    return parentText + separator + name;
}

bool FileInfo::isLocal() const
{
    const uint32_t root = rootKind();
    return root == RootRelative || root == RootAbsolute;
}

// Success is cached until forced or cleared; a failure is not, so the next call asks again. Links
// are described themselves, not followed. After a failure the earlier sizes and times stay in
// their fields.
bool FileInfo::stat(bool force)
{
    if (statOk && !force)
        return true;
    struct statx status = {};
    if (!isLocal()
        || statx(AT_FDCWD, QFile::encodeName(path(System)).constData(), AT_SYMLINK_NOFOLLOW,
                 STATX_BASIC_STATS | STATX_BTIME, &status)
               != 0) {
        statOk = false;
        return false;
    }
    mode = status.stx_mode;
    bytes = static_cast<int64_t>(status.stx_size);
    modifiedTime = status.stx_mtime.tv_sec;
    accessedTime = status.stx_atime.tv_sec;
    // Not every file system keeps the time of birth; the last change of status stands in for it.
    createdTime =
        (status.stx_mask & STATX_BTIME) ? status.stx_btime.tv_sec : status.stx_ctime.tv_sec;
    device = makedev(status.stx_dev_major, status.stx_dev_minor);
    inode = status.stx_ino;
    statOk = true;
    return true;
}

// A missing path is a valid answer too and is remembered until forced. Whatever is neither link
// nor folder, pipes and devices included, becomes KindFile. The second, following stat serves only
// linksToFolder, which stays false for a dangling link.
void FileInfo::refresh(bool force)
{
    if (!force && statValid)
        return;
    statValid = true;
    linksToFolder = false;
    if (stat(force)) {
        exists = true;
        if (S_ISLNK(mode)) {
            type = KindLink;
            struct stat target = {};
            linksToFolder = ::stat(QFile::encodeName(path(System)).constData(), &target) == 0
                            && S_ISDIR(target.st_mode);
        } else if (S_ISDIR(mode))
            type = KindDirectory;
        else
            type = KindFile;
    } else {
        exists = false;
        type = KindUnknown;
    }
}

uint32_t FileInfo::kind()
{
    if (type == KindUnknown)
        refresh(false);
    return type;
}

// A change of kind also withdraws exists. VUXDirectory::refresh() relies on this: a plain file set
// to KindDirectory no longer exists as a folder.
void FileInfo::setKind(uint32_t kind)
{
    if (type != kind) {
        type = kind;
        exists = false;
    }
}

uint32_t FileInfo::volume()
{
    return stat(false) ? static_cast<uint32_t>(device) : 0;
}

int64_t FileInfo::size()
{
    return stat(false) ? bytes : 0;
}

int64_t FileInfo::modified()
{
    // The result is ignored, so after a failed read this is the last time known, or 0 if there was
    // none.
    stat(false);
    return modifiedTime;
}

int64_t FileInfo::accessed()
{
    stat(false);
    return accessedTime;
}

int64_t FileInfo::created()
{
    stat(false);
    return createdTime;
}

bool FileInfo::isRoot(uint32_t which) const
{
    // Scheme roots do not count here, and "/" answers only to AnyRoot.
    if (parent || (type != KindDirectory && type != KindUncRoot))
        return false;
    switch (which) {
    case UncRoot:
        return name == kBackslash;
    case CurrentFolder:
        return name == kCurrent;
    case DriveRoot:
        return isDriveName(name);
    default:
        return true;
    }
}

const FileInfo &FileInfo::root() const
{
    const FileInfo *record = this;
    while (record->parent)
        record = record->parent.get();
    return *record;
}

uint32_t FileInfo::rootKind() const
{
    const QString &rootName = root().name;
    if (rootName == kBackslash)
        return RootUnc;
    if (isDriveName(rootName))
        return RootDrive;
    if (rootName == kCurrent)
        return RootRelative;
    if (rootName == kSlash)
        return RootAbsolute;
    return RootOther;
}

// Replaces the "." at the end of the chain with base: "data/roads.csv" attached to "/srv" reads
// "/srv/data/roads.csv".
bool FileInfo::attachTo(std::shared_ptr<FileInfo> base, bool alreadyCopied)
{
    if (!parent || !root().isRoot(CurrentFolder))
        return false;
    if (!alreadyCopied) {
        bool shared = false;
        // Rewiring an ancestor that another chain also holds would move that chain as well, so the
        // ancestors are cloned first.
        for (const FileInfo *record = this; record->parent; record = record->parent.get())
            shared = shared || record->parent.use_count() > 1;
        if (shared) {
            parent = parent->cloneChain();
            return attachTo(std::move(base), true);
        }
    }
    FileInfo *attachPoint = this;
    while (attachPoint->parent->parent)
        attachPoint = attachPoint->parent.get();
    attachPoint->parent = std::move(base);
    // What was cached described the path as seen from the current folder.
    statValid = false;
    statOk = false;
    return true;
}

std::shared_ptr<FileInfo> FileInfo::cloneChain() const
{
    auto copy = std::make_shared<FileInfo>(*this);
    if (parent)
        copy->parent = parent->cloneChain();
    return copy;
}

// Counts by text alone, without following links. "a/.." goes to depth 1 and back to 0, so it is a
// root; "../a" from the current folder leaves above at 1 and is not. Below "/" a surplus ".." has
// no effect.
bool FileInfo::resolvesToRoot() const
{
    QStringList names;
    for (const FileInfo *record = this; record->parent; record = record->parent.get())
        names.prepend(record->name);
    const bool relative = rootKind() == RootRelative;
    int depth = 0;
    int above = 0;
    for (const QString &component : std::as_const(names)) {
        if (component.isEmpty() || component == kCurrent)
            continue;
        if (component != QLatin1String(".."))
            ++depth;
        else if (depth > 0)
            --depth;
        else if (relative)
            ++above;
    }
    return depth == 0 && above == 0;
}

bool FileInfo::isSameObject(FileInfo &other)
{
    // Hard links to one file compare equal, but a link and its target do not, since stat() does
    // not follow links.
    return stat(true) && other.stat(true) && device == other.device && inode == other.inode;
}

} // namespace utilgen::ex
