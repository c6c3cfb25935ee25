// The workbook reader over hostile workbooks. The first byte chooses how the rest is taken: as the
// workbook file itself, or (so that mutations reach the XML rather than break the archive's
// checksums) as parts, "name\0content\0name\0content...", that the fuzzer packs into a zip. The
// second byte chooses which of the reader's derived attributes are asked for; the first's second
// bit asks for pictures as raster attributes too.
#include "vux/gdal/DatasetError.h"
#include "vux/gdal/xlsx/XlsxLayer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cpl_error.h>
#include <minizip/zip.h>

#include <unistd.h>

#include <cstdint>
#include <memory>

namespace {

using namespace vuxgdal::xlsx;

constexpr int kMaxSheets = 16;
constexpr int kMaxFeatures = 256;

QString scratchFile()
{
    static const QString path = [] {
        const QString folder = QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath();
        return QString("%1/xlsx-fuzz-%2.xlsx").arg(folder).arg(getpid());
    }();
    return path;
}

bool writeParts(const QString &path, const QByteArray &data)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    const QList<QByteArray> fields = data.split('\0');
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        zip_fileinfo info{};
        // Stored and deflated parts alike, by the name's length.
        const int method = fields[i].size() % 2 ? Z_DEFLATED : 0;
        if (zipOpenNewFileInZip64(zip, fields[i].constData(), &info, nullptr, 0, nullptr, 0,
                                  nullptr, method, 1, 0)
            != ZIP_OK)
            break;
        zipWriteInFileInZip(zip, fields[i + 1].constData(), unsigned(fields[i + 1].size()));
        zipCloseFileInZip(zip);
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

void readAll(const QString &path, uint8_t choice, bool pictures)
{
    const auto workbook = std::make_shared<const XlsxWorkbook>(path);
    XlsxOptions options;
    options.formulas = choice & 1;
    options.comments = choice & 2;
    options.links = choice & 4;
    options.formatting = choice & 8;
    options.expandMergedCells = choice & 16;
    options.cellsAsText = choice & 32;
    options.columnLettersInNames = choice & 64;
    options.fieldNamesRow = choice & 128 ? 0 : -1;
    options.picturesAsAttributes = pictures;
    options.scanMaxRows = 64;
    int sheets = 0;
    for (const SheetInfo &sheet : workbook->sheets()) {
        if (++sheets > kMaxSheets)
            break;
        try {
            XlsxLayer layer(workbook, sheet, options);
            for (int n = 0; n < kMaxFeatures; ++n) {
                std::unique_ptr<OGRFeature> feature(layer.GetNextFeature());
                if (!feature)
                    break;
            }
        } catch (const vuxgdal::DatasetError &) {
            // A sheet that cannot be read says so; the others are still read.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    CPLSetErrorHandler(CPLQuietErrorHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray body(reinterpret_cast<const char *>(data) + 2, int(size - 2));
    const QString path = scratchFile();
    if (data[0] & 1) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(body);
        file.close();
    } else if (!writeParts(path, body)) {
        return 0;
    }
    try {
        readAll(path, data[1], data[0] & 2);
    } catch (const vuxgdal::DatasetError &) {
    }
    QFile::remove(path);
    return 0;
}
