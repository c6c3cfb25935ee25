/*
 * Builds E57 point cloud files in memory, down to the bits of each value. makeE57 first assembles
 * a logical stream without checksums: room for the header, one section of packets per scan, then
 * the XML. The sections must precede the XML because it quotes their offsets, and the header is
 * filled in last, when the lengths are known. Only then is the stream cut into pages with a
 * checksum each. Offsets stored in the file count those checksums, so they pass through
 * physicalOf.
 */
#include "support/E57Files.h"

#include "support/TestSupport.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vuxtest {
namespace {

constexpr int kPageSize = 1024;
// Each page of 1024 bytes carries 1020 bytes of content and a four-byte checksum.
constexpr int kLogicalPageSize = kPageSize - 4;
constexpr int kHeaderSize = 48;

// Converts a position in the stream without checksums to one in the finished file. Logical 1020 is
// the first byte of the second page and gives 1024; logical 2050 gives 2 * 1024 + 10 = 2058.
quint64 physicalOf(quint64 logical)
{
    return logical / kLogicalPageSize * kPageSize + logical % kLogicalPageSize;
}

void appendLittle(QByteArray &bytes, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// Overwrites bytes that are already there, for fields whose value is known only later. The array
// must reach at least to at + size.
void putLittle(QByteArray &bytes, int at, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

/// An element's values as one continuous stream of bits, the least significant first.
struct BitStream
{
    QByteArray bytes;
    quint64 bits = 0;

    // Values follow each other without gaps. Appending 5 in three bits and then 1 in two bits
    // leaves one byte, 0b01101, or 13. A width of 0 adds nothing.
    void append(quint64 value, int width)
    {
        for (int i = 0; i < width; ++i, ++bits) {
            // A fresh zero byte is added whenever the previous one is full, so only the one bits
            // need setting afterwards.
            if (bits % 8 == 0)
                bytes.append('\0');
            if ((value >> i) & 1)
                bytes[int(bits / 8)] = char(bytes[int(bits / 8)] | (1 << (bits % 8)));
        }
    }
};

int widthOf(const E57Element &element)
{
    switch (element.kind) {
    case E57Element::Single:
        return 32;
    case E57Element::Double:
        return 64;
    default:
        // Integers are stored as their distance from the minimum, so the width follows from the
        // range: 0 to 255 needs 8 bits, -5 to 5 needs 4, and equal limits need none. Subtracting
        // as unsigned numbers avoids overflow with extreme limits.
        return std::bit_width(quint64(element.maximum) - quint64(element.minimum));
    }
}

// Floating-point values keep their bit pattern, and integers become the distance from the minimum,
// so 3 with a minimum of -5 is stored as 8. Scale and offset are not applied, so the values of a
// scaled element are its raw integers.
BitStream streamOf(const E57Element &element)
{
    BitStream stream;
    for (const double value : element.values) {
        quint64 raw = 0;
        if (element.kind == E57Element::Single) {
            const auto single = float(value);
            quint32 word = 0;
            std::memcpy(&word, &single, sizeof word);
            raw = word;
        } else if (element.kind == E57Element::Double) {
            std::memcpy(&raw, &value, sizeof raw);
        } else {
            raw = quint64(qint64(std::llround(value))) - quint64(element.minimum);
        }
        stream.append(raw, widthOf(element));
    }
    return stream;
}

// Declares an element with the limits that widthOf uses, so a reader arrives at the same width.
// Scale and offset get 17 digits, enough to restore a double exactly.
QByteArray prototypeLine(const E57Element &element)
{
    const QByteArray name = element.name.toUtf8();
    switch (element.kind) {
    case E57Element::Single:
        return "<" + name + " type=\"Float\" precision=\"single\"/>\n";
    case E57Element::Double:
        return "<" + name + " type=\"Float\"/>\n";
    case E57Element::Integer:
        return "<" + name
               + QString(" type=\"Integer\" minimum=\"%1\" maximum=\"%2\"/>\n")
                     .arg(element.minimum)
                     .arg(element.maximum)
                     .toUtf8();
    case E57Element::ScaledInteger:
        return "<" + name
               + QString(" type=\"ScaledInteger\" minimum=\"%1\" maximum=\"%2\" scale=\"%3\" "
                         "offset=\"%4\"/>\n")
                     .arg(element.minimum)
                     .arg(element.maximum)
                     .arg(element.scale, 0, 'g', 17)
                     .arg(element.offset, 0, 'g', 17)
                     .toUtf8();
    }
    return {};
}

/// The records' section at the end of \a logical; returns its physical offset.
quint64 appendSection(QByteArray &logical, const E57Scan &scan, int recordsPerPacket)
{
    // Sections start on a multiple of eight bytes.
    while (logical.size() % 8 != 0)
        logical.append('\0');
    const int start = int(logical.size());
    // Holds the place of the section's header, which is filled in after the packets, when the
    // length is known.
    logical.append(QByteArray(32, '\0'));
    // The first element sets the number of records, so the others need as many values.
    const int records = scan.elements.isEmpty() ? 0 : int(scan.elements.first().values.size());
    QList<BitStream> streams;
    for (const E57Element &element : scan.elements)
        streams << streamOf(element);

    for (int first = 0; first < records; first += recordsPerPacket) {
        const int last = std::min(records, first + recordsPerPacket);
        QList<QByteArray> buffers;
        for (int i = 0; i < scan.elements.size(); ++i) {
            // A packet ends on a byte, so that a value may stand in two packets.
            const quint64 width = quint64(widthOf(scan.elements[i]));
            // With 12-bit values and three records a packet, the first packet covers 36 bits but
            // takes only 36 / 8 = 4 whole bytes. The next starts at byte 4, which holds the last
            // four bits of the third value.
            const qsizetype from = qsizetype(first * width / 8);
            // The last packet runs to the end of the stream, because the division would drop a
            // final byte that is only partly used.
            const qsizetype to =
                last == records ? streams[i].bytes.size() : qsizetype(last * width / 8);
            buffers << streams[i].bytes.mid(from, to - from);
        }
        QByteArray packet;
        packet.append(char(1)).append(char(0));
        appendLittle(packet, 0, 2); // the length, below
        appendLittle(packet, quint64(buffers.size()), 2);
        // All the lengths come before the first buffer, in the order of the elements, so a reader
        // can find each buffer by adding them up.
        for (const QByteArray &buffer : buffers)
            appendLittle(packet, quint64(buffer.size()), 2);
        for (const QByteArray &buffer : buffers)
            packet.append(buffer);
        while (packet.size() % 4 != 0)
            packet.append('\0');
        if (packet.size() > 1 << 16)
            throw std::runtime_error("an E57 packet holds at most 64 KB: fewer records a packet");
        // The field holds the size less one, which is how a full packet of 65536 bytes fits into
        // two bytes as 65535.
        putLittle(packet, 2, quint64(packet.size() - 1), 2);
        logical.append(packet);
    }
    logical[start] = char(1);
    // The length is a logical one and includes the 32 bytes of the header. The offset after it is
    // physical and points at the first packet, directly behind the header.
    putLittle(logical, start + 8, quint64(logical.size() - start), 8);
    putLittle(logical, start + 16, physicalOf(quint64(start) + 32), 8);
    return physicalOf(quint64(start));
}

QByteArray poseOf(const E57Scan &scan)
{
    // A scan without rotation and translation gets no pose at all. If only one is given, the other
    // is written as an empty structure.
    if (scan.rotation.isEmpty() && scan.translation.isEmpty())
        return {};
    const auto part = [](const char *name, const char *axes, const QList<double> &values) {
        QByteArray xml = QByteArray("<") + name + " type=\"Structure\">";
        // Each value takes the letter at its position, so a rotation has at most four values, w
        // first, and a translation at most three.
        for (int i = 0; i < values.size(); ++i)
            xml += QString("<%1 type=\"Float\">%2</%1>")
                       .arg(QChar(axes[i]))
                       .arg(values[i], 0, 'g', 17)
                       .toUtf8();
        return xml + "</" + name + ">";
    };
    return "<pose type=\"Structure\">" + part("rotation", "wxyz", scan.rotation)
           + part("translation", "xyz", scan.translation) + "</pose>\n";
}

/// The structures intensityLimits and colorLimits, of the elements that declare limits.
QByteArray limitsOf(const E57Scan &scan)
{
    QByteArray xml;
    for (const char *structure : {"intensityLimits", "colorLimits"}) {
        QByteArray children;
        for (const auto &[element, type, minimum, maximum] : scan.limits) {
            // Elements whose names start with "color" belong to colorLimits and all others to
            // intensityLimits. An entry is skipped when it and the structure disagree on that.
            if (element.startsWith("color") != QByteArray(structure).startsWith("color"))
                continue;
            for (const auto &[suffix, value] :
                 {std::pair{"Minimum", minimum}, std::pair{"Maximum", maximum}})
                children += QString("<%1%2 type=\"%3\">%4</%1%2>")
                                .arg(element, QLatin1String(suffix), type)
                                .arg(value, 0, 'g', 17)
                                .toUtf8();
        }
        // A structure without children is left out.
        if (!children.isEmpty())
            xml += QByteArray("<") + structure + " type=\"Structure\">" + children + "</"
                   + structure + ">\n";
    }
    return xml;
}

// offsets[i] is the physical position of the section of scans[i], so both lists must have the same
// order and length. The prologue is placed between the XML declaration and the root element.
QByteArray xmlOf(const QList<E57Scan> &scans, const QList<quint64> &offsets,
                 const QByteArray &prologue)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prologue
                     + "<e57Root type=\"Structure\" "
                       "xmlns=\"http://www.astm.org/COMMIT/E57/2010-e57-v1.0\" "
                       "xmlns:las=\"http://www.example.org/e57/las\">\n"
                       "<formatName type=\"String\"><![CDATA[ASTM E57 3D Imaging Data "
                       "File]]></formatName>\n"
                       "<data3D type=\"Vector\" allowHeterogeneousChildren=\"1\">\n";
    for (int i = 0; i < scans.size(); ++i) {
        const E57Scan &scan = scans[i];
        const qsizetype records = scan.elements.isEmpty() ? 0 : scan.elements.first().values.size();
        // The declared record count, where a scan sets one, replaces the real count in the XML
        // only; the packets still hold the values as given.
        xml += "<vectorChild type=\"Structure\">\n<name type=\"String\"><![CDATA["
               + scan.name.toUtf8() + "]]></name>\n" + poseOf(scan) + limitsOf(scan)
               + QString("<points type=\"CompressedVector\" fileOffset=\"%1\" "
                         "recordCount=\"%2\">\n")
                     .arg(offsets[i])
                     .arg(scan.declaredRecordCount.value_or(quint64(records)))
                     .toUtf8()
               + "<prototype type=\"Structure\">\n";
        for (const E57Element &element : scan.elements)
            xml += prototypeLine(element);
        xml += "</prototype>\n<codecs type=\"Vector\" allowHeterogeneousChildren=\"1\">"
               "</codecs>\n</points>\n</vectorChild>\n";
    }
    return xml + "</data3D>\n</e57Root>\n";
}

} // namespace

// Computes CRC-32C with the bits reflected. The mask 0u - (crc & 1) is all ones if the bit shifted
// out was 1 and zero otherwise, which applies the polynomial without a branch.
quint32 e57PageChecksum(const QByteArray &bytes)
{
    // Bit by bit, apart from the reader's table.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // Without the cast a byte of 0x80 or more could be sign-extended and change the upper bits
        // too.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0x82F63B78u & (0u - (crc & 1)));
    }
    return ~crc;
}

