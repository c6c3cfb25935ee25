/*
 * Checks that the engine's exit code and log agree with what the destination really holds. Most
 * tests run a translation through translate(), then look for a phrase in the log and inspect the
 * files on disk. Two of them use HeldFeatures directly, the counter of the features in a written
 * file, on files from GDAL's tool and on archives from the engine. The rest cover how a dataset is
 * named or packed: a zipped geodatabase, a shapefile without a coordinate system and names in a
 * zip archive.
 */
#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"
#include "vux/engine/writing/HeldFeatures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vuxtest;
using Side = QVUXGenerateRequest::Side;

/// \file
/// What a run says of what it wrote, and what it reads a dataset as.

namespace {

// Takes whole sides, as these tests set options and coordinate systems as well as formats and
// paths.
ProgramRun translate(const Side &source, const Side &destination)
{
    QVUXGenerateRequest request;
    request.source = source;
    request.destination = destination;
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

TEST(OutputChecks, ATableWithoutGeometryGetsNoWordAboutGeometry)
{
    const Side table{"CSV2", {writeFile("table.csv", "name,n\nA,1\n")}, {}, {}};
    // Both options ask for geometry columns, which the source has nothing to fill with; that alone
    // must not cause a warning.
    for (const QString &geometry : QStringList{"AS_XY", "AS_WKT"}) {
        const ProgramRun run = translate(
            table,
            {"CSV2", {scratchPath("out-" + geometry)}, {"DestGEOMETRY_FIELDS", geometry}, {}});
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_FALSE(run.log.contains("WARNING")) << run.log;
    }
}

TEST(OutputChecks, AGeodatabaseIsReadZippedOrNamedWithASlash)
{
    const QString gdb = scratchPath("roads.gdb");
    runGdalTool("ogr2ogr", {"-f", "OpenFileGDB", gdb, writeParks()});
    // The archive starts with an entry for the folder itself, whose name ends in a slash and which
    // has no content.
    QList<std::pair<QByteArray, QByteArray>> members{{"roads.gdb/", {}}};
    for (const QString &file : QDir(gdb).entryList(QDir::Files))
        members.append({"roads.gdb/" + file.toUtf8(), readFile(gdb + '/' + file)});
    const QString zipped = writeZip("roads.gdb.zip", members);
    for (const QString &source : {gdb + '/', zipped}) {
        const QString out = scratchPath("out.geojson");
        // Both sources write to the same file, so the first result is removed lest it be taken for
        // the second.
        QFile::remove(out);
        const ProgramRun run = translate({"FILEGDB", {source}, {}, {}}, {"GEOJSON", {out}, {}, {}});
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(attributeValues(out),
                  QStringList({"Elm", "Oak Hill", QString::fromUtf8("\u00dcmit")}))
            << source;
    }
}

TEST(OutputChecks, VectorTilesOfASourceWithoutCoordinateSystemAskForOne)
{
    const QString shapefile = writePoint("bare/a.shp", "A");
    // A shapefile keeps its coordinate system in the .prj file, so without it the coordinates have
    // no stated meaning.
    QFile::remove(scratchPath("bare/a.prj"));
    const QString tiles = scratchPath("tiles");
    const ProgramRun refused =
        translate({"SHAPEFILE", {shapefile}, {}, {}}, {"MVT", {tiles}, {}, {}});
    EXPECT_EQ(refused.exitCode, 1) << refused.log;
    EXPECT_TRUE(refused.log.contains("'a' of '" + shapefile + "' has no coordinate system"))
        << refused.log;
    EXPECT_TRUE(refused.log.contains("Give the coordinate system of the source")) << refused.log;
    // The refusal has to come before anything is created at the destination.
    EXPECT_FALSE(QFileInfo::exists(tiles));

    // The same source passes once its side names the coordinate system, so nothing else about it
    // caused the refusal.
    const ProgramRun given =
        translate({"SHAPEFILE", {shapefile}, {}, "EPSG:4326"}, {"MVT", {tiles}, {}, {}});
    ASSERT_EQ(given.exitCode, 0) << given.log;
    EXPECT_TRUE(filesBelow(tiles).filter(".pbf").size() > 0)
        << filesBelow(tiles).join(' ').toStdString();
}

/// A table may take a row and keep nothing of it, as one whose trigger drops what is inserted.
TEST(OutputChecks, SuccessOnlyWhenTheDestinationHoldsWhatWasWritten)
{
    const QString city = scratchPath("city.gpkg");
    // Fills the table with the three parks, so it is not empty when the engine appends to it.
    runGdalTool("ogr2ogr", {city, writeParks()});
    // RAISE(IGNORE) drops the row without an error, so the writer sees a successful insert. Of the
    // three parks only "Oak Hill" begins with O.
    runGdalTool("ogrinfo", {city, "-sql",
                            "CREATE TRIGGER drops BEFORE INSERT ON parks WHEN "
                            "NEW.name LIKE 'O%' BEGIN SELECT RAISE(IGNORE); END"});
    const Side parks{"GEOJSON", {writeParks()}, {}, {}};
    const Side append{"GEOPACKAGE", {city}, {"DestTABLE_HANDLING", "APPEND"}, {}};
    const ProgramRun run = translate(parks, append);
    EXPECT_EQ(run.exitCode, 1) << run.log;
    // The count is of what this run added: three rows were there, two of its three arrive, and the
    // message says 2 of 3 although the table then holds more.
    EXPECT_TRUE(run.log.contains("'parks' kept 2 of the 3 features written to it.")) << run.log;

    runGdalTool("ogrinfo", {city, "-sql", "DROP TRIGGER drops"});
    // With the trigger gone the same request must succeed, which shows that the rows already in
    // the table do not upset the check.
    const ProgramRun again = translate(parks, append);
    EXPECT_EQ(again.exitCode, 0) << again.log;
}

/// A writer of vector tiles takes what lies beyond the tiles' reach, near a pole, and writes no
/// tile of it. The tiles of the run before stay.
TEST(OutputChecks, VectorTilesThatHoldNoneOfTheFeaturesFailTheRun)
{
    // Web Mercator tiles end near 85 degrees of latitude, so a point at 89.9 falls in none of
    // them.
    const QString pole = writeFile("pole.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "Pole"}, "geometry": {"type": "Point",
         "coordinates": [10, 89.9]}}]})");
    // A tile set of an earlier run, which stays.
    const QString tiles = scratchPath("pole.mvt");
    ASSERT_EQ(translate({"SHAPEFILE", {writePoint("earlier/a.shp", "A")}, {}, {}},
                        {"MVT", {tiles}, {}, {}})
                  .exitCode,
              0);
    const QStringList earlier = filesBelow(tiles);
    // Without a tile from the earlier run, the comparison below would show nothing about keeping
    // them.
    ASSERT_FALSE(earlier.filter(".pbf").isEmpty());

    const ProgramRun run = translate({"GEOJSON", {pole}, {}, {}}, {"MVT", {tiles}, {}, {}});
    // The failed run writes to the same path, so it must find out that it has no tiles before it
    // replaces the old ones.
    EXPECT_EQ(filesBelow(tiles), earlier);
    EXPECT_EQ(run.exitCode, 1) << run.log;
    EXPECT_TRUE(run.log.contains("ERROR: '" + tiles
                                 + "' holds no tile of the 1 features written "
                                   "to it: they lie beyond the latitudes"))
        << run.log;
    // The log must not announce success next to the error.
    EXPECT_FALSE(run.log.contains("SUCCESSFUL")) << run.log;
}

