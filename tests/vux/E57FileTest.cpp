/*
 * Turns scans described in memory into E57 files, reads them back through GDAL and compares the
 * features, or the error, with what went in. An E57Scan carries elements, a pose and, where a test
 * overstates it, a record count; writeE57() or makeE57() makes the bytes. openE57() lets the
 * VUX_E57 driver alone try a file, and readAll() walks through all of it and reduces the outcome
 * to one string, empty on success. Both work through GDAL's last error, which they clear before
 * they begin.
 */
#include "vux/gdal/e57/E57File.h"
#include "support/E57Files.h"
#include "support/TestSupport.h"
#include "vux/gdal/OwnDrivers.h"

#include <QtEndian>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace vuxtest;

namespace {

constexpr int kPoints = 300; // the records of the first scan fill several pages

/// The first scan's elements: one that no component takes, then the usual ones, of each kind.
E57Scan firstScan()
{
    E57Scan scan{"north wall", {}};
    E57Element row{"rowIndex", E57Element::Integer, {}, 0, 1023};
    // The last two numbers are the scale and the offset: the raw -100000 of point 0 stands for
    // -100000 * 0.001 + 500 = 400. The 200001 possible values need 18 bits, and the other integers
    // 10, 12 and 5, so values straddle the bytes.
    E57Element x{"cartesianX", E57Element::ScaledInteger, {}, -100000, 100000, 0.001, 500};
    E57Element y{"cartesianY", E57Element::Double};
    E57Element z{"cartesianZ", E57Element::Single};
    E57Element intensity{"intensity", E57Element::Integer, {}, 0, 4095};
    E57Element classes{"las:classification", E57Element::Integer, {}, 0, 31};
    for (int i = 0; i < kPoints; ++i) {
        row.values << i % 1024;
        x.values << (i * 337) % 200001 - 100000;
        // Multiples of an eighth and of a half are exact in binary, even in the single precision
        // of z, so they come back without rounding.
        y.values << -0.125 * i;
        z.values << 0.5 * i;
        intensity.values << (i * 13) % 4096;
        classes.values << i % 32;
    }
    scan.elements = {row, x, y, z, intensity, classes};
    return scan;
}

/// A second prototype: a constant element takes no bits at all. The scanner stood turned by a
/// quarter about z.
E57Scan secondScan()
{
    // The rotation is a quaternion with w first, and takes (x, y) to (-y, x). With the translation
    // added, the first point (1000000, 2000000, 3) lands at (-1999990, 1000020, 33).
    return {"roof",
            {{"cartesianX", E57Element::Double, {1e6, -2.5}},
             {"cartesianY", E57Element::Double, {2e6, 0}},
             {"cartesianZ", E57Element::Double, {3, 4}},
             {"colorRed", E57Element::Integer, {0, 255}, 0, 255},
             {"scanner", E57Element::Integer, {7, 7}, 7, 7}},
            {std::sqrt(0.5), 0, 0, std::sqrt(0.5)},
            {10, 20, 30}};
}

GDALDatasetUniquePtr openE57(const QString &path, QString *error = nullptr)
{
    vuxgdal::registerDrivers();
    // Our drivers open a file only for a caller that chose them, so the name has to be given here.
    const char *const drivers[] = {"VUX_E57", nullptr};
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // The quiet handler keeps messages off the error stream, but GDAL still records the last one.
    // Clearing it keeps an earlier file's error from being taken for this one's.
    CPLErrorReset();
    GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers));
    if (error)
        *error = QString::fromUtf8(CPLGetLastErrorMsg());
    CPLPopErrorHandler();
    return dataset;
}

/// Reads every point of every scan; the reason when that fails, else empty.
QString readAll(const QString &path)
{
    QString error;
    const GDALDatasetUniquePtr dataset = openE57(path, &error);
    // An empty string means success, so an open that fails without a message needs words of its
    // own.
    if (!dataset)
        return error.isEmpty() ? "not opened" : error;
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
    // A layer that fails midway just stops giving features, which looks like its end; only the
    // last error, asked for afterwards, tells the two apart.
    for (OGRLayer *layer : dataset->GetLayers()) {
        for (const OGRFeatureUniquePtr &feature : *layer)
            (void)feature;
    }
    error = QString::fromUtf8(CPLGetLastErrorMsg());
    CPLPopErrorHandler();
    return error;
}

