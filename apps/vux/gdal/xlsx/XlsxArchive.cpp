/*
 * Indexes a workbook's zip directory once and inflates parts through streams that take turns on a
 * single minizip handle. openPart() checks an entry's declared sizes before a byte is inflated,
 * and Stream::read() then counts what really comes out against the bound for the whole workbook.
 * minizip keeps one entry open at a time, so current_ names the stream that owns it, and resume()
 * wins the entry back for a stream that lost it. The mutex guards the handle, current_ and the
 * counters; functions that expect it held must not lock it again.
 */
#include "vux/gdal/xlsx/XlsxArchive.h"

#include "vux/gdal/DatasetError.h"

#include <QFile>

#include <minizip/unzip.h>

namespace vuxgdal::xlsx {
namespace {

constexpr int kPieceSize = 1 << 16;
/// Longer entry names are no part of a workbook and are passed over.
constexpr int kMaxNameSize = 1024;

// The class keeps its handle as void *, so its header needs no minizip types; minizip calls go
// through this cast.
unzFile zipOf(void *zip)
{
    return static_cast<unzFile>(zip);
}

// Whole megabytes, rounded down, for messages only.
QString sizeText(qint64 bytes)
{
    return QString("%1 MB").arg(bytes >> 20);
}

} // namespace

XlsxArchive::XlsxArchive(const QString &path)
    : path_(path)
    , zip_(unzOpen64(QFile::encodeName(path).constData()))
{
    // The destructor does not run when the constructor throws, so the handle has to be closed
    // here.
    const auto fail = [&] {
        unzClose(zipOf(zip_));
        throw DatasetError(
            QString("'%1' is not a workbook: it is no zip archive, or a damaged one.").arg(path));
    };
    if (!zip_)
        fail();
    // One pass over the directory, so that finding a part costs the same however many there are.
    for (int status = unzGoToFirstFile(zipOf(zip_)); status == UNZ_OK;
         status = unzGoToNextFile(zipOf(zip_))) {
        unz_file_info64 info{};
        char name[kMaxNameSize + 1];
        if (unzGetCurrentFileInfo64(zipOf(zip_), &info, name, sizeof name, nullptr, 0, nullptr, 0)
            != UNZ_OK)
            fail();
        if (info.size_filename > kMaxNameSize)
            continue;
        unz64_file_pos position{};
        unzGetFilePos64(zipOf(zip_), &position);
        const QString part = QString::fromUtf8(name, int(info.size_filename));
        // The first of two entries of one name is the one that counts, as a search would find it.
        if (!entries_.contains(part))
            entries_.insert(part, {position.pos_in_zip_directory, position.num_of_file,
                                   qint64(info.uncompressed_size), qint64(info.compressed_size)});
    }
}

XlsxArchive::~XlsxArchive()
{
    unzClose(zipOf(zip_));
}

void XlsxArchive::closeCurrent() const
{
    if (current_)
        unzCloseCurrentFile(zipOf(zip_));
    current_ = nullptr;
}

std::unique_ptr<XlsxArchive::Stream> XlsxArchive::openPart(const QString &part, qint64 limit,
                                                           qint64 ratioFreeSize) const
{
    const auto found = entries_.constFind(part);
    if (found == entries_.cend())
        throw DatasetError(QString("The workbook '%1' lacks its part '%2'.").arg(path_, part));
    const qint64 size = found->size;
    // At least 1, so that an entry with a declared packed size of 0 does not divide by zero. The
    // ratio is a whole number: 100 MB from 100 KB is 1024 and refused, while 60 MB passes at any
    // ratio under the default 64 MB.
    const qint64 packed = qMax<qint64>(1, found->packedSize);
    QString refusal;
    if (size > limit)
        refusal = QString("inflates to %1, more than the limit of %2")
                      .arg(sizeText(size), sizeText(limit));
    else if (size > ratioFreeSize && size / packed > kMaxRatio)
        refusal =
            QString("inflates %1 times, more than %2 times").arg(size / packed).arg(kMaxRatio);
    if (!refusal.isEmpty())
        throw DatasetError(
            QString("The part '%1' of the workbook '%2' %3.").arg(part, path_, refusal));
    std::unique_ptr<Stream> stream(new Stream(*this, *found, part));
    // The order of these two locals matters: if resume() throws, the locker goes first and frees
    // the mutex, which the stream's destructor then locks. The other way round it would wait for
    // itself.
    const QMutexLocker locker(&mutex_);
    stream->resume();
    return stream;
}

QByteArray XlsxArchive::readAll(const QString &part) const
{
    if (!contains(part))
        return {};
    const std::unique_ptr<Stream> stream = openPart(part, kMaxPartSize);
    QByteArray text;
    for (QByteArray piece = stream->read(); !piece.isEmpty(); piece = stream->read())
        text += piece;
    return text;
}

std::unique_ptr<XlsxArchive::Stream> XlsxArchive::open(const QString &part) const
{
    return openPart(part, kMaxStreamSize);
}

QByteArray XlsxArchive::readImageHead(const QString &part, qint64 size) const
{
    if (!contains(part))
        return {};
    const std::unique_ptr<Stream> stream = openPart(part, kMaxPartSize, kRatioFreeImageSize);
    QByteArray head;
    for (QByteArray piece = stream->read(); !piece.isEmpty() && head.size() < size;
         piece = stream->read())
        head += piece;
    // Pieces are up to 64 KB, so the last one can overshoot: for a size of 100 the first piece is
    // cut back to 100 bytes.
    head.truncate(int(qMin<qint64>(head.size(), size)));
    return head;
}

void XlsxArchive::charge(const QString &part, qint64 bytes) const
{
    const QMutexLocker locker(&mutex_);
    chargeLocked(part, bytes);
}

// Split from charge() because read() calls it with the mutex already held, and QMutex is not
// recursive by default. The sum grows before the test, so once past the bound later charges fail
// too.
void XlsxArchive::chargeLocked(const QString &part, qint64 bytes) const
{
    yielded_ += bytes;
    if (yielded_ > kMaxYield)
        throw DatasetError(QString("The workbook '%1' yields more than its bound of %2 in all; "
                                   "reading its part '%3' went past it.")
                               .arg(path_, sizeText(kMaxYield), part));
}

XlsxArchive::Stream::Stream(const XlsxArchive &archive, const Entry &entry, QString name)
    : archive_(archive)
    , entry_(entry)
    , name_(std::move(name))
{}

XlsxArchive::Stream::~Stream()
{
    // Only the stream that owns the open entry may close it; a displaced one would close
    // another's.
    const QMutexLocker locker(&archive_.mutex_);
    if (archive_.current_ == this)
        archive_.closeCurrent();
}

void XlsxArchive::Stream::resume()
{
    if (archive_.current_ == this)
        return;
    archive_.closeCurrent();
    unzFile zip = zipOf(archive_.zip_);
    unz64_file_pos position{entry_.directoryPosition, entry_.entryNumber};
    if (unzGoToFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        throw DatasetError(QString("The part '%1' of the workbook '%2' cannot be inflated.")
                               .arg(name_, archive_.path_));
    // Set before the skipping below, so that closeCurrent() really closes the entry if the
    // skipping fails.
    archive_.current_ = this;
    // Back to where this stream stood before another took the file.
    QByteArray skipped(kPieceSize, Qt::Uninitialized);
    // A deflated entry cannot be entered in the middle. A stream displaced at 150000 bytes
    // inflates and drops 65536, 65536 and 18928 bytes.
    for (qint64 left = offset_; left > 0;) {
        const int count =
            unzReadCurrentFile(zip, skipped.data(), unsigned(qMin<qint64>(left, kPieceSize)));
        if (count <= 0) {
            archive_.closeCurrent();
            throw DatasetError(QString("The part '%1' of the workbook is damaged.").arg(name_));
        }
        left -= count;
    }
}

QByteArray XlsxArchive::Stream::read()
{
    if (atEnd_)
        return {};
    const QMutexLocker locker(&archive_.mutex_);
    resume();
    unzFile zip = zipOf(archive_.zip_);
    // minizip inflates no more than the entry declares and checks the CRC when the entry ends.
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    const int count = unzReadCurrentFile(zip, piece.data(), kPieceSize);
    if (count < 0) {
        archive_.closeCurrent();
        throw DatasetError(QString("The part '%1' of the workbook is damaged.").arg(name_));
    }
    if (count == 0) {
        atEnd_ = true;
        // Cleared by hand rather than through closeCurrent(), because the result of the close is
        // needed: it is where minizip reports a CRC mismatch.
        archive_.current_ = nullptr;
        if (unzCloseCurrentFile(zip) != UNZ_OK)
            throw DatasetError(
                QString("The part '%1' of the workbook is damaged (CRC).").arg(name_));
        return {};
    }
    offset_ += count;
    // A part inflated again up to where it stood before costs nothing more.
    qint64 &reached = archive_.reached_[name_];
    // Two streams that each read the first 64 KB of one part are charged 64 KB together: the
    // second finds offset_ no further than reached.
    if (offset_ > reached) {
        const qint64 added = offset_ - reached;
        reached = offset_;
        archive_.chargeLocked(name_, added);
    }
    piece.truncate(count);
    return piece;
}

} // namespace vuxgdal::xlsx