/// Without attributes, a feature would be an empty row, which a workbook does not keep.
TEST(OutputChecks, FeaturesWithoutValuesAreNotWrittenToAWorkbook)
{
    // The collection has no "name", so the feature type is called after the file, which is the
    // 'bare' of the message.
    const QString bare = writeFile("bare.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {}, "geometry": {"type": "Point", "coordinates": [1, 1]}},
        {"type": "Feature", "properties": {}, "geometry": {"type": "Point", "coordinates": [2, 2]}}]})");
    for (const auto &[format, file] :
         {std::pair<QString, QString>{"XLSXW", "bare.xlsx"}, {"ODS", "bare.ods"}}) {
        const ProgramRun run =
            translate({"GEOJSON", {bare}, {}, {}}, {format, {scratchPath(file)}, {}, {}});
        EXPECT_EQ(run.exitCode, 1) << run.log;
        EXPECT_TRUE(run.log.contains("ERROR: 'bare' has no attributes, and a workbook holds no "
                                     "geometry, so none of its 2 features can be kept."))
            << run.log;
        // A failed run leaves no empty workbook that could pass for a result.
        EXPECT_FALSE(QFileInfo::exists(scratchPath(file))) << file;
    }
}

/// The files of text formats are counted from their bytes: one as GDAL writes it holds each of its
/// features, whatever their values hold, and one cut short holds fewer.
TEST(OutputChecks, TextFilesAreCountedFeatureByFeature)
{
    // Values that a count of bytes could take for the end of a feature, a record or a statement.
    const QByteArray values[] = {
        R"(comma, \"quote\"\nline)",        R"(}, {\"features\": [{\"x\": 1}]})",
        "</ogr:featureMember></Placemark>", R"('; INSERT INTO \"t\" VALUES ('x'); -- ')",
        R"(0\nENDSEC\n0\nPOINT)",           R"(\u001e{}\\)",
    };
    // The values are raw strings, so \" and \n reach the file as JSON escapes and turn into a real
    // quote and line break when it is read.
    QByteArrayList features;
    for (int i = 0; i < 12; ++i) {
        // Twelve features take the six values in turn, each twice, and the feature's number is its
        // x coordinate.
        features << R"({"type": "Feature", "properties": {"name": ")" + values[i % 6]
                        + R"("}, "geometry": {"type": "Point", "coordinates": [)"
                        + QByteArray::number(i) + ", 1]}}";
    }
    const QString source =
        writeFile("values.geojson",
                  R"({"type": "FeatureCollection", "features": [)" + features.join(",\n") + "]}");
    // Several drivers appear twice because their options change what marks a feature: GeoJSONSeq
    // with and without a record separator, and PGDump with INSERT statements or with COPY.
    const struct
    {
        QString driver;
        QString file;
        QStringList options = {};
    } cases[] = {
        {"GeoJSON", "values.geojson"},
        {"GeoJSONSeq", "values.geojsonl", {"-lco", "RS=YES"}},
        {"GeoJSONSeq", "values.json"},
        {"CSV", "values.csv", {"-lco", "GEOMETRY=AS_WKT", "-lco", "LINEFORMAT=CRLF"}},
        {"GML", "values.gml"},
        {"GML", "values32.gml", {"-dsco", "FORMAT=GML3.2"}},
        {"LIBKML", "values.kml"},
        {"GPX", "values.gpx", {"-dsco", "GPX_USE_EXTENSIONS=YES"}},
        {"DXF", "values.dxf"},
        {"PGDump", "values.sql"},
        {"PGDump", "copied.sql", {"--config", "PG_USE_COPY", "YES"}},
    };
    QDir().mkpath(scratchPath("counted"));
    for (const auto &writing : cases) {
        const QString &file = writing.file;
        const QString path = scratchPath("counted/" + file);
        // GDAL's tool writes the files, so the counter is tested apart from the engine's own
        // writing.
        runGdalTool("ogr2ogr", QStringList{"-f", writing.driver} + writing.options
                                   + QStringList{path, source});
        // Builds a new counter on each call, so the call after the cut looks at the file as it is
        // by then. Some formats are counted only as a whole file and take a list of layer names;
        // the others are asked for one layer.
        const auto held = [&] {
            const vuxengine::HeldFeatures counted(writing.driver, path);
            return counted.countsOnlyTheWhole() ? counted.whole({"values"}) : counted.of("values");
        };
        EXPECT_EQ(held(), 12) << file;
        // Read before the file is opened again, since opening it with Truncate empties it.
        const QByteArray bytes = readFile(path);
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(bytes.left(bytes.size() * 3 / 4));
        cut.close();
        // A cut file must still give a count, not a negative number. Where three quarters of the
        // bytes end differs by format, so only the range from 0 to 11 is expected.
        EXPECT_GE(held(), 0) << file;
        EXPECT_LT(held(), 12) << file;
    }
}

