#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

namespace vuxgdal::xlsx {

/// The zip container of a workbook, read within bounds: a part is inflated to at most the size that
/// its entry declares, a part that would inflate beyond the limits below (or by a ratio that only a
/// zip bomb has) is refused, and a damaged entry fails. Errors are DatasetError.
///
/// The archive holds one open file however many parts are read, and finds parts through an index of
/// its directory made when it opens. Streams share that file: the one that reads is the one whose
/// entry is open, and a stream that another has displaced inflates its part anew up to where it
/// was. So a workbook of many sheets costs one file and the memory of the sheet being read.
class XlsxArchive
{
public:
    /// Parts that are held in memory whole: shared strings, styles, comments, relationships.
    static constexpr qint64 kMaxPartSize = 256LL << 20;
    /// Parts that are streamed: the sheets.
    static constexpr qint64 kMaxStreamSize = 4LL << 30;
    /// Beyond this size a part may not inflate by more than kMaxRatio.
    static constexpr qint64 kRatioFreeSize = 64LL << 20;
    static constexpr qint64 kMaxRatio = 500;
    /// Images come compressed: beyond this size one may not inflate by more than kMaxRatio.
    static constexpr qint64 kRatioFreeImageSize = 16LL << 20;
    /// What a workbook may yield in all: each part's bytes counted once however often it is
    /// inflated again, and a picture once more for each feature that carries it.
    static constexpr qint64 kMaxYield = 1LL << 30;

    struct Entry
    {
        quint64 directoryPosition = 0;
        quint64 entryNumber = 0;
        qint64 size = 0;
        qint64 packedSize = 0;
    };

    /// Reads a part piece by piece. It may not outlive its archive.
    class Stream
    {
    public:
        ~Stream();
        /// The next piece, empty at the end.
        QByteArray read();

    private:
        friend class XlsxArchive;
        Stream(const XlsxArchive &archive, const Entry &entry, QString name);
        /// Makes this stream's entry the open one, at the point where this stream stands.
        void resume();

        const XlsxArchive &archive_;
        Entry entry_;
        QString name_;
        qint64 offset_ = 0;
        bool atEnd_ = false;
    };

    explicit XlsxArchive(const QString &path);
    ~XlsxArchive();
    XlsxArchive(const XlsxArchive &) = delete;
    XlsxArchive &operator=(const XlsxArchive &) = delete;

    const QString &path() const { return path_; }
    bool contains(const QString &part) const { return entries_.contains(part); }
    /// The whole part; empty for a part that the archive lacks.
    QByteArray readAll(const QString &part) const;
    /// Throws DatasetError for a part that the archive lacks.
    std::unique_ptr<Stream> open(const QString &part) const;
    /// The first \a size bytes of an image part, or fewer where it is shorter; inflates no
    /// further. Refuses an image that kRatioFreeImageSize rules out.
    QByteArray readImageHead(const QString &part, qint64 size) const;
    /// Counts \a bytes of \a part, handed out once more, against kMaxYield. Throws DatasetError
    /// past it.
    void charge(const QString &part, qint64 bytes) const;

private:
    std::unique_ptr<Stream> openPart(const QString &part, qint64 limit,
                                     qint64 ratioFreeSize = kRatioFreeSize) const;
    /// Closes the entry that is open, if any. With mutex_ held.
    void closeCurrent() const;
    /// With mutex_ held.
    void chargeLocked(const QString &part, qint64 bytes) const;

    QString path_;
    void *zip_;
    QHash<QString, Entry> entries_;
    mutable QMutex mutex_;
    mutable const Stream *current_ = nullptr; ///< the stream whose entry is open
    mutable QHash<QString, qint64> reached_;  ///< how far each part has been inflated
    mutable qint64 yielded_ = 0;
};

} // namespace vuxgdal::xlsx
