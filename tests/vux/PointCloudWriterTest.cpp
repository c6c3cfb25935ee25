/*
 * Runs the engine on small point sources and compares the LAS, E57 and XYZ files that come out
 * with expected values. The usual path is that a helper writes a source file, translate packs a
 * source side and a destination side into a control file and runs the engine, and the test then
 * reads the result back. LasFile, e57Xml and e57Records decode the bytes without the drivers, so a
 * mistake that writer and reader share still shows, while openOwn reads through the drivers.
 * writeLas skips the engine and drives the LAS driver directly. Several tests reuse one output
 * path in a loop, so a result has to be read before the next run replaces it.
 */
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "support/Datasets.h"
#include "support/E57Files.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"
#include "vux/gdal/OwnDrivers.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

using namespace vuxtest;
using Side = QVUXGenerateRequest::Side;

namespace {

/// A LAS file as the format's published description lays it out, read field by field: the public
/// header, the variable-length records and the point records of formats 0 to 3, 6 and 7.
struct LasFile
{
    // A variable-length record: its identity is the pair of userId and id, and data excludes the
    // 54 bytes of the record's own header.
    struct Record
    {
        QByteArray userId;
        quint16 id = 0;
        QByteArray data;
    };
    // One point with its bit fields unpacked and its coordinates scaled. Components that the
    // record format lacks stay 0, because read starts from a value-initialised Point, so a test
    // cannot tell an absent colour from a black one here.
    struct Point
    {
        double x, y, z;
        int intensity, returnNumber, returns, scanDirection, edge, classification, flags, channel;
        // In degrees for both families of formats: the older ones store whole degrees, the newer
        // ones steps of 0.006 degrees.
        double angle;
        int userData, pointSource;
        double gpsTime;
        int red, green, blue;
    };

    QByteArray signature;
    int major = 0, minor = 0;
    quint16 globalEncoding = 0;
    quint16 headerSize = 0;
    quint32 pointOffset = 0;
    int format = -1;
    quint16 recordLength = 0;
    // The 32-bit count at its old place in the header. It is kept apart from count because a LAS
    // 1.4 file may leave it at 0 while count holds the real number.
    quint32 legacyCount = 0;
    std::array<quint32, 5> legacyByReturn{};
    quint64 count = 0;
    // Points by return number, the first return at index 0. Before LAS 1.4 the header has five
    // such counts, so the last ten stay 0.
    std::array<quint64, 15> byReturn{};
    std::array<double, 3> scale{}, offset{}, minimum{}, maximum{};
    QList<Record> records;
    QList<Point> points;

    // Reads a number at a byte offset in the byte order of the machine, which suits LAS and E57 on
    // a little-endian host. The E57 helpers use it too.
    template<typename T>
    static T at(const QByteArray &bytes, qsizetype offset)
    {
        // The size is cast to the signed type so that the sum and the comparison stay signed. A
        // short or truncated file then ends the test with an exception instead of reading beyond
        // the buffer.
        if (offset < 0 || offset + qsizetype(sizeof(T)) > bytes.size())
            throw std::runtime_error("a field lies past the end of the file");
        // Fields sit at odd offsets, such as the record length at 105, so the bytes are copied;
        // reading through a cast pointer would be a misaligned access.
        T value;
        std::memcpy(&value, bytes.constData() + offset, sizeof(T));
        return value;
    }

    // Decodes the whole file in the order header, records, points, and throws where the layout
    // does not add up. Tests can therefore take a returned LasFile as structurally consistent and
    // check just the values.
    static LasFile read(const QString &path)
    {
        const QByteArray bytes = readFile(path);
        LasFile las;
        las.signature = bytes.left(4);
        las.globalEncoding = at<quint16>(bytes, 6);
        las.major = at<quint8>(bytes, 24);
        las.minor = at<quint8>(bytes, 25);
        las.headerSize = at<quint16>(bytes, 94);
        las.pointOffset = at<quint32>(bytes, 96);
        const quint32 recordCount = at<quint32>(bytes, 100);
        las.format = at<quint8>(bytes, 104);
        las.recordLength = at<quint16>(bytes, 105);
        las.legacyCount = at<quint32>(bytes, 107);
        for (int i = 0; i < 5; ++i)
            las.legacyByReturn[size_t(i)] = at<quint32>(bytes, 111 + 4 * i);
        // Scales and offsets are three doubles in a row, but the extremes alternate: maximum X at
        // 179, minimum X at 187, maximum Y at 195. Hence the step of 16 for these and of 8 for the
        // others.
        for (int i = 0; i < 3; ++i) {
            las.scale[size_t(i)] = at<double>(bytes, 131 + 8 * i);
            las.offset[size_t(i)] = at<double>(bytes, 155 + 8 * i);
            las.maximum[size_t(i)] = at<double>(bytes, 179 + 16 * i);
            las.minimum[size_t(i)] = at<double>(bytes, 187 + 16 * i);
        }
        // The old counts serve as the default, and the 64-bit ones replace them from minor version
        // 4 on, so the loop over the points below works for both.
        las.count = las.legacyCount;
        for (int i = 0; i < 5; ++i)
            las.byReturn[size_t(i)] = las.legacyByReturn[size_t(i)];
        if (las.minor >= 4) {
            las.count = at<quint64>(bytes, 247);
            for (int i = 0; i < 15; ++i)
                las.byReturn[size_t(i)] = at<quint64>(bytes, 255 + 8 * i);
        }

        // The records follow the header directly. Starting from the stored header size rather than
        // a constant covers the 227, 235 and 375 bytes of the different versions.
        qsizetype cursor = las.headerSize;
        for (quint32 i = 0; i < recordCount; ++i) {
            Record record;
            // A record's header is 2 reserved bytes, 16 of user id, 2 of id, 2 of length and 32 of
            // description, 54 in all. That gives the offsets 2, 18, 20 and 54 used here.
            record.userId = bytes.mid(cursor + 2, 16);
            // The user id is padded with zero bytes, which would make a comparison with a plain
            // string fail. An id that fills all 16 characters has no terminator and is kept whole.
            record.userId.truncate(record.userId.indexOf('\0') < 0 ? 16
                                                                   : record.userId.indexOf('\0'));
            record.id = at<quint16>(bytes, cursor + 18);
            const quint16 length = at<quint16>(bytes, cursor + 20);
            record.data = bytes.mid(cursor + 54, length);
            las.records << record;
            cursor += 54 + length;
        }
        // After the loop the cursor stands just behind the last record, where LAS 1.0 puts a
        // two-byte mark before the points.
        if (las.major == 1 && las.minor == 0 && at<quint16>(bytes, cursor) != 0xCCDD)
            throw std::runtime_error("LAS 1.0 lacks the point data start signature");

        // Formats 0 to 5 share the 20-byte beginning of a record, and the later formats have a
        // 30-byte one with wider bit fields.
        const bool isLegacy = las.format <= 5;
        for (quint64 i = 0; i < las.count; ++i) {
            // Points are found by the stored record length, not by the size of the fields read
            // here, so a wrong length in the header shifts the second point and shows in its
            // values.
            const qsizetype p = las.pointOffset + qsizetype(i) * las.recordLength;
            Point point{};
            // A stored coordinate is a 32-bit integer: with scale 0.001 and offset 500000, the
            // integer 125 stands for 500000.125.
            point.x = at<qint32>(bytes, p) * las.scale[0] + las.offset[0];
            point.y = at<qint32>(bytes, p + 4) * las.scale[1] + las.offset[1];
            point.z = at<qint32>(bytes, p + 8) * las.scale[2] + las.offset[2];
            point.intensity = at<quint16>(bytes, p + 12);
            // In the older formats this byte holds three bits of return number, three of return
            // count, then scan direction and edge. Return 1 of 2 with direction 1 is 1 + 2 * 8 +
            // 64 = 81, and the shifts below take 1, 2, 1 and 0 out of it.
            const quint8 bits = at<quint8>(bytes, p + 14);
            // Where the colours start, or 0 for a format without them. No real colour can start at
            // 0 because the file header is there.
            qsizetype extra = 0;
            if (isLegacy) {
                point.returnNumber = bits & 7;
                point.returns = bits >> 3 & 7;
                point.scanDirection = bits >> 6 & 1;
                point.edge = bits >> 7;
                const quint8 classification = at<quint8>(bytes, p + 15);
                // LAS 1.0 gives the whole byte to the class. Later versions keep five bits for it,
                // so 31 is the largest class, and use the upper three as flags.
                point.classification = las.minor == 0 ? classification : classification & 31;
                point.flags = las.minor == 0 ? 0 : classification >> 5;
                point.angle = at<qint8>(bytes, p + 16);
                // In LAS 1.0 the two bytes at 18 are user data; later versions keep the point
                // source there and user data in the single byte at 17. Reading one version by the
                // other's rule would mix up the two values.
                point.userData =
                    las.minor == 0 ? at<quint16>(bytes, p + 18) : at<quint8>(bytes, p + 17);
                point.pointSource = las.minor == 0 ? 0 : at<quint16>(bytes, p + 18);
                extra = p + 20;
                // The time comes before the colours, so formats 1 and 3 push the colours 8 bytes
                // on: at 28 in format 3, which makes its records 34 bytes long.
                if (las.format == 1 || las.format == 3) {
                    point.gpsTime = at<double>(bytes, extra);
                    extra += 8;
                }
                if (las.format < 2)
                    extra = 0;
            } else {
                // Formats 6 and up give four bits each to the return number and the return count,
                // so they reach 15 where the older ones end at 7.
                point.returnNumber = bits & 15;
                point.returns = bits >> 4;
                const quint8 more = at<quint8>(bytes, p + 15);
                point.flags = more & 15;
                point.channel = more >> 4 & 3;
                point.scanDirection = more >> 6 & 1;
                point.edge = more >> 7;
                point.classification = at<quint8>(bytes, p + 16);
                point.userData = at<quint8>(bytes, p + 17);
                // A stored -2000 is -12 degrees and 7500 is 45 degrees.
                point.angle = at<qint16>(bytes, p + 18) * 0.006;
                point.pointSource = at<quint16>(bytes, p + 20);
                point.gpsTime = at<double>(bytes, p + 22);
                // Format 7 is format 6 with colours after its 30 bytes.
                extra = las.format == 7 ? p + 30 : 0;
            }
            if (extra) {
                point.red = at<quint16>(bytes, extra);
                point.green = at<quint16>(bytes, extra + 2);
                point.blue = at<quint16>(bytes, extra + 4);
            }
            las.points << point;
        }
        // Checks that nothing is missing after the last point and that nothing trails it. This
        // also catches a count in the header that differs from the number of points written.
        if (qsizetype(las.pointOffset + las.count * las.recordLength) != bytes.size())
            throw std::runtime_error("the points do not end the file");
        return las;
    }
};

/// Three points of a survey with every component that LAS records, in a projected system.
QString writeSurvey(const QString &name, bool withTimeAndColour = true)
{
    // %t and %r are filled in for each point below; green and blue are the same for the three
    // points. Without this part the source has neither times nor colours, which lets the engine
    // pick a smaller record format.
    const QByteArray more = withTimeAndColour
                                ? R"(, "gps_time": %t, "color_red": %r, "color_green": 0,
                                     "color_blue": 4095)"
                                : "";
    QByteArray features;
    // The values sit on the edges of the fields: 0 and 65535 are the ends of 16 bits and 31 is the
    // largest five-bit class. At most three, two and three decimals appear in X, Y and Z, from
    // which the expected scales follow. Two points are first returns and one is a second return.
    const struct
    {
        const char *coordinates;
        int intensity, returnNumber, classification, angle;
        // Times are kept as text so that the JSON holds exactly these decimals, with no detour
        // through number formatting.
        const char *time;
        int red;
    } points[] = {
        {"[500000.125, 4000000.5, 12.25]", 100, 1, 2, -12, "123456.789", 65535},
        {"[500010.5, 4000020.75, 13.5]", 65535, 2, 6, 0, "123456.79", 256},
        {"[499990.875, 3999990.25, -1.125]", 0, 1, 31, 45, "0.5", 0},
    };
    for (const auto &point : points) {
        if (!features.isEmpty())
            features += ",";
        QByteArray values = more;
        values.replace("%t", point.time).replace("%r", QByteArray::number(point.red));
        features += R"({"type": "Feature", "geometry": {"type": "Point", "coordinates": )"
                    + QByteArray(point.coordinates) + R"(}, "properties": {"intensity": )"
                    + QByteArray::number(point.intensity) + R"(, "return": )"
                    + QByteArray::number(point.returnNumber)
                    + R"(, "number_of_returns": 2, "classification": )"
                    + QByteArray::number(point.classification) + R"(, "angle": )"
                    + QByteArray::number(point.angle)
                    + R"(, "user_data": 7, "point_source_id": 300, "scan_direction": 1,
                          "flight_line_edge": 0)"
                    + values + "}}";
    }
    // The collection names its system, EPSG 32633. A GeoJSON without one is read as EPSG 4326, as
    // the globe test below expects.
    return writeFile(name, R"({"type": "FeatureCollection", "name": "survey", "crs": {"type":
        "name", "properties": {"name": "urn:ogc:def:crs:EPSG::32633"}}, "features": [)"
                               + features + "]}");
}