/// The files in an archive are counted as they lie in it.
TEST(OutputChecks, ArchivesAreCountedMemberByMember)
{
    // Each case needs two names for one format: the engine's for writing and GDAL's for counting.
    const struct
    {
        QString format;
        QString driver;
        QString archive;
    } cases[] = {
        {"KML21", "LIBKML", "parks.kmz"},
        {"GEOJSON", "GeoJSON", "parks.zip"},
        {"CSV2", "CSV", "tables.zip"},
        {"GML", "GML", "gml.zip"},
    };
    for (const auto &[format, driver, archive] : cases) {
        const QString path = scratchPath("archives/" + archive);
        const ProgramRun run =
            translate({"GEOJSON", {writeParks()}, {}, {}}, {format, {path}, {}, {}});
        EXPECT_EQ(run.exitCode, 0) << run.log;
        // The path is that of the archive itself; finding the members in it is left to the
        // counter.
        const vuxengine::HeldFeatures held(driver, path);
        EXPECT_EQ(held.countsOnlyTheWhole() ? held.whole({"parks"}) : held.of("parks"), 3)
            << archive.toStdString();
    }
}

/// Names outside code page 437 come back as they were, and other programs are told that they are
/// UTF-8 by each entry's flag.
TEST(OutputChecks, ZipMembersKeepTheirNamesInUtf8)
{
    // The source file is named with these letters, and its layer and the members of the archive
    // take their names from it.
    const QString name = QString::fromUtf8("\u0141\u00f3d\u017a\u4e2d");
    const QString archive = scratchPath("out.zip");
    const QString source = writeFile(
        name + ".geojson", R"({"type": "FeatureCollection", "features": [{"type": "Feature",
            "properties": {"name": "Elm"}, "geometry": {"type": "Point", "coordinates": [1, 1]}}]})");
    ASSERT_EQ(translate({"GEOJSON", {source}, {}, {}}, {"SHAPEFILE", {archive}, {}, {}}).exitCode,
              0);
    const QByteArray zip = readFile(archive);
    int entries = 0;
    // Walks the entries of the zip's central directory by their signature, starting each search
    // just past the last one found.
    for (int at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        ++entries;
        // The flags are two bytes with the low one first, at offset 8. The mark for UTF-8 is bit
        // 11, which is bit 3 of the second byte, hence 0x08 at offset 9.
        EXPECT_TRUE(uchar(zip[at + 9]) & 0x08) << "entry " << entries;
        // The length of the name, low byte first; the shift binds before the "or". These letters
        // take 10 bytes in UTF-8, so with ".shp" the length is 14, stored as 14 and 0.
        const int size = uchar(zip[at + 28]) | uchar(zip[at + 29]) << 8;
        // The name follows the 46 fixed bytes of the entry.
        EXPECT_TRUE(QString::fromUtf8(zip.mid(at + 46, size)).startsWith(name));
    }
    // Also makes sure that the loop ran: with no entry found, its checks would all pass unseen.
    EXPECT_EQ(entries, 5);
    const ProgramRun back = translate({"SHAPEFILE", {archive}, {}, {}},
                                      {"GEOJSON", {scratchPath("back.geojson")}, {}, {}});
    // The engine's own reader must give the name back as well, as that of the feature type it
    // translates.
    EXPECT_TRUE(back.log.contains("Translating '" + name + "'")) << back.log;
}

} // namespace
