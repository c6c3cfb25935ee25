/*
 * Opens an E57 file and describes the scans in it, with access to its bytes by logical offset. The
 * file consists of pages that each end in a checksum: physical offsets count those checksums,
 * logical ones leave them out, and reads go through one cached page that is verified when loaded.
 * Opening checks the header first, since the page size and length it gives are needed for any
 * other read, and then parses the XML section into scans with their pose, limits and point fields.
 * Whatever does not fit is reported by throwing DatasetError.
 */
#include "vux/gdal/e57/E57File.h"

#include "vux/gdal/DatasetError.h"

#include <QXmlStreamReader>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace vuxgdal::e57 {
namespace {

constexpr char kSignature[] = "ASTM-E57";
constexpr quint64 kHeaderSize = 48;
constexpr quint64 kSmallestPage = 64;
// Also bounds the memory of the page cache, which holds one page of the size that the header
// gives.
constexpr quint64 kLargestPage = 1 << 20;
/// The XML describes the file; no real file comes near this.
constexpr quint64 kLargestXml = quint64(256) << 20;

// Starts at the last byte, the most significant: the bytes 2C 01 give 0x012C, or 300. At most 8
// bytes fit the result.
quint64 littleEndian(const char *bytes, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[i]);
    return value;
}

// Entry i is what remains of the byte i after eight steps of the bit-reversed CRC-32C polynomial,
// so that crc32c() can take a whole byte at a time.
std::array<quint32, 256> crcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
        table[i] = crc;
    }
    return table;
}

/// Reads what the reader needs of the XML section: for each data3D entry its name, the prototype
/// of its point records and where they stand.
class XmlSection
{
public:
    explicit XmlSection(const QByteArray &xml)
        : reader_(xml)
    {}

    // Reads the document once, front to back, and on the way picks up what coordinateMetadata()
    // returns; that is empty until this has run.
    std::vector<Scan> scans()
    {
        // A DTD is the only way for entities to come in, and with them text without bound.
        while (!reader_.atEnd() && reader_.readNext() != QXmlStreamReader::StartElement) {
            if (reader_.tokenType() == QXmlStreamReader::DTD)
                throw DatasetError("The XML section of the file declares a DTD, which E57 files "
                                   "never have.");
        }
        // The loop above also ends on malformed XML, so the error is reported before the element's
        // name is judged.
        check();
        if (reader_.name() != QLatin1String("e57Root"))
            throw DatasetError("The XML section of the file has no e57Root element.");
        std::vector<Scan> scans;
        while (reader_.readNextStartElement()) {
            if (reader_.name() == QLatin1String("coordinateMetadata")) {
                // Reading the text leaves the reader at the element's end, as skipCurrentElement()
                // does, so that the loop goes on with the next sibling.
                coordinateMetadata_ = reader_.readElementText(QXmlStreamReader::SkipChildElements);
                continue;
            }
            if (reader_.name() != QLatin1String("data3D")) {
                reader_.skipCurrentElement();
                continue;
            }
            // Each child of data3D is taken as a scan, whatever its name.
            while (reader_.readNextStartElement())
                scans.push_back(scan());
        }
        // readNextStartElement() returns false both at an element's end and on an error. Without
        // this check a broken document would pass for one with fewer scans.
        check();
        return scans;
    }

    /// The file's coordinate system, as its writer gave it; empty where it gives none.
    QString coordinateMetadata() const { return coordinateMetadata_; }

private:
    void check() const
    {
        if (reader_.hasError())
            throw DatasetError(QString("The XML section of the file is not well-formed: %1 "
                                       "(line %2).")
                                   .arg(reader_.errorString())
                                   .arg(reader_.lineNumber()));
    }