// One side of a translation with a single dataset. The macros alternate name and value, as in
// "DestVERSION", "1.4". An empty dataset still makes a list of one empty entry.
Side side(const QString &format, const QString &dataset, const QStringList &macros = {})
{
    return {format, {dataset}, macros, {}};
}

// Runs the engine once through a control file made from the two sides. The result is returned
// unchecked, so a caller wraps it in succeeds or failsWith.
ProgramRun translate(const Side &source, const Side &destination,
                     const QStringList &featureTypes = {})
{
    QVUXGenerateRequest request;
    request.source = source;
    request.destination = destination;
    // An empty list leaves the request's own default alone instead of asking for a translation of
    // no feature types.
    if (!featureTypes.isEmpty())
        request.featureTypes = featureTypes;
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

// Carries the engine's log as the message of the assertion, so a failing test shows why the run
// failed.
testing::AssertionResult succeeds(const ProgramRun &run)
{
    return testing::AssertionResult(run.exitCode == 0) << run.log;
}

// Asks for exit code 1 exactly, so a crash or another code does not pass as a refusal. The log
// must give the reason and must not claim success as well.
testing::AssertionResult failsWith(const ProgramRun &run, const QString &reason)
{
    return testing::AssertionResult(run.exitCode == 1 && run.log.contains(reason)
                                    && !run.log.contains("SUCCESSFUL"))
           << run.log;
}

// Opens a file with one named driver, read-only, and returns null if that driver does not take it.
// Callers assert on the pointer before they use it.
GDALDatasetUniquePtr openOwn(const QString &path, const char *driver,
                             const QStringList &options = {})
{
    vuxgdal::registerDrivers();
    // GDAL reads this list up to the null pointer. With one name in it, no other driver can accept
    // the file and hide that ours refused it.
    const char *const drivers[] = {driver, nullptr};
    CPLStringList openOptions;
    for (const QString &option : options)
        openOptions.AddString(option.toUtf8().constData());
    return GDALDatasetUniquePtr(GDALDataset::Open(
        path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, openOptions.List()));
}

// A version to ask for, whether the source has times and colours, and the layout that the file
// should then have.
struct LasCase
{
    QString version;
    bool withTimeAndColour;
    int format;
    int recordLength;
    int headerSize;
};

class LasVersions : public testing::TestWithParam<LasCase>
{
};

// Writes the same survey in the version of the case and checks the header, the points and the
// coordinate system. What a version cannot hold is expected as 0.
TEST_P(LasVersions, HoldTheComponentsInTheRecordFormatOfTheVersion)
{
    const LasCase &c = GetParam();
    const QString las = scratchPath("out.las");
    const ProgramRun run =
        translate(side("GEOJSON", writeSurvey("survey.geojson", c.withTimeAndColour)),
                  side("LAS", las, {"DestVERSION", c.version}));
    ASSERT_TRUE(succeeds(run));
    const LasFile file = LasFile::read(las);
    EXPECT_EQ(file.signature, "LASF");
    EXPECT_EQ(file.major, 1);
    // Takes the one character after the dot, so "1.4-legacy-compatible" gives 4 just as "1.4"
    // does.
    EXPECT_EQ(file.minor, c.version.mid(2, 1).toInt());
    EXPECT_EQ(file.format, c.format);
    EXPECT_EQ(file.recordLength, c.recordLength);
    EXPECT_EQ(file.headerSize, c.headerSize);
    EXPECT_EQ(file.count, 3u);
    const bool isLegacy = c.format <= 5;
    // The newer record formats cannot be read by programs that know just the old counts, so those
    // counts have to be 0 there, while the older formats fill both.
    EXPECT_EQ(file.legacyCount, isLegacy ? 3u : 0u);
    EXPECT_EQ(file.byReturn[0], 2u);
    EXPECT_EQ(file.byReturn[1], 1u);
    EXPECT_EQ(file.legacyByReturn[0], isLegacy ? 2u : 0u);

    // The coordinates keep their three, two and three decimals.
    EXPECT_EQ(file.scale, (std::array<double, 3>{0.001, 0.01, 0.001}));
    // The extremes come from different points: the smallest X and Z from the third, the largest Y
    // from the second. An extent taken from the first point alone would fail.
    EXPECT_DOUBLE_EQ(file.minimum[0], 499990.875);
    EXPECT_DOUBLE_EQ(file.maximum[1], 4000020.75);
    EXPECT_DOUBLE_EQ(file.minimum[2], -1.125);
    ASSERT_EQ(file.points.size(), 3);
    const LasFile::Point &first = file.points[0];
    // Integer times scale plus offset need not give the exact double, so the coordinates are
    // compared as text with the decimals that the scale keeps.
    EXPECT_EQ(QString::number(first.x, 'f', 3), "500000.125");
    EXPECT_EQ(QString::number(first.y, 'f', 2), "4000000.50");
    EXPECT_EQ(QString::number(file.points[2].z, 'f', 3), "-1.125");
    EXPECT_EQ(first.intensity, 100);
    EXPECT_EQ(file.points[1].intensity, 65535);
    EXPECT_EQ(first.returnNumber, 1);
    EXPECT_EQ(file.points[1].returnNumber, 2);
    EXPECT_EQ(first.returns, 2);
    EXPECT_EQ(first.scanDirection, 1);
    EXPECT_EQ(first.edge, 0);
    EXPECT_EQ(file.points[2].classification, 31);
    // Half of the 0.006 degree step is the largest rounding error of an angle. The older formats
    // store these whole degrees exactly.
    EXPECT_NEAR(first.angle, -12, 0.003);
    EXPECT_NEAR(file.points[2].angle, 45, 0.003);
    EXPECT_EQ(first.userData, 7);
    // LAS 1.0 has no field for the point source, so the 300 of the source file is lost there.
    EXPECT_EQ(first.pointSource, c.version == "1.0" ? 0 : 300);
    const bool hasTime = c.format == 1 || c.format == 3 || c.format >= 6;
    // Format 6 has room for a time even when the source gives none, and the field is then 0. That
    // is why both conditions are needed.
    EXPECT_EQ(first.gpsTime, hasTime && c.withTimeAndColour ? 123456.789 : 0);
    const bool hasColour = c.format == 2 || c.format == 3 || c.format == 7;
    EXPECT_EQ(first.red, hasColour ? 65535 : 0);
    EXPECT_EQ(file.points[1].red, hasColour ? 256 : 0);
    EXPECT_EQ(first.blue, hasColour ? 4095 : 0);
    // The warning is due exactly when the source has colours and the format has no room for them.
    // Among the cases this is LAS 1.0, which gets format 1.
    EXPECT_EQ(run.log.contains("colours of 'survey' are left out"),
              c.withTimeAndColour && !hasColour)
        << run.log;

    // The coordinate system: GeoTIFF keys where the version's records allow them, else WKT.
    ASSERT_EQ(file.records.size(), 1);
    const LasFile::Record &system = file.records[0];
    EXPECT_EQ(system.userId, "LASF_Projection");
    // GeoTIFF keys go with record formats up to 5 and well-known text with the newer ones, so the
    // legacy-compatible 1.4 file is expected to have keys.
    if (isLegacy) {
        EXPECT_EQ(system.id, 34735);
        // The keys are an array of 16-bit numbers: four of header, the last being the number of
        // keys, then four for each key with its id first and its value last.
        const auto key = [&](int i) { return LasFile::at<quint16>(system.data, 2 * i); };
        EXPECT_EQ(key(3), 3); // keys
        // The third key starts at 4 + 2 * 4 = 12 and its value is at 15. It names the projected
        // system by the EPSG code that the survey declares.
        EXPECT_EQ(key(12), 3072);
        EXPECT_EQ(key(15), 32633);
        // This bit of the global encoding tells a reader that the system is given as text, so it
        // has to agree with the kind of record written.
        EXPECT_EQ(file.globalEncoding & 16, 0);
    } else {
        EXPECT_EQ(system.id, 2112);
        EXPECT_TRUE(system.data.contains("UTM zone 33N")) << system.data.toStdString();
        EXPECT_EQ(file.globalEncoding & 16, 16);
    }
}

// The record lengths add up from the parts: 20 bytes, 8 more with a time and 6 more with colours
// give 20, 28 and 34; the newer formats have 30 and, with colours, 36.
INSTANTIATE_TEST_SUITE_P(
    LasOutput, LasVersions,
    testing::Values(LasCase{"1.0", true, 1, 28, 227}, LasCase{"1.1", false, 0, 20, 227},
                    LasCase{"1.2", true, 3, 34, 227}, LasCase{"1.2", false, 0, 20, 227},
                    LasCase{"1.3", true, 3, 34, 235},
                    LasCase{"1.4-legacy-compatible", true, 3, 34, 375},
                    LasCase{"1.4", true, 7, 36, 375}, LasCase{"1.4", false, 6, 30, 375}));

TEST(LasOutput, ClampsWhatTheRecordsCannotHoldAndSaysSo)
{
    // Each property is wrong in its own way: beyond 16 bits, beyond five bits, below -90 degrees,
    // and text in place of a number. The class is written in capitals and is still expected to be
    // found.
    const QString geojson = writeFile("wide.geojson", R"({"type": "FeatureCollection",
        "features": [{"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]},
        "properties": {"intensity": 70000, "CLASSIFICATION": 40, "angle": -120,
                       "point_source_id": "not a number"}}]})");
    const QString las = scratchPath("wide.las");
    const ProgramRun run = translate(side("GEOJSON", geojson), side("LAS", las));
    ASSERT_TRUE(succeeds(run));
    const LasFile file = LasFile::read(las);
    // The run succeeds in spite of these values: the point is kept and its values are moved to the
    // nearest one that the record holds, or to 0 where there is no number.
    ASSERT_EQ(file.points.size(), 1);
    EXPECT_EQ(file.points[0].intensity, 65535);
    EXPECT_EQ(file.points[0].classification, 31);
    EXPECT_EQ(file.points[0].angle, -90);
    EXPECT_EQ(file.points[0].pointSource, 0);
    // A point without return numbers is the only return of its pulse; a 2D point stands at 0.
    EXPECT_EQ(file.points[0].returnNumber, 1);
    EXPECT_EQ(file.points[0].returns, 1);
    EXPECT_EQ(file.points[0].z, 0);
    for (const char *component : {"intensity", "classification", "angle"})
        EXPECT_TRUE(
            run.log.contains(QString("1 values of '%1' lie outside").arg(QLatin1String(component))))
            << run.log;
    // Text is reported apart from values out of range, since it has no nearest value to be clamped
    // to.
    EXPECT_TRUE(run.log.contains("1 values of 'point_source_id' are not numbers")) << run.log;
}