QStringList metadataOf(OGRLayer &layer, const char *domain)
{
    QStringList items;
    // The list ends with a null and belongs to the layer; a null in its place, for a domain with
    // no entries, gives an empty result.
    for (char **item = layer.GetMetadata(domain); item && *item; ++item)
        items << QString::fromUtf8(*item);
    return items;
}

} // namespace

TEST(E57File, EachScanIsAFeatureTypeWhosePointsCarryTheirElementsAsWritten)
{
    const E57Scan first = firstScan();
    const E57Scan second = secondScan();
    const QString path = writeE57("scans.e57", {first, second});
    QString error;
    const GDALDatasetUniquePtr dataset = openE57(path, &error);
    ASSERT_TRUE(dataset) << error;
    ASSERT_EQ(dataset->GetLayerCount(), 2);

    int scanIndex = 0;
    for (const E57Scan &scan : {first, second}) {
        OGRLayer *layer = dataset->GetLayer(scanIndex++);
        EXPECT_EQ(QString::fromUtf8(layer->GetName()), scan.name);
        OGRFeatureDefn *definition = layer->GetLayerDefn();
        ASSERT_EQ(definition->GetFieldCount(), scan.elements.size());
        EXPECT_EQ(definition->GetGeomType(), wkbPoint25D);
        const qsizetype points = scan.elements.first().values.size();
        EXPECT_EQ(layer->GetFeatureCount(), points);

        int i = 0;
        for (const OGRFeatureUniquePtr &feature : *layer) {
            // Ends the test before values are read past their end if the layer gives too many
            // points; the check after the loop catches too few.
            ASSERT_LT(i, points);
            for (int f = 0; f < scan.elements.size(); ++f) {
                const E57Element &element = scan.elements[f];
                EXPECT_EQ(QString::fromUtf8(definition->GetFieldDefn(f)->GetNameRef()),
                          element.name);
                // The attributes keep the scanner's own numbers where the pose moves the point:
                // the roof's first cartesianX stays 1000000 while its geometry has x = -1999990.
                EXPECT_DOUBLE_EQ(feature->GetFieldAsDouble(f), element.readValue(i))
                    << element.name.toStdString() << " of point " << i;
            }
            // The roof's points stand where the scanner's pose puts them.
            const auto *point = feature->GetGeometryRef()->toPoint();
            if (scan.name == "roof") {
                EXPECT_NEAR(point->getX(), 10 - scan.elements[1].readValue(i), 1e-6);
                EXPECT_NEAR(point->getY(), 20 + scan.elements[0].readValue(i), 1e-6);
                EXPECT_NEAR(point->getZ(), 30 + scan.elements[2].readValue(i), 1e-6);
            } else {
                // In this scan rowIndex comes first, so the coordinates are elements 1 to 3,
                // against 0 to 2 in the roof.
                EXPECT_DOUBLE_EQ(point->getX(), scan.elements[1].readValue(i));
                EXPECT_DOUBLE_EQ(point->getY(), scan.elements[2].readValue(i));
                EXPECT_DOUBLE_EQ(point->getZ(), scan.elements[3].readValue(i));
            }
            ++i;
        }
        EXPECT_EQ(i, points);
    }

    OGRLayer &roof = *dataset->GetLayer(1);
    roof.SetAttributeFilter("colorRed > 100");
    EXPECT_EQ(roof.GetFeatureCount(), 1);
    roof.SetAttributeFilter(nullptr);

    // What the settings form learns of the elements: all of them, in order, and what the known
    // ones usually hold.
    OGRLayer &wall = *dataset->GetLayer(0);
    EXPECT_EQ(metadataOf(wall, "VUX_LISTS"),
              QStringList({"_element_name=rowIndex", "_element_name=cartesianX",
                           "_element_name=cartesianY", "_element_name=cartesianZ",
                           "_element_name=intensity", "_element_name=las:classification"}));
    // The text runs in pairs of element and component. The element rowIndex is in the list above
    // but has no pair here.
    EXPECT_EQ(metadataOf(wall, "VUX_VALUES"),
              QStringList({"_suggested_component_map=cartesianX,x,cartesianY,y,cartesianZ,z,"
                           "intensity,intensity,las:classification,classification"}));
}

