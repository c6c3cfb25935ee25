/*
 * Turns points that arrive one at a time into a LAS file, whose header needs the extent, the
 * scales and the return counts before the first point is written. So each point is checked, packed
 * into its record except for the coordinates, and put in a spool. When the dataset is destroyed,
 * the scales are chosen from the whole range, the header and the coordinate system are written,
 * and the spool is read back to complete the records. The field bindings, the record format and
 * the spool's layout are fixed together in bind(), and both the packing and the final pass depend
 * on them. The version chosen at creation decides the field widths, the formats and the header's
 * size.
 */
#include "vux/gdal/las/LasWriter.h"

#include "vux/gdal/pointcloud/PointDataset.h"
#include "vux/gdal/pointcloud/PointSpool.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace vuxgdal {
namespace {

using pointcloud::Binding;
using pointcloud::Point;
using pointcloud::PointLayer;

constexpr char kName[] = "VUX_LAS";
// Three 32-bit integers, X, Y and Z, lead each record. They depend on the final scale, so the
// spool holds the record's bytes without them.
constexpr int kCoordinateBytes = 12;
/// Decimals beyond these are noise of the arithmetic, not precision of the data.
constexpr int kMostDecimals = 9;
// One below the largest 32-bit integer, 2147483646. The offset lies near the middle of the range,
// so the same limit serves for values below it and above it.
constexpr double kLargestStored = std::numeric_limits<qint32>::max() - 1;
/// The scale 1e308 is the coarsest that a double holds.
constexpr int kCoarsestDecimals = -std::numeric_limits<double>::max_exponent10;
constexpr int kReturnSlots = 15;
constexpr quint16 kGeoKeyDirectory = 34735;
constexpr quint16 kWellKnownText = 2112;
// Bit 4 of the header's encoding field, the value 16, which says that the coordinate system is
// given as WKT.
constexpr quint16 kWellKnownTextEncoding = 1 << 4;
// The stored limit of 30000 steps is thus 180 degrees.
constexpr double kScanAngleStep = 0.006; ///< degrees, of the 1.4 records

/// What a version of the format writes.
struct Version
{
    QString name;
    int minor;
    bool isLegacy;      ///< the records of versions before 1.4
    bool hasColour;     ///< a record format with RGB
    bool hasFileMarker; ///< 1.0's file marker and user bit field in place of the point source
    // Must equal the bytes that header() makes: 227, then 8 more from 1.3 on, then 140 more in
    // 1.4, which gives 375. The offset of the points is counted from it.
    quint16 headerSize;

    static Version named(const QString &name)
    {
        // An empty name stands for 1.2. Other names must match the table exactly, case included;
        // the caller has already trimmed the spaces.
        const QString given = name.isEmpty() ? QString("1.2") : name;
        static const Version kVersions[] = {
            {"1.0", 0, true, false, true, 227},
            {"1.1", 1, true, false, false, 227},
            {"1.2", 2, true, true, false, 227},
            {"1.3", 3, true, true, false, 235},
            {"1.4-legacy-compatible", 4, true, true, false, 375},
            {"1.4", 4, false, true, false, 375},
        };
        for (const Version &version : kVersions) {
            if (version.name == given)
                return version;
        }
        throw DatasetError(QString("LAS has no version '%1': it is one of 1.0, 1.1, 1.2, 1.3, "
                                   "1.4-legacy-compatible and 1.4.")
                               .arg(given));
    }
};

/// Little-endian bytes, as LAS stores every number.
class Bytes
{
public:
    // The type decides how many bytes are written, so callers name or cast it: add<quint16>(1)
    // writes two bytes where add(1) would write the four of an int.
    template<typename T>
    Bytes &add(T value)
    {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes_.append(raw, sizeof(T));
        return *this;
    }
    // Fills exactly the given size, as the fields of the format have fixed places: longer text is
    // cut, shorter text is padded with zero bytes. A text that fills the field has no zero at its
    // end.
    Bytes &text(const QByteArray &text, int size)
    {
        bytes_.append(text.left(size).leftJustified(size, '\0', true));
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        bytes_.append(bytes);
        return *this;
    }
    const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A variable-length record that stands between the header and the points. In the file, 54 bytes of
// fixed fields come before its data.
struct Record
{
    QByteArray userId;
    quint16 id;
    QByteArray description;
    QByteArray data;
};

/// How one axis is stored: an integer times the scale, plus the offset.
struct Axis
{
    double scale = 0.01;
    double offset = 0;
    int decimals = 0; ///< that the values have, at most kMostDecimals

    // Raises the decimals until rounding to them gives the value back exactly. For 12.25, none
    // gives 12 and one gives 12.3, but two give 12.25, so it stops at 2. The count never falls, so
    // after all points it is what the most demanding value needs.
    void note(double value)
    {
        // Powers of ten from 1 to 1e9, made once: the loop above runs for each coordinate of each
        // point.
        static const std::array<double, kMostDecimals + 1> powers = [] {
            std::array<double, kMostDecimals + 1> all{};
            double power = 1;
            for (double &p : all) {
                p = power;
                power *= 10;
            }
            return all;
        }();
        while (decimals < kMostDecimals
               && std::round(value * powers[size_t(decimals)]) / powers[size_t(decimals)] != value)
            ++decimals;
    }