TEST(LasOutput, KeepsThePrecisionThatTheExtentAllows)
{
    // Degrees with eight decimals over the whole globe: the stored integers hold seven.
    const QString geojson = writeFile("globe.geojson", R"({"type": "FeatureCollection",
        "features": [
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [-179.12345678, 0.5]}},
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [179.5, 1.25]}}]})");
    const QString las = scratchPath("globe.las");
    const ProgramRun run = translate(side("GEOJSON", geojson), side("LAS", las));
    ASSERT_TRUE(succeeds(run));
    const LasFile file = LasFile::read(las);
    // The X values span about 358.6 degrees. In steps of 1e-8 that is some 36 billion, far more
    // than the 4.29 billion values of 32 bits; in steps of 1e-7 it is 3.59 billion, which fits.
    EXPECT_DOUBLE_EQ(file.scale[0], 1e-7);
    // The axes get their scales apart from each other: Y has at most two decimals and keeps 0.01
    // although X is short of room.
    EXPECT_DOUBLE_EQ(file.scale[1], 0.01);
    // The eighth decimal is rounded away, so -179.12345678 comes back as -179.1234568.
    EXPECT_NEAR(file.points[0].x, -179.1234568, 1e-9);
    EXPECT_TRUE(run.log.contains("LAS keeps the X of '")) << run.log;
    // A geographic system's GeoTIFF keys name it as such.
    const QByteArray keys = file.records.value(0).data;
    // Same places in the key array as for a projected system, but with the id of the geographic
    // key. The file names no system, so it is 4326.
    EXPECT_EQ(LasFile::at<quint16>(keys, 2 * 12), 2048);
    EXPECT_EQ(LasFile::at<quint16>(keys, 2 * 15), 4326);
}

// A plain function because GDAL takes a C callback, which cannot capture. The list to fill comes
// through the user data set along with the handler.
void CPL_STDCALL collectMessage(CPLErr, CPLErrorNum, const char *message)
{
    static_cast<QStringList *>(CPLGetErrorHandlerUserData())->append(QString::fromUtf8(message));
}

// A point for writeLas. The return number defaults to 1, so cases about coordinates can give three
// numbers and leave it out.
struct LasPoint
{
    double x, y, z;
    int returnNumber = 1;
};

/// Writes points through our driver in this process, as the engine does; the messages of GDAL.
QStringList writeLas(const QString &path, const QString &version, const QList<LasPoint> &points)
{
    vuxgdal::registerDrivers();
    QStringList messages;
    // The handler has to outlast the block below, because the dataset is closed at the end of that
    // block and messages raised while closing must reach the list too.
    CPLPushErrorHandlerEx(collectMessage, &messages);
    {
        // The option array points into these bytes, so they need a name of their own that lives
        // until Create has returned.
        const QByteArray option = "VERSION=" + version.toUtf8();
        const char *const options[] = {option.constData(), nullptr};
        // Leaving the block destroys the dataset, which closes the file. The file is therefore
        // complete when this function returns and can be read at once.
        GDALDatasetUniquePtr dataset(GetGDALDriverManager()->GetDriverByName("VUX_LAS")->Create(
            path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, options));
        OGRLayer *layer = dataset->CreateLayer("cloud", nullptr, wkbPoint25D, nullptr);
        OGRFieldDefn field("return", OFTInteger);
        layer->CreateField(&field);
        for (const LasPoint &point : points) {
            OGRFeature feature(layer->GetLayerDefn());
            // SetGeometry copies the point, so the temporary may go at the end of the statement.
            feature.SetGeometry(std::make_unique<OGRPoint>(point.x, point.y, point.z).get());
            feature.SetField("return", point.returnNumber);
            // A refused point says why in the messages.
            static_cast<void>(layer->CreateFeature(&feature));
        }
    }
    CPLPopErrorHandler();
    return messages;
}

// Goes through the driver in this process because JSON has no way to write NaN or infinity. Huge
// but finite coordinates must be written; the others must be refused with a message that names the
// point, counted from 1, and the value.
TEST(LasOutput, WritesEveryFiniteCoordinateWithinItsScaleAndRefusesTheOthersByValue)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Some cases reach beyond what simple arithmetic holds: from -1.7e308 to 1.7e308 the
    // difference of the extremes is 3.4e308, more than the largest double of about 1.8e308. The
    // pair 0 and 1e-9 tries the other end, a very small extent.
    const struct
    {
        QList<LasPoint> points;
        QString refusal; ///< empty where the points are written
    } cases[] = {
        {{{1e300, 1, 2}}, {}},
        {{{9e307, -9e307, 2}}, {}},
        {{{-1.7e308, 1.7e308, 0}}, {}},
        {{{0, 0, 0}, {1e-9, 2e-9, 0}}, {}},
        {{{0, 0, 0}, {1e308, 1, 1}}, {}},
        {{{-1.7e308, 0, 0}, {1.7e308, 1, 1}}, {}},
        {{{1, 2, 3}, {1, nan, 3}}, "The point 2 of 'cloud' has the coordinate nan"},
        {{{1, 2, 3}, {-infinity, 2, 3}}, "The point 2 of 'cloud' has the coordinate -inf"},
    };
    for (const QString &version : QStringList{"1.0", "1.2", "1.4"}) {
        for (const auto &[points, refusal] : cases) {
            const QString path = scratchPath("extreme.las");
            const QStringList messages = writeLas(path, version, points);
            // Built when a check fails, so the message names the version and holds what GDAL said.
            const auto what = [&] { return version + ": " + messages.join('\n'); };
            // For a refused point just the message is checked; the file is not read.
            if (!refusal.isEmpty()) {
                EXPECT_TRUE(messages.join('\n').contains(refusal)) << what();
                continue;
            }
            // Filtering must keep every message, so notices about lost precision may appear but
            // nothing else may. No message at all passes as well.
            EXPECT_TRUE(messages.filter("LAS keeps").size() == messages.size()) << what();
            const LasFile file = LasFile::read(path);
            ASSERT_EQ(file.points.size(), points.size()) << what();
            for (qsizetype i = 0; i < points.size(); ++i) {
                const double given[] = {points[i].x, points[i].y, points[i].z};
                const double read[] = {file.points[i].x, file.points[i].y, file.points[i].z};
                for (size_t axis = 0; axis < 3; ++axis) {
                    // Rounding to the nearest step is off by half a step at most. The little above
                    // 0.5 leaves room for the floating-point error of scaling back.
                    EXPECT_LE(std::abs(read[axis] - given[axis]), file.scale[axis] * 0.5000001)
                        << what() << " point " << i << " axis " << axis;
                }
            }
        }
    }
}

