/*
 * Small inputs are written to scratch paths, converted by the engine and usually also by ogr2ogr,
 * and the two results are read back and compared. Every engine run goes through translate(), which
 * turns two sides into a parameter file and returns the exit code and log unchecked, so a test can
 * expect failure as well as success. Where the engine is meant to differ from GDAL, the expected
 * names, values or messages are spelled out instead. Within a test, later runs often reuse inputs
 * or destination paths of earlier ones, so the order of the steps matters.
 */
#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/ScratchPostgres.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace vuxtest;
using Side = QVUXGenerateRequest::Side;

/// \file
/// What the engine writes, held against what ogr2ogr writes from the same input.

namespace {

// Runs the engine on a request that sets nothing but its two sides. As the calls below show, a
// side is the format name, its datasets, a flat list of alternating directive names and values,
// and a coordinate system. Nothing is asserted here, so each caller has to check the exit code or
// the log itself.
ProgramRun translate(const Side &source, const Side &destination)
{
    QVUXGenerateRequest request;
    request.source = source;
    request.destination = destination;
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

/// The names of the attributes of the dataset's layer, as ogrinfo lists them.
QStringList attributeNames(const QString &dataset)
{
    // The attribute list is what follows the "axis mapping" line of the summary, and mid(1) drops
    // the rest of that line itself. A line such as "name: String (80.0)" then yields "name". The
    // layer must therefore have a coordinate system: without that line in the output the result is
    // an empty list.
    const QString info = runGdalTool("ogrinfo", {"-ro", "-so", "-al", dataset});
    QStringList found;
    for (const QString &line : info.section("axis mapping", 1).split('\n').mid(1))
        found << line.section(": ", 0, 0);
    // The output ends with a newline, so split() leaves an empty last entry that is no attribute.
    found.removeAll("");
    return found;
}

/// A shapefile of the geometry \a type, made by ogr2ogr of a single and a multi geometry in
/// well-known text.
QString shapefileOf(const QString &name, const QString &type, const QByteArray &single,
                    const QByteArray &multi)
{
    // The geometries are quoted because well-known text has commas of its own, which would
    // otherwise split the field. GDAL's CSV reader takes a column named WKT as the geometry.
    const QString wkt =
        writeFile(name + ".csv", "WKT,name\n\"" + single + "\",single\n\"" + multi + "\",multi\n");
    const QString shapefile = scratchPath(name + ".shp");
    // The type is stated because the CSV file declares none, and the coordinate system because it
    // has none to pass on. Lines and multi lines share one shapefile type, as do polygons and
    // multi polygons, so both features fit into one file.
    runGdalTool("ogr2ogr", {"-nlt", type, "-a_srs", "EPSG:4326", shapefile, wkt});
    return shapefile;
}

// The second polygon has an empty outer ring followed by a hole, which the KML writer complains
// of. The point after it shows that the run goes on past the complaint.
TEST(Fidelity, AFeatureThatTheWriterComplainsOfButWritesIsAWarning)
{
    const QString source = writeFile("holes.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "Whole"}, "geometry": {"type": "Polygon",
         "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}},
        {"type": "Feature", "properties": {"name": "Only a hole"}, "geometry": {"type": "Polygon",
         "coordinates": [[], [[0, 0], [1, 0], [1, 1], [0, 0]]]}},
        {"type": "Feature", "properties": {"name": "After"}, "geometry": {"type": "Point",
         "coordinates": [1, 1]}}]})");
    // The reference shows which of the three features GDAL's own KML writer keeps; the engine's
    // file must hold the same ones.
    const QString reference = scratchPath("reference.kml");
    runGdalTool("ogr2ogr", {"-f", "LIBKML", reference, source});

    const ProgramRun run =
        translate({"GEOJSON", {source}, {}, {}}, {"KML21", {scratchPath("out.kml")}, {}, {}});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // Features of a GeoJSON file are counted from 0 here, so feature 1 is the second one, "Only a
    // hole".
    EXPECT_TRUE(run.log.contains("WARNING: In feature 1 of 'holes': Invalid polygon")) << run.log;
    EXPECT_FALSE(run.log.contains("ERROR")) << run.log;
    // Comparing the names, not just the exit code, catches a feature that was dropped while the
    // run reported success.
    EXPECT_EQ(attributeValues(scratchPath("out.kml"), "Name"), attributeValues(reference, "Name"));
}