    /// Chooses the finest scale that the values need and the stored integers can hold. Returns
    /// whether it keeps the decimals that they have; nothing when no scale that a double holds
    /// fits, which the search then stops at.
    std::optional<bool> choose(double minimum, double maximum)
    {
        // Written as a negation so that NaN ends here too, along with a minimum above the maximum.
        // There is nothing to fit then, so the defaults stand and count as keeping the decimals.
        if (!(minimum <= maximum)) {
            scale = 0.01;
            offset = 0;
            return true;
        }
        // Halves first: the sum of two large values would overflow.
        const double middle = minimum / 2 + maximum / 2;
        // Goes from the finest scale to coarser ones. Values from 0 to 50000000 with two decimals
        // have the offset 25000000; at 0.01 the reach is 2.5e9 steps, too many, while at 0.1 it is
        // 2.5e8, which fits. The result is then false, as one decimal is lost.
        for (int kept = decimals; kept >= kCoarsestDecimals; --kept) {
            scale = std::pow(10.0, -kept);
            // The offset has to be a multiple of the scale, or values on the scale's grid would
            // fall between the stored integers. A whole number is one for scales of 1 and finer; a
            // scale of 100 needs an offset in hundreds.
            offset = kept >= 0 ? std::round(middle) : std::round(middle / scale) * scale;
            const double reach = std::max(std::abs(maximum - offset), std::abs(minimum - offset));
            // The offset can overflow to infinity at the coarsest scales, hence the check. Values
            // that reached the limit of nine decimals count as kept even at a coarser scale, since
            // their last digits may be noise.
            if (std::isfinite(offset) && reach / scale <= kLargestStored)
                return kept == decimals || decimals == kMostDecimals;
        }
        return std::nullopt;
    }

    // Valid only after choose() has accepted a scale; before that the quotient may not fit in 32
    // bits.
    qint32 stored(double value) const { return qint32(std::llround((value - offset) / scale)); }
    // The value that a reader gets back from the stored integer, which can differ from the given
    // one by up to half a step.
    double written(double value) const { return double(stored(value)) * scale + offset; }
};

/// The geo keys of a coordinate system that has an EPSG code; empty when it has none.
QByteArray geoKeys(const OGRSpatialReference &given)
{
    // A copy, because identifying the EPSG code below modifies the object and the layer's own must
    // stay as it is.
    std::unique_ptr<OGRSpatialReference> coordSys(given.Clone());
    // Gives 0 for a node with no authority, or with one other than EPSG, and the range checks
    // below then refuse it.
    const auto code = [&](const char *node) -> int {
        const char *authority = coordSys->GetAuthorityName(node);
        const char *value = coordSys->GetAuthorityCode(node);
        return authority && value && EQUAL(authority, "EPSG") ? atoi(value) : 0;
    };
    // The outcome of the search is not looked at: if it finds nothing, the codes read below are
    // still 0 and the function returns empty.
    if (coordSys->GetAuthorityCode(nullptr) == nullptr)
        coordSys->AutoIdentifyEPSG();
    // Each key is four 16-bit numbers, with its value in the last. An EPSG code above 65535 does
    // not fit there, so such a system counts as having none.
    std::vector<std::array<quint16, 4>> keys;
    if (coordSys->IsProjected()) {
        const int projected = code("PROJCS");
        if (projected <= 0 || projected > 0xFFFF)
            return {};
        keys = {{1024, 0, 1, 1}, {1025, 0, 1, 1}, {3072, 0, 1, quint16(projected)}};
    } else if (coordSys->IsGeographic()) {
        const int geographic = code("GEOGCS");
        if (geographic <= 0 || geographic > 0xFFFF)
            return {};
        keys = {{1024, 0, 1, 2}, {1025, 0, 1, 1}, {2048, 0, 1, quint16(geographic)}};
    } else {
        return {};
    }
    // A height system without a usable code makes the whole result empty rather than dropping the
    // heights unnoticed. The caller then writes WKT, which describes both parts.
    if (coordSys->IsCompound()) {
        const int vertical = code("VERT_CS");
        if (vertical <= 0 || vertical > 0xFFFF)
            return {};
        keys.push_back({4096, 0, 1, quint16(vertical)});
    }
    Bytes bytes;
    // The directory opens with four numbers, the last being the count of keys. A projected system
    // without heights has 3 keys, so 16 numbers or 32 bytes.
    bytes.add<quint16>(1).add<quint16>(1).add<quint16>(0).add<quint16>(quint16(keys.size()));
    for (const auto &key : keys) {
        for (const quint16 value : key)
            bytes.add(value);
    }
    return bytes.bytes();
}

// Collects the points of one layer and writes them in a single call of write() at the end. Until
// then nothing of them is in the output file.
class LasLayer : public PointLayer
{
public:
    LasLayer(const char *name, const OGRSpatialReference *coordSys, const Version &version)
        : PointLayer(name, coordSys)
        , version_(version)
    {}

