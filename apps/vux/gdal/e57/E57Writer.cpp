/*
 * Writes point layers as an E57 file: the header, a binary section for each layer, then the XML
 * that describes them. While points arrive, each layer only stores them in a spool as rows of
 * doubles. The sections are laid out when the dataset is destroyed, because bit widths and limits
 * depend on the values of the whole layer. writeSection() settles these and must run before
 * writeXml(), which quotes its offsets and ranges. PagedFile turns the logical bytes into pages
 * with checksums, and its finish() fills in the header last, once the length is known.
 */
#include "vux/gdal/e57/E57Writer.h"

#include "platform/core/QaptCodec.h"
#include "platform/formats/E57Elements.h"
#include "vux/gdal/e57/E57File.h"
#include "vux/gdal/pointcloud/PointDataset.h"
#include "vux/gdal/pointcloud/PointSpool.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <QXmlStreamWriter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace vuxgdal {
namespace {

using pointcloud::Binding;
using pointcloud::OutputFile;
using pointcloud::Point;
using pointcloud::PointLayer;

constexpr char kName[] = "VUX_E57";
constexpr quint64 kPageSize = 1024;
constexpr quint64 kChecksumSize = 4;
// 1020 bytes of each page carry content. Both page sizes are multiples of four, so a logical
// offset aligned to four stays aligned as a physical one.
constexpr quint64 kLogicalPage = kPageSize - kChecksumSize;
constexpr quint64 kHeaderSize = 48;
constexpr quint64 kSectionHeaderSize = 32;
constexpr quint8 kCompressedVectorSection = 1;
constexpr quint8 kDataPacket = 1;
constexpr quint64 kDataPacketHeaderSize = 6;
// A packet stores its length less one in 16 bits, which allows 65536 bytes at most.
constexpr quint64 kLargestPacket = 65536;
constexpr char kNamespace[] = "http://www.astm.org/COMMIT/E57/2010-e57-v1.0";

/// An element of the records and the component that fills it.
struct Element
{
    QString name;
    QString component;
};

/// The component map: element, component, element, component, each element Qapt-encoded.
std::vector<Element> elementsOf(const QString &map)
{
    // The name becomes a tag in the XML, so it must be a plain XML name with at most one prefix
    // before a colon. Names that start with "xml" are reserved by XML itself.
    static const QRegularExpression xmlName(
        R"(^[A-Za-z_][A-Za-z0-9_.\-]*(:[A-Za-z_][A-Za-z0-9_.\-]*)?$)");
    const QStringList items = map.split(',');
    std::vector<Element> elements;
    QSet<QString> names;
    // Items are taken in pairs, and a last item without a partner is ignored:
    // "cartesianX,x,intensity" yields one element.
    for (int i = 0; i + 1 < items.size(); i += 2) {
        // Decoding comes after the split, so a comma that it brings out stays part of the name.
        const QString name = qapt::decode(items[i]).trimmed();
        const QString component = items[i + 1].trimmed();
        if (name.isEmpty() || component.isEmpty())
            continue;
        if (!xmlName.match(name).hasMatch() || name.startsWith("xml", Qt::CaseInsensitive))
            throw DatasetError(QString("'%1' cannot be the name of an E57 element.").arg(name));
        // Names are compared with their case, so 'a' and 'A' count as two elements.
        if (names.contains(name))
            throw DatasetError(
                QString("The component map names the element '%1' more than once.").arg(name));
        names << name;
        elements.push_back({name, component});
    }
    if (elements.empty())
        throw DatasetError("The component map names no element to write.");
    return elements;
}

/// The attributes of a definition by name, found as Binding::of() finds them: the exact name
/// first, then one that differs in ASCII case only, as GDAL compares. One hash each, so that
/// binding a wide prototype costs the same for each element.
class FieldNames
{
public:
    explicit FieldNames(const OGRFeatureDefn &definition)
    {
        // insert() replaces an earlier entry of the same key, so going from the last attribute to
        // the first leaves the lowest index for each name.
        for (int i = definition.GetFieldCount() - 1; i >= 0; --i) {
            const QByteArray name(definition.GetFieldDefn(i)->GetNameRef());
            exact_.insert(name, i);
            anyCase_.insert(name.toLower(), i);
        }
    }