// Checks both sets of counts in the header. The old ones have room for five returns and must be 0
// as soon as they could not cover every point.
TEST(LasOutput, CountsEveryReturnAndKeepsLegacyCountsOnlyWhereOldReadersSeeAll)
{
    const auto returns = [](std::initializer_list<int> numbers) {
        QList<LasPoint> points;
        for (const int number : numbers)
            points << LasPoint{1, 2, 3, number};
        return points;
    };
    // The returns 1, 1, 2 and 5 give {2, 1, 0, 0, 1}. With 1, 6 and 7 the old counts would miss
    // two of the three points, so they are expected to be 0 even in a compatible file. Plain 1.4
    // leaves them 0 for low return numbers too.
    const struct
    {
        QString version;
        QList<LasPoint> points;
        std::array<quint64, 15> byReturn;
        std::array<quint32, 5> legacy;
    } cases[] = {
        {"1.2", returns({1, 1, 2, 5}), {2, 1, 0, 0, 1}, {2, 1, 0, 0, 1}},
        {"1.4-legacy-compatible", returns({1, 2, 2}), {1, 2}, {1, 2}},
        {"1.4-legacy-compatible", returns({1, 6, 7}), {1, 0, 0, 0, 0, 1, 1}, {}},
        {"1.4", returns({1, 2, 9, 15}), {1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, {}},
        {"1.4", returns({1, 2}), {1, 1}, {}},
    };
    for (const auto &[version, points, byReturn, legacy] : cases) {
        const QString path = scratchPath("returns.las");
        writeLas(path, version, points);
        const LasFile file = LasFile::read(path);
        EXPECT_EQ(file.legacyByReturn, legacy) << version;
        // Before minor version 4 the reader copies byReturn from the old counts, so comparing it
        // would test the same numbers twice.
        if (file.minor >= 4)
            EXPECT_EQ(file.byReturn, byReturn) << version;
        // An all-zero expectation means that the old total must be 0 too: a total without its
        // parts would contradict itself.
        const bool hasLegacyCounts = legacy != std::array<quint32, 5>{};
        EXPECT_EQ(file.legacyCount, hasLegacyCounts ? quint32(points.size()) : 0) << version;
    }
}

// Covers what a text column can get wrong: number notation, missing values, a text that contains
// the separator, a component the source lacks, and a multipoint, which becomes a row for each of
// its parts with the attributes repeated.
TEST(XyzOutput, WritesTheColumnsThatTheSettingsGiveAndReadsBackExactly)
{
    // 0.30000000000000004 needs 17 digits to survive as text, so a writer that prints fewer would
    // give back 0.3.
    const QString geojson = writeFile("points.geojson", R"({"type": "FeatureCollection",
        "name": "points", "features": [
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [0.1, 0.00001, 3]},
         "properties": {"intensity": 12, "note": "a;b", "gps_time": 0.30000000000000004}},
        {"type": "Feature", "geometry": {"type": "MultiPoint",
                                         "coordinates": [[500000.25, 2], [7, 8]]},
         "properties": {"intensity": null, "note": "c", "gps_time": 1e300}}]})");
    // The blank and the letter outside ASCII in the path have to survive the control file as well
    // as the opening of the output.
    const QString xyz = scratchPath("out dir/pünkte.xyz");
    // The columns are pairs of component and heading. An empty heading, as for y, falls back to
    // the component's name, and color_red is asked for although the source has no such component.
    const ProgramRun run =
        translate(side("GEOJSON", geojson),
                  side("POINTCLOUDXYZ", xyz,
                       {"DestSEPARATOR", ";", "DestINCLUDE_FIELD_NAME", "yes",
                        "DestOUT_COLUMN_TO_PCCOMPONENT",
                        "x,X;y,;z,z;intensity,i;gps_time,t;note,note;color_red,red"}));
    ASSERT_TRUE(succeeds(run));
    // A missing component is a warning, not an error, and its column stays in place with empty
    // values so that the later ones do not move.
    EXPECT_TRUE(run.log.contains("'points' has no component 'color_red'")) << run.log;
    // Null becomes an empty field, whereas a missing Z becomes 0. The text with a semicolon is
    // quoted, and the small coordinate is written as 0.00001, not with an exponent.
    EXPECT_EQ(readFile(xyz), "X;y;z;i;t;note;red\n"
                             "0.1;0.00001;3;12;0.30000000000000004;\"a;b\";\n"
                             "500000.25;2;0;;1e+300;c;\n"
                             "7;8;0;;1e+300;c;\n");

    // The reader is told about the heading through SKIP_LINES and FIELD_NAMES; the column headings
    // then serve as field names below.
    const GDALDatasetUniquePtr back =
        openOwn(xyz, "VUX_XYZ", {"SEPARATOR=SEMICOLON", "FIELD_NAMES=YES", "SKIP_LINES=1"});
    ASSERT_TRUE(back);
    OGRLayer &layer = *back->GetLayer(0);
    const OGRFeatureUniquePtr point(layer.GetNextFeature());
    ASSERT_TRUE(point);
    const OGRPoint *geometry = point->GetGeometryRef()->toPoint();
    EXPECT_EQ(geometry->getX(), 0.1);
    EXPECT_EQ(geometry->getY(), 1e-5);
    EXPECT_EQ(geometry->getZ(), 3);
    EXPECT_EQ(point->GetFieldAsDouble("t"), 0.30000000000000004);
    EXPECT_STREQ(point->GetFieldAsString("note"), "a;b");
    // Two features were read but three points are counted, as the multipoint gave two rows.
    EXPECT_EQ(layer.GetFeatureCount(), 3);

    // The form stores its blanks and tabs encoded.
    const QString tabbed = scratchPath("tabbed.xyz");
    ASSERT_TRUE(succeeds(translate(side("GEOJSON", geojson),
                                   side("POINTCLOUDXYZ", tabbed, {"DestSEPARATOR", "<tab>"}))));
    // Without column settings the rows hold x, y and z and no heading.
    EXPECT_TRUE(readFile(tabbed).startsWith("0.1\t0.00001\t3\n500000.25\t2\t0\n"))
        << readFile(tabbed).toStdString();
}

// Two layers must become two scans, each under the name of its feature type and with its own
// points.
TEST(E57Output, WritesAScanForEachFeatureTypeThatReadsBack)
{
    const QString survey = writeSurvey("survey.geojson");
    const QString gpkg = scratchPath("two.gpkg");
    // The first call creates the file; the second needs -update to add a layer to it instead of
    // replacing it.
    runGdalTool("ogr2ogr", {gpkg, survey, "-nln", "north"});
    runGdalTool("ogr2ogr", {"-update", gpkg, survey, "-nln", "south"});
    const QString e57 = scratchPath("scans.e57");
    // The map alternates E57 element and source component. Elements may be standard ones, ones
    // with a prefix such as las:classification, or free names; the last pair asks for a component
    // that the survey does not have.
    const ProgramRun run = translate(
        side("GEOPACKAGE", gpkg),
        side("E57", e57,
             {"DestCOMPONENT_MAP", "cartesianX,x,cartesianY,y,cartesianZ,z,intensity,intensity,"
                                   "las:classification,classification,colorRed,color_red,"
                                   "timeStamp,gps_time,myNormal,normal_x"}));
    ASSERT_TRUE(succeeds(run));
    EXPECT_TRUE(run.log.contains("no component 'normal_x', so the element 'myNormal' is left out"))
        << run.log;

    const GDALDatasetUniquePtr back = openOwn(e57, "VUX_E57");
    ASSERT_TRUE(back) << CPLGetLastErrorMsg();
    ASSERT_EQ(back->GetLayerCount(), 2);
    for (const char *name : {"north", "south"}) {
        OGRLayer *scan = back->GetLayerByName(name);
        ASSERT_TRUE(scan) << name;
        EXPECT_EQ(scan->GetFeatureCount(), 3);
        const OGRFeatureDefn &fields = *scan->GetLayerDefn();
        // Eight pairs are given and one has no component, so seven fields remain, in the order of
        // the map. The indices below rely on that order.
        ASSERT_EQ(fields.GetFieldCount(), 7);
        EXPECT_STREQ(fields.GetFieldDefn(4)->GetNameRef(), "las:classification");
        EXPECT_EQ(fields.GetFieldDefn(3)->GetType(), OFTInteger);
        EXPECT_EQ(fields.GetFieldDefn(6)->GetType(), OFTReal);
        scan->ResetReading();
        OGRFeatureUniquePtr point;
        // Moves on to the second point, whose values differ from the first one's in the components
        // checked. Reading the first alone would not show a wrong stride between points.
        for (int i = 0; i < 2; ++i)
            point.reset(scan->GetNextFeature());
        ASSERT_TRUE(point);
        const OGRPoint *geometry = point->GetGeometryRef()->toPoint();
        EXPECT_EQ(geometry->getX(), 500010.5);
        EXPECT_EQ(geometry->getZ(), 13.5);
        EXPECT_EQ(point->GetFieldAsInteger("intensity"), 65535);
        EXPECT_EQ(point->GetFieldAsInteger("las:classification"), 6);
        EXPECT_EQ(point->GetFieldAsInteger("colorRed"), 256);
        EXPECT_EQ(point->GetFieldAsDouble("timeStamp"), 123456.79);
    }
}

