/*
 * Opens small files with one named GDAL driver at a time and compares the position of each
 * feature, and the messages raised on the way, with what is expected. readPoints() does the
 * opening for both tests, while collectWarning() puts each message into the list of the Read being
 * filled. A point with NaN or an infinite value must stay as a feature without a position, so the
 * number and order of the features do not change. The second test uses the same path for text
 * whose last line has no line break.
 */
#include "support/E57Files.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"
#include "vux/gdal/OwnDrivers.h"

#include <QFile>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <limits>

using namespace vuxtest;

namespace {

struct Read
{
    QStringList points; ///< "x y" of each feature, "-" for one without a position
    QStringList warnings;
};

// GDAL calls this with no object of ours, so the list is fetched from the user data given when the
// handler was pushed. The kind of message is ignored: errors are collected as well as warnings.
void CPL_STDCALL collectWarning(CPLErr, CPLErrorNum, const char *message)
{
    static_cast<QStringList *>(CPLGetErrorHandlerUserData())->append(QString::fromUtf8(message));
}

Read readPoints(const char *driver, const QString &path, const QStringList &options = {})
{
    vuxgdal::registerDrivers();
    Read read;
    // GDAL keeps the address of the list, so the handler has to be popped before the function
    // returns.
    CPLPushErrorHandlerEx(collectWarning, &read.warnings);
    // Limits opening to this driver, so no other one can answer for the file; the null ends the
    // list.
    const char *const drivers[] = {driver, nullptr};
    CPLStringList openOptions;
    for (const QString &option : options)
        openOptions.AddString(option.toUtf8().constData());
    GDALDatasetUniquePtr dataset(GDALDataset::Open(
        path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, openOptions.List()));
    if (dataset) {
        for (const OGRFeatureUniquePtr &feature : *dataset->GetLayer(0)) {
            // A feature without a geometry gives a null pointer, which the cast passes on, so it
            // becomes "-". A point that kept its NaN would show as "nan" and fail the comparison.
            const auto *point = dynamic_cast<const OGRPoint *>(feature->GetGeometryRef());
            read.points << (point ? QString("%1 %2").arg(point->getX()).arg(point->getY()) : "-");
        }
    }
    CPLPopErrorHandler();
    return read;
}

} // namespace

TEST(NotFiniteCoordinates, AreReadAsMissingWithAWarningByEveryPointReader)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each array is a column, so the points are (1, 2, 0), (NaN, 0, 0) and (3, -infinity, 0): one
    // is spoilt in x, another in y.
    const QString e57 =
        writeE57("unmeasured.e57", {{"wall",
                                     {{"cartesianX", E57Element::Double, {1, nan, 3}},
                                      {"cartesianY", E57Element::Double, {2, 0, -inf}},
                                      {"cartesianZ", E57Element::Double, {0, 0, 0}}}}});

    const QString segy = scratchPath("traces.sgy");
    ASSERT_EQ(runProgram("/usr/bin/python3",
                         {sourcePath("tests/controllers/database/write_segy.py"), segy})
                  .exitCode,
              0);
    {
        // The second trace's IEEE coordinates at byte 189 become NaN and infinity.
        QFile file(segy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The file's headers take 3600 bytes and the first trace 280. Byte positions in a trace
        // count from 1, so byte 189 is at offset 188.
        file.seek(3600 + 280 + 188);
        // Two big-endian floats of four bytes each, x and then y.
        file.write(QByteArray::fromHex("7fc000007f800000"));
    }

    const struct
    {
        const char *driver;
        QString path;
        QStringList options;
        // Every record has an entry, spoilt ones included. In the XYZ case "7 8 -inf" is "-" too:
        // a height that is not finite costs the point its whole position.
        QStringList points;
        // Part of the one message expected, or empty where messages are not compared. In the last
        // case 1e309 and -1e999 are ordinary digits that exceed the range of a double and so
        // become infinite.
        QString warning;
    } cases[] = {
        {"VUX_E57", e57, {}, {"1 2", "-", "-"}, "The point 2 of the scan 'wall' has a coordinate"},
        {"VUX_XYZ",
         writeFile("points.xyz", "1 2 3\nnan 2 3\n4 inf 6\n7 8 -inf\n9 10 11\n"),
         {"SEPARATOR=SPACE"},
         {"1 2", "-", "-", "-", "9 10"},
         "The point 2 has a coordinate that is missing or not a finite number"},
        {"VUX_SEGY",
         segy,
         {"STANDARD_LOCATION=NO", "COORDINATE_FORMAT=IEEE", "COORDINATE_POSITION=189"},
         {"1.5 -2.25", "-", "3.5 -2.25"},
         "The header of trace 2 holds a coordinate that is not a finite number"},
        {"VUX_CSV",
         writeFile("points.csv", "x,y\n1,2\nnan,2\n3,inf\n"),
         {"X_FIELD=x", "Y_FIELD=y"},
         {"1 2", "-", "-"},
         ""},
        {"VUX_CSV",
         writeFile("shapes.csv", "id,wkt\n1,\"POINT (1 2)\"\n2,\"POINT (1e309 2)\"\n"
                                 "3,\"POINT (3 -1e999)\"\n"),
         {"WKT_FIELD=wkt"},
         {"1 2", "-", "-"},
         ""},
    };
    for (const auto &[driver, path, options, points, warning] : cases) {
        const Read read = readPoints(driver, path, options);
        EXPECT_EQ(read.points, points) << driver;
        if (!warning.isEmpty()) {
            // Exactly one message is expected however many points are spoilt: the XYZ file has
            // three and the warning names the first, point 2. The assertion also guards the index
            // below.
            ASSERT_EQ(read.warnings.size(), 1) << driver << ' ' << read.warnings.join('\n');
            EXPECT_TRUE(read.warnings[0].contains(warning)) << read.warnings[0];
        }
    }
}

namespace {

TEST(XyzReader, ReadsALastLineWithoutALineBreakLikeAnyOther)
{
    const struct
    {
        QByteArray text;
        QStringList points;
    } cases[] = {
        {"1 2 3", {"1 2"}},
        {"1 2 3\n", {"1 2"}},
        {"1 2 3\n4 5 6", {"1 2", "4 5"}},
        {"1.5\t2.5\t3", {"1.5 2.5"}},
    };
    // Gives each text a file of its own, last1.xyz to last4.xyz.
    int count = 0;
    for (const auto &[text, points] : cases) {
        const QString path = writeFile(QString("last%1.xyz").arg(++count), text);
        // No separator is given, so the texts with spaces and the one with tabs must all be read
        // without that option.
        EXPECT_EQ(readPoints("VUX_XYZ", path).points, points) << text.toStdString();
    }
}

} // namespace
