#pragma once

#include "util/files/FileInfo.h"

#include <QByteArray>
#include <QIODevice>

#include <functional>
#include <memory>

class QFile;
class VUXDirectory;

/// One path in the file system: whether it exists and what it is, its size and times, creating,
/// removing, copying and moving it, and its text. Copies share the path record and so its cached
/// state. Links are never followed: a link is copied, moved and removed as a link.
///
///     VUXFile file(QStringLiteral("out/roads.csv"), 1, false);
///     if (!file.exists() && !file.create())
///         report(file.path(utilgen::ex::FileInfo::System));
class VUXPROMPTER_EXPORT VUXFile
{
public:
    using Record = std::shared_ptr<utilgen::ex::FileInfo>;
    /// Asked before each object is removed; an object it refuses stays, and so do its folders.
    using Filter = std::function<bool(const VUXFile &)>;

    VUXFile();
    explicit VUXFile(Record record);
    VUXFile(const QString &path, uint32_t caseMode, bool assumeExists = false);
    /// @p name below @p base; an absolute name keeps its own path.
    VUXFile(const VUXFile &base, const QString &name, uint32_t caseMode);
    VUXFile(const VUXFile &other);
    VUXFile(VUXFile &&other) noexcept;
    VUXFile &operator=(const VUXFile &other);
    VUXFile &operator=(VUXFile &&other) noexcept;
    virtual ~VUXFile();

    /// With a case-sensitive record, takes the spelling found on disk where the path as written
    /// does not exist. Runs once for each object.
    virtual void matchCase();
    virtual uint32_t rootKind();
    virtual int64_t size();
    virtual int64_t modificationTime();
    virtual int64_t accessTime();
    virtual int64_t creationTime();
    /// An empty file, and the folders above it.
    virtual bool create();
    virtual bool remove(Filter filter);
    bool copyTo(const QByteArray &target, bool overwrite);
    virtual bool copyTo(const QString &target, bool overwrite);
    bool moveTo(const QByteArray &target, bool overwrite);
    /// Afterwards the object names the target.
    virtual bool moveTo(const QString &target, bool overwrite);
    virtual void refresh(bool force);

    bool exists();
    uint32_t kind();
    QString name() const;
    QString path(uint32_t separators) const;
    /// Owned by this object, and replaced by each call.
    VUXDirectory *parentDirectory();
    void setRecord(Record record);
    const Record &record() const { return record_; }
    bool open(QIODevice::OpenMode mode);
    bool close();
    QByteArray nameInSystemEncoding() const;

protected:
    friend class VUXDirectory;

    /// Copies a file or link; a folder through VUXDirectory, with hidden entries when asked.
    bool copyObject(const QString &target, bool overwrite, bool withHidden);
    void markRemoved();

    Record record_;
    std::unique_ptr<VUXDirectory> parentDirectory_;
    bool caseChecked_ = false;
    std::unique_ptr<QFile> stream_;
};
