// The E57 reader over hostile files. An input whose first byte is odd has its pages' checksums
// made right (and the header's length set to the file's) before it is read, so that mutations get
// past the checksums to the XML and the point records; an even one is read as it stands.
#include "ReaderFuzzing.h"
#include "vux/gdal/OwnDrivers.h"
#include "vux/gdal/e57/E57File.h"

#include <QtEndian>

namespace {

constexpr int kLengthField = 16;
constexpr int kPageSizeField = 40;
constexpr int kHeaderSize = 48;

void mendChecksums(QByteArray &file)
{
    if (file.size() < kHeaderSize)
        return;
    const quint64 pageSize = qFromLittleEndian<quint64>(file.constData() + kPageSizeField);
    if (pageSize < kHeaderSize || pageSize > (1 << 16))
        return;
    const int page = int(pageSize);
    file.append(QByteArray((page - file.size() % page) % page, '\0'));
    qToLittleEndian<quint64>(quint64(file.size()), file.data() + kLengthField);
    for (int start = 0; start < file.size(); start += page) {
        const quint32 crc = vuxgdal::e57::crc32c(file.constData() + start, size_t(page - 4));
        qToBigEndian<quint32>(crc, file.data() + start + page - 4);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    readerfuzzing::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray file(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    if (data[0] & 1)
        mendChecksums(file);
    readerfuzzing::readAsDataset("VUX_E57", file, {}, "e57");
    return 0;
}