/// The EPSG code of a system, as GDAL identifies it; 0 without one.
int epsgOf(const OGRSpatialReference *coordSys)
{
    if (!coordSys)
        return 0;
    // Identifying the code changes the object, and the system belongs to the layer, so this works
    // on a copy.
    std::unique_ptr<OGRSpatialReference> copy(coordSys->Clone());
    // A system may come back as text without a code at its root. Only then is GDAL asked to work
    // the code out from the definition.
    if (!copy->GetAuthorityCode(nullptr))
        copy->AutoIdentifyEPSG();
    const char *code = copy->GetAuthorityCode(nullptr);
    return code ? atoi(code) : 0;
}

// Passes the system from GeoJSON to E57, from there to a second E57 and on to LAS. The second step
// shows that the system read from an E57 is good enough to be written again.
TEST(E57Output, KeepsTheCoordinateSystemThroughE57AndOnToLas)
{
    const QString first = scratchPath("first.e57");
    const QStringList cartesian{"DestCOMPONENT_MAP", "cartesianX,x,cartesianY,y,cartesianZ,z"};
    ASSERT_TRUE(succeeds(
        translate(side("GEOJSON", writeSurvey("survey.geojson")), side("E57", first, cartesian))));
    const QString second = scratchPath("second.e57");
    ASSERT_TRUE(succeeds(translate(side("E57", first), side("E57", second, cartesian))));
    for (const QString &e57 : {first, second}) {
        const GDALDatasetUniquePtr back = openOwn(e57, "VUX_E57");
        ASSERT_TRUE(back) << CPLGetLastErrorMsg();
        EXPECT_EQ(epsgOf(back->GetLayer(0)->GetSpatialRef()), 32633) << e57;
    }

    const QString las = scratchPath("from-e57.las");
    ASSERT_TRUE(succeeds(translate(side("E57", second), side("LAS", las))));
    const QByteArray keys = LasFile::read(las).records.value(0).data;
    EXPECT_EQ(LasFile::at<quint16>(keys, 2 * 12), 3072);
    EXPECT_EQ(LasFile::at<quint16>(keys, 2 * 15), 32633);
}

/// A GeoJSON file of points at (1 2 3) with these return numbers.
QString writeReturns(const QString &name, const QList<int> &returns)
{
    QByteArray features;
    for (const int number : returns) {
        features +=
            QByteArray(features.isEmpty() ? "" : ",")
            + R"({"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
                          "properties": {"return": )"
            + QByteArray::number(number) + "}}";
    }
    return writeFile(name, R"({"type": "FeatureCollection", "features": [)" + features + "]}");
}

// Gives the values of one field for the points of the first scan. An unreadable file gives an
// empty list, so the comparison in the test fails instead of the process crashing on a null
// dataset.
QList<qint64> e57Values(const QString &path, const char *element)
{
    QList<qint64> values;
    const GDALDatasetUniquePtr dataset = openOwn(path, "VUX_E57");
    if (!dataset)
        return values;
    for (const OGRFeatureUniquePtr &point : *dataset->GetLayer(0))
        values << point->GetFieldAsInteger64(element);
    return values;
}

TEST(PointCloudOutput, ReturnsCountFromZeroInE57AndFromOneInLasEitherWay)
{
    // A pulse with three returns. E57 numbers them 0, 1 and 2, so LAS must say 1, 2 and 3, while
    // the count of 3 is a plain number and must not be shifted.
    E57Scan scan{"pulses",
                 {{"cartesianX", E57Element::Double, {1, 2, 3}},
                  {"cartesianY", E57Element::Double, {1, 2, 3}},
                  {"cartesianZ", E57Element::Double, {1, 2, 3}},
                  {"returnIndex", E57Element::Integer, {0, 1, 2}, 0, 2},
                  {"returnCount", E57Element::Integer, {3, 3, 3}, 0, 3}}};
    const QString e57 = writeE57("pulses.e57", {scan});
    const QString las = scratchPath("pulses.las");
    ASSERT_TRUE(succeeds(translate(side("E57", e57), side("LAS", las))));
    QList<int> numbers, counts;
    for (const LasFile::Point &point : LasFile::read(las).points) {
        numbers << point.returnNumber;
        counts << point.returns;
    }
    EXPECT_EQ(numbers, QList<int>({1, 2, 3}));
    EXPECT_EQ(counts, QList<int>({3, 3, 3}));

    const QStringList returnMap{"DestCOMPONENT_MAP",
                                "cartesianX,x,cartesianY,y,cartesianZ,z,returnIndex,return"};
    const QString again = scratchPath("again.e57");
    // From E57 to E57 the numbers must come out as they went in. A shift done on one side alone
    // would give 1, 2, 3 or start at -1.
    ASSERT_TRUE(succeeds(translate(side("E57", e57), side("E57", again, returnMap))));
    EXPECT_EQ(e57Values(again, "returnIndex"), QList<qint64>({0, 1, 2}));
    const QString fromNumbers = scratchPath("numbers.e57");
    // A return in GeoJSON counts from 1 as in LAS, so 1, 2, 1 is stored as 0, 1, 0.
    ASSERT_TRUE(succeeds(translate(side("GEOJSON", writeReturns("numbers.geojson", {1, 2, 1})),
                                   side("E57", fromNumbers, returnMap))));
    EXPECT_EQ(e57Values(fromNumbers, "returnIndex"), QList<qint64>({0, 1, 0}));

    // A return number that neither counting holds.
    const QString zero = writeReturns("zero.geojson", {1, 0});
    // Return 0 stops the run instead of being clamped like an intensity, and the message names the
    // version, here the default 1.2.
    EXPECT_TRUE(failsWith(translate(side("GEOJSON", zero), side("LAS", scratchPath("zero.las"))),
                          "has the return number 0, which LAS 1.2 cannot hold"));
    EXPECT_TRUE(
        failsWith(translate(side("GEOJSON", zero), side("E57", scratchPath("zero.e57"), returnMap)),
                  "has the return number 0, which E57 cannot hold"));
    // Four bits end at 15, so 16 is the first number that the larger records of LAS 1.4 cannot
    // take.
    EXPECT_TRUE(failsWith(translate(side("GEOJSON", writeReturns("many.geojson", {16})),
                                    side("LAS", scratchPath("many.las"), {"DestVERSION", "1.4"})),
                          "has the return number 16, which LAS 1.4 cannot hold"));
}

/// The XML section of an E57 file, as the format lays it out: pages of 1024 bytes whose last four
/// are a checksum, the header's offset physical and its length logical.
QByteArray e57Xml(const QString &path)
{
    const QByteArray bytes = readFile(path);
    // The checksums are cut out first, because the XML may run over the end of a page and would
    // otherwise have four foreign bytes in the middle.
    QByteArray logical;
    for (qsizetype page = 0; page < bytes.size(); page += 1024)
        logical += bytes.mid(page, 1020);
    // The two header fields can be read from the raw bytes, since no checksum comes before them in
    // the first page.
    const auto physical = LasFile::at<quint64>(bytes, 24);
    const auto length = LasFile::at<quint64>(bytes, 32);
    // A physical offset counts the checksums of the pages before it. Offset 2060 is byte 12 of
    // page 2, so it becomes 2 * 1020 + 12 = 2052.
    return logical.mid(qsizetype(physical / 1024 * 1020 + physical % 1024), qsizetype(length));
}