    Binding bind(const QString &component) const
    {
        // The coordinates belong to the point's geometry. The empty definition gives Binding::of()
        // no attributes to look through, so an attribute called 'x' is not taken in place of the
        // coordinate.
        if (component == QLatin1String("x") || component == QLatin1String("y")
            || component == QLatin1String("z"))
            return Binding::of(component, OGRFeatureDefn());
        Binding binding{component};
        const QString names[] = {component, vuxe57::usualElement(component)};
        // The exact pass tries both names before case is ignored, so an attribute with exactly the
        // usual element's name wins over one that matches the component in letters only. Where
        // nothing matches, the binding is returned without a source, and bind() of the layer
        // leaves the element out.
        for (const auto *byName : {&exact_, &anyCase_}) {
            for (const QString &name : names) {
                if (name.isEmpty())
                    continue;
                // The keys of anyCase_ were lowered as bytes, so the name is turned into UTF-8
                // first and lowered the same way.
                const QByteArray key = byName == &exact_ ? name.toUtf8() : name.toUtf8().toLower();
                if (const auto found = byName->constFind(key); found != byName->constEnd()) {
                    binding.source = Binding::Source::Field;
                    binding.field = *found;
                    return binding;
                }
            }
        }
        return binding;
    }

private:
    QHash<QByteArray, int> exact_;   ///< the first attribute of each name
    QHash<QByteArray, int> anyCase_; ///< the first of each name in lower case
};

/// One element as the records hold it.
struct Field
{
    Element element;
    Binding binding;
    // Set in bind() from the source's type; writeSection() may still turn it off for very large
    // values, and what is written later follows the final state.
    bool isInteger = false;
    /// Added to each value: -1 where a return number of LAS, counted from 1, fills E57's
    /// returnIndex, counted from 0.
    int shift = 0;
    // The range that the records can store, known only in writeSection(). A layer without points
    // keeps 0 to 0.
    qint64 minimum = 0;
    qint64 maximum = 0;
    /// Of a colour or an intensity, the range that the source declares for it.
    std::optional<std::pair<double, double>> declared;
    /// Of a colour or an intensity, the range of values that the scanner gives, which readers
    /// scale from: the declared one where the values lie within it; else 8 or 16 bits, or 0 to 1
    /// for reals, where the values fit; else theirs.
    std::optional<std::pair<double, double>> limits;

    int bits() const
    {
        // The width of the largest distance from the minimum: 0 to 255 takes 8 bits, -5 to 2 spans
        // 7 and takes 3, and a range of one value takes none. The unsigned difference holds for
        // negative minimums too.
        return isInteger ? std::bit_width(quint64(maximum) - quint64(minimum)) : 64;
    }
};

/// The logical bytes of the file, in pages that each end in the CRC-32C of the rest. The first
/// page, which holds the header, is written last.
class PagedFile
{
public:
    explicit PagedFile(OutputFile &file)
        : file_(file)
    {
        page_.reserve(int(kLogicalPage));
    }

    // index_ counts the pages already ended, so this is the offset that the next appended byte
    // gets.
    quint64 logical() const { return index_ * kLogicalPage + quint64(page_.size()); }
    static quint64 physicalOf(quint64 logical)
    {
        // Each full page before the offset adds its four checksum bytes: logical 1020 is physical
        // 1024, and logical 2050 lies 10 bytes into the third page, at 2058.
        return logical / kLogicalPage * kPageSize + logical % kLogicalPage;
    }

    void append(const char *bytes, quint64 size)
    {
        while (size > 0) {
            const quint64 piece = std::min(size, kLogicalPage - quint64(page_.size()));
            page_.append(bytes, qsizetype(piece));
            bytes += piece;
            size -= piece;
            // A page is ended as soon as it is full, so page_ has room whenever append() begins,
            // and the loop always moves on.
            if (quint64(page_.size()) == kLogicalPage)
                endPage();
        }
    }
    void append(const QByteArray &bytes) { append(bytes.constData(), quint64(bytes.size())); }
    void alignTo(quint64 multiple)
    {
        const quint64 over = logical() % multiple;
        if (over)
            append(QByteArray(int(multiple - over), '\0'));
    }

