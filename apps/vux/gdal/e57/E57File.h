#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cpl_vsi.h>

#include <array>
#include <memory>
#include <vector>

namespace vuxgdal::e57 {

/// CRC-32C (Castagnoli), which guards each page of the file.
quint32 crc32c(const char *bytes, size_t size);

/// Whether readers scale the element by the limits that its scan gives for it: an intensity or a
/// colour.
bool isScaledByLimits(const QString &element);

/// One value of a scan's point records, as the scan's prototype declares it.
struct Field
{
    enum class Kind { Float, ScaledInteger, Integer };

    QString name;
    Kind kind = Kind::Float;
    bool isDouble = true; ///< of a Float: eight bytes rather than four
    qint64 minimum = 0;   ///< of the integer kinds, as are the rest
    qint64 maximum = 0;
    double scale = 1;
    double offset = 0;

    /// How many bits a value takes in the record stream.
    int bits() const;
};

/// A point cloud of the file, one of its data3D entries.
struct Scan
{
    QString name;
    /// Where the scanner stood: a unit quaternion (w, x, y, z), then a translation.
    std::array<double, 4> rotation{1, 0, 0, 0};
    std::array<double, 3> translation{0, 0, 0};
    std::vector<Field> prototype;
    /// The range that the scanner gives its intensities and colours in, by element ("intensity",
    /// "colorRed" and so on), as the scan's intensityLimits and colorLimits declare it. Readers
    /// scale those values from it.
    QHash<QString, std::pair<double, double>> limits;
    quint64 sectionOffset = 0; ///< physical, of the section that holds the records
    quint64 recordCount = 0;

    /// A point of the scan's own coordinates in those of the file.
    std::array<double, 3> place(const std::array<double, 3> &point) const;
};

/// An E57 file: the 48-byte header, then pages of which the last four bytes are the CRC-32C of the
/// rest. Offsets are physical (counted in the file), lengths logical (counted without the
/// checksums). Every offset and length is checked against the file before anything is read or
/// allocated; a fault throws a DatasetError that says what is wrong.
class E57File
{
public:
    explicit E57File(const QString &path);
    ~E57File();

    const std::vector<Scan> &scans() const { return scans_; }
    /// The coordinate system of the whole file (WKT, or another form that GDAL reads); empty
    /// where the file names none.
    const QString &coordinateMetadata() const { return coordinateMetadata_; }

    /// Where a physical offset stands among the logical bytes; an offset within a checksum or
    /// past the end throws.
    quint64 logicalOf(quint64 physicalOffset) const;
    /// Whether \a length logical bytes from \a logicalOffset lie within the file.
    bool holds(quint64 logicalOffset, quint64 length) const;
    /// That many logical bytes, each page's checksum checked. Bytes past the end throw.
    QByteArray read(quint64 logicalOffset, quint64 length) const;

private:
    struct Closer
    {
        void operator()(VSILFILE *file) const { VSIFCloseL(file); }
    };

    void readHeader();
    void readXml(const QByteArray &xml);
    quint64 logicalPageSize() const { return pageSize_ - kChecksumSize; }
    const QByteArray &page(quint64 index) const;

    static constexpr quint64 kChecksumSize = 4;

    QString path_;
    std::unique_ptr<VSILFILE, Closer> file_;
    quint64 length_ = 0; ///< physical, as the header gives it
    quint64 pageSize_ = 0;
    quint64 logicalLength_ = 0;
    std::vector<Scan> scans_;
    QString coordinateMetadata_;
    mutable quint64 pageIndex_ = ~quint64(0);
    mutable QByteArray page_;
};

} // namespace vuxgdal::e57