// A shapefile holds one type of geometry. The point comes first and settles the type, so the line,
// feature 1 when counted from 0, cannot be written.
TEST(Fidelity, AFeatureThatIsNotWrittenFailsTheRunAndIsNamed)
{
    const QString source = writeFile("mixed.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "Point"}, "geometry": {"type": "Point",
         "coordinates": [1, 1]}},
        {"type": "Feature", "properties": {"name": "Line"}, "geometry": {"type": "LineString",
         "coordinates": [[0, 0], [1, 1]]}}]})");
    // ogr2ogr has to fail on this input too, otherwise the failure expected of the engine would
    // not be one that the format forces.
    EXPECT_NE(runProgram("ogr2ogr", {scratchPath("reference.shp"), source}).exitCode, 0);

    const ProgramRun run =
        translate({"GEOJSON", {source}, {}, {}}, {"SHAPEFILE", {scratchPath("out")}, {}, {}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.log.contains("ERROR: Unable to write feature 1 of 'mixed': ")) << run.log;
    // The point could be written before the line failed, yet no file may remain, so that a partial
    // result is not taken for a whole one.
    EXPECT_THAT(filesBelow(scratchPath("out")), testing::IsEmpty());
}

// A CSV file carries no coordinate system, so a target system alone does not say what to convert
// from. The same input is run first without a source system and then with one.
TEST(Fidelity, ASourceWithoutACoordinateSystemIsReprojectedOnlyFromAGivenOne)
{
    const QString csv = writeFile("sites.csv", "name,x,y\nElm,1,1\n");
    const QStringList xy{"SourceX_FIELD", "x", "SourceY_FIELD", "y"};
    // These arguments leave out the source system on purpose. They fail as they stand, and the
    // second half of the test puts "-s_srs" in front of the same list.
    const QStringList reference{
        "-oo",       "X_POSSIBLE_NAMES=x",          "-oo", "Y_POSSIBLE_NAMES=y", "-t_srs",
        "EPSG:3857", scratchPath("reference.gpkg"), csv};
    EXPECT_NE(runProgram("ogr2ogr", reference).exitCode, 0);

    // Both engine runs share this destination, so they differ in nothing but the source's
    // coordinate system.
    const Side destination{"GEOPACKAGE", {scratchPath("out.gpkg")}, {}, "EPSG:3857"};
    const ProgramRun refused = translate({"CSV2", {csv}, xy, {}}, destination);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.log.contains("'sites' has no coordinate system")) << refused.log;
    // The refused run must leave no file, and the later successful run writes to this same path.
    EXPECT_FALSE(QFileInfo::exists(scratchPath("out.gpkg")));

    runGdalTool("ogr2ogr", QStringList{"-s_srs", "EPSG:4326"} + reference);
    EXPECT_EQ(translate({"CSV2", {csv}, xy, "EPSG:4326"}, destination).exitCode, 0);
    // Keeps the text between the first "POINT" and the next closing bracket, which is the
    // coordinates alone. The rest of the dump is not compared.
    const auto geometry = [](const QString &dataset) {
        return featureDump(dataset).section("POINT", 1).section(')', 0, 0);
    };
    EXPECT_EQ(geometry(scratchPath("out.gpkg")), geometry(scratchPath("reference.gpkg")));
    // Equality alone would also hold if both texts were empty or both points had stayed in
    // degrees. In EPSG:3857 an x of 1 degree becomes about 111319.49 metres.
    EXPECT_TRUE(geometry(scratchPath("out.gpkg")).contains(kMercatorOfOne));
}

