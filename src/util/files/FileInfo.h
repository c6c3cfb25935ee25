#pragma once

#include "vuxprompter_export.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace utilgen::ex {

/// One component of a path, with the record of the folder that holds it and what the file system
/// last said about it. A chain of these ends in a root: "." for a relative path, "/" for an
/// absolute one, or a drive ("C:"), UNC ("\\") or scheme ("DB:") root. The last three are kept as
/// text for paths that come from elsewhere; they never name anything on this system.
///
///     auto record = std::make_shared<FileInfo>("data/roads.csv", FileInfo::CaseSensitive);
///     if (record->kind() == FileInfo::KindFile)
///         use(record->size());
class VUXPROMPTER_EXPORT FileInfo
{
public:
    enum Kind : uint32_t {
        KindUnknown = 0,
        KindFile = 1,
        KindDirectory = 2,
        /// A symbolic link, whatever it points to: it is never followed.
        KindLink = 3,
        KindUncRoot = 5,
        KindSchemeRoot = 6,
    };
    enum RootKind : uint32_t {
        RootOther = 0,
        RootUnc = 1,
        RootRelative = 2,
        RootDrive = 3,
        RootNone = 4,
        RootAbsolute = 5,
    };
    /// Which root isRoot() asks about.
    enum Which : uint32_t { AnyRoot = 0, UncRoot = 1, CurrentFolder = 2, DriveRoot = 3 };
    /// How path() joins the components.
    enum Separators : uint32_t {
        /// The system's own separator, as for mode 2.
        Native = 0,
        Slashes = 1,
        /// The form handed to the file system.
        System = 2,
        /// Components written one after the other.
        NoSeparator = 3,
    };
    static constexpr uint32_t CaseSensitive = 0;
    static constexpr uint32_t CaseInsensitive = 1;

    explicit FileInfo(uint32_t caseMode = CaseSensitive);
    FileInfo(const QString &path, uint32_t caseMode, bool assumeExists = false);

    void setPath(const QString &path, bool assumeExists);
    /// Backslashes and slashes alike become one backslash; trailing ones go.
    static void normalize(QString &path);

    QString path(uint32_t separators) const;
    /// Whether the status could be read. Only absolute and relative paths reach the file system.
    bool stat(bool force);
    void refresh(bool force);
    uint32_t kind();
    void setKind(uint32_t kind);
    uint32_t volume();
    int64_t size();
    int64_t modified();
    int64_t accessed();
    int64_t created();

    bool isRoot(uint32_t which = AnyRoot) const;
    uint32_t rootKind() const;
    /// Makes a relative chain continue below @p base; false for an absolute chain.
    bool attachTo(std::shared_ptr<FileInfo> base, bool alreadyCopied = false);
    std::shared_ptr<FileInfo> cloneChain() const;
    /// Whether the path reaches the file system: rooted at "/" or ".".
    bool isLocal() const;
    /// Whether the path, with "." and ".." taken as they read, names the current folder or a root.
    bool resolvesToRoot() const;
    /// Whether both name the same file system object (device and inode).
    bool isSameObject(FileInfo &other);

    /// The last component; for a root ".", "/", the drive, a single backslash or the scheme.
    QString name;
    /// exists and the kind are current.
    bool statValid = false;
    bool exists = false;
    uint32_t type = KindUnknown;
    /// For a link: whether what it points at is a folder.
    bool linksToFolder = false;
    uint32_t caseMode = CaseSensitive;
    /// The fields below come from a successful read.
    bool statOk = false;
    uint32_t mode = 0;
    int64_t bytes = 0;
    int64_t modifiedTime = 0;
    int64_t accessedTime = 0;
    int64_t createdTime = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    std::shared_ptr<FileInfo> parent;

private:
    void parse(const QString &text, bool absolute, bool assumeExists);
    void makeRoot(const QString &rootName, uint32_t rootType);
    const FileInfo &root() const;
};

} // namespace utilgen::ex