    /// Writes the whole file; false when it could not.
    bool write(const QString &path)
    {
        pointcloud::OutputFile file(path);
        if (!file.isOpen())
            return false;
        try {
            // Without a spool no point has come. Binding to the layer's fields now still sets the
            // record format and makes an empty spool, so a file with a header and no points is
            // written.
            if (!spool_)
                bind(*GetLayerDefn());
            writeAll(file);
        } catch (const DatasetError &error) {
            // Errors thrown while writing, such as an extent that no scale fits or a coordinate
            // system that cannot be written, end here as GDAL errors. That matters because the
            // caller is a destructor, which must not throw.
            CPLError(CE_Failure, CPLE_FileIO, "%s", error.what());
            return false;
        }
        warnings_.report(path);
        // writeAll() returns early when a write fails, without saying so; the result comes from
        // closing the file.
        return file.close();
    }

protected:
    // Decides the record format and the layout of a spool row: X, Y and Z in slots 0 to 2, a real
    // intensity in slot 3 if there is one, then the values that may be stretched, then the rest of
    // the record as raw bytes. Everything here is set anew, so writePoint() must not run before
    // it.
    void bind(const OGRFeatureDefn &fields) override
    {
        const auto bound = [&](const char *component) {
            return Binding::of(QString::fromLatin1(component), fields);
        };
        intensity_ = bound("intensity");
        return_ = bound("return");
        returns_ = bound("number_of_returns");
        // E57 counts the returns of a pulse from 0, LAS from 1.
        returnFromIndex_ =
            return_.source == Binding::Source::Field
            && EQUAL(fields.GetFieldDefn(return_.field)->GetNameRef(), "returnIndex");
        scanDirection_ = bound("scan_direction");
        edge_ = bound("flight_line_edge");
        classification_ = bound("classification");
        classificationFlags_ = bound("classification_flags");
        channel_ = bound("scanner_channel");
        angle_ = bound("angle");
        userData_ = bound("user_data");
        fileMarker_ = bound("file_marker");
        pointSource_ = bound("point_source_id");
        gpsTime_ = bound("gps_time");
        colour_ = {bound("color_red"), bound("color_green"), bound("color_blue")};

        const bool hasColour = std::ranges::any_of(colour_, &Binding::isPresent);
        // The records of 1.4 proper have a time field in any case, which stays 0 when no time is
        // bound. Legacy records get one only when there is a time to store.
        hasTime_ = gpsTime_.isPresent() || !version_.isLegacy;
        hasColour_ = hasColour && version_.hasColour;
        if (hasColour && !version_.hasColour)
            CPLError(CE_Warning, CPLE_AppDefined,
                     "LAS %s has no point records with colour, so the colours of '%s' are left "
                     "out.",
                     qUtf8Printable(version_.name), GetLayerDefn()->GetName());
        // Legacy formats add up: 1 for the time and 2 for the colours, so both together make
        // format 3.
        if (version_.isLegacy)
            format_ = quint8((hasTime_ ? 1 : 0) + (hasColour_ ? 2 : 0));
        else
            format_ = hasColour_ ? 7 : 6;
        // Indexed by format. The zeros at 4 and 5 are never used, as the choice above gives 0 to
        // 3, 6 or 7. Format 3 is the 20 bytes of format 0, plus 8 of time and 6 of colours.
        static constexpr quint16 kLengths[] = {20, 28, 26, 34, 0, 0, 30, 36};
        recordLength_ = kLengths[format_];
        restBytes_ = size_t(recordLength_ - kCoordinateBytes);
        // Intensities of reals are scaled to 16 bits at the end, from the range that they take:
        // the spool keeps them, and their extent, beside the coordinates.
        realIntensity_ = intensity_.source == Binding::Source::Field
                         && fields.GetFieldDefn(intensity_.field)->GetType() == OFTReal;
        restAt_ = realIntensity_ ? 4 : 3;
        // LAS keeps intensities and colours in 16 bits: those that the source declares in fewer
        // are stretched to them at the end, as the format asks, so that 255 of 8 bits becomes
        // 65280. Until then the spool keeps them as they are, beside the coordinates.
        stretched_.clear();
        // Gives a value its own spool slot if its field declares a largest value below 65535.
        // While this runs, restAt_ still marks the first of these slots, so the second value
        // declared lands one further. A largest value of 4095 gives the factor 16.
        const auto declare = [&](const Binding &binding, size_t at) {
            if (binding.source != Binding::Source::Field)
                return;
            const auto limits = pointcloud::declaredLimits(*fields.GetFieldDefn(binding.field));
            if (limits && limits->second < 0xFFFF)
                stretched_.push_back({binding, restAt_ + stretched_.size(), at, limits->second,
                                      65536 / (limits->second + 1)});
        };
        // A real intensity already has slot 3 and is scaled from its own range, so it must not be
        // stretched as well.
        if (!realIntensity_)
            declare(intensity_, 12);
        // Where the colours begin in the record, counted from its start. It has to agree with the
        // place that packRest() reaches, or the stretched values would overwrite other fields.
        const size_t colourAt = version_.isLegacy ? (hasTime_ ? 28 : 20) : 30;
        for (size_t i = 0; hasColour_ && i < 3; ++i)
            declare(colour_[i], colourAt + 2 * i);
        // Moves the raw bytes behind the slots just given out. This has to follow the last
        // declare(), which counts its slots from the old value.
        restAt_ += stretched_.size();
        // The raw bytes are rounded up to whole doubles: the 14 of format 2 take two, the 24 of
        // format 7 take three. Their minimum and maximum mean nothing, so writeAll() asks for
        // those of slots below restAt_ only.
        spool_.emplace(restAt_ + (restBytes_ + sizeof(double) - 1) / sizeof(double), restAt_);
        values_.assign(spool_->width(), 0);
        returnCounts_.fill(0);
    }