/// A shapefile's line type may hold single and multi lines; its heights and measures must stay.
TEST(Fidelity, AShapefileKeepsItsGeometryTypeWithHeightsAndMeasures)
{
    const QString shapefile =
        shapefileOf("lines", "LINESTRINGZM", "LINESTRING ZM (0 0 10 1,1 1 11 2)",
                    "MULTILINESTRING ZM ((5 5 20 3,6 5 21 4),(7 7 22 5,8 8 23 6))");
    // With PROMOTE_TO_MULTI the single line becomes a multi line of one part, which gives the
    // whole layer one definite type, as is expected of the engine.
    runGdalTool("ogr2ogr", {"-nlt", "PROMOTE_TO_MULTI", scratchPath("reference.gpkg"), shapefile});
    ASSERT_EQ(translate({"SHAPEFILE", {shapefile}, {}, {}},
                        {"GEOPACKAGE", {scratchPath("out.gpkg")}, {}, {}})
                  .exitCode,
              0);
    // Cutting at "Geometry:" removes the header, which names the dataset and would differ between
    // the two files. The type, extent, coordinate system and features after it are all compared.
    const auto layer = [](const QString &dataset) {
        return runGdalTool("ogrinfo", {"-ro", "-al", "-nomd", dataset}).section("Geometry:", 1);
    };
    EXPECT_EQ(layer(scratchPath("out.gpkg")), layer(scratchPath("reference.gpkg")));
    // Names the type outright, so that the test does not rest on the two files merely agreeing.
    EXPECT_TRUE(layer(scratchPath("out.gpkg")).startsWith(" 3D Measured Multi Line String"));

    const ScratchPostgres server;
    // The geometry type and the ST_ functions come from this extension, so it has to exist in the
    // database before the engine writes its table.
    server.run("CREATE EXTENSION postgis");
    const QStringList connection{
        "DestHOST",      server.kHost, "DestPORT",     QString::number(server.port()),
        "DestUSER_NAME", server.kUser, "DestPASSWORD", server.kPassword};
    ASSERT_EQ(translate({"SHAPEFILE", {shapefile}, {}, {}},
                        {"POSTGIS", {server.kDatabase}, connection, {}})
                  .exitCode,
              0);
    // The view gives the type without a ZM suffix; the 4 dimensions, x, y, z and m, are what show
    // that heights and measures were kept.
    EXPECT_EQ(server
                  .run("SELECT type, coord_dimension FROM geometry_columns "
                       "WHERE f_table_name = 'lines'")
                  .trimmed(),
              "MULTILINESTRING|4");
    // Descending order puts "single" before "multi", so the first row is the single line, now a
    // multi line of one part.
    EXPECT_EQ(server.run("SELECT ST_AsText(geom) FROM lines ORDER BY name DESC").trimmed(),
              "MULTILINESTRING ZM ((0 0 10 1,1 1 11 2))\n"
              "MULTILINESTRING ZM ((5 5 20 3,6 5 21 4),(7 7 22 5,8 8 23 6))");
}

/// A GeoJSONSeq layer says nothing of its geometry type, and is written as the shapefile's type
/// says.
TEST(Fidelity, AShapefileOfPolygonsWritesMultiPolygonsWhereTheLayerHasNoType)
{
    // One polygon and one multi polygon, so that a writer going by each feature's own geometry
    // would produce two different types.
    const QString shapefile = shapefileOf("areas", "POLYGON", "POLYGON ((0 0,1 0,1 1,0 0))",
                                          "MULTIPOLYGON (((5 5,6 5,6 6,5 5)),((7 7,8 7,8 8,7 7)))");
    runGdalTool("ogr2ogr",
                {"-nlt", "PROMOTE_TO_MULTI", scratchPath("reference.geojsonl"), shapefile});

    ASSERT_EQ(translate({"SHAPEFILE", {shapefile}, {}, {}},
                        {"GEOJSONSEQ", {scratchPath("out.geojsonl")}, {}, {}})
                  .exitCode,
              0);
    EXPECT_EQ(readFile(scratchPath("out.geojsonl")), readFile(scratchPath("reference.geojsonl")));
    // Both features must be multi polygons, including the one that began as a single polygon.
    EXPECT_EQ(readFile(scratchPath("out.geojsonl")).count("\"MultiPolygon\""), 2);
}