TEST(E57File, APointGivenByRangeAndAnglesStandsAtItsCoordinates)
{
    const double quarter = std::acos(0.0);
    // With quarter as 90°, the first point has range 2 and azimuth 90° and stands at (0, 2, 0);
    // the second has range 4 and elevation 30° and stands at about (3.46, 0, 2). The translation
    // then adds 1 to each x.
    const E57Scan scan{"dome",
                       {{"sphericalRange", E57Element::Double, {2, 4}},
                        {"sphericalAzimuth", E57Element::Double, {quarter, 0}},
                        {"sphericalElevation", E57Element::Double, {0, quarter / 3}}},
                       {},
                       {1, 0, 0}};
    const GDALDatasetUniquePtr dataset = openE57(writeE57("dome.e57", {scan}));
    ASSERT_TRUE(dataset);
    OGRLayer *layer = dataset->GetLayer(0);
    std::vector<OGRPoint> points;
    for (const OGRFeatureUniquePtr &feature : *layer)
        points.push_back(*feature->GetGeometryRef()->toPoint());
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].getX(), 1, 1e-9);
    EXPECT_NEAR(points[0].getY(), 2, 1e-9);
    EXPECT_NEAR(points[0].getZ(), 0, 1e-9);
    EXPECT_NEAR(points[1].getX(), 1 + 4 * std::cos(quarter / 3), 1e-9);
    EXPECT_NEAR(points[1].getZ(), 2, 1e-9); // 4 sin 30°
}

TEST(E57File, ChecksumsAreCrc32c)
{
    // The nine digits are the customary check input of CRC-32C, with this known result. The
    // reader's function and the tests' own are each held to it, since agreement between them would
    // not show that both are right.
    EXPECT_EQ(vuxgdal::e57::crc32c("123456789", 9), 0xE3069283u);
    EXPECT_EQ(e57PageChecksum("123456789"), 0xE3069283u);
}