    void writePoint(const Point &point) override
    {
        // Before 1.4 the header counts the points in 32 bits.
        if (version_.minor < 4 && pointCount() >= std::numeric_limits<quint32>::max())
            throw DatasetError(
                QString("LAS %1 holds no more than 4294967295 points.").arg(version_.name));
        // NaN or infinity would spoil the extent from which the scale of all points is chosen, so
        // the point is refused instead of being clamped.
        for (const double coordinate : {point.x, point.y, point.z}) {
            if (!std::isfinite(coordinate))
                throw DatasetError(
                    QString("The point %1 of '%2' has the coordinate %3, which LAS cannot hold: "
                            "it holds finite numbers only.")
                        .arg(pointCount() + 1)
                        .arg(name())
                        .arg(coordinate));
        }
        values_[0] = point.x;
        values_[1] = point.y;
        values_[2] = point.z;
        // Each coordinate has to pass here, since the scale is chosen from the decimals seen so
        // far and a value left out could lose some of its own.
        for (int axis = 0; axis < 3; ++axis)
            axes_[size_t(axis)].note(values_[size_t(axis)]);
        if (realIntensity_) {
            bool notANumber = false;
            values_[3] = point.number(intensity_, &notANumber).value_or(0);
            if (notANumber)
                warnings_.noteNotANumber(intensity_.component);
        }
        // Kept unclamped, so that the extent shows later whether a value breaks the declared
        // limits. packRest() also stores the same value clamped to 16 bits, and that one stays in
        // the record if no stretching takes place.
        for (const Stretched &value : stretched_)
            values_[value.slot] = std::round(point.number(value.binding).value_or(0));
        auto *record = reinterpret_cast<char *>(values_.data() + restAt_);
        // The row buffer is used again for each point. Clearing it removes the previous point's
        // bytes from the places that packRest() leaves alone: the intensity when it is real, and
        // the padding up to a whole double.
        std::memset(record, 0, restBytes_);
        packRest(point, record);
        spool_->append(values_.data());
    }

private:
    /// The value of a component as an integer of the field's range; a value outside is clamped.
    qint64 integer(const Point &point, const Binding &binding, qint64 minimum, qint64 maximum,
                   qint64 absent = 0, double step = 1)
    {
        // A component that is not bound and one that has no value in this point give the same
        // default.
        if (!binding.isPresent())
            return absent;
        bool notANumber = false;
        const std::optional<double> value = point.number(binding, &notANumber);
        if (notANumber)
            warnings_.noteNotANumber(binding.component);
        if (!value)
            return absent;
        // The limits apply to the stored number, after division by the step. A scan angle of 15
        // degrees at 0.006 is 2500.
        const double rounded = std::round(*value / step);
        // A class of 40 in a legacy record, which holds 0 to 31, becomes 31 and is noted for the
        // warnings given at the end.
        if (rounded < double(minimum) || rounded > double(maximum)) {
            warnings_.noteClamped(binding.component);
            return rounded < double(minimum) ? minimum : maximum;
        }
        return qint64(rounded);
    }

    /// The return number of LAS, from 1; one that the records cannot hold is refused.
    qint64 returnNumberOf(const Point &point, qint64 maxReturn)
    {
        if (!return_.isPresent())
            return 1;
        bool notANumber = false;
        const std::optional<double> value = point.number(return_, &notANumber);
        if (notANumber)
            warnings_.noteNotANumber(return_.component);
        if (!value)
            return 1;
        // A field that counts from 0 is moved up by one, so its index 6 becomes return 7, the last
        // that legacy records hold, and index 7 is refused.
        const double number = std::round(*value) + (returnFromIndex_ ? 1 : 0);
        // Negated so that NaN is refused too. Within these limits the number fits its bits in the
        // record and has a slot among the return counts.
        if (!(number >= 1 && number <= double(maxReturn))) {
            throw DatasetError(QString("The point %1 of '%2' has the return number %3, which LAS "
                                       "%4 cannot hold: it counts the returns from 1 to %5.")
                                   .arg(pointCount() + 1)
                                   .arg(name())
                                   .arg(number)
                                   .arg(version_.name)
                                   .arg(maxReturn));
        }
        return qint64(number);
    }