/// The values of each element of the first scan's records, decoded as the format lays them out: a
/// section header, then data packets whose byte streams, one an element, each continue the last
/// packet's; integers take the bits of their prototype's range and are stored less its minimum,
/// the least significant bit first; floats are IEEE numbers of 4 or 8 bytes.
QMap<QString, QList<double>> e57Records(const QString &path)
{
    // What the prototype says about one element, as far as decoding its stream needs it. The
    // defaults of scale and offset leave a plain integer unchanged.
    struct Element
    {
        QString name, type;
        bool isSingle = false;
        qint64 minimum = 0, maximum = 0;
        double scale = 1, offset = 0;
    };
    const QByteArray bytes = readFile(path);
    QByteArray logical;
    for (qsizetype page = 0; page < bytes.size(); page += 1024)
        logical += bytes.mid(page, 1020);
    // The same conversion as in e57Xml. Offsets stored in the file are physical and have to pass
    // through here before they index the joined pages.
    const auto logicalOf = [](quint64 physical) {
        return qsizetype(physical / 1024 * 1020 + physical % 1024);
    };
    QXmlStreamReader xml(e57Xml(path));
    quint64 offset = 0, count = 0;
    QList<Element> elements;
    // Stops at the end of the first prototype, so the elements of later scans are not mixed in.
    // The check for the end of the document ends the loop when there is no prototype.
    while (!xml.atEnd()
           && !(xml.readNext() == QXmlStreamReader::EndElement
                && xml.name() == QLatin1String("prototype"))) {
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("points")) {
            offset = attributes.value("fileOffset").toULongLong();
            count = attributes.value("recordCount").toULongLong();
        } else if (offset > 0 && xml.name() != QLatin1String("prototype")) {
            // A missing minimum, maximum or offset reads as 0, which is what is wanted, but a
            // missing scale would read as 0 too and wipe out the values, so it is replaced by 1.
            elements << Element{
                xml.name().toString(),
                attributes.value("type").toString(),
                attributes.value("precision") == QLatin1String("single"),
                attributes.value("minimum").toLongLong(),
                attributes.value("maximum").toLongLong(),
                attributes.hasAttribute("scale") ? attributes.value("scale").toDouble() : 1,
                attributes.value("offset").toDouble()};
        }
    }
    const qsizetype section = logicalOf(offset);
    // The section's length is a number of logical bytes and is added as it is, while the offset of
    // its first data packet is physical and is converted.
    const auto sectionEnd = section + qsizetype(LasFile::at<quint64>(logical, section + 8));
    std::vector<QByteArray> streams(size_t(elements.size()));
    for (qsizetype packet = logicalOf(LasFile::at<quint64>(logical, section + 16));
         packet < sectionEnd;) {
        // A packet stores its length less one. The step at the end of the loop uses the real
        // length, so packets of other kinds are passed over whole.
        const qsizetype length = LasFile::at<quint16>(logical, packet + 2) + 1;
        if (logical.at(packet) == 1) {
            const int buffers = LasFile::at<quint16>(logical, packet + 4);
            // The stream lengths, two bytes each, come before the streams. With two streams the
            // table fills bytes 6 to 9 and the data starts at 10.
            qsizetype at = packet + 6 + 2 * buffers;
            for (int i = 0; i < buffers && size_t(i) < streams.size(); ++i) {
                const quint16 size = LasFile::at<quint16>(logical, packet + 6 + 2 * i);
                // A stream may be cut anywhere between packets, even inside a value, so the pieces
                // are joined first and decoded afterwards.
                streams[size_t(i)] += logical.mid(at, size);
                at += size;
            }
        }
        packet += length;
    }
    QMap<QString, QList<double>> values;
    for (qsizetype e = 0; e < elements.size(); ++e) {
        const Element &element = elements[e];
        const bool isFloat = element.type == QLatin1String("Float");
        // A range of 0 to 255 takes 8 bits and one of -5 to 70000 takes 17, because 70005 needs
        // them. Where minimum and maximum are equal the width is 0: nothing is read and each value
        // is the minimum.
        const int bits = isFloat ? (element.isSingle ? 32 : 64)
                                 : std::bit_width(quint64(element.maximum - element.minimum));
        quint64 bit = 0;
        for (quint64 r = 0; r < count; ++r, bit += quint64(bits)) {
            quint64 raw = 0;
            for (int b = 0; b < bits; ++b) {
                // Values are packed without gaps, so a value may start inside a byte. Bit 13 of a
                // stream is bit 5 of byte 1.
                const quint64 at = bit + quint64(b);
                if ((quint8(streams[size_t(e)].at(qsizetype(at / 8))) >> (at % 8)) & 1)
                    raw |= quint64(1) << b;
            }
            double value = 0;
            if (isFloat && element.isSingle) {
                float single = 0;
                // The 32 bits were gathered in a 64-bit integer. They are narrowed first and then
                // copied as they are, since a conversion would change the number and not just its
                // type.
                const auto word = quint32(raw);
                std::memcpy(&single, &word, sizeof single);
                value = single;
            } else if (isFloat) {
                std::memcpy(&value, &raw, sizeof value);
            } else {
                // The minimum is added before scaling, because the range in the prototype is given
                // in stored integers.
                value = double(qint64(raw) + element.minimum) * element.scale + element.offset;
            }
            values[element.name] << value;
        }
    }
    return values;
}

/// "element type minimum maximum" of each child of the first structure of that name, and of the
/// prototype's elements, as their attributes or texts give them.
QStringList e57Structure(const QByteArray &xml, const QString &structure)
{
    QXmlStreamReader reader(xml);
    QStringList found;
    // readNextStartElement also returns false at the end of an element, which happens many times
    // before the end of the document. The second condition carries the search on past those ends.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (!reader.isStartElement() || reader.name() != structure)
            continue;
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            const auto attributes = reader.attributes();
            const QString type = attributes.value("type").toString();
            if (structure == QLatin1String("prototype")) {
                // Trimming removes the blanks that absent limits leave behind, so a float without
                // them reads "intensity Float".
                found << QString("%1 %2 %3 %4")
                             .arg(name, type, attributes.value("minimum").toString(),
                                  attributes.value("maximum").toString())
                             .trimmed();
                // Moves to the element's end tag; without it the next call would go down into its
                // children instead of on to its neighbour.
                reader.skipCurrentElement();
            } else {
                found << name + ' ' + type + ' ' + reader.readElementText();
            }
        }
        return found;
    }
    return found;
}

// Checks which limits the writer picks when the source declares none, in the XML structures and in
// the prototype, and that the values themselves stay as they were.
TEST(E57Output, GivesColoursAndIntensitiesTheLimitsOfTheirBitsNotOfTheData)
{
    // Writes one point for each pair of red and intensity, so both lists must have the same
    // length. The component names red and level say nothing about their meaning; the map assigns
    // them to the elements.
    const auto survey = [](const QString &name, const QList<int> &reds,
                           const QList<double> &intensities) {
        QByteArray features;
        for (qsizetype i = 0; i < reds.size(); ++i) {
            features +=
                QByteArray(features.isEmpty() ? "" : ",")
                + R"({"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
                              "properties": {"red": )"
                + QByteArray::number(reds[i]) + R"(, "level": )"
                + QByteArray::number(intensities[i]) + "}}";
        }
        return writeFile(name, R"({"type": "FeatureCollection", "features": [)" + features + "]}");
    };
    const QStringList map{"DestCOMPONENT_MAP",
                          "cartesianX,x,cartesianY,y,cartesianZ,z,colorRed,red,intensity,level"};
    // The largest value picks the range: 40 fits 8 bits and gives 255, 40000 gives 65535. Values
    // that fit neither, such as -5 and 70000, become the limits themselves, and so do reals beyond
    // 0 to 1, such as 2.5 and 7.5.
    const struct
    {
        QList<int> reds;
        QList<double> intensities;
        QStringList colorLimits, intensityLimits;
        QString red, intensity; ///< as the prototype declares them
    } cases[] = {
        // Dark points of 8 bits, and intensities of reals from 0 to 1.
        {{0, 40, 12},
         {0.125, 0.25, 0.5},
         {"colorRedMinimum Integer 0", "colorRedMaximum Integer 255"},
         {"intensityMinimum Float 0", "intensityMaximum Float 1"},
         "colorRed Integer 0 255",
         "intensity Float"},
        {{0, 40000, 300},
         {0, 4095, 12},
         {"colorRedMinimum Integer 0", "colorRedMaximum Integer 65535"},
         {"intensityMinimum Integer 0", "intensityMaximum Integer 65535"},
         "colorRed Integer 0 65535",
         "intensity Integer 0 65535"},
        {{-5, 70000, 0},
         {2.5, 7.5, 5},
         {"colorRedMinimum Integer -5", "colorRedMaximum Integer 70000"},
         {"intensityMinimum Float 2.5", "intensityMaximum Float 7.5"},
         "colorRed Integer -5 70000",
         "intensity Float"},
    };
    int count = 0;
    for (const auto &[reds, intensities, colorLimits, intensityLimits, red, intensity] : cases) {
        // The number keeps the files of the cases apart, source and output alike. It goes up here,
        // before the source's name uses it.
        const QString e57 = scratchPath(QString("limits%1.e57").arg(++count));
        ASSERT_TRUE(succeeds(translate(
            side("GEOJSON", survey(QString("limits%1.geojson").arg(count), reds, intensities)),
            side("E57", e57, map))));
        const QByteArray xml = e57Xml(e57);
        EXPECT_EQ(e57Structure(xml, "colorLimits"), colorLimits) << xml.toStdString();
        EXPECT_EQ(e57Structure(xml, "intensityLimits"), intensityLimits);
        const QStringList prototype = e57Structure(xml, "prototype");
        EXPECT_TRUE(prototype.contains(red)) << prototype.join('\n');
        EXPECT_TRUE(prototype.contains(intensity)) << prototype.join('\n');

        // Our reader gives the values as written.
        QList<int> readReds;
        QList<double> readIntensities;
        const GDALDatasetUniquePtr back = openOwn(e57, "VUX_E57");
        ASSERT_TRUE(back);
        for (const OGRFeatureUniquePtr &point : *back->GetLayer(0)) {
            readReds << point->GetFieldAsInteger("colorRed");
            readIntensities << point->GetFieldAsDouble("intensity");
        }
        EXPECT_EQ(readReds, reds);
        EXPECT_EQ(readIntensities, intensities);
    }
}