    /// Pads the last page and puts \a header at the start of the first. Returns the physical
    /// length.
    quint64 finish(const std::function<QByteArray(quint64 physicalLength)> &header)
    {
        // Counted before the padding, which ends the page and raises index_. Two full pages and 5
        // bytes make three pages, or 3072 bytes.
        const quint64 pages = index_ + (page_.isEmpty() ? 0 : 1);
        const quint64 length = std::max<quint64>(pages, 1) * kPageSize;
        // A file without a full page must still get its first one, since first_ is set only when
        // that page ends.
        if (!page_.isEmpty() || index_ == 0)
            append(QByteArray(int(kLogicalPage - quint64(page_.size())), '\0'));
        QByteArray first = first_;
        // The header must be exactly 48 bytes long, like the zeros it replaces; any other size
        // would shift the content behind it and change the page's length.
        first.replace(0, int(kHeaderSize), header(length));
        // Page 0 is already in the file with a blank header. It is written again whole, because
        // its checksum covers the header too. Nothing may be appended afterwards, as the file now
        // stands behind the first page.
        file_.seek(0);
        writePage(first);
        return length;
    }

private:
    void endPage()
    {
        // Kept in memory so that finish() can put in the header without reading the file back.
        if (index_ == 0)
            first_ = page_;
        writePage(page_);
        page_.clear();
        ++index_;
    }