    Scan scan()
    {
        Scan scan;
        while (reader_.readNextStartElement()) {
            if (reader_.name() == QLatin1String("name")) {
                scan.name = reader_.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (reader_.name() == QLatin1String("pose")) {
                pose(scan);
            } else if (reader_.name() == QLatin1String("intensityLimits")
                       || reader_.name() == QLatin1String("colorLimits")) {
                limits(scan);
            } else if (reader_.name() == QLatin1String("points")) {
                // The attributes belong to the current start element, so they are read before
                // points() moves the reader on to the children.
                scan.sectionOffset = number("fileOffset");
                scan.recordCount = number("recordCount");
                points(scan);
            } else {
                reader_.skipCurrentElement();
            }
        }
        check();
        return scan;
    }

    void pose(Scan &scan)
    {
        while (reader_.readNextStartElement()) {
            const bool rotation = reader_.name() == QLatin1String("rotation");
            if (!rotation && reader_.name() != QLatin1String("translation")) {
                reader_.skipCurrentElement();
                continue;
            }
            // The position of a letter in this string is its index in the array: y is 2 in a
            // rotation but 1 in a translation.
            const QLatin1String axes = rotation ? QLatin1String("wxyz") : QLatin1String("xyz");
            while (reader_.readNextStartElement()) {
                const QString axis = reader_.name().toString();
                // The text is read before the name is judged, so that an unknown child is consumed
                // as well.
                const QString text = reader_.readElementText(QXmlStreamReader::SkipChildElements);
                // The length is tested because indexOf() would also find a longer name such as
                // "xy" within the axes.
                const int at = axis.size() == 1 ? int(QString(axes).indexOf(axis)) : -1;
                if (at < 0)
                    continue;
                bool isNumber = false;
                const double value = text.trimmed().toDouble(&isNumber);
                if (!isNumber || !std::isfinite(value))
                    throw DatasetError(QString("The pose of '%1' is not a finite number: '%2'.")
                                           .arg(scan.name, text));
                (rotation ? scan.rotation.data() : scan.translation.data())[at] = value;
            }
        }
        check();
    }

    /// Children such as intensityMinimum and colorRedMaximum, of any numeric type. An element
    /// whose two limits are not both numbers, or are the wrong way round, declares none.
    void limits(Scan &scan)
    {
        // Keyed by the name without its last seven letters, the length of both "Minimum" and
        // "Maximum": colorRedMinimum and colorRedMaximum meet under colorRed. The two may come in
        // either order, so pairs are judged after the loop.
        QHash<QString, std::pair<std::optional<double>, std::optional<double>>> found;
        while (reader_.readNextStartElement()) {
            const QString name = reader_.name().toString();
            const QString text = reader_.readElementText(QXmlStreamReader::SkipChildElements);
            bool isNumber = false;
            const double value = text.trimmed().toDouble(&isNumber);
            if (!isNumber || !std::isfinite(value))
                continue;
            if (name.endsWith(QLatin1String("Minimum")))
                found[name.chopped(7)].first = value;
            else if (name.endsWith(QLatin1String("Maximum")))
                found[name.chopped(7)].second = value;
        }
        check();
        for (auto it = found.begin(); it != found.end(); ++it) {
            const auto &[minimum, maximum] = it.value();
            // Equal limits are kept, so whoever scales by them can meet a range of width zero.
            if (minimum && maximum && *minimum <= *maximum)
                scan.limits.insert(it.key(), {*minimum, *maximum});
        }
    }

    void points(Scan &scan)
    {
        while (reader_.readNextStartElement()) {
            if (reader_.name() == QLatin1String("prototype")) {
                // The fields are kept in the order of the document.
                while (reader_.readNextStartElement())
                    scan.prototype.push_back(field(scan));
            } else if (reader_.name() == QLatin1String("codecs")) {
                // An empty codecs element is accepted; any child in it names a codec and is
                // refused.
                if (reader_.readNextStartElement())
                    throw DatasetError(QString("The points of '%1' are compressed with a codec of "
                                               "their own, which this reader does not read.")
                                           .arg(scan.name));
            } else {
                reader_.skipCurrentElement();
            }
        }
        check();
    }

    Field field(const Scan &scan)
    {
        Field field;
        // The qualified name keeps a namespace prefix, which tells an extension's element from a
        // standard one of the same local name.
        field.name = reader_.qualifiedName().toString();
        const QStringView type = reader_.attributes().value("type");
        if (type == QLatin1String("Float")) {
            field.kind = Field::Kind::Float;
            // A missing precision means double.
            field.isDouble = reader_.attributes().value("precision") != QLatin1String("single");
        } else if (type == QLatin1String("Integer") || type == QLatin1String("ScaledInteger")) {
            field.kind = type == QLatin1String("Integer") ? Field::Kind::Integer
                                                          : Field::Kind::ScaledInteger;
            // Without bounds the field spans the whole signed 64-bit range, for which bits() gives
            // 64.
            field.minimum = integer("minimum", std::numeric_limits<qint64>::min());
            field.maximum = integer("maximum", std::numeric_limits<qint64>::max());
            // bits() subtracts the minimum from the maximum as unsigned numbers, and a reversed
            // pair would wrap round to a false width.
            if (field.maximum < field.minimum)
                throw DatasetError(QString("The element '%1' of '%2' has a maximum below its "
                                           "minimum.")
                                       .arg(field.name, scan.name));
            // Read for plain integers too, where the defaults of 1 and 0 leave a value unchanged.
            field.scale = real("scale", 1);
            field.offset = real("offset", 0);
        } else {
            throw DatasetError(QString("The element '%1' of '%2' is of the type '%3', which this "
                                       "reader does not read in points.")
                                   .arg(field.name, scan.name, type.toString()));
        }
        // Moves to the element's end, after which its attributes are gone; they are all read by
        // now.
        reader_.skipCurrentElement();
        return field;
    }

    // Unlike integer() and real(), this has no default: the points cannot be found without their
    // offset and count.
    quint64 number(const char *name) const
    {
        bool isNumber = false;
        const quint64 value =
            reader_.attributes().value(QLatin1String(name)).toULongLong(&isNumber);
        if (!isNumber)
            throw DatasetError(QString("The points element lacks its attribute %1.")
                                   .arg(QString::fromLatin1(name)));
        return value;
    }

    qint64 integer(const char *name, qint64 byDefault) const
    {
        const QStringView text = reader_.attributes().value(QLatin1String(name));
        bool isNumber = false;
        const qint64 value = text.toLongLong(&isNumber);
        // A missing attribute reads as empty text, which also fails to convert, so this test has
        // to come before the one for bad numbers.
        if (text.isEmpty())
            return byDefault;
        if (!isNumber)
            throw DatasetError(
                QString("The attribute %1 of the element '%2' is not an integer.")
                    .arg(QString::fromLatin1(name), reader_.qualifiedName().toString()));
        return value;
    }

    double real(const char *name, double byDefault) const
    {
        const QStringView text = reader_.attributes().value(QLatin1String(name));
        bool isNumber = false;
        const double value = text.toDouble(&isNumber);
        if (text.isEmpty())
            return byDefault;
        // Scales and offsets turn every point's integers into coordinates: one that is not finite
        // would make them all so.
        if (!isNumber || !std::isfinite(value))
            throw DatasetError(QString("The attribute %1 of the element '%2' is not a finite "
                                       "number: '%3'.")
                                   .arg(QString::fromLatin1(name),
                                        reader_.qualifiedName().toString(), text.toString()));
        return value;
    }

    QXmlStreamReader reader_;
    QString coordinateMetadata_;
};

} // namespace