// Follows limits from an E57 source into E57 and LAS, then from the written E57 into LAS once
// more. Declared limits decide whether a value is stretched to 16 bits; values alone cannot, since
// 0, 40 and 255 fit 8 bits as well as 16.
TEST(PointCloudOutput, DeclaredLimitsOfColoursAndIntensitiesReachBothWriters)
{
    const auto scanOf = [](const QList<double> &reds, E57Element::Kind intensityKind,
                           const QList<double> &intensities, qint64 bits) {
        // The top of the range for the given bits, 255 for 8 and 65535 for 16. It goes into the
        // prototype; the limits structures are set apart from it by the callers below.
        const qint64 largest = (qint64(1) << bits) - 1;
        return E57Scan{"scan",
                       {{"cartesianX", E57Element::Double, {1, 2, 3}},
                        {"cartesianY", E57Element::Double, {1, 2, 3}},
                        {"cartesianZ", E57Element::Double, {1, 2, 3}},
                        {"colorRed", E57Element::Integer, reds, 0, largest},
                        {"intensity", intensityKind, intensities, 0, largest}}};
    };
    // Every value here would fit 8 bits, but 16 are declared, so LAS must take them unchanged.
    E57Scan sixteen = scanOf({0, 40, 255}, E57Element::Integer, {3, 100, 200}, 16);
    sixteen.limits = {{"colorRed", "Integer", 0, 65535}, {"intensity", "Integer", 0, 65535}};
    // Eight bits declared by the limits for the colour, by the prototype alone for intensities.
    E57Scan eight = scanOf({0, 40, 255}, E57Element::Integer, {3, 100, 255}, 8);
    eight.limits = {{"colorRed", "Integer", 0, 255}};
    E57Scan unit = scanOf({0, 40, 255}, E57Element::Single, {0.25, 0.5, 1}, 8);
    unit.limits = {{"intensity", "Float", 0, 1}};
    // Values that deny their declared limits are not scaled as if they kept them.
    E57Scan denied = scanOf({0, 300, 255}, E57Element::Integer, {3, 100, 255}, 16);
    denied.limits = {{"colorRed", "Integer", 0, 255}, {"intensity", "Integer", 0, 255}};
    const QString undeclared = writeFile("undeclared.geojson", R"({"type": "FeatureCollection",
        "features": [
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
         "properties": {"colorRed": 0, "intensity": 3}},
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
         "properties": {"colorRed": 40, "intensity": 100}},
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
         "properties": {"colorRed": 12, "intensity": 200}}]})");

    // Stretching 8 bits to 16 multiplies by 256, so 40 becomes 10240 and 255 becomes 65280, not
    // 65535. Reals use the full range instead: 0.25 * 65535 is 16383.75 and rounds to 16384.
    const QList<int> stretched{0, 40 * 256, 255 * 256};
    const struct
    {
        QString name;
        Side source;
        QStringList colorLimits, intensityLimits; ///< as the written E57 declares them
        QString e57Warning;                       ///< empty for none
        QList<int> lasReds, lasIntensities;       ///< written from the source
        QString lasWarning;
        QList<int> againReds, againIntensities; ///< written from the E57 written
    } cases[] = {
        {"16 bits, every value below 256",
         side("E57", writeE57("sixteen.e57", {sixteen})),
         {"colorRedMinimum Integer 0", "colorRedMaximum Integer 65535"},
         {"intensityMinimum Integer 0", "intensityMaximum Integer 65535"},
         {},
         {0, 40, 255},
         {3, 100, 200},
         {},
         {0, 40, 255},
         {3, 100, 200}},
        {"8 bits",
         side("E57", writeE57("eight.e57", {eight})),
         {"colorRedMinimum Integer 0", "colorRedMaximum Integer 255"},
         {"intensityMinimum Integer 0", "intensityMaximum Integer 255"},
         {},
         stretched,
         {3 * 256, 100 * 256, 255 * 256},
         {},
         stretched,
         {3 * 256, 100 * 256, 255 * 256}},
        // The engine carries no limits of reals: the writers take 0 to 1 from the values.
        {"reals from 0 to 1",
         side("E57", writeE57("unit.e57", {unit})),
         {"colorRedMinimum Integer 0", "colorRedMaximum Integer 255"},
         {"intensityMinimum Float 0", "intensityMaximum Float 1"},
         "so E57 takes them from their values: intensity from 0 to 1.",
         stretched,
         {16384, 32768, 65535},
         "take them as from 0 to 1.",
         stretched,
         {16384, 32768, 65535}},
        // Values that deny their declared limits are not scaled as if they kept them.
        {"values beyond the declared limits",
         side("E57", writeE57("denied.e57", {denied})),
         {"colorRedMinimum Integer 0", "colorRedMaximum Integer 65535"},
         {"intensityMinimum Integer 0", "intensityMaximum Integer 255"},
         "lie outside the limits that the source declares for them, so E57 takes their limits "
         "from their values: colorRed from 0 to 65535.",
         {0, 300, 255},
         {3 * 256, 100 * 256, 255 * 256},
         "Values of 'color_red' in 'scan' lie outside the 0 to 255 that the source declares for "
         "them, so LAS keeps them as they are.",
         {0, 300, 255},
         {3 * 256, 100 * 256, 255 * 256}},
        // LAS keeps what declares no limits as it is; E57 gives it the limits of 8 bits, which
        // the E57 then declares.
        {"none declared",
         side("GEOJSON", undeclared),
         {"colorRedMinimum Integer 0", "colorRedMaximum Integer 255"},
         {"intensityMinimum Integer 0", "intensityMaximum Integer 255"},
         "declares no limits for the colours and intensities of 'undeclared', so E57 takes them "
         "from their values: colorRed from 0 to 255, intensity from 0 to 255.",
         {0, 40, 12},
         {3, 100, 200},
         {},
         {0, 40 * 256, 12 * 256},
         {3 * 256, 100 * 256, 200 * 256}},
    };
    const QStringList map{"DestCOMPONENT_MAP", "cartesianX,x,cartesianY,y,cartesianZ,z,colorRed,"
                                               "color_red,intensity,intensity"};
    // Takes a pointer to a member, so one function collects reds as well as intensities from a LAS
    // file.
    const auto lasValues = [](const QString &las, int LasFile::Point::*component) {
        QList<int> values;
        for (const LasFile::Point &point : LasFile::read(las).points)
            values << point.*component;
        return values;
    };
    for (const auto &[name, source, colorLimits, intensityLimits, e57Warning, lasReds,
                      lasIntensities, lasWarning, againReds, againIntensities] : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString e57 = scratchPath("declared.e57");
        const ProgramRun toE57 = translate(source, side("E57", e57, map));
        ASSERT_TRUE(succeeds(toE57));
        // Both wordings are counted together, as a case expects one warning or none. The count
        // matters because the check for the text passes by itself when the expected text is empty.
        const qsizetype e57Warnings =
            toE57.log.count("declares no limits") + toE57.log.count("lie outside the limits");
        EXPECT_EQ(e57Warnings, e57Warning.isEmpty() ? 0 : 1) << toE57.log;
        EXPECT_TRUE(toE57.log.contains(e57Warning)) << toE57.log;
        const QByteArray xml = e57Xml(e57);
        EXPECT_EQ(e57Structure(xml, "colorLimits"), colorLimits) << xml.toStdString();
        EXPECT_EQ(e57Structure(xml, "intensityLimits"), intensityLimits);
        const QStringList prototype = e57Structure(xml, "prototype");
        // The range in the prototype has to match the declared limits. The third word of each
        // limit is its number, so the limits 0 and 255 ask for "colorRed Integer 0 255".
        EXPECT_TRUE(prototype.contains("colorRed Integer " + colorLimits.value(0).section(' ', 2)
                                       + ' ' + colorLimits.value(1).section(' ', 2)))
            << prototype.join('\n');

        // The values are written as they are, as the format lays them out and as our reader
        // reads them.
        QList<double> reds, intensities, sourceReds, sourceIntensities, sourceXs;
        // The source is read with the driver that fits it, so the expected values come from the
        // file itself and need not be listed in the cases.
        const GDALDatasetUniquePtr sourceBack =
            openOwn(source.datasets[0], source.format == "E57" ? "VUX_E57" : "GeoJSON");
        ASSERT_TRUE(sourceBack);
        for (const OGRFeatureUniquePtr &point : *sourceBack->GetLayer(0)) {
            sourceReds << point->GetFieldAsDouble("colorRed");
            sourceIntensities << point->GetFieldAsDouble("intensity");
            sourceXs << point->GetGeometryRef()->toPoint()->getX();
        }
        const GDALDatasetUniquePtr back = openOwn(e57, "VUX_E57");
        ASSERT_TRUE(back);
        for (const OGRFeatureUniquePtr &point : *back->GetLayer(0)) {
            reds << point->GetFieldAsDouble("colorRed");
            intensities << point->GetFieldAsDouble("intensity");
        }
        EXPECT_EQ(reds, sourceReds);
        EXPECT_EQ(intensities, sourceIntensities);
        // Decodes the records without the driver, so an error that its writing and reading have in
        // common would show here.
        const QMap<QString, QList<double>> records = e57Records(e57);
        EXPECT_EQ(records.value("colorRed"), sourceReds);
        EXPECT_EQ(records.value("intensity"), sourceIntensities);
        EXPECT_EQ(records.value("cartesianX"), sourceXs);

        const QString las = scratchPath("declared.las");
        const ProgramRun toLas = translate(source, side("LAS", las));
        ASSERT_TRUE(succeeds(toLas));
        EXPECT_TRUE(toLas.log.contains(lasWarning)) << toLas.log;
        // These reads must come before the next translation, which writes to the same LAS path.
        EXPECT_EQ(lasValues(las, &LasFile::Point::red), lasReds);
        EXPECT_EQ(lasValues(las, &LasFile::Point::intensity), lasIntensities);
        // The E57 declares its limits on to the next writer.
        ASSERT_TRUE(succeeds(translate(side("E57", e57), side("LAS", las))));
        // For the source without limits this differs from the first LAS: 40 was kept as 40, but
        // the E57 now declares 0 to 255, so the same value arrives as 10240.
        EXPECT_EQ(lasValues(las, &LasFile::Point::red), againReds);
        EXPECT_EQ(lasValues(las, &LasFile::Point::intensity), againIntensities);
    }
}