// Takes GeoJSON to CSV and back into a GeoPackage for layers of polygons, of mixed geometries and
// of points, then tries the two other settings of the geometry fields on the same inputs.
TEST(Fidelity, CoordinateFieldsOfACsvFileHoldPointsAndNumbersInTextStayText)
{
    const auto write = [](const QString &name, const QByteArray &geometries) {
        return writeFile(name + ".geojson",
                         R"({"type": "FeatureCollection", "features": [)" + geometries + "]}");
    };
    // The code "01" is text that looks like a number. Read as a number it would become 1 and lose
    // its zero, which the way back from CSV checks for.
    const QByteArray polygon = R"({"type": "Feature", "properties": {"code": "01"}, "geometry":
        {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}})";
    const QByteArray point = R"({"type": "Feature", "properties": {"code": "02"}, "geometry":
        {"type": "Point", "coordinates": [5, 6]}})";
    // The table's initialisers write the input files, so polygons.geojson and points.geojson
    // already exist when the runs after the loop read them by path.
    const struct
    {
        QString name;
        QString source;
        QString warning;
    } cases[] = {
        {"polygons", write("polygons", polygon), "'polygons' has no points, so its geometry"},
        {"mixed", write("mixed", polygon + ',' + point), "'mixed' has geometries other than"},
        {"points", write("points", point), {}},
    };
    for (const auto &[name, source, warning] : cases) {
        const QString reference = scratchPath("reference-" + name + ".csv");
        runGdalTool("ogr2ogr", {"-f", "CSV", "-lco", "GEOMETRY=AS_XY", reference, source});
        // X and Y fields are the default.
        const ProgramRun run =
            translate({"GEOJSON", {source}, {}, {}}, {"CSV2", {scratchPath(name)}, {}, {}});
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_TRUE(run.log.contains(warning)) << run.log;
        // contains() would pass with further warnings in the log; the count allows exactly one
        // where the case names one, and none otherwise.
        EXPECT_EQ(run.log.count("WARNING"), warning.isEmpty() ? 0 : 1) << run.log;
        // The CSV destination is a directory and the file in it is named after the layer, so the
        // case "points" ends up in points/points.csv.
        const QString written = scratchPath(name + '/' + name + ".csv");
        EXPECT_EQ(readFile(written), readFile(reference)) << name;
        // Scanning for types is switched on because that is when "01" could be taken for an
        // integer. The written file has to mark it as text, by its quotes, for the field to come
        // back as a String.
        const ProgramRun back = translate({"CSV2", {written}, {"SourceSCAN_FOR_TYPES", "YES"}, {}},
                                          {"GEOPACKAGE", {scratchPath(name + ".gpkg")}, {}, {}});
        EXPECT_EQ(back.exitCode, 0) << back.log;
        // The trailing 0 matches both "01" and "02", so one check serves all three cases. As an
        // integer the field would be listed with another type and without the zero.
        EXPECT_TRUE(featureDump(scratchPath(name + ".gpkg")).contains("code (String) = 0"));
    }
    // No X and Y columns are written for a layer that has no points, so the header begins with the
    // attribute. The point file below has them first, with 5 and 6 in its row.
    EXPECT_TRUE(readFile(scratchPath("polygons/polygons.csv")).startsWith("code"));
    EXPECT_TRUE(readFile(scratchPath("points/points.csv")).startsWith("X,Y,code,\n5,6,"));

    const ProgramRun withoutGeometry =
        translate({"GEOJSON", {scratchPath("points.geojson")}, {}, {}},
                  {"CSV2", {scratchPath("none")}, {"DestGEOMETRY_FIELDS", ""}, {}});
    EXPECT_TRUE(withoutGeometry.log.contains("WARNING: The geometry of 'points' is not written"))
        << withoutGeometry.log;
    // The header is "code," with a trailing comma, as it also is after X and Y above. The quotes
    // around 02 keep it text even without coordinates.
    EXPECT_EQ(readFile(scratchPath("none/points.csv")), "code,\n\"02\"\n");

    const ProgramRun asText =
        translate({"GEOJSON", {scratchPath("polygons.geojson")}, {}, {}},
                  {"CSV2", {scratchPath("wkt")}, {"DestGEOMETRY_FIELDS", "AS_WKT"}, {}});
    // Well-known text can hold a polygon, so unlike with X and Y nothing is lost and there is
    // nothing to warn of.
    EXPECT_FALSE(asText.log.contains("WARNING")) << asText.log;
    runGdalTool("ogr2ogr", {"-f", "CSV", "-lco", "GEOMETRY=AS_WKT",
                            scratchPath("reference-wkt.csv"), scratchPath("polygons.geojson")});
    EXPECT_EQ(readFile(scratchPath("wkt/polygons.csv")),
              readFile(scratchPath("reference-wkt.csv")));
}