    // Places are given from the start of the full record, as the format counts them, and moved
    // back by the 12 coordinate bytes that the buffer lacks. The type of the value sets how many
    // bytes are written, hence the casts at the calls. Copying bytes also allows fields that are
    // not aligned.
    template<typename T>
    static void put(char *record, size_t at, T value)
    {
        std::memcpy(record + at - kCoordinateBytes, &value, sizeof(T));
    }

    void packRest(const Point &point, char *record)
    {
        // A real intensity needs the range of all points first. Its two bytes stay zero here and
        // are filled in by writeAll().
        if (!realIntensity_)
            put(record, 12, quint16(integer(point, intensity_, 0, 0xFFFF)));
        // Legacy records have three bits for the return number and three for the number of
        // returns; the others have four for each.
        const qint64 maxReturn = version_.isLegacy ? 7 : 15;
        const qint64 returnNumber = returnNumberOf(point, maxReturn);
        // Without a value a pulse counts as having one return, which matches the return number 1
        // given by default.
        const qint64 returns = integer(point, returns_, 0, maxReturn, 1);
        // Tallied while packing because the header, which holds these counts, comes before the
        // points in the file.
        if (returnNumber >= 1 && returnNumber <= kReturnSlots)
            ++returnCounts_[size_t(returnNumber - 1)];
        const quint8 scanDirection = quint8(integer(point, scanDirection_, 0, 1));
        const quint8 edge = quint8(integer(point, edge_, 0, 1));
        double gpsTime = 0;
        if (hasTime_ && gpsTime_.isPresent()) {
            bool notANumber = false;
            gpsTime = point.number(gpsTime_, &notANumber).value_or(0);
            if (notANumber)
                warnings_.noteNotANumber(gpsTime_.component);
        }

        size_t after = 0;
        if (version_.isLegacy) {
            // Return 2 of 3 with scan direction 1 and no edge is 2 + 24 + 64 = 90.
            put(record, 14, quint8(returnNumber | returns << 3 | scanDirection << 6 | edge << 7));
            // In 1.0 the class takes the whole byte. Later legacy records leave it five bits and
            // put the flags above them, so class 6 with flag value 1 is 6 + 32 = 38.
            if (version_.hasFileMarker) {
                put(record, 15, quint8(integer(point, classification_, 0, 0xFF)));
            } else {
                const auto flags = quint8(integer(point, classificationFlags_, 0, 7));
                put(record, 15, quint8(integer(point, classification_, 0, 31) | flags << 5));
            }
            put(record, 16, qint8(integer(point, angle_, -90, 90)));
            // The same three bytes are divided differently: 1.0 has one byte of file marker and
            // two of user data, later versions have one byte of user data and two of point source.
            if (version_.hasFileMarker) {
                put(record, 17, quint8(integer(point, fileMarker_, 0, 0xFF)));
                put(record, 18, quint16(integer(point, userData_, 0, 0xFFFF)));
            } else {
                put(record, 17, quint8(integer(point, userData_, 0, 0xFF)));
                put(record, 18, quint16(integer(point, pointSource_, 0, 0xFFFF)));
            }
            after = 20;
            if (hasTime_) {
                put(record, after, gpsTime);
                after += 8;
            }
        } else {
            // Return 2 of 3 is 2 + 48 = 50 here, as the number of returns starts at the fifth bit.
            put(record, 14, quint8(returnNumber | returns << 4));
            const auto flags = quint8(integer(point, classificationFlags_, 0, 15));
            const auto channel = quint8(integer(point, channel_, 0, 3));
            // Four bits of flags, two of channel, then the direction and the edge. Channel 1 with
            // scan direction 1 and nothing else is 16 + 64 = 80.
            put(record, 15, quint8(flags | channel << 4 | scanDirection << 6 | edge << 7));
            put(record, 16, quint8(integer(point, classification_, 0, 0xFF)));
            put(record, 17, quint8(integer(point, userData_, 0, 0xFF)));
            // Signed steps of 0.006 degrees in two bytes, where legacy records keep whole degrees
            // in one. An angle of 30 degrees becomes 5000.
            put(record, 18, qint16(integer(point, angle_, -30000, 30000, 0, kScanAngleStep)));
            put(record, 20, quint16(integer(point, pointSource_, 0, 0xFFFF)));
            put(record, 22, gpsTime);
            after = 30;
        }
        if (hasColour_) {
            for (size_t i = 0; i < 3; ++i)
                put(record, after + 2 * i, quint16(integer(point, colour_[i], 0, 0xFFFF)));
        }
    }