TEST(E57File, ADamagedOrInconsistentFileStopsTheReadWithItsReason)
{
    const QByteArray good = makeE57({firstScan(), secondScan()});
    // Unless the untouched bytes read to the end, the failures below would say nothing about the
    // damage.
    ASSERT_EQ(readAll(writeFile("good.e57", good)), "");

    QByteArray damagedPoints = good;
    // A page is 1024 bytes, the last four its checksum. This flips one bit in the body of page 1,
    // which its checksum then no longer matches.
    damagedPoints[1024 + 100] = char(damagedPoints[1024 + 100] ^ 0x10);
    QByteArray damagedHeader = good;
    damagedHeader[14] = char(damagedHeader[14] ^ 1); // the minor version
    QByteArray xmlPastEnd = good;
    // The second argument is a byte position in the header: 16 holds the file's length, 24 the
    // start of the XML section and 32 its length.
    setE57HeaderField(xmlPastEnd, 24, quint64(good.size()) + 4096);
    QByteArray xmlTooLong = good;
    setE57HeaderField(xmlTooLong, 32, quint64(good.size()));
    QByteArray lengthPastEnd = good;
    setE57HeaderField(lengthPastEnd, 16, quint64(good.size()) * 2);
    QByteArray hugeXml = good;
    // The cast comes before the shift, as a 32-bit int cannot hold 1 shifted by 40.
    setE57HeaderField(hugeXml, 32, quint64(1) << 40);
    QByteArray notE57 = good;
    notE57[0] = 'X';

    // An entity that expands a thousandfold at each level.
    const QByteArray laughs = "<!DOCTYPE e57Root [\n<!ENTITY a \"aaaaaaaaaaaaaaaa\">\n"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n";
    E57Scan expanding = secondScan();
    // Expanded, this name would be 10 * 10 * 16 = 1600 letters. The file is turned away for
    // declaring a DTD, however little its entities hold.
    expanding.name = "&c;";

    // Scales, offsets and poses that would make every point's coordinates NaN or infinite.
    E57Scan nanScale = firstScan();
    // Element 1 is cartesianX, as rowIndex comes before it.
    nanScale.elements[1].scale = std::numeric_limits<double>::quiet_NaN();
    E57Scan infiniteOffset = firstScan();
    infiniteOffset.elements[1].offset = -std::numeric_limits<double>::infinity();
    E57Scan nanPose = secondScan();
    nanPose.translation = {0, std::numeric_limits<double>::quiet_NaN(), 0};

    // Counts that the records' bytes cannot hold: of records that take no bits, and of others.
    E57Scan noBits{"flat",
                   {{"cartesianX", E57Element::Integer, {5, 5, 5}, 5, 5},
                    {"cartesianY", E57Element::Integer, {7, 7, 7}, 7, 7},
                    {"cartesianZ", E57Element::Integer, {0, 0, 0}, 0, 0}}};
    // Records without bits take no room, so the file's size cannot disprove this count, and a
    // fixed limit of 10000000 applies instead.
    noBits.declaredRecordCount = 1000000000000000;
    E57Scan overstated = firstScan();
    // The file holds 300 records that do take bits, so here the bytes themselves bound the count.
    overstated.declaredRecordCount = 1000000;

    const struct
    {
        const char *name;
        QByteArray file;
        QString reason;
    } cases[] = {
        {"scale.e57", makeE57({nanScale}),
         "The attribute scale of the element 'cartesianX' is not a finite number: 'nan'."},
        {"offset.e57", makeE57({infiniteOffset}), "offset of the element 'cartesianX' is not a"},
        {"pose.e57", makeE57({nanPose}), "The pose of 'roof' is not a finite number: 'nan'."},
        {"points.e57", damagedPoints, "The checksum of page 1 of"},
        {"header.e57", damagedHeader, "The checksum of page 0 of"},
        {"truncated.e57", good.left(good.size() - 1024), "is truncated: its header gives"},
        {"half.e57", good.left(700), "is truncated"},
        {"offset.e57", xmlPastEnd, "points past the end of the file"},
        {"length.e57", xmlTooLong, "The XML section of"},
        {"total.e57", lengthPastEnd, "is truncated"},
        {"huge.e57", hugeXml, "more than this reader takes"},
        {"other.e57", notE57, "is not an E57 file"},
        {"laughs.e57", makeE57({expanding}, {.xmlPrologue = laughs}), "declares a DTD"},
        {"empty.e57", {}, "is too short"},
        {"nobits.e57", makeE57({noBits}),
         "The scan 'flat' declares 1000000000000000 records whose values take no bits, more "
         "than the 10000000 that are read."},
        {"overstated.e57", makeE57({overstated}),
         "The scan 'north wall' declares 1000000 records, more than the "},
    };
    for (const auto &[name, file, reason] : cases) {
        // Each file is read as soon as it is written, so two cases can share the name offset.e57.
        const QString error = readAll(writeFile(QString::fromLatin1(name), file));
        EXPECT_TRUE(error.contains(reason)) << name << ": " << error.toStdString();
    }
}

TEST(E57File, RecordsThatEndBeforeTheirCountStopTheRead)
{
    E57Scan scan = secondScan();
    QByteArray file = makeE57({scan});
    // The XML promises more points than the packets hold: same length, so the pages stay.
    const int at = file.indexOf("recordCount=\"2\"");
    // The search gives -1 if the text is absent or split by a page's checksum, so past this line
    // the whole text lies in one page.
    ASSERT_GT(at, 0);
    // The text before the digit, up to and including the quote, is 13 characters long.
    file[at + 13] = '9';
    const int page = at / 1024;
    const QByteArray logical = file.mid(page * 1024, 1020);
    const quint32 crc = qToBigEndian(e57PageChecksum(logical));
    // The checksum covers the page's first 1020 bytes and stands in its last four, high byte
    // first. Without a new one the read would stop at the page and never reach the count.
    std::memcpy(file.data() + page * 1024 + 1020, &crc, 4);
    // Its section's bytes cannot hold them, which the open finds before any read.
    const QString error = readAll(writeFile("short.e57", file));
    EXPECT_TRUE(error.contains("The scan 'roof' declares 9 records, more than the")) << error;
}