QByteArray makeE57(const QList<E57Scan> &scans, const E57Options &options)
{
    QByteArray logical(kHeaderSize, '\0');
    QList<quint64> offsets;
    for (const E57Scan &scan : scans)
        offsets << appendSection(logical, scan, options.recordsPerPacket);
    while (logical.size() % 8 != 0)
        logical.append('\0');
    const auto xmlStart = quint64(logical.size());
    const QByteArray xml = xmlOf(scans, offsets, options.xmlPrologue);
    logical.append(xml);

    // Rounds up, so 1021 bytes take two pages. The zeros appended next fill the last page, as each
    // checksum covers a full 1020 bytes.
    const qsizetype pages = (logical.size() + kLogicalPageSize - 1) / kLogicalPageSize;
    logical.append(QByteArray(int(pages * kLogicalPageSize - logical.size()), '\0'));
    std::memcpy(logical.data(), "ASTM-E57", 8);
    putLittle(logical, 8, 1, 4);
    putLittle(logical, 12, 0, 4);
    // The file length and the XML offset count the checksums, while the XML length below is that
    // of the text alone.
    putLittle(logical, 16, quint64(pages) * kPageSize, 8);
    putLittle(logical, 24, physicalOf(xmlStart), 8);
    putLittle(logical, 32, quint64(xml.size()), 8);
    putLittle(logical, 40, kPageSize, 8);

    QByteArray file;
    for (qsizetype page = 0; page < pages; ++page) {
        const QByteArray bytes = logical.mid(page * kLogicalPageSize, kLogicalPageSize);
        file.append(bytes);
        // The checksum is stored with its most significant byte first, unlike the other numbers in
        // the file.
        const quint32 crc = qToBigEndian(e57PageChecksum(bytes));
        file.append(reinterpret_cast<const char *>(&crc), sizeof crc);
    }
    return file;
}

QString writeE57(const QString &name, const QList<E57Scan> &scans, const E57Options &options)
{
    return writeFile(name, makeE57(scans, options));
}

// Replaces eight bytes of the first page and renews that page's checksum, so that a reader gets as
// far as the new value instead of stopping at a mismatch. At offset 8 it covers both four-byte
// fields that makeE57 writes at 8 and 12.
void setE57HeaderField(QByteArray &file, int offset, quint64 value)
{
    if (file.size() < kPageSize)
        throw std::runtime_error("not an E57 file of whole pages");
    putLittle(file, offset, value, 8);
    const quint32 crc = qToBigEndian(e57PageChecksum(file.left(kLogicalPageSize)));
    std::memcpy(file.data() + kLogicalPageSize, &crc, sizeof crc);
}

} // namespace vuxtest