    // Gives one record at most, and none for a layer without a coordinate system. Legacy records
    // prefer geo keys and fall back to WKT; 1.4 proper goes straight to WKT.
    std::vector<Record> records() const
    {
        std::vector<Record> records;
        if (!coordSys())
            return records;
        const QByteArray keys = version_.isLegacy ? geoKeys(*coordSys()) : QByteArray();
        if (!keys.isEmpty()) {
            records.push_back(
                {"LASF_Projection", kGeoKeyDirectory, "GeoTIFF GeoKeyDirectoryTag", keys});
            return records;
        }
        if (version_.minor < 4)
            CPLError(CE_Warning, CPLE_AppDefined,
                     "The coordinate system of '%s' has no EPSG code, so it is written as WKT, "
                     "which readers of LAS before 1.4 may not know.",
                     qUtf8Printable(name()));
        QByteArray wkt = pointcloud::wellKnownText(*coordSys(), "WKT1");
        // Some systems cannot be expressed in the first, stricter form of WKT, so GDAL's own
        // variant is tried before giving up.
        if (wkt.isEmpty())
            wkt = pointcloud::wellKnownText(*coordSys(), "WKT1_GDAL");
        if (wkt.isEmpty())
            throw DatasetError(
                QString("The coordinate system of '%1' cannot be written in LAS.").arg(name()));
        // The closing zero byte belongs to the data, so it counts in the record's length.
        wkt.append('\0');
        records.push_back({"LASF_Projection", kWellKnownText, "OGC coordinate system WKT", wkt});
        return records;
    }

    QByteArray header(quint64 count, quint32 recordsLength, int recordCount,
                      const std::array<double, 6> &extent, bool hasWkt) const
    {
        // The counts of 32 bits, which a file keeps where readers of older versions can read all of
        // it: records of a legacy format, points that 32 bits count and no return past the fifth.
        const bool hasLaterReturns = std::any_of(returnCounts_.begin() + 5, returnCounts_.end(),
                                                 [](quint64 n) { return n > 0; });
        const bool legacyCounts =
            version_.isLegacy && count <= std::numeric_limits<quint32>::max() && !hasLaterReturns;
        const QDate today = QDate::currentDate();
        // Readers jump to this offset for the first point, so it has to count all that writeAll()
        // puts before it. In 1.2 with three geo keys it is 227 + 54 + 32 = 313. The 2 is for the
        // marker bytes of 1.0.
        const quint32 pointOffset =
            version_.headerSize + recordsLength + (version_.hasFileMarker ? 2 : 0);
        Bytes bytes;
        bytes.raw("LASF").add<quint16>(0);
        quint16 encoding = 0;
        if (hasWkt && version_.minor == 4)
            encoding |= kWellKnownTextEncoding;
        bytes.add(encoding);
        bytes.raw(QByteArray(16, '\0'));
        bytes.add<quint8>(1).add<quint8>(quint8(version_.minor));
        bytes.text("OTHER", 32).text("VUX", 32);
        bytes.add(quint16(today.dayOfYear())).add(quint16(today.year()));
        bytes.add(version_.headerSize).add(pointOffset).add(quint32(recordCount));
        bytes.add(format_).add(recordLength_);
        bytes.add(quint32(legacyCounts ? count : 0));
        for (size_t i = 0; i < 5; ++i)
            bytes.add(quint32(legacyCounts ? returnCounts_[i] : 0));
        for (const Axis &axis : axes_)
            bytes.add(axis.scale);
        for (const Axis &axis : axes_)
            bytes.add(axis.offset);
        // The header wants the maximum of each axis before the minimum, while the extent holds the
        // minimum first.
        for (size_t axis = 0; axis < 3; ++axis)
            bytes.add(extent[axis * 2 + 1]).add(extent[axis * 2]);
        if (version_.minor >= 3)
            bytes.add<quint64>(0);
        // These fields are 8 + 4 + 8 bytes and 15 counts of 8, 140 in all. Here the counts have 64
        // bits and cover all 15 returns.
        if (version_.minor >= 4) {
            bytes.add<quint64>(0).add<quint32>(0).add(count);
            for (size_t i = 0; i < 15; ++i)
                bytes.add(quint64(returnCounts_[i]));
        }
        // Checked in debug builds only. A field added or widened without a matching headerSize
        // would shift the records and make the offset of the points wrong.
        Q_ASSERT(bytes.bytes().size() == version_.headerSize);
        return bytes.bytes();
    }

