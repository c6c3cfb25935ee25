#pragma once

#include "util/files/VUXFile.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

/// The entries that VUXDirectory hands out, with a read position.
struct VUXPROMPTER_EXPORT VUXFileList
{
    std::vector<VUXFile> files;
    size_t cursor = 0;
};

/// A folder: only a folder counts as existing. Adds listings, a cache of entry objects that is
/// rebuilt when the folder changes, and removing and copying whole trees. Hidden entries are those
/// whose names begin with "."; a link to a folder is that folder, but listings never descend into
/// links and removing one removes the link alone.
///
///     VUXDirectory folder(VUXFile(QStringLiteral("exports"), 1));
///     const QStringList csv = VUXDirectory::listNames(folder, QRegularExpression("\\.csv$"),
///                                                     true, false, false);
class VUXPROMPTER_EXPORT VUXDirectory : public VUXFile
{
public:
    explicit VUXDirectory(Record record);
    explicit VUXDirectory(const VUXFile &file);
    VUXDirectory(const VUXDirectory &other);
    ~VUXDirectory() override;

    uint32_t rootKind() override;
    bool create() override;
    /// Never removes a root or the current folder, however the path spells it.
    bool remove(Filter filter) override;
    using VUXFile::copyTo;
    /// Hidden entries are left out; the target must lie neither in the folder nor above it.
    bool copyTo(const QString &target, bool overwrite) override;
    void refresh(bool force) override;

    /// Whether the folder holds @p name, ignoring case unless the record is case-sensitive.
    virtual bool contains(const QString &name, bool includeHidden);
    /// The entries whose whole name matches @p pattern, ignoring ASCII case; ".*" gives all.
    virtual bool entriesMatching(VUXFileList &list, const QByteArray &pattern);
    virtual bool entries(VUXFileList &list);
    virtual bool loadEntries();

    /// Names below @p directory, those below a subfolder as "sub/name". The filter, when it has a
    /// pattern, is matched against the last component.
    static QStringList listNames(const VUXDirectory &directory, const QRegularExpression &filter,
                                 bool recursive, bool includeHidden, bool includeDotEntries);

private:
    friend class VUXFile;

    bool isLink() const;

    /// The tree below this folder as a copy at @p target; with @p withHidden, hidden entries too.
    bool copyTree(const QString &target, bool overwrite, bool withHidden);

    std::vector<VUXFile> entries_;
    int64_t listedAt_ = 0;
};
