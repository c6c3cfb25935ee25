/*
 * Decodes the records of one scan from the packets of its section. The constructor reads the
 * section's header and sets the range from cursor_ to end_ that the packets fill. next() calls
 * readPacket() until each stream holds one whole value, then takes one value from each. Packets
 * need not end on record boundaries, so leftover bits wait in a stream's buffer for the next
 * packet. cursor_ stays at or below end_, which the unsigned subtractions depend on.
 */
#include "vux/gdal/e57/E57Records.h"

#include "vux/gdal/DatasetError.h"

#include <cstring>

namespace vuxgdal::e57 {
namespace {

constexpr quint64 kSectionHeaderSize = 32;
constexpr quint8 kCompressedVectorSection = 1;
constexpr quint64 kPacketHeaderSize = 4;
constexpr quint64 kDataPacketHeaderSize = 6;
enum PacketType : quint8 { IndexPacket = 0, DataPacket = 1, EmptyPacket = 2 };
/// What one stream may hold ahead of the others before the section counts as out of step.
constexpr qsizetype kLargestBacklog = qsizetype(64) << 20;
/// Consumed bytes are dropped once there are this many.
constexpr quint64 kCompactAt = 1 << 16;

quint64 littleEndian(const char *bytes, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[i]);
    return value;
}

} // namespace

quint64 E57Records::Stream::take(int bits)
{
    quint64 value = 0;
    // Each turn takes what the current byte still offers, low bits first. With bit at 6 and five
    // bits wanted, it takes the top two bits of byte 0, then the lowest three of byte 1, and puts
    // those above the first two. The caller makes sure that the bits are there; a width of zero
    // gives 0 without touching the buffer.
    for (int got = 0; got < bits;) {
        const int shift = int(bit % 8);
        const int piece = std::min(8 - shift, bits - got);
        const quint64 byte = quint8(bytes.at(qsizetype(bit / 8)));
        value |= ((byte >> shift) & ((1u << piece) - 1)) << got;
        got += piece;
        bit += quint64(piece);
    }
    // Dropping bytes after each value would shift the rest of the buffer every time. Here whole
    // bytes go in bulk, and bit keeps its place within the first one left.
    if (bit >= kCompactAt * 8) {
        bytes.remove(0, qsizetype(bit / 8));
        bit %= 8;
    }
    return value;
}

E57Records::E57Records(const E57File &file, const Scan &scan)
    : file_(file)
    , scan_(scan)
    , streams_(scan.prototype.size())
{
    // The section offset of an empty scan is not looked at, and next() returns false at once.
    if (scan.recordCount == 0)
        return;
    const quint64 start = file.logicalOf(scan.sectionOffset);
    const QByteArray header = file.read(start, kSectionHeaderSize);
    if (quint8(header.at(0)) != kCompressedVectorSection)
        throw DatasetError(
            QString("The points of '%1' do not point to their records.").arg(scan.name));
    const quint64 length = littleEndian(header.constData() + 8, 8);
    if (length < kSectionHeaderSize || !file.holds(start, length))
        throw DatasetError(
            QString("The records of '%1' reach past the end of the file.").arg(scan.name));
    end_ = start + length;
    cursor_ = file.logicalOf(littleEndian(header.constData() + 16, 8));
    if (cursor_ < start + kSectionHeaderSize || cursor_ > end_)
        throw DatasetError(
            QString("The records of '%1' begin outside their section.").arg(scan.name));

    // A count that the bytes cannot hold would be read for ever, or until memory runs out.
    quint64 bitsPerRecord = 0;
    for (const Field &field : scan.prototype)
        bitsPerRecord += quint64(field.bits());
    if (bitsPerRecord == 0 && scan.recordCount > kMostRecordsWithoutBits) {
        throw DatasetError(QString("The scan '%1' declares %2 records whose values take no bits, "
                                   "more than the %3 that are read.")
                               .arg(scan.name)
                               .arg(scan.recordCount)
                               .arg(kMostRecordsWithoutBits));
    }
    const quint64 bytes = end_ - cursor_;
    // Dividing the room rather than multiplying the count keeps a huge count from overflowing.
    // Packet headers are counted as room, so this is an upper bound: 1000 bytes at 24 bits a
    // record let up to 333 records pass.
    if (bitsPerRecord > 0 && scan.recordCount > bytes * 8 / bitsPerRecord) {
        throw DatasetError(QString("The scan '%1' declares %2 records, more than the %3 bytes of "
                                   "its section can hold.")
                               .arg(scan.name)
                               .arg(scan.recordCount)
                               .arg(bytes));
    }
}