    // Writes the file from front to back in one pass. The scales and the coordinate system records
    // therefore come first, as the header contains the former and counts the latter.
    void writeAll(pointcloud::OutputFile &file)
    {
        pointcloud::PointSpool &spool = *spool_;
        const quint64 count = spool.count();
        std::array<double, 6> extent{}; // minimum and maximum of each axis, as written
        for (size_t i = 0; i < 3; ++i) {
            Axis &axis = axes_[i];
            // The spool knows the full range of each axis only now, which is why the coordinates
            // could not be stored as integers when the points came in.
            const std::optional<bool> keepsDecimals =
                axis.choose(spool.minimum(i), spool.maximum(i));
            if (!keepsDecimals) {
                throw DatasetError(QString("The %1 of '%2' reach from %3 to %4, farther than LAS "
                                           "can hold with any scale.")
                                       .arg(QChar("XYZ"[i]))
                                       .arg(name())
                                       .arg(spool.minimum(i))
                                       .arg(spool.maximum(i)));
            }
            // The number of decimals is found back from the scale: 0.01 gives 2.5, cut to 2.
            // Scales of 10 and coarser are reported as 0 decimals.
            if (!*keepsDecimals) {
                CPLError(CE_Warning, CPLE_AppDefined,
                         "LAS keeps the %c of '%s' to %d decimals, fewer than they have, as their "
                         "extent is too wide for more.",
                         "XYZ"[i], GetLayerDefn() -> GetName(),
                         int(std::max(0.0, -std::log10(axis.scale) + 0.5)));
            }
            // Taken from the rounded values, so that the box in the header matches the coordinates
            // that a reader computes. Without points it stays all zeros.
            if (count > 0) {
                extent[i * 2] = axis.written(spool.minimum(i));
                extent[i * 2 + 1] = axis.written(spool.maximum(i));
            }
        }

        const std::vector<Record> vlrs = records();
        Bytes recordBytes;
        bool hasWkt = false;
        for (const Record &record : vlrs) {
            recordBytes.add<quint16>(version_.minor == 0 ? 0xAABB : 0)
                .text(record.userId, 16)
                .add(record.id)
                .add(quint16(record.data.size()))
                .text(record.description, 32)
                .raw(record.data);
            hasWkt = hasWkt || record.id == kWellKnownText;
        }
        file.write(
            header(count, quint32(recordBytes.bytes().size()), int(vlrs.size()), extent, hasWkt));
        file.write(recordBytes.bytes());
        // The length is given, so the literal's closing zero is not written. These are the two
        // bytes that header() added to the offset of the points.
        if (version_.hasFileMarker)
            file.write("\xDD\xCC", 2);

        // Reals from 0 to 1 are taken as such, as scanners give them; reals that 16 bits hold as
        // they are stay so, as before; others are scaled from their own range.
        double lowest = 0;
        // With these defaults the scaling below gives each value back as it was, apart from
        // rounding.
        double span = 0xFFFF;
        if (realIntensity_ && count > 0) {
            const double minimum = spool.minimum(3);
            const double maximum = spool.maximum(3);
            // Values from 0 to 1 take lowest 0 and span 1, so 0.5 becomes 32768. Values from -20
            // to 30 take lowest -20 and span 50, so 5 becomes 32768 too. Values from 0 to 4000
            // pass unscaled and without a warning.
            const bool isUnit = minimum >= 0 && maximum <= 1;
            const bool fits = minimum >= 0 && maximum <= 0xFFFF;
            if (isUnit || !fits) {
                lowest = isUnit ? 0 : minimum;
                span = isUnit ? 1 : maximum - minimum;
                CPLError(CE_Warning, CPLE_AppDefined,
                         "The intensities of '%s' are reals that declare no limits: LAS's 16 bits "
                         "take them as from %s to %s.",
                         GetLayerDefn()->GetName(), qUtf8Printable(QString::number(lowest)),
                         qUtf8Printable(QString::number(lowest + span)));
            }
        }
        // A value that denies its declared bits shows that they are not those of the scanner: the
        // values are then kept as they are.
        std::vector<const Stretched *> stretching;
        // Decided for each component on its own, from all its values: one value out of bounds in
        // red leaves green and blue stretched.
        for (const Stretched &value : stretched_) {
            if (count == 0)
                break;
            if (spool.minimum(value.slot) >= 0 && spool.maximum(value.slot) <= value.largest)
                stretching.push_back(&value);
            else
                CPLError(CE_Warning, CPLE_AppDefined,
                         "Values of '%s' in '%s' lie outside the 0 to %s that the source declares "
                         "for them, so LAS keeps them as they are.",
                         qUtf8Printable(value.binding.component), GetLayerDefn()->GetName(),
                         qUtf8Printable(QString::number(value.largest)));
        }
        // A copy to work on, since the rows that the spool returns cannot be changed.
        QByteArray rest(qsizetype(restBytes_), '\0');

        QByteArray out;
        constexpr int kWriteAt = 1 << 20;
        // Records are gathered to about 1 MiB per write. The extra length leaves room for the
        // record that goes past that mark.
        out.reserve(kWriteAt + recordLength_);
        spool.rewind();
        while (const double *values = spool.next()) {
            const qint32 stored[3] = {axes_[0].stored(values[0]), axes_[1].stored(values[1]),
                                      axes_[2].stored(values[2])};
            out.append(reinterpret_cast<const char *>(stored), sizeof stored);
            if (realIntensity_ || !stretching.empty()) {
                std::memcpy(rest.data(), values + restAt_, restBytes_);
                if (realIntensity_) {
                    // The span is 0 when all intensities are the same value outside the 16 bits;
                    // they become 0 instead of being divided by zero.
                    const double scaled = span > 0 ? (values[3] - lowest) / span * 0xFFFF : 0;
                    const auto intensity = quint16(std::clamp(std::round(scaled), 0.0, 65535.0));
                    std::memcpy(rest.data(), &intensity, sizeof intensity);
                }
                for (const Stretched *value : stretching) {
                    // Replaces the unstretched value that packRest() stored. Values here are known
                    // to lie between 0 and the declared largest, so only the upper end is capped:
                    // 4095 times 16 is 65520.
                    const auto stored =
                        quint16(std::min(values[value->slot] * value->factor, 65535.0));
                    std::memcpy(rest.data() + value->at - kCoordinateBytes, &stored, sizeof stored);
                }
                out.append(rest);
            } else {
                // With nothing to change, the spooled bytes go out as they are. The length leaves
                // out the padding of the last double.
                out.append(reinterpret_cast<const char *>(values + restAt_), qsizetype(restBytes_));
            }
            if (out.size() >= kWriteAt) {
                file.write(out);
                out.clear();
                // After a failure the remaining points would be read for nothing.
                if (file.hasFailed())
                    return;
            }
        }
        // The records left over from the last incomplete batch, or nothing at all when there were
        // no points.
        file.write(out);
    }