    void writePage(const QByteArray &page)
    {
        const quint32 crc = e57::crc32c(page.constData(), size_t(page.size()));
        // The checksum goes out with its most significant byte first, unlike the little-endian
        // numbers elsewhere in the file.
        const char checksum[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
        file_.write(page);
        file_.write(checksum, sizeof checksum);
    }

    OutputFile &file_;
    QByteArray page_;
    QByteArray first_;
    quint64 index_ = 0;
};

// Appends the value's bytes as they lie in memory, so callers name T to fix how many bytes the
// file gets.
template<typename T>
void put(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

/// Values of one element, each in as many bits as its field takes, the least significant first.
class BitPacker
{
public:
    explicit BitPacker(QByteArray &bytes)
        : bytes_(bytes)
    {}
    // Writes out the last, partly filled byte with zeros in its upper bits. The packer must
    // therefore be gone before anything else is appended to the same bytes.
    ~BitPacker()
    {
        if (filled_ > 0)
            bytes_.append(char(quint8(buffer_)));
    }

    void add(quint64 value, int bits)
    {
        for (int done = 0; done < bits;) {
            // Fills the current byte from its low end. With 3-bit values, 5 and then 2 give 010101
            // in binary; a third value puts its two low bits on top and its last bit into the next
            // byte. filled_ stays below 8 between calls.
            const int piece = std::min(bits - done, 8 - filled_);
            buffer_ |= ((value >> done) & ((1u << piece) - 1)) << filled_;
            filled_ += piece;
            done += piece;
            if (filled_ == 8) {
                bytes_.append(char(quint8(buffer_)));
                buffer_ = 0;
                filled_ = 0;
            }
        }
    }

private:
    QByteArray &bytes_;
    quint32 buffer_ = 0;
    int filled_ = 0;
};

// A layer goes through fixed stages: bind() picks the fields and makes the spool, writePoint()
// adds a row for each point, writeSection() settles types and ranges and writes the packets, and
// writeXml() describes the result. fields_, the rows of the spool and the streams of a packet
// share one order.
class E57Layer : public PointLayer
{
public:
    E57Layer(const char *name, const OGRSpatialReference *coordSys,
             const std::vector<Element> &elements)
        : PointLayer(name, coordSys)
        , elements_(elements)
    {}

    quint64 sectionOffset() const { return sectionOffset_; }

    /// Writes the scan's binary section.
    void writeSection(PagedFile &paged)
    {
        // bind() is what creates the spool, so a layer that has not been bound yet is bound here
        // and written as a scan without points.
        if (!spool_)
            bind(*GetLayerDefn());
        QStringList undeclared; // elements whose limits come from their values
        QStringList beyond;     // of those, the ones whose values deny the declared limits
        for (size_t i = 0; i < fields_.size(); ++i) {
            Field &field = fields_[i];
            // Values beyond what a 64-bit integer holds with certainty stay reals.
            constexpr double kLargest = double(qint64(1) << 62);
            if (field.isInteger
                && (spool_->minimum(i) < -kLargest || spool_->maximum(i) > kLargest))
                field.isInteger = false;
            // The values themselves set the range, so an integer field takes only the bits that
            // its data need.
            if (field.isInteger && spool_->count() > 0) {
                field.minimum = qint64(spool_->minimum(i));
                field.maximum = qint64(spool_->maximum(i));
            }
            if (spool_->count() > 0 && e57::isScaledByLimits(field.element.name)) {
                const double minimum = spool_->minimum(i);
                const double maximum = spool_->maximum(i);
                // Declared limits of 0 to 65535 stay for integers from 12 to 900. Without a
                // declaration, or with values outside it, the limits come from limitsOf(), and the
                // user is told which of the two it was.
                if (field.declared && field.isInteger && minimum >= field.declared->first
                    && maximum <= field.declared->second) {
                    field.limits = field.declared;
                } else {
                    field.limits = limitsOf(minimum, maximum, field.isInteger);
                    (field.declared ? beyond : undeclared)
                        << QString("%1 from %2 to %3")
                               .arg(field.element.name, QString::number(field.limits->first),
                                    QString::number(field.limits->second));
                }
                // The prototype gives the range that the stored integers may take, not the data's.
                if (field.isInteger) {
                    // The limits enclose the values, so widening the range to them loses nothing.
                    // It can raise bits(), so it has to come before the packet sizes are worked
                    // out.
                    field.minimum = qint64(field.limits->first);
                    field.maximum = qint64(field.limits->second);
                }
            }
        }
        const QString scan = QString::fromUtf8(GetLayerDefn()->GetName());
        if (!undeclared.isEmpty())
            CPLError(CE_Warning, CPLE_AppDefined,
                     "The source declares no limits for the colours and intensities of '%s', so "
                     "E57 takes them from their values: %s.",
                     qUtf8Printable(scan), qUtf8Printable(undeclared.join(", ")));
        if (!beyond.isEmpty())
            CPLError(CE_Warning, CPLE_AppDefined,
                     "Colours or intensities of '%s' lie outside the limits that the source "
                     "declares for them, so E57 takes their limits from their values: %s.",
                     qUtf8Printable(scan), qUtf8Printable(beyond.join(", ")));
        const quint64 perPacket = recordsPerPacket();
        const quint64 count = spool_->count();
        // The header states the section's length before any packet is written, and PagedFile
        // cannot go back, so the length is summed in advance. It matches because writePacket()
        // pads to the same packetLength().
        quint64 length = kSectionHeaderSize;
        for (quint64 done = 0; done < count; done += perPacket)
            length += packetLength(std::min(perPacket, count - done));

        paged.alignTo(4);
        const quint64 start = paged.logical();
        sectionOffset_ = PagedFile::physicalOf(start);
        QByteArray header;
        header.append(char(kCompressedVectorSection));
        header.append(QByteArray(7, '\0'));
        put<quint64>(header, length);
        // Converted from the logical offset instead of adding 32 to sectionOffset_, since a
        // checksum may lie between: a section at logical 1000 has its packets at logical 1032,
        // which is physical 1036.
        put<quint64>(header, PagedFile::physicalOf(start + kSectionHeaderSize));
        put<quint64>(header, 0);
        paged.append(header);

        // The rows were appended while points came in and are now read from the first again.
        spool_->rewind();
        std::vector<double> records;
        QByteArray packet;
        for (quint64 done = 0; done < count; done += perPacket) {
            const quint64 n = std::min(perPacket, count - done);
            // One row after another: the value of field f in record r is at r * fields_.size() +
            // f.
            records.resize(size_t(n) * fields_.size());
            for (quint64 r = 0; r < n; ++r)
                std::memcpy(records.data() + r * fields_.size(), spool_->next(),
                            fields_.size() * sizeof(double));
            writePacket(records, n, packet);
            paged.append(packet);
        }
        warnings_.report(QString::fromUtf8(GetLayerDefn()->GetName()));
    }

    void writeXml(QXmlStreamWriter &xml) const
    {
        xml.writeStartElement("vectorChild");
        xml.writeAttribute("type", "Structure");
        writeString(xml, "guid", QUuid::createUuid().toString());
        writeString(xml, "name", name());
        // Bounds are written only for points with all three cartesian elements as reals; a scan
        // without points has none to give.
        if (hasCartesianBounds()) {
            xml.writeStartElement("cartesianBounds");
            xml.writeAttribute("type", "Structure");
            static const char *const kBounds[] = {"xMinimum", "xMaximum", "yMinimum",
                                                  "yMaximum", "zMinimum", "zMaximum"};
            for (int axis = 0; axis < 3; ++axis) {
                const size_t slot = cartesian_[size_t(axis)];
                writeFloat(xml, kBounds[axis * 2], spool_->minimum(slot));
                writeFloat(xml, kBounds[axis * 2 + 1], spool_->maximum(slot));
            }
            xml.writeEndElement();
        }
        writeLimits(xml, "intensityLimits", {"intensity"});
        writeLimits(xml, "colorLimits", {"colorRed", "colorGreen", "colorBlue"});
        xml.writeStartElement("points");
        xml.writeAttribute("type", "CompressedVector");
        xml.writeAttribute("fileOffset", QString::number(sectionOffset_));
        xml.writeAttribute("recordCount", QString::number(spool_->count()));
        xml.writeStartElement("prototype");
        xml.writeAttribute("type", "Structure");
        for (const Field &field : fields_) {
            // The order of these elements is what ties a stream to its name, as a packet's streams
            // carry no names of their own.
            xml.writeEmptyElement(field.element.name);
            if (field.isInteger) {
                xml.writeAttribute("type", "Integer");
                xml.writeAttribute("minimum", QString::number(field.minimum));
                xml.writeAttribute("maximum", QString::number(field.maximum));
            } else {
                xml.writeAttribute("type", "Float");
                xml.writeAttribute("precision", "double");
            }
        }
        xml.writeEndElement();
        xml.writeEmptyElement("codecs");
        xml.writeAttribute("type", "Vector");
        xml.writeAttribute("allowHeterogeneousChildren", "1");
        xml.writeEndElement();
        xml.writeEndElement();
    }

    // Integers from 3 to 200 get 0 to 255, from 3 to 900 get 0 to 65535, and from -4 to 900 keep
    // their own range. Reals from 0.2 to 0.9 get 0 to 1, while reals up to 4000 keep theirs.
    static std::pair<double, double> limitsOf(double minimum, double maximum, bool isInteger)
    {
        if (isInteger && minimum >= 0 && maximum <= 0xFF)
            return {0, 0xFF};
        if (isInteger && minimum >= 0 && maximum <= 0xFFFF)
            return {0, 0xFFFF};
        if (!isInteger && minimum >= 0 && maximum <= 1)
            return {0, 1};
        return {minimum, maximum};
    }

    /// The structure of limits of those \a elements that the records hold, as
    /// "<element>Minimum" and "<element>Maximum" of the records' own type.
    void writeLimits(QXmlStreamWriter &xml, const char *name,
                     std::initializer_list<const char *> elements) const
    {
        // The structure is opened at the first element that has limits, so a scan without any does
        // not get an empty one.
        bool isOpen = false;
        for (const char *element : elements) {
            const auto field = std::find_if(fields_.begin(), fields_.end(), [&](const Field &f) {
                return f.element.name == QLatin1String(element) && f.limits;
            });
            if (field == fields_.end())
                continue;
            if (!isOpen) {
                xml.writeStartElement(QLatin1String(name));
                xml.writeAttribute("type", "Structure");
                isOpen = true;
            }
            for (const auto &[suffix, value] : {std::pair{"Minimum", field->limits->first},
                                                std::pair{"Maximum", field->limits->second}}) {
                xml.writeStartElement(QLatin1String(element) + QLatin1String(suffix));
                xml.writeAttribute("type", QLatin1String(field->isInteger ? "Integer" : "Float"));
                // Seventeen significant digits bring a double back exactly when it is read.
                xml.writeCharacters(field->isInteger ? QString::number(qint64(value))
                                                     : QString::number(value, 'g', 17));
                xml.writeEndElement();
            }
        }
        if (isOpen)
            xml.writeEndElement();
    }

    static void writeString(QXmlStreamWriter &xml, const QString &name, const QString &text)
    {
        xml.writeStartElement(name);
        xml.writeAttribute("type", "String");
        xml.writeCharacters(text);
        xml.writeEndElement();
    }

    static void writeFloat(QXmlStreamWriter &xml, const char *name, double value)
    {
        xml.writeStartElement(QLatin1String(name));
        xml.writeAttribute("type", "Float");
        xml.writeCharacters(QString::number(value, 'g', 17));
        xml.writeEndElement();
    }

protected:
    void bind(const OGRFeatureDefn &definition) override
    {
        const FieldNames names(definition);
        for (const Element &element : elements_) {
            // A component that the layer lacks costs only its own element; the others are still
            // written, and having none at all is an error.
            Field field{element, names.bind(element.component)};
            if (!field.binding.isPresent()) {
                CPLError(CE_Warning, CPLE_AppDefined,
                         "'%s' has no component '%s', so the element '%s' is left out.",
                         definition.GetName(), qUtf8Printable(element.component),
                         qUtf8Printable(element.name));
                continue;
            }
            field.isInteger = field.binding.isInteger(definition);
            if (field.binding.source == Binding::Source::Field)
                field.declared =
                    pointcloud::declaredLimits(*definition.GetFieldDefn(field.binding.field));
            // An attribute called returnIndex, in any case, already counts from 0 and is copied as
            // it is. One of another name counts from 1, so its first return becomes 0.
            if (element.name == QLatin1String("returnIndex")
                && field.binding.source == Binding::Source::Field
                && !EQUAL(definition.GetFieldDefn(field.binding.field)->GetNameRef(),
                          "returnIndex"))
                field.shift = -1;
            fields_.push_back(field);
        }
        if (fields_.empty())
            throw DatasetError(QString("'%1' has none of the components that the component map "
                                       "names.")
                                   .arg(QString::fromUtf8(definition.GetName())));
        // An element that is missing or held as integers gets the index past the last field, which
        // hasCartesianBounds() takes as absent.
        const auto slotOf = [&](const char *element) {
            for (size_t i = 0; i < fields_.size(); ++i) {
                if (fields_[i].element.name == QLatin1String(element) && !fields_[i].isInteger)
                    return i;
            }
            return fields_.size();
        };
        cartesian_ = {slotOf("cartesianX"), slotOf("cartesianY"), slotOf("cartesianZ")};
        // Made last, so that a spool is there only once the fields are settled; writeSection() and
        // hasCartesianBounds() go by that.
        spool_.emplace(fields_.size(), fields_.size());
        values_.assign(fields_.size(), 0);
    }

    void writePoint(const Point &point) override
    {
        for (size_t i = 0; i < fields_.size(); ++i) {
            bool notANumber = false;
            const std::optional<double> number = point.number(fields_[i].binding, &notANumber);
            // The records have no mark for a missing value, so it is stored as 0.
            double value = number.value_or(0);
            if (notANumber)
                warnings_.noteNotANumber(fields_[i].binding.component);
            // Rounded here, so that the cast to qint64 in writePacket() has no fraction to cut
            // off.
            if (fields_[i].isInteger)
                value = std::round(value);
            // A missing number stays 0 and is not shifted, as it would otherwise become -1. A
            // given return number of 0 does become -1, which fails the write.
            if (fields_[i].shift != 0 && number) {
                value += fields_[i].shift;
                if (value < 0)
                    throw DatasetError(QString("The point %1 of '%2' has the return number %3, "
                                               "which E57 cannot hold: its returnIndex counts "
                                               "the returns from 0 for the first.")
                                           .arg(pointCount() + 1)
                                           .arg(name())
                                           .arg(value - fields_[i].shift));
            }
            values_[i] = value;
        }
        spool_->append(values_.data());
    }

private:
    bool hasCartesianBounds() const
    {
        return spool_ && spool_->count() > 0 && std::ranges::all_of(cartesian_, [&](size_t slot) {
                   return slot < fields_.size();
               });
    }

    /// As many as the largest packet holds, a multiple of eight so that each packet's streams
    /// end on whole bytes.
    quint64 recordsPerPacket() const
    {
        quint64 bits = 0;
        for (const Field &field : fields_)
            bits += quint64(field.bits());
        // Four bytes are left free for the rounding of the packet's length to a multiple of four.
        // For three reals, 65520 bytes of room at 192 bits a record give 2730 records, cut to 2728
        // by the multiple of eight.
        const quint64 room = kLargestPacket - 4 - kDataPacketHeaderSize - 2 * fields_.size();
        // A stream's length is 16 bits wide, too.
        quint64 widest = 1;
        for (const Field &field : fields_)
            widest = std::max<quint64>(widest, quint64(field.bits()));
        // The second bound keeps the widest stream within 65535 bytes, which is 8191 records for a
        // real. Where no field takes bits, the room in bytes serves as the count, which avoids a
        // division by zero.
        quint64 records = std::min(bits ? room * 8 / bits : room, 65535 * 8 / widest);
        records -= records % 8;
        if (records == 0)
            throw DatasetError(
                QString("The records of '%1' have too many elements for E57.").arg(name()));
        return records;
    }

    quint64 packetLength(quint64 records) const
    {
        quint64 length = kDataPacketHeaderSize + 2 * fields_.size();
        // Each stream is rounded up to whole bytes by itself. This matters for the last packet,
        // whose count may not be a multiple of eight: 3 values of 3 bits take 2 bytes.
        for (const Field &field : fields_)
            length += (quint64(field.bits()) * records + 7) / 8;
        return (length + 3) / 4 * 4;
    }

    void writePacket(const std::vector<double> &records, quint64 n, QByteArray &packet)
    {
        const quint64 length = packetLength(n);
        const size_t width = fields_.size();
        packet.clear();
        packet.append(char(kDataPacket));
        packet.append('\0');
        // Stored less one, so that a packet of 65536 bytes would still fit the 16 bits.
        put<quint16>(packet, quint16(length - 1));
        put<quint16>(packet, quint16(width));
        // The lengths of all streams come before the first stream, so they are worked out from the
        // widths and must equal what the loop below appends.
        for (const Field &field : fields_)
            put<quint16>(packet, quint16((quint64(field.bits()) * n + 7) / 8));
        for (size_t f = 0; f < width; ++f) {
            const Field &field = fields_[f];
            if (!field.isInteger) {
                for (quint64 r = 0; r < n; ++r)
                    put<double>(packet, records[r * width + f]);
                continue;
            }
            const int bits = field.bits();
            // Lives for one field only, so its last byte is written before the next stream or the
            // padding begins.
            BitPacker packer(packet);
            for (quint64 r = 0; r < n; ++r) {
                const auto value = qint64(records[r * width + f]);
                // Stored as the distance from the minimum, to which E57Records::next() adds the
                // minimum again: with a minimum of -5, the value 2 is stored as 7.
                packer.add(quint64(value) - quint64(field.minimum), bits);
            }
        }
        packet.append(QByteArray(int(length - quint64(packet.size())), '\0'));
    }

    // Refers to the list of the dataset that made the layer; its layers share it.
    const std::vector<Element> &elements_;
    std::vector<Field> fields_;
    std::array<size_t, 3> cartesian_{};
    std::optional<pointcloud::PointSpool> spool_;
    std::vector<double> values_;
    quint64 sectionOffset_ = 0;
    pointcloud::ValueWarnings warnings_;
};

// Collects the points in its layers and lays out the file only in its destructor, so the output is
// complete once the dataset has been closed.
class E57Dataset : public pointcloud::PointDataset
{
public:
    E57Dataset(const QString &path, std::vector<Element> elements)
        : PointDataset(path, std::numeric_limits<size_t>::max())
        , elements_(std::move(elements))
        , file_(path)
    {
        // A constructor that throws leaves the destructor uncalled, so nothing tries to write to a
        // file that did not open.
        if (!file_.isOpen())
            throw DatasetError(QString("Unable to create '%1'.").arg(path));
    }

    ~E57Dataset() override
    {
        // An exception that left a destructor would end the program, so a failed write is reported
        // through CPLError and the file is closed after it.
        try {
            writeFile();
        } catch (const DatasetError &error) {
            CPLError(CE_Failure, CPLE_FileIO, "%s", error.what());
        }
        file_.close();
    }

protected:
    std::unique_ptr<PointLayer> makeLayer(const char *name,
                                          const OGRSpatialReference *coordSys) override
    {
        return std::make_unique<E57Layer>(name, coordSys, elements_);
    }

private:
    void writeFile()
    {
        PagedFile paged(file_);
        // Zeros hold the header's place, so the first section begins behind it; finish() puts in
        // the real one.
        paged.append(QByteArray(int(kHeaderSize), '\0'));
        // The sections go before the XML because their offsets, limits and integer ranges are
        // known only once they are written.
        for (auto &layer : layers_)
            static_cast<E57Layer &>(*layer).writeSection(paged);

        QByteArray xml;
        writeXml(xml);
        paged.alignTo(4);
        const quint64 xmlStart = paged.logical();
        paged.append(xml);
        paged.finish([&](quint64 physicalLength) {
            // The parts must add up to 48 bytes: 8 of signature, two numbers of 4 and four of 8.
            // The XML's offset is physical, but its size is logical, without the checksums between
            // its pages.
            QByteArray header("ASTM-E57");
            put<quint32>(header, 1);
            put<quint32>(header, 0);
            put<quint64>(header, physicalLength);
            put<quint64>(header, PagedFile::physicalOf(xmlStart));
            put<quint64>(header, quint64(xml.size()));
            put<quint64>(header, kPageSize);
            return header;
        });
    }

    void writeXml(QByteArray &bytes) const
    {
        QXmlStreamWriter xml(&bytes);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement("e57Root");
        xml.writeAttribute("type", "Structure");
        xml.writeAttribute("xmlns", kNamespace);
        QSet<QString> prefixes;
        for (const Element &element : elements_) {
            // Without a colon, section() returns the whole name, hence the separate test for one.
            // A prefix is declared once, as XML forbids an attribute to appear twice, and here,
            // because attributes must precede the root's first child.
            const QString prefix = element.name.section(':', 0, 0);
            if (element.name.contains(':') && !prefixes.contains(prefix)) {
                prefixes << prefix;
                xml.writeAttribute("xmlns:" + prefix, "urn:vux:e57:extension:" + prefix);
            }
        }
        E57Layer::writeString(xml, "formatName", "ASTM E57 3D Imaging Data File");
        E57Layer::writeString(xml, "guid", QUuid::createUuid().toString());
        xml.writeStartElement("versionMajor");
        xml.writeAttribute("type", "Integer");
        xml.writeCharacters("1");
        xml.writeEndElement();
        xml.writeStartElement("versionMinor");
        xml.writeAttribute("type", "Integer");
        xml.writeCharacters("0");
        xml.writeEndElement();
        const OGRSpatialReference *coordSys = nullptr;
        // The file has one coordinate system for all scans: that of the first layer that has any.
        // Without one the string is empty, which the reader takes as no system.
        for (const auto &layer : layers_)
            coordSys = coordSys ? coordSys : layer->coordSys();
        E57Layer::writeString(
            xml, "coordinateMetadata",
            coordSys ? QString::fromUtf8(pointcloud::wellKnownText(*coordSys, "WKT2_2019"))
                     : QString());
        xml.writeStartElement("data3D");
        xml.writeAttribute("type", "Vector");
        xml.writeAttribute("allowHeterogeneousChildren", "1");
        for (const auto &layer : layers_)
            static_cast<const E57Layer &>(*layer).writeXml(xml);
        xml.writeEndElement();
        xml.writeEmptyElement("images2D");
        xml.writeAttribute("type", "Vector");
        xml.writeAttribute("allowHeterogeneousChildren", "1");
        xml.writeEndElement();
        xml.writeEndDocument();
    }

    std::vector<Element> elements_;
    OutputFile file_;
};

GDALDataset *create(const char *name, int, int, int, GDALDataType, char **options)
{
    return pointcloud::createOrSayWhy([&]() -> GDALDataset * {
        // The map is parsed before the dataset opens its output, so a bad map fails without
        // touching the file.
        std::vector<Element> elements = elementsOf(pointcloud::setting(options, "COMPONENT_MAP"));
        return new E57Dataset(QString::fromUtf8(name), std::move(elements));
    });
}

} // namespace

const OwnWriter kE57Writer{kName, "E57 3D imaging data", "e57",
                           "<CreationOptionList>"
                           "<Option name='COMPONENT_MAP' type='string'/>"
                           "</CreationOptionList>",
                           &create};

} // namespace vuxgdal