bool E57Records::next(std::vector<Value> &values)
{
    if (read_ >= scan_.recordCount)
        return false;
    while (!hasRecord()) {
        if (!readPacket())
            throw DatasetError(QString("The records of '%1' end after %2 of its %3 points.")
                                   .arg(scan_.name)
                                   .arg(read_)
                                   .arg(scan_.recordCount));
    }
    values.resize(streams_.size());
    for (size_t i = 0; i < streams_.size(); ++i) {
        const Field &field = scan_.prototype[i];
        const quint64 raw = streams_[i].take(field.bits());
        Value &value = values[i];
        switch (field.kind) {
        case Field::Kind::Float:
            if (field.isDouble) {
                std::memcpy(&value.real, &raw, sizeof value.real);
            } else {
                const auto word = quint32(raw);
                float single = 0;
                std::memcpy(&single, &word, sizeof single);
                value.real = single;
            }
            break;
        case Field::Kind::Integer:
        case Field::Kind::ScaledInteger:
            // The stream holds the distance from the minimum. The unsigned sum wraps, so a minimum
            // of -5 and a raw 7 give 2, and a range that needs all 64 bits works too.
            value.integer = qint64(quint64(field.minimum) + raw);
            value.real = double(value.integer) * field.scale + field.offset;
            break;
        }
    }
    ++read_;
    return true;
}

bool E57Records::hasRecord() const
{
    // A field of no bits passes with an empty stream, so records made only of such fields need no
    // packet.
    for (size_t i = 0; i < streams_.size(); ++i) {
        if (streams_[i].bitsLeft() < quint64(scan_.prototype[i].bits()))
            return false;
    }
    return true;
}

bool E57Records::readPacket()
{
    if (end_ - cursor_ < kPacketHeaderSize)
        return false;
    const QByteArray header = file_.read(cursor_, kPacketHeaderSize);
    // The stored length is one less than the real one: 65535 means 65536 bytes, and a length of 0
    // cannot occur. So cursor_ moves forward with each packet, and the loop in next() comes to an
    // end.
    const quint64 length = littleEndian(header.constData() + 2, 2) + 1;
    if (length > end_ - cursor_)
        throw DatasetError(
            QString("A packet of the records of '%1' reaches past their section.").arg(scan_.name));
    const auto type = quint8(header.at(0));
    if (type == IndexPacket || type == EmptyPacket) {
        cursor_ += length;
        return true;
    }
    if (type != DataPacket)
        throw DatasetError(
            QString("The records of '%1' hold a packet of an unknown type.").arg(scan_.name));

    const QByteArray packet = file_.read(cursor_, length);
    cursor_ += length;
    // A packet too short for its header counts as one without streams, which the test below turns
    // down.
    const quint64 count = packet.size() < qsizetype(kDataPacketHeaderSize)
                              ? 0
                              : littleEndian(packet.constData() + 4, 2);
    const quint64 buffers = kDataPacketHeaderSize + 2 * count;
    if (count != streams_.size() || buffers > length)
        throw DatasetError(QString("A packet of the records of '%1' holds %2 streams, its "
                                   "prototype %3.")
                               .arg(scan_.name)
                               .arg(count)
                               .arg(streams_.size()));
    quint64 at = buffers;
    for (quint64 i = 0; i < count; ++i) {
        const quint64 size = littleEndian(packet.constData() + kDataPacketHeaderSize + 2 * i, 2);
        if (size > length - at)
            throw DatasetError(QString("A packet of the records of '%1' is shorter than its "
                                       "streams.")
                                   .arg(scan_.name));
        Stream &stream = streams_[i];
        // Measured before the append, so a buffer can pass the limit by one packet's share. It
        // fills up when packets keep feeding one stream while another stays short.
        if (stream.bytes.size() > kLargestBacklog)
            throw DatasetError(
                QString("The streams of the records of '%1' are out of step.").arg(scan_.name));
        stream.bytes.append(packet.constData() + at, qsizetype(size));
        at += size;
    }
    return true;
}

} // namespace vuxgdal::e57