    const Version version_;
    Binding intensity_, return_, returns_, scanDirection_, edge_, classification_,
        classificationFlags_, channel_, angle_, userData_, fileMarker_, pointSource_, gpsTime_;
    std::array<Binding, 3> colour_;
    /// An intensity or a colour that the source declares in fewer bits than LAS's 16.
    struct Stretched
    {
        Binding binding;
        size_t slot;    ///< of the spool, which keeps the value as it is
        size_t at;      ///< of the record
        double largest; ///< of the values that the source declares
        double factor;  ///< 65536 over the number of those values
    };
    // Filled in bind() and unchanged afterwards, so writeAll() can hold pointers to its elements.
    std::vector<Stretched> stretched_;
    bool returnFromIndex_ = false;
    bool hasTime_ = false;
    bool hasColour_ = false;
    quint8 format_ = 0;
    quint16 recordLength_ = 20;
    size_t restBytes_ = 8;
    bool realIntensity_ = false;
    size_t restAt_ = 3; ///< where the record's bytes after the coordinates begin in the spool
    std::optional<pointcloud::PointSpool> spool_;
    // One spool row, used again for each point: numbers first, then the record's raw bytes from
    // restAt_ on.
    std::vector<double> values_;
    // Gather the decimals while points arrive; their scale and offset are final only once
    // writeAll() has chosen them.
    std::array<Axis, 3> axes_{};
    // Index 0 is the first return. The size has to match kReturnSlots, which guards the counting.
    std::array<quint64, 15> returnCounts_{};
    pointcloud::ValueWarnings warnings_;
};

class LasDataset : public pointcloud::PointDataset
{
public:
    LasDataset(const QString &path, const Version &version)
        : PointDataset(path, 1)
        , version_(version)
    {
        // Made now, so that a path that cannot be written fails before the first point.
        if (!pointcloud::OutputFile(path).close())
            throw DatasetError(QString("Unable to create '%1'.").arg(path));
    }

    // The points reach the file here, so it is incomplete until the dataset is closed. The result
    // of write() is dropped, as a destructor cannot return it. The cast holds because makeLayer()
    // creates nothing but LasLayer.
    ~LasDataset() override
    {
        for (auto &layer : layers_)
            static_cast<LasLayer &>(*layer).write(path());
    }

protected:
    std::unique_ptr<PointLayer> makeLayer(const char *name,
                                          const OGRSpatialReference *coordSys) override
    {
        return std::make_unique<LasLayer>(name, coordSys, version_);
    }

private:
    Version version_;
};

GDALDataset *create(const char *name, int, int, int, GDALDataType, char **options)
{
    // An unknown version and a path that cannot be written both throw inside this call, whose
    // wrapper deals with the error. The numeric arguments of the driver's signature are ignored,
    // as they concern rasters.
    return pointcloud::createOrSayWhy([&]() -> GDALDataset * {
        const Version version = Version::named(pointcloud::setting(options, "VERSION").trimmed());
        return new LasDataset(QString::fromUtf8(name), version);
    });
}

} // namespace

// The versions offered here have to match the table in Version::named(), which decides what is
// accepted.
const OwnWriter kLasWriter{kName, "LAS point clouds", "las",
                           "<CreationOptionList>"
                           "<Option name='VERSION' type='string-select'>"
                           "<Value>1.0</Value><Value>1.1</Value><Value>1.2</Value>"
                           "<Value>1.3</Value><Value>1.4-legacy-compatible</Value>"
                           "<Value>1.4</Value></Option>"
                           "</CreationOptionList>",
                           &create};

} // namespace vuxgdal