// LAS stores intensities as 16-bit integers, so reals are spread over 0 to 65535 when the integers
// could not hold them usefully, and the log gives the range used.
TEST(LasOutput, ScalesIntensitiesOfRealsToSixteenBitsAndSaysFromWhatRange)
{
    E57Scan scan{"scan",
                 {{"cartesianX", E57Element::Double, {1, 2, 3}},
                  {"cartesianY", E57Element::Double, {1, 2, 3}},
                  {"cartesianZ", E57Element::Double, {1, 2, 3}},
                  {"intensity", E57Element::Single, {0.25, 0.5, 1}}}};
    // In the second case the range is 100004.5 wide and 49999.75 lies exactly halfway, so 32767.5
    // rounds up to 32768. In the last one the values are just rounded, 100.5 up to 101 and 4000.25
    // down to 4000.
    const struct
    {
        Side source;
        QList<int> intensities;
        QString warning;
    } cases[] = {
        {side("E57", writeE57("unit.e57", {scan})), {16384, 32768, 65535}, "as from 0 to 1."},
        {side("GEOJSON", writeFile("levels.geojson", R"({"type": "FeatureCollection", "features": [
            {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
             "properties": {"intensity": -2.5}},
            {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
             "properties": {"intensity": 49999.75}},
            {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
             "properties": {"intensity": 100002}}]})")),
         {0, 32768, 65535},
         "as from -2.5 to 100002."},
        // Reals that 16 bits hold as they are stay so.
        {side("GEOJSON", writeFile("counts.geojson", R"({"type": "FeatureCollection", "features": [
            {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
             "properties": {"intensity": 100.5}},
            {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]},
             "properties": {"intensity": 4000.25}}]})")),
         {101, 4000},
         {}},
    };
    for (const auto &[source, intensities, warning] : cases) {
        const QString las = scratchPath("intensities.las");
        const ProgramRun run = translate(source, side("LAS", las));
        ASSERT_TRUE(succeeds(run));
        // The unscaled case must be silent. Its empty warning would pass the text check below
        // whatever the log says, so the count decides.
        EXPECT_EQ(run.log.count("declare no limits"), warning.isEmpty() ? 0 : 1) << run.log;
        EXPECT_TRUE(run.log.contains(warning)) << run.log;
        QList<int> read;
        for (const LasFile::Point &point : LasFile::read(las).points)
            read << point.intensity;
        EXPECT_EQ(read, intensities);
    }
}

// Writes more scans than the process may have open files, so a writer that held a file open for
// each of them until the end would fail.
TEST(E57Output, ManyFeatureTypesKeepFewFilesOpen)
{
    QVUXGenerateRequest request;
    request.source = side("GEOJSON", {});
    // side has put one empty dataset into the list, which would be taken for a source file of its
    // own.
    request.source.datasets.clear();
    for (int i = 0; i < 150; ++i) {
        // arg replaces both places marked %1, so the number becomes the scan's name and the X of
        // its point.
        request.source.datasets << writeFile(
            QString("many/%1.geojson").arg(i),
            QString(R"({"type": "FeatureCollection", "name": "scan%1", "features": [{"type":
                "Feature", "geometry": {"type": "Point", "coordinates": [%1, 2, 3]}}]})")
                .arg(i)
                .toUtf8());
    }
    const QString e57 = scratchPath("many.e57");
    request.destination = side("E57", e57);
    // The limit is set in a shell because it passes on to the program that replaces it. The first
    // argument after the script is $0, here the engine's path, and the rest are its arguments.
    const ProgramRun run =
        runProgram("/bin/sh", {"-c", R"(ulimit -n 100; exec "$0" "$@")", QVUXEnginePath(),
                               "PARAMETER_FILE", QVUXGenerateControlFile(request)});
    ASSERT_TRUE(succeeds(run));
    const GDALDatasetUniquePtr back = openOwn(e57, "VUX_E57");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetLayerCount(), 150);
}

// Uses sources that were not made for the point cloud formats: a GeoPackage from a Debian package,
// a seismic file written by a script, and a scan with several kinds of numbers.
TEST(PointCloudOutput, WritePointsOfDebianSeismicAndScannedSources)
{
    const QString pumps = "/usr/lib/R/site-library/sf/gpkg/b_pump.gpkg";
    // Without the package the test fails with a hint instead of being skipped.
    ASSERT_TRUE(QFileInfo::exists(pumps)) << "r-cran-sf is not installed";
    const QString pumpsLas = scratchPath("pumps.las");
    ASSERT_TRUE(succeeds(translate(side("GEOPACKAGE", pumps), side("LAS", pumpsLas))));
    vuxgdal::registerDrivers();
    const GDALDatasetUniquePtr source(
        GDALDataset::Open(pumps.toUtf8().constData(), GDAL_OF_VECTOR));
    ASSERT_TRUE(source);
    OGRLayer &layer = *source->GetLayer(0);
    const LasFile las = LasFile::read(pumpsLas);
    ASSERT_EQ(las.count, quint64(layer.GetFeatureCount()));
    // The first feature is compared with the first LAS point, so the order of the source has to be
    // kept.
    const OGRFeatureUniquePtr first(layer.GetNextFeature());
    const OGRPoint *point = first->GetGeometryRef()->toPoint();
    // Rounding to the nearest step moves a coordinate by half the scale at most.
    EXPECT_NEAR(las.points[0].x, point->getX(), las.scale[0] / 2);
    EXPECT_NEAR(las.points[0].y, point->getY(), las.scale[1] / 2);

    const QString segy = scratchPath("traces.sgy");
    ASSERT_EQ(runProgram("/usr/bin/python3",
                         {sourcePath("tests/controllers/database/write_segy.py"), segy})
                  .exitCode,
              0);
    const QString tracesXyz = scratchPath("traces.xyz");
    ASSERT_TRUE(succeeds(translate(side("SEGY", segy), side("POINTCLOUDXYZ", tracesXyz))));
    // The default separator is a comma and there is no heading. The three rows stand for the three
    // traces.
    EXPECT_EQ(readFile(tracesXyz), "1000,2000,0\n1001,2001,0\n1002,2002,0\n");

    // Mixes doubles, singles, plain integers and a scaled integer in one scan, so the LAS writer
    // gets values from each kind of storage.
    const E57Scan scan{"scan",
                       {{"cartesianX", E57Element::Double, {1.5, 2.5}},
                        {"cartesianY", E57Element::Double, {3, 4}},
                        {"cartesianZ", E57Element::Single, {5, 6}},
                        {"intensity", E57Element::Integer, {10, 20}, 0, 255},
                        {"colorRed", E57Element::ScaledInteger, {1, 2}, 0, 10, 100}}};
    const QString scanned = writeE57("scanned.e57", {scan});
    const QString scannedLas = scratchPath("scanned.las");
    ASSERT_TRUE(succeeds(translate(side("E57", scanned), side("LAS", scannedLas))));
    const LasFile fromScan = LasFile::read(scannedLas);
    ASSERT_EQ(fromScan.count, 2u);
    EXPECT_EQ(fromScan.points[1].x, 2.5);
    EXPECT_EQ(fromScan.points[1].z, 6);
    // Intensities of 8 bits, as the prototype declares them, stretched to LAS's 16.
    EXPECT_EQ(fromScan.points[1].intensity, 20 * 256);
    // The stored 2 times its scale of 100. A reader that ignored the scale would give 2.
    EXPECT_EQ(fromScan.points[1].red, 200);
    // Colours without times call for format 2.
    EXPECT_EQ(fromScan.format, 2);
}

TEST(PointCloudOutput, RefuseWhatIsNotAPointAndBadSettings)
{
    const QString city = writeCity();
    // The point comes first, so the line is met after writing may have begun. The roads differ in
    // that the whole feature type is declared to hold lines.
    const QString mixed = writeFile("mixed.geojson", R"({"type": "FeatureCollection",
        "name": "mixed", "features": [
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 1]}},
        {"type": "Feature", "geometry": {"type": "LineString", "coordinates": [[0, 0], [1, 1]]}}
        ]})");
    const Side roads = side("GEOPACKAGE", city);
    // Cases with bad settings use the mixed file as well, yet expect the message about the setting
    // and not the one about the line.
    const struct
    {
        Side source;
        QString format;
        QStringList settings;
        QString reason;
    } cases[] = {
        {roads, "LAS", {}, "The feature type 'main roads' holds Line String geometries"},
        {roads, "E57", {}, "The feature type 'main roads' holds Line String geometries"},
        {roads, "POINTCLOUDXYZ", {}, "The feature type 'main roads' holds Line String"},
        {side("GEOJSON", mixed), "LAS", {}, "A feature of 'mixed' is a Line String"},
        {side("GEOJSON", mixed), "E57", {}, "A feature of 'mixed' is a Line String"},
        {side("GEOJSON", mixed), "POINTCLOUDXYZ", {}, "A feature of 'mixed' is a Line String"},
        {side("GEOJSON", mixed), "LAS", {"DestVERSION", "2.0"}, "LAS has no version '2.0'"},
        {side("GEOJSON", mixed),
         "E57",
         {"DestCOMPONENT_MAP", "my<space>x,x"},
         "'my x' cannot be the name of an E57 element"},
        {side("GEOJSON", mixed),
         "E57",
         {"DestCOMPONENT_MAP", "a,x,a,y"},
         "names the element 'a' more than once"},
        {side("GEOJSON", mixed),
         "E57",
         {"DestCOMPONENT_MAP", "intensity,intensity"},
         "'mixed' has none of the components that the component map names"},
        {side("GEOJSON", mixed), "POINTCLOUDXYZ", {"DestSEPARATOR", "."}, "The separator '.'"},
        {side("GEOJSON", mixed),
         "POINTCLOUDXYZ",
         {"DestOUT_COLUMN_TO_PCCOMPONENT", ",name"},
         "The settings give no column to write"},
    };
    for (const auto &[source, format, settings, reason] : cases) {
        const QString out = scratchPath("refused.out");
        // From the city file the roads alone are asked for, by name; for the GeoJSON the empty
        // list leaves the choice of feature types to the request.
        const QStringList types =
            source.datasets.first() == city ? QStringList{"main roads"} : QStringList();
        EXPECT_TRUE(failsWith(translate(source, side(format, out, settings), types), reason))
            << format;
        // A refused run must leave no file, not even the part written before the line turned up.
        // The shared path makes this hold from case to case, as a file left by one would be found
        // by the next.
        EXPECT_FALSE(QFileInfo::exists(out)) << format;
    }
}

} // namespace