// Starts from all ones and inverts the result, as CRC-32C asks; the text 123456789 gives
// 0xE3069283. The table is built once, at the first call.
quint32 crc32c(const char *bytes, size_t size)
{
    static const std::array<quint32, 256> table = crcTable();
    quint32 crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(bytes[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The names are those under which limits() files its pairs, so an element that passes here can be
// looked up in a scan's limits by the same name.
bool isScaledByLimits(const QString &element)
{
    return element == QLatin1String("intensity") || element == QLatin1String("colorRed")
           || element == QLatin1String("colorGreen") || element == QLatin1String("colorBlue");
}

// Rotates the point by the quaternion and then adds the translation. A rotation of w = 1, z = 1 is
// scaled to 0.7071 each, a quarter turn about z, and takes (1, 0, 0) to (0, 1, 0) before the
// translation.
std::array<double, 3> Scan::place(const std::array<double, 3> &p) const
{
    auto [w, x, y, z] = rotation;
    // The matrix below is a pure rotation just for a quaternion of length 1; any other length
    // would distort the points.
    const double norm = std::sqrt(w * w + x * x + y * y + z * z);
    if (norm > 0) {
        w /= norm;
        x /= norm;
        y /= norm;
        z /= norm;
    } else {
        // A rotation of four zeros has no direction, so it is read as no rotation, and the
        // translation still applies.
        w = 1;
    }
    return {(1 - 2 * (y * y + z * z)) * p[0] + 2 * (x * y - w * z) * p[1]
                + 2 * (x * z + w * y) * p[2] + translation[0],
            2 * (x * y + w * z) * p[0] + (1 - 2 * (x * x + z * z)) * p[1]
                + 2 * (y * z - w * x) * p[2] + translation[1],
            2 * (x * z - w * y) * p[0] + 2 * (y * z + w * x) * p[1]
                + (1 - 2 * (x * x + y * y)) * p[2] + translation[2]};
}

int Field::bits() const
{
    if (kind == Kind::Float)
        return isDouble ? 64 : 32;
    // The width of the largest difference from the minimum: 0 to 1023 takes 10 bits, -5 to 5 takes
    // 4, and equal bounds take none. Subtracting as unsigned keeps the full 64-bit range from
    // overflowing.
    return std::bit_width(quint64(maximum) - quint64(minimum));
}

E57File::E57File(const QString &path)
    : path_(path)
    , file_(VSIFOpenL(path.toUtf8().constData(), "rb"))
{
    if (!file_)
        throw DatasetError(QString("Unable to open '%1'.").arg(path));
    readHeader();
}

E57File::~E57File() = default;

// The order of the checks matters: the page size is needed to judge the length, and both are
// needed before page(), logicalOf() or read() can be used.
void E57File::readHeader()
{
    VSIFSeekL(file_.get(), 0, SEEK_END);
    const quint64 size = VSIFTellL(file_.get());
    char header[kHeaderSize] = {};
    VSIFSeekL(file_.get(), 0, SEEK_SET);
    // Read directly and not through page(), because the page size is itself a field of the header.
    if (size < kHeaderSize || VSIFReadL(header, 1, kHeaderSize, file_.get()) != kHeaderSize)
        throw DatasetError(QString("'%1' is too short to be an E57 file.").arg(path_));
    if (QByteArray(header, 8) != kSignature)
        throw DatasetError(QString("'%1' is not an E57 file.").arg(path_));
    const quint64 major = littleEndian(header + 8, 4);
    if (major != 1)
        throw DatasetError(QString("'%1' is of E57 version %2.%3, which this reader does not read.")
                               .arg(path_)
                               .arg(major)
                               .arg(littleEndian(header + 12, 4)));
    length_ = littleEndian(header + 16, 8);
    const quint64 xmlOffset = littleEndian(header + 24, 8);
    const quint64 xmlLength = littleEndian(header + 32, 8);
    pageSize_ = littleEndian(header + 40, 8);
    // Also rules out zero, by which the offset arithmetic would otherwise divide.
    if (pageSize_ < kSmallestPage || pageSize_ > kLargestPage || pageSize_ % 4 != 0)
        throw DatasetError(QString("The header of '%1' gives a page size of %2 bytes, which no "
                                   "E57 file has.")
                               .arg(path_)
                               .arg(pageSize_));
    // A file longer than its header says is accepted, and the bytes beyond length_ are not
    // reached.
    if (length_ > size)
        throw DatasetError(QString("'%1' is truncated: its header gives %2 bytes, it has %3.")
                               .arg(path_)
                               .arg(length_)
                               .arg(size));
    // The first test catches a length of 0, which the remainder alone would let pass.
    if (length_ < pageSize_ || length_ % pageSize_ != 0)
        throw DatasetError(QString("The header of '%1' gives a length of %2 bytes, which is no "
                                   "whole number of its pages.")
                               .arg(path_)
                               .arg(length_));
    // With pages of 1024 bytes, 4 of them checksum, a file of 3072 bytes holds 3 × 1020 = 3060
    // logical bytes.
    logicalLength_ = length_ / pageSize_ * logicalPageSize();
    page(0); // the header's own checksum

    // Checked before reading, since read() reserves the full length at once.
    if (xmlLength > kLargestXml)
        throw DatasetError(QString("The XML section of '%1' is %2 MB long, more than this reader "
                                   "takes.")
                               .arg(path_)
                               .arg(xmlLength >> 20));
    // The header gives the XML's start as a physical offset, while its length is taken as logical
    // bytes, without the checksums in between.
    const quint64 xmlStart = logicalOf(xmlOffset);
    if (!holds(xmlStart, xmlLength))
        throw DatasetError(
            QString("The XML section of '%1' lies past the end of the file.").arg(path_));
    readXml(read(xmlStart, xmlLength));
}

void E57File::readXml(const QByteArray &xml)
{
    // scans() has to run before coordinateMetadata() is asked for.
    XmlSection section(xml);
    scans_ = section.scans();
    coordinateMetadata_ = section.coordinateMetadata().trimmed();
    for (Scan &scan : scans_) {
        // Refuses a scan without a points element too, so each scan that is kept has at least one
        // field.
        if (scan.prototype.empty())
            throw DatasetError(QString("The points of '%1' have no prototype.").arg(scan.name));
    }
}

// With pages of 1024 bytes, 4 of them checksum, the physical offset 2050 is byte 2 of page 2 and
// becomes 2 × 1020 + 2 = 2042.
quint64 E57File::logicalOf(quint64 physicalOffset) const
{
    if (physicalOffset >= length_)
        throw DatasetError(
            QString("An offset in '%1' points past the end of the file.").arg(path_));
    const quint64 within = physicalOffset % pageSize_;
    if (within >= logicalPageSize())
        throw DatasetError(QString("An offset in '%1' points into a page checksum.").arg(path_));
    return physicalOffset / pageSize_ * logicalPageSize() + within;
}

bool E57File::holds(quint64 logicalOffset, quint64 length) const
{
    // Written as a subtraction because offset plus length could wrap round for a huge length and
    // seem to fit.
    return logicalOffset <= logicalLength_ && length <= logicalLength_ - logicalOffset;
}

// Gathers the range page by page. With 1020 logical bytes to a page, 100 bytes from offset 1000
// are 20 from page 0 and 80 from page 1.
QByteArray E57File::read(quint64 logicalOffset, quint64 length) const
{
    if (!holds(logicalOffset, length))
        throw DatasetError(QString("A section of '%1' lies past the end of the file.").arg(path_));
    QByteArray bytes;
    bytes.reserve(qsizetype(length));
    while (length > 0) {
        const quint64 within = logicalOffset % logicalPageSize();
        const quint64 piece = std::min(length, logicalPageSize() - within);
        // The piece is copied out at once, because the next call of page() overwrites the array
        // that this one refers to.
        bytes.append(page(logicalOffset / logicalPageSize()).constData() + within,
                     qsizetype(piece));
        logicalOffset += piece;
        length -= piece;
    }
    return bytes;
}

// Keeps the last page read, so small reads in sequence do not load and check it again. Although
// const, it changes the cache and the file position, so one object must not be read from two
// threads at a time.
const QByteArray &E57File::page(quint64 index) const
{
    if (index == pageIndex_)
        return page_;
    // Marks the cache as empty while the page is loaded. If reading or checking throws, the bytes
    // left in page_ are not taken for a valid page later.
    pageIndex_ = ~quint64(0);
    page_.resize(qsizetype(pageSize_));
    // Page indexes are the same in both countings, but the place in the file is found with the
    // physical page size.
    if (VSIFSeekL(file_.get(), index * pageSize_, SEEK_SET) != 0
        || VSIFReadL(page_.data(), 1, pageSize_, file_.get()) != pageSize_)
        throw DatasetError(QString("Unable to read page %1 of '%2'.").arg(index).arg(path_));
    // The checksum is stored with its most significant byte first.
    const char *stored = page_.constData() + logicalPageSize();
    quint32 expected = 0;
    for (quint64 i = 0; i < kChecksumSize; ++i)
        expected = expected << 8 | quint8(stored[i]);
    // The sum covers the page's logical bytes and not the stored checksum behind them.
    if (crc32c(page_.constData(), logicalPageSize()) != expected)
        throw DatasetError(QString("The checksum of page %1 of '%2' is wrong: the file is damaged.")
                               .arg(index)
                               .arg(path_));
    // Set once the checksum has matched, so a damaged page is read and refused anew each time it
    // is asked for.
    pageIndex_ = index;
    return page_;
}

} // namespace vuxgdal::e57
