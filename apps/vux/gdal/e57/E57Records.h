#pragma once

#include "vux/gdal/e57/E57File.h"

#include <QByteArray>

#include <vector>

namespace vuxgdal::e57 {

/// One value of a record: integers keep all their digits, the other kinds are reals.
struct Value
{
    qint64 integer = 0;
    double real = 0;
};

/// The point records of one scan, read packet by packet from its section. Each field is a stream
/// of its own across the packets: floats as they are, integers in as few bits as their range needs,
/// the least significant first. Throws DatasetError on a damaged or inconsistent section.
class E57Records
{
public:
    /// Records whose fields all take no bits hold no bytes, so that their count is bounded thus.
    static constexpr quint64 kMostRecordsWithoutBits = 10 * 1000 * 1000;

    /// Throws DatasetError at once when the scan declares more records than its section can hold.
    E57Records(const E57File &file, const Scan &scan);

    /// The values of the next record in the prototype's order; false after the last.
    bool next(std::vector<Value> &values);

private:
    struct Stream
    {
        QByteArray bytes;
        quint64 bit = 0; ///< the next value's first bit within the bytes

        quint64 bitsLeft() const { return quint64(bytes.size()) * 8 - bit; }
        quint64 take(int bits);
    };

    bool readPacket();
    bool hasRecord() const;

    const E57File &file_;
    const Scan &scan_;
    quint64 cursor_ = 0; ///< logical, of the next packet
    quint64 end_ = 0;
    quint64 read_ = 0;
    std::vector<Stream> streams_;
};

} // namespace vuxgdal::e57
