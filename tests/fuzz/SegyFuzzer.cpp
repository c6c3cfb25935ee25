// The SEG-Y reader over hostile files. The first byte chooses the coordinates' format and whether
// they stand where the standard puts them, the second (plus one) the byte of the trace header that
// they start at otherwise.
#include "ReaderFuzzing.h"
#include "vux/gdal/OwnDrivers.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    readerfuzzing::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const char *const kFormats[] = {"INT", "IEEE", "IBM", "OTHER"};
    const uint8_t choice = data[0];
    QStringList options{QString("COORDINATE_FORMAT=%1").arg(QLatin1String(kFormats[choice & 3]))};
    options << QString("STANDARD_LOCATION=%1").arg(QLatin1String(choice & 4 ? "YES" : "NO"));
    options << QString("COORDINATE_POSITION=%1").arg(int(data[1]) + 1);
    const QByteArray file(reinterpret_cast<const char *>(data) + 2, int(size - 2));
    readerfuzzing::readAsDataset("VUX_SEGY", file, options, "sgy");
    return 0;
}