/// A shapefile has no date-times or times. ogr2ogr keeps the date alone and drops a time; the
/// format file says that they are texts of 14 and 6 digits.
TEST(Fidelity, DatesAndTimesThatAFormatLacksAreWrittenAsItsFormatFileSays)
{
    // The second feature has null for both fields, to see that a missing date-time stays null and
    // does not become a text.
    const QString source = writeFile("seen.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "a", "seen": "2026-01-31T12:30:45.250Z",
         "at": "08:15:00"}, "geometry": {"type": "Point", "coordinates": [1, 1]}},
        {"type": "Feature", "properties": {"name": "b", "seen": null, "at": null},
         "geometry": {"type": "Point", "coordinates": [2, 2]}}]})");
    runGdalTool("ogr2ogr", {scratchPath("reference.shp"), source});
    // Pins down what ogr2ogr does, a bare date, so that the difference expected of the engine
    // below is a real one.
    EXPECT_TRUE(featureDump(scratchPath("reference.shp")).contains("seen (Date) = 2026/01/31"));

    ASSERT_EQ(translate({"GEOJSON", {source}, {}, {}}, {"SHAPEFILE", {scratchPath("out")}, {}, {}})
                  .exitCode,
              0);
    // The feature dump supplies the values and the summary the field widths, joined so that one
    // list of expected texts covers both.
    const QString written = featureDump(scratchPath("out/seen.shp"))
                            + runGdalTool("ogrinfo", {"-so", "-al", scratchPath("out/seen.shp")});
    // The 14 digits are year, month, day, hour, minute and second: 2026-01-31T12:30:45.250Z
    // becomes 20260131123045, without the fraction and the zone. The time 08:15:00 becomes 081500.
    for (const char *expected :
         {"seen: String (14.0)", "at: String (6.0)", "seen (String) = 20260131123045",
          "at (String) = 081500", "seen (String) = (null)"})
        EXPECT_TRUE(written.contains(QString::fromLatin1(expected))) << expected << '\n' << written;
    EXPECT_EQ(attributeValues(scratchPath("out/seen.shp")),
              attributeValues(scratchPath("reference.shp")));
}

/// A shapefile's names hold 10 bytes. Of UTF-8, GDAL keeps 10 even where that cuts a character,
/// which leaves a name that is no text; the cut comes after a whole character instead.
TEST(Fidelity, AShapefileCutsALongNameAfterAWholeCharacter)
{
    // The first two names share their first 10 bytes, as do the last two, so cutting them also
    // creates duplicates that have to be told apart.
    const QString source = writeFile("names.geojson", R"({"type": "FeatureCollection",
        "features": [{"type": "Feature", "properties": {"ID_Район": "a", "ID_Районы": "b",
        "Straße_Süd": "c", "LONGASCIINAME1": "d", "LONGASCIINAME2": "e"},
        "geometry": {"type": "Point", "coordinates": [1, 1]}}]})");
    runGdalTool("ogr2ogr", {"-lco", "ENCODING=UTF-8", scratchPath("reference.shp"), source});
    const ProgramRun run =
        translate({"GEOJSON", {source}, {}, {}}, {"SHAPEFILE", {scratchPath("out")}, {}, {}});
    ASSERT_EQ(run.exitCode, 0) << run.log;

    // Cyrillic letters, ß and ü take 2 bytes each in UTF-8. "ID_Рай" is 3 + 6 = 9 bytes, and one
    // more letter would make 11. The second name would be cut to the same text, so it is shortened
    // further to make room for "_1": "ID_Ра" is 7 bytes, 9 with the suffix. "Straße_S" is 9 bytes
    // and ü would again make 11.
    EXPECT_EQ(attributeNames(scratchPath("out/names.shp")),
              QStringList({"ID_Рай", "ID_Ра_1", "Straße_S", "LONGASCIIN", "LONGASCI_1"}));
    // Names of ASCII are cut and told apart as ogr2ogr does.
    EXPECT_EQ(attributeNames(scratchPath("out/names.shp")).mid(3),
              attributeNames(scratchPath("reference.shp")).mid(3));
    // The value is looked up under the new name, which shows that the renamed field still receives
    // the data of its own attribute.
    EXPECT_EQ(attributeValues(scratchPath("out/names.shp"), "ID_Ра_1"), QStringList("b"));
}

