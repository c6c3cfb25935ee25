#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace vuxgdal::xlsx {

/// The zip container of a workbook, read within bounds: a part is inflated to at most the size that
/// its entry declares, a part that would inflate beyond the limits below (or by a ratio that only a
/// zip bomb has) is refused, and a damaged entry fails. Errors are DatasetError.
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

    /// Reads a part piece by piece.
    class Stream
    {
    public:
        ~Stream();
        /// The next piece, empty at the end.
        QByteArray read();

    private:
        friend class XlsxArchive;
        Stream(void *zip, QString name);
        void *zip_;
        QString name_;
        bool atEnd_ = false;
    };

    explicit XlsxArchive(const QString &path);
    ~XlsxArchive();

    const QString &path() const { return path_; }
    bool contains(const QString &part) const;
    /// The whole part; empty for a part that the archive lacks.
    QByteArray readAll(const QString &part) const;
    /// Throws DatasetError for a part that the archive lacks.
    std::unique_ptr<Stream> open(const QString &part) const;

private:
    void *openPart(const QString &part, qint64 limit) const;

    QString path_;
    void *zip_;
};

} // namespace vuxgdal::xlsx
