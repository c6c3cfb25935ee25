#include "vux/gdal/xlsx/XlsxArchive.h"

#include "vux/gdal/DatasetError.h"

#include <QFile>

#include <minizip/unzip.h>

namespace vuxgdal::xlsx {
namespace {

constexpr int kPieceSize = 1 << 16;

unzFile zipOf(void *zip)
{
    return static_cast<unzFile>(zip);
}

QString sizeText(qint64 bytes)
{
    return QString("%1 MB").arg(bytes >> 20);
}

} // namespace

XlsxArchive::XlsxArchive(const QString &path)
    : path_(path)
    , zip_(unzOpen64(QFile::encodeName(path).constData()))
{
    if (!zip_)
        throw DatasetError(
            QString("'%1' is not a workbook: it is no zip archive, or a damaged one.").arg(path));
}

XlsxArchive::~XlsxArchive()
{
    unzClose(zipOf(zip_));
}

bool XlsxArchive::contains(const QString &part) const
{
    return unzLocateFile(zipOf(zip_), part.toUtf8().constData(), 1) == UNZ_OK;
}

void *XlsxArchive::openPart(const QString &part, qint64 limit) const
{
    // Each part gets a handle of its own, so that a sheet can be streamed while others are read.
    unzFile zip = unzOpen64(QFile::encodeName(path_).constData());
    if (!zip || unzLocateFile(zip, part.toUtf8().constData(), 1) != UNZ_OK) {
        unzClose(zip);
        throw DatasetError(QString("The workbook '%1' lacks its part '%2'.").arg(path_, part));
    }
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    const auto size = qint64(info.uncompressed_size);
    const auto packed = qMax<qint64>(1, qint64(info.compressed_size));
    QString refusal;
    if (size > limit)
        refusal = QString("inflates to %1, more than the limit of %2")
                      .arg(sizeText(size), sizeText(limit));
    else if (size > kRatioFreeSize && size / packed > kMaxRatio)
        refusal =
            QString("inflates %1 times, more than %2 times").arg(size / packed).arg(kMaxRatio);
    else if (unzOpenCurrentFile(zip) != UNZ_OK)
        refusal = "cannot be inflated";
    if (!refusal.isEmpty()) {
        unzClose(zip);
        throw DatasetError(
            QString("The part '%1' of the workbook '%2' %3.").arg(part, path_, refusal));
    }
    return zip;
}

QByteArray XlsxArchive::readAll(const QString &part) const
{
    if (!contains(part))
        return {};
    Stream stream(openPart(part, kMaxPartSize), part);
    QByteArray text;
    for (QByteArray piece = stream.read(); !piece.isEmpty(); piece = stream.read())
        text += piece;
    return text;
}

std::unique_ptr<XlsxArchive::Stream> XlsxArchive::open(const QString &part) const
{
    return std::unique_ptr<Stream>(new Stream(openPart(part, kMaxStreamSize), part));
}

XlsxArchive::Stream::Stream(void *zip, QString name)
    : zip_(zip)
    , name_(std::move(name))
{}

XlsxArchive::Stream::~Stream()
{
    if (!atEnd_)
        unzCloseCurrentFile(zipOf(zip_));
    unzClose(zipOf(zip_));
}

QByteArray XlsxArchive::Stream::read()
{
    if (atEnd_)
        return {};
    // minizip inflates no more than the entry declares and checks the CRC when the entry ends.
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    const int count = unzReadCurrentFile(zipOf(zip_), piece.data(), kPieceSize);
    if (count < 0)
        throw DatasetError(QString("The part '%1' of the workbook is damaged.").arg(name_));
    if (count == 0) {
        atEnd_ = true;
        if (unzCloseCurrentFile(zipOf(zip_)) != UNZ_OK)
            throw DatasetError(
                QString("The part '%1' of the workbook is damaged (CRC).").arg(name_));
        return {};
    }
    piece.truncate(count);
    return piece;
}

} // namespace vuxgdal::xlsx