/// Without an encoding, MapInfo's writer replaces some bytes of a character of UTF-8 in a name and
/// keeps the others, as ogr2ogr shows. Each such character becomes '_' instead; an encoding keeps
/// it.
TEST(Fidelity, AMapInfoFileWithoutAnEncodingGetsNamesOfAsciiAlone)
{
    const QString source = writeFile("names.geojson", R"({"type": "FeatureCollection",
        "features": [{"type": "Feature", "properties": {"Straße": "a", "Größe": "b", "name": "c"},
        "geometry": {"type": "Point", "coordinates": [1, 1]}}]})");
    runGdalTool("ogr2ogr", {scratchPath("reference.tab"), source});
    EXPECT_NE(attributeNames(scratchPath("reference.tab")).value(0), "Stra_e");

    ASSERT_EQ(
        translate({"GEOJSON", {source}, {}, {}}, {"MAPINFO", {scratchPath("out.tab")}, {}, {}})
            .exitCode,
        0);
    // One '_' stands for one character, not for one byte: ö and ß take 2 bytes each in UTF-8, yet
    // "Größe" becomes "Gr__e" with two.
    EXPECT_EQ(attributeNames(scratchPath("out.tab")), QStringList({"Stra_e", "Gr__e", "name"}));
    EXPECT_EQ(attributeValues(scratchPath("out.tab"), "Gr__e"), QStringList("b"));

    // CP1252 contains both ß and ö, so with this encoding the names need no replacement.
    ASSERT_EQ(translate({"GEOJSON", {source}, {}, {}},
                        {"MAPINFO", {scratchPath("latin.tab")}, {"DestENCODING", "CP1252"}, {}})
                  .exitCode,
              0);
    EXPECT_EQ(attributeNames(scratchPath("latin.tab")), QStringList({"Straße", "Größe", "name"}));
}

/// A sheet's name holds 31 characters and none of []*?:\/, or the workbook cannot be opened.
/// ogr2ogr writes the names as they are.
TEST(Fidelity, AWorkbookGetsTheSheetNamesThatItsFormatAllows)
{
    // The two layer names are 35 characters long and differ only in the last one, which lies
    // beyond the 31 that a sheet's name may have.
    const QString source = scratchPath("stations.gpkg");
    const QString point = writePoint("point.geojson", "Elm");
    runGdalTool("ogr2ogr", {"-nln", "Messstellen: Grundwasser [alt] 2019", source, point});
    // -update adds the second layer to the existing GeoPackage, so that one workbook has to take
    // both sheets.
    runGdalTool("ogr2ogr",
                {"-update", "-nln", "Messstellen: Grundwasser [alt] 2020", source, point});

    ASSERT_EQ(
        translate({"GEOPACKAGE", {source}, {}, {}}, {"XLSXW", {scratchPath("out.xlsx")}, {}, {}})
            .exitCode,
        0);
    // The first name is cut after the space that precedes the year, hence the two spaces before
    // "(None)". The second would be the same, so its last character gives way to a 1, which keeps
    // it at 31. The section from -3 is the last two lines and the empty piece after the final
    // newline.
    EXPECT_EQ(runGdalTool("ogrinfo", {"-ro", "-so", scratchPath("out.xlsx")}).section('\n', -3),
              "1: Messstellen_ Grundwasser _alt_  (None)\n"
              "2: Messstellen_ Grundwasser _alt_1 (None)\n");
}

