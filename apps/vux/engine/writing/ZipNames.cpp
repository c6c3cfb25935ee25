/*
 * Makes GDAL encode zip member names as UTF-8 on the current thread, then patches the finished
 * archive so that its entries declare it. The option lasts as long as the ZipNamesInUtf8 object,
 * which must be destroyed on the thread that made it. The marking maps the file and changes flag
 * bits in place, so no offset moves.
 */
#include "vux/engine/writing/ZipNames.h"

#include <QFile>

#include <cpl_conv.h>

namespace vuxengine {
namespace {

constexpr char kEncodingOption[] = "CPL_ZIP_ENCODING";
/// Bit 11 of an entry's general purpose flags: its name and comment are UTF-8.
constexpr quint16 kUtf8Names = 0x0800;

quint32 read32(const uchar *at)
{
    // Each byte is widened before its shift: a byte of 0x80 or more shifted by 24 would not fit an
    // int.
    return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24;
}

quint16 read16(const uchar *at)
{
    return quint16(at[0] | at[1] << 8);
}

void setFlag(uchar *at)
{
    // Other flags survive: 0x0002 becomes 0x0802, stored as 02 08.
    const quint16 flags = read16(at) | kUtf8Names;
    at[0] = uchar(flags & 0xff);
    at[1] = uchar(flags >> 8);
}

} // namespace

ZipNamesInUtf8::ZipNamesInUtf8()
{
    const char *previous = CPLGetThreadLocalConfigOption(kEncodingOption, nullptr);
    wasSet_ = previous != nullptr;
    // Copied before the option is set, which may free the old string.
    previous_ = previous;
    CPLSetThreadLocalConfigOption(kEncodingOption, "UTF-8");
}

ZipNamesInUtf8::~ZipNamesInUtf8()
{
    // A null value unsets the option, which an empty string would not.
    CPLSetThreadLocalConfigOption(kEncodingOption, wasSet_ ? previous_.constData() : nullptr);
}

bool markNamesAsUtf8(const QString &archive)
{
    QFile file(archive);
    if (!file.open(QIODevice::ReadWrite) || file.size() < 22)
        return false;
    uchar *bytes = file.map(0, file.size());
    if (!bytes)
        return false;
    const qint64 size = file.size();
    // The end record lies in the last 64 KB, after the central directory.
    qint64 end = size - 22;
    // Searches backwards, since a comment of up to 65535 bytes may follow the 22-byte record.
    while (end >= 0 && end >= size - 22 - 65535 && read32(bytes + end) != 0x06054b50)
        --end;
    bool ok = end >= 0 && read32(bytes + end) == 0x06054b50;
    const quint32 entries = ok ? read16(bytes + end + 10) : 0;
    qint64 entry = ok ? read32(bytes + end + 16) : 0;
    for (quint32 i = 0; ok && i < entries; ++i) {
        ok = entry + 46 <= size && read32(bytes + entry) == 0x02014b50;
        if (!ok)
            break;
        const qint64 local = read32(bytes + entry + 42);
        ok = local + 30 <= size && read32(bytes + local) == 0x04034b50;
        if (!ok)
            break;
        setFlag(bytes + entry + 8);
        setFlag(bytes + local + 6);
        // Name, extra field and comment vary in length: with 9, 0 and 0 bytes the next header is
        // 55 bytes on.
        entry += 46 + read16(bytes + entry + 28) + read16(bytes + entry + 30)
                 + read16(bytes + entry + 32);
    }
    file.unmap(bytes);
    return ok;
}

} // namespace vuxengine