// One source table with two geometry columns goes to SQLite and PostGIS, which can hold both, and
// to a GeoPackage, which holds one in a table.
TEST(Fidelity, AllGeometriesOfAFeatureAreKeptWhereTheDestinationHoldsThem)
{
    const QString csv =
        writeFile("sites.csv", "name,centre,outline\n"
                               "A,\"POINT (1 1)\",\"POLYGON ((0 0,2 0,2 2,0 0))\"\n");
    const QString source = scratchPath("sites.sqlite");
    // Both columns are read as geometries, and KEEP_GEOM_COLUMNS=NO stops their text from being
    // passed on as attributes as well.
    runGdalTool("ogr2ogr", {"-oo", "GEOM_POSSIBLE_NAMES=centre,outline", "-oo",
                            "KEEP_GEOM_COLUMNS=NO", "-a_srs", "EPSG:4326", source, csv});
    const QString reference = scratchPath("reference.sqlite");
    runGdalTool("ogr2ogr", {reference, source});
    // Picks the two geometry lines out of the dump, so the comparison does not depend on anything
    // else that is listed.
    const auto geometries = [](const QString &dataset) {
        return featureDump(dataset).split('\n').filter(QRegularExpression("^  (centre|outline) ="));
    };
    // Without both geometries in the reference, the comparison below could pass while the engine
    // had lost one as well.
    ASSERT_EQ(geometries(reference).size(), 2);

    ASSERT_EQ(
        translate({"SQLITE3", {source}, {}, {}}, {"SQLITE3", {scratchPath("out.sqlite")}, {}, {}})
            .exitCode,
        0);
    EXPECT_EQ(geometries(scratchPath("out.sqlite")), geometries(reference));

    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis");
    const QStringList connection{
        "DestHOST",      server.kHost, "DestPORT",     QString::number(server.port()),
        "DestUSER_NAME", server.kUser, "DestPASSWORD", server.kPassword};
    ASSERT_EQ(
        translate({"SQLITE3", {source}, {}, {}}, {"POSTGIS", {server.kDatabase}, connection, {}})
            .exitCode,
        0);
    // The writer's geometry column setting names the first.
    EXPECT_EQ(
        server.run("SELECT ST_AsText(geom) || ' ' || ST_AsText(outline) FROM sites").trimmed(),
        "POINT(1 1) POLYGON((0 0,2 0,2 2,0 0))");

    // Leaving out a geometry that the format cannot hold is a warning that names the column, not a
    // failure; the first geometry, centre, is the one that stays.
    const ProgramRun one =
        translate({"SQLITE3", {source}, {}, {}}, {"GEOPACKAGE", {scratchPath("out.gpkg")}, {}, {}});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_TRUE(
        one.log.contains("WARNING: The destination holds one geometry a feature, so 'sites' "
                         "leaves out: outline."))
        << one.log;
    EXPECT_TRUE(featureDump(scratchPath("out.gpkg")).contains("POINT (1 1)"));
}

// Unless a directive names the geometry field, the WKT column is plain text to the engine. What
// follows from that depends on whether the destination accepts features without geometry.
TEST(Fidelity, ASpatialDestinationWithoutGeometryIsWarnedOf)
{
    const QString csv = writeFile("pt.csv", "Id,WKT\n1,POINT(0 1)\n2,POINT(44 55)\n");
    const ProgramRun plain =
        translate({"CSV2", {csv}, {}, {}}, {"GEOJSON", {scratchPath("plain.geojson")}, {}, {}});
    EXPECT_EQ(plain.exitCode, 0) << plain.log;
    // The file has two rows and the warning must come once: it is about the layer, not about each
    // feature.
    EXPECT_EQ(plain.log.count("WARNING: The source gives no geometry, so 'pt' will have none."), 1)
        << plain.log;
    // GDAL's FlatGeobuf and vector tile writers would leave such features out, and say that they
    // wrote them.
    for (const auto &[format, dataset] : {std::pair<QString, QString>{"FLATGEOBUF", "plain.fgb"},
                                          std::pair<QString, QString>{"MVT", "plain.mvt"}}) {
        const ProgramRun dropped =
            translate({"CSV2", {csv}, {}, {}}, {format, {scratchPath(dataset)}, {}, {}});
        EXPECT_EQ(dropped.exitCode, 1) << dropped.log;
        EXPECT_TRUE(dropped.log.contains("ERROR: Unable to write feature 1 of 'pt': the format "
                                         "holds no feature without geometry."))
            << dropped.log;
        // The failed run leaves no file behind that could pass for an empty but valid dataset.
        EXPECT_FALSE(QFileInfo::exists(scratchPath(dataset)));
    }

    // The same CSV file with its geometry field named is written to one of the formats refused
    // above, so it was the lack of geometry that made that run fail.
    const ProgramRun withGeometry = translate({"CSV2", {csv}, {"SourceWKT_FIELD", "WKT"}, {}},
                                              {"FLATGEOBUF", {scratchPath("points.fgb")}, {}, {}});
    EXPECT_FALSE(withGeometry.log.contains("WARNING")) << withGeometry.log;
    EXPECT_TRUE(featureDump(scratchPath("points.fgb")).contains("POINT (44 55)"));
    // A workbook is a plain table, so features without geometry are nothing to warn of there.
    const ProgramRun tabular =
        translate({"CSV2", {csv}, {}, {}}, {"XLSXW", {scratchPath("table.xlsx")}, {}, {}});
    EXPECT_FALSE(tabular.log.contains("WARNING")) << tabular.log;
}

/// A comment before the field names, as "# ppt", says nothing of the delimiter.
TEST(Fidelity, DetectingTheDelimiterJudgesTheLinesAfterCommentsAndWarnsOfOneColumn)
{
    // The second line holds one semicolon and three commas, and the lines after it three commas
    // each, so the comma gives 4 fields throughout. The "# ppt" line contains neither character
    // and must not sway the choice.
    const QString csv = writeFile("stats.csv", "# ppt\n"
                                               ",Elm;Oak,Ash,Fir\n"
                                               "TIMESTEP,MEAN,MIN,MAX\n"
                                               "1895-01-01,130.8,111.9,99.6\n"
                                               "1895-02-01,26.2,39.1,33.0\n");
    const ProgramRun first =
        translate({"CSV2", {csv}, {}, {}}, {"GEOJSON", {scratchPath("first.geojson")}, {}, {}});
    EXPECT_EQ(first.exitCode, 0) << first.log;
    EXPECT_EQ(first.log.count("WARNING: Line 1, of the field names, has one field where the lines "
                              "after it have 4 (delimiter ',')"),
              1)
        << first.log;

    const ProgramRun named = translate(
        {"CSV2", {csv}, {"SourceFIELD_NAMES_LINE", "3", "SourceDATA_START_LINE", "4"}, {}},
        {"GEOJSON", {scratchPath("named.geojson")}, {}, {}});
    EXPECT_FALSE(named.log.contains("field names")) << named.log;
    EXPECT_EQ(attributeValues(scratchPath("named.geojson"), "MEAN"),
              QStringList({"130.8", "26.2"}));
}

/// Attribute names that XML does not allow as element names, as GML's paths of nested elements.
TEST(Fidelity, XmlWritersWriteValidXmlThatGdalReadsBack)
{
    // Each name breaks the rule for element names in its own way: '|' is not allowed, a name
    // cannot begin with a digit, and it cannot contain a space.
    const QString source = writeFile("odd.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"result|point|value": 5, "1st": "a", "a b": "c"},
         "geometry": {"type": "Point", "coordinates": [5, 6]}}]})");
    // The dataset names differ so that the two GML versions do not write to the same file.
    const std::pair<QString, QString> writers[] = {
        {"GPX", "a.gpx"}, {"GML", "a.gml"}, {"GML2", "b.gml"}, {"KML21", "a.kml"}};
    for (const auto &[format, dataset] : writers) {
        const ProgramRun run =
            translate({"GEOJSON", {source}, {}, {}}, {format, {scratchPath(dataset)}, {}, {}});
        ASSERT_EQ(run.exitCode, 0) << run.log;
        QXmlStreamReader xml(readFile(scratchPath(dataset)));
        // The reader reports an error only once it reaches the faulty place, so the whole document
        // is read first. The loop also ends on an error, because atEnd() is then true.
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << format << ": " << xml.errorString();
        const QString dump = featureDump(scratchPath(dataset));
        // Only types and values are checked, as the attribute names have to change to be valid.
        // The 5 must still come back as an integer, not as text.
        EXPECT_TRUE(dump.contains("(Integer) = 5") && dump.contains("(String) = a")) << dump;
    }
}

} // namespace
