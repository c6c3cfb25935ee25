/*
 * Drives the engine through one translation after another and compares what comes back with the
 * same three park names. Most tests write a format from GeoJSON or a GeoPackage, then read it with
 * the engine, with GDAL's tools or by loading it into a PostgreSQL server. Formats tested only as
 * sources get a fixture written by the test, or a small web server on this machine. Reading back
 * goes through namesRead(), which turns the dataset into GeoJSON first, so a failure there may
 * come from the reader as well as from the writer under test.
 */
#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchPostgres.h"
#include "support/TestSupport.h"

using namespace vuxtest;

/// \file
/// The formats beyond the first few, each written and read back, or read from a fixture.

namespace {

// What a faithful reading of writeParks() gives; the last name shows whether text beyond ASCII
// survives.
const QStringList kParks{"Elm", "Oak Hill", QString::fromUtf8("Ümit")};

// Both sides go without options or a coordinate system, so the tests here run on the engine's
// defaults.
ProgramRun translate(const QString &sourceFormat, const QString &source, const QString &destFormat,
                     const QString &destination)
{
    QVUXGenerateRequest request;
    request.source = {sourceFormat, {source}, {}, {}};
    request.destination = {destFormat, {destination}, {}, {}};
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

/// The names of what \a format reads from \a dataset, by way of GeoJSON.
QStringList namesRead(const QString &format, const QString &dataset)
{
    // The copy is named after the format alone, so a second reading of the same format in one test
    // goes to the same file.
    const QString copy = scratchPath("read/" + format + ".geojson");
    const ProgramRun run = translate(format, dataset, "GEOJSON", copy);
    // A function that returns a value cannot use ASSERT, so a failed run is recorded here and
    // gives an empty list, which then fails the caller's comparison too.
    EXPECT_EQ(run.exitCode, 0) << run.log;
    return run.exitCode == 0 ? attributeValues(copy) : QStringList();
}

// The last two fields have defaults so that most cases need only a format and a dataset.
struct Writing
{
    QString format;
    QString dataset;
    /// Of a format that is written only, that which reads it.
    QString reader = {};
    /// What is read back, where it is not the dataset written: one of the tiles of a tile set.
    QString readBack = {};
};

// GoogleTest finds this by the type of its argument and prints a case with it; without it a
// failure would show the bytes of the struct.
void PrintTo(const Writing &writing, std::ostream *out)
{
    *out << writing.format.toStdString() << ' ' << writing.dataset.toStdString();
}

using FormatWrites = testing::TestWithParam<Writing>;

TEST_P(FormatWrites, AndReadsBack)
{
    // The names are bound by position, so they must follow the order of the fields in Writing.
    const auto &[format, dataset, reader, readBack] = GetParam();
    const ProgramRun run = translate("GEOJSON", writeParks(), format, scratchPath(dataset));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // A workbook holds no geometry, which the log says.
    const bool isWorkbook = format == "XLSXW" || format == "ODS";
    // The count is exact: one warning for a workbook, none for the others, so a new warning from
    // any writer fails its case.
    EXPECT_EQ(run.log.count("WARNING"), isWorkbook ? 1 : 0) << run.log;
    EXPECT_EQ(run.log.contains("The format holds no geometry, so that of 'parks' is not written."),
              isWorkbook)
        << run.log;
    // An empty field falls back to what was written. XLSXW is read by XLSXR from the same a.xlsx,
    // while MVT is read by itself from the single tile a.mvt/0/0/0.pbf.
    EXPECT_EQ(namesRead(reader.isEmpty() ? format : reader,
                        scratchPath(readBack.isEmpty() ? dataset : readBack)),
              kParks);
}

// Fields are given in order, so the MVT case needs an empty reader before its tile. Zoom 0 has one
// tile for the whole world, which is why that tile can hold all three parks.
INSTANTIATE_TEST_SUITE_P(Formats, FormatWrites,
                         testing::Values(Writing{"FLATGEOBUF", "a.fgb"},
                                         Writing{"FILEGDB", "a.gdb"}, Writing{"MAPINFO", "a.tab"},
                                         Writing{"MAPINFO", "a.mif"}, Writing{"GPX", "a.gpx"},
                                         Writing{"GEOJSONSEQ", "a.geojsonl"},
                                         Writing{"XLSXW", "a.xlsx", "XLSXR"},
                                         Writing{"ODS", "a.ods"},
                                         Writing{"MVT", "a.mvt", {}, "a.mvt/0/0/0.pbf"}));

TEST(Formats, AGeodatabaseIsReplacedWhole)
{
    const QString gdb = scratchPath("city.gdb");
    // This run leaves other layers in the geodatabase, so that the next one has something to
    // replace.
    ASSERT_EQ(translate("GEOPACKAGE", writeCity(), "FILEGDB", gdb).exitCode, 0);
    ASSERT_EQ(translate("GEOJSON", writeParks(), "FILEGDB", gdb).exitCode, 0);
    // GDAL's own tool lists one line for each layer, so a layer left from the first run would make
    // the text longer.
    EXPECT_EQ(runGdalTool("ogrinfo", {"-ro", "-q", gdb}).trimmed(), "Layer: parks (Point)");
    EXPECT_EQ(namesRead("FILEGDB", gdb), kParks);
    EXPECT_TRUE(QFileInfo(gdb).isDir());
}

TEST(Formats, ASqlDumpLoadsIntoPostgis)
{
    const QString dump = scratchPath("parks.sql");
    ASSERT_EQ(translate("GEOJSON", writeParks(), "PGDUMP", dump).exitCode, 0);
    const ScratchPostgres server;
    // The dump creates a geometry column, a type that exists only once the extension is there, so
    // this has to come before loading it.
    server.run("CREATE EXTENSION postgis");
    server.run(QString::fromUtf8(readFile(dump)));
    // The expected text holds names and positions together, so a swapped or lost geometry fails as
    // surely as a wrong name.
    EXPECT_EQ(
        server.run("SELECT name || ' ' || ST_AsText(geom) FROM parks ORDER BY name").trimmed(),
        QString::fromUtf8("Elm POINT(1 1)\nOak Hill POINT(2 2)\nÜmit POINT(30 30)"));
}

TEST(Formats, VectorTilesAreReadAndWrittenAsGdalWritesThem)
{
    // GDAL's tool makes the reference tile set, and writeCity() leaves city.gpkg in the scratch
    // folder, which the engine reads further down.
    runGdalTool("ogr2ogr", {"-f", "MVT", scratchPath("tiles"), writeCity()});
    // One tile mixes features of several layers, and the names of all of them are expected.
    EXPECT_EQ(namesRead("MVT", scratchPath("tiles/0/0/0.pbf")), (QStringList{"A1", "A2"} + kParks));

    // Each feature type is created once and written through what creating it gave, as the
    // driver lists none of the layers that it writes. A date, which the format lacks, becomes the
    // text that GDAL's tool writes, "2001-02-03".
    ASSERT_EQ(
        translate("GEOPACKAGE", scratchPath("city.gpkg"), "MVT", scratchPath("our.mvt")).exitCode,
        0);
    // The lists must agree first: the loop below goes over GDAL's tiles only and would not notice
    // an extra one of the engine's.
    EXPECT_EQ(filesBelow(scratchPath("our.mvt")), filesBelow(scratchPath("tiles")));
    for (const QString &tile : filesBelow(scratchPath("tiles"))) {
        // Other files of the tile set are compared by name alone, in the lists above.
        if (tile.endsWith(".pbf"))
            EXPECT_EQ(featureDump(scratchPath("our.mvt/" + tile)),
                      featureDump(scratchPath("tiles/" + tile)))
                << tile;
    }
}

/// A table's name from a file has no schema, though it may hold a dot.
TEST(Formats, ADottedNameIsATableOfPostgis)
{
    const QString source = scratchPath("meuse.sqlite");
    // The option -nln names the table "meuse.sqlite", dot included, whatever the source is called.
    runGdalTool("ogr2ogr", {"-f", "SQLite", "-nln", "meuse.sqlite", source, writeParks()});
    const QString dump = scratchPath("meuse.sql");
    ASSERT_EQ(translate("SQLITE3", source, "PGDUMP", dump).exitCode, 0);
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis");
    server.run(QString::fromUtf8(readFile(dump)));
    // The dot has become an underscore. Taken as a separator, it would have given a table "sqlite"
    // in a schema "meuse", and this query would fail.
    EXPECT_EQ(server.run("SELECT count(*) FROM meuse_sqlite").trimmed(), "3");
}

/// Nodes of an OSM file come in any order, as from a web service.
TEST(Formats, ReadOnlyFormatsReadTheirFiles)
{
    // The nodes stand in the order 3, 1, 2, each with the tags that make it a feature.
    const QString osm = writeFile("parks.osm", R"(<?xml version="1.0" encoding="UTF-8"?>
        <osm version="0.6">
          <node id="3" lat="30" lon="30"><tag k="name" v="Ümit"/><tag k="leisure" v="park"/></node>
          <node id="1" lat="1" lon="1"><tag k="name" v="Elm"/><tag k="leisure" v="park"/></node>
          <node id="2" lat="2" lon="2"><tag k="name" v="Oak Hill"/><tag k="leisure" v="park"/></node>
        </osm>)");
    // Esri's JSON keeps values under "attributes" and positions as x and y, so an ordinary GeoJSON
    // reader would not do for this file.
    const QString esri = writeFile("parks.json", R"({"geometryType": "esriGeometryPoint",
        "spatialReference": {"wkid": 4326}, "fields": [{"name": "name", "type": "esriFieldTypeString"}],
        "features": [{"attributes": {"name": "Elm"}, "geometry": {"x": 1, "y": 1}},
                     {"attributes": {"name": "Oak Hill"}, "geometry": {"x": 2, "y": 2}},
                     {"attributes": {"name": "Ümit"}, "geometry": {"x": 30, "y": 30}}]})");
    // Without a "transform" the positions are plain coordinates, and points use no arcs, so that
    // list may stay empty.
    const QString topo = writeFile("parks.topojson", R"({"type": "Topology", "objects": {"parks":
        {"type": "GeometryCollection", "geometries": [
          {"type": "Point", "coordinates": [1, 1], "properties": {"name": "Elm"}},
          {"type": "Point", "coordinates": [2, 2], "properties": {"name": "Oak Hill"}},
          {"type": "Point", "coordinates": [30, 30], "properties": {"name": "Ümit"}}]}},
        "arcs": []})");
    // The three files describe the same parks, so one expected list serves for all of them.
    for (const auto &[format, dataset] :
         {std::pair{"OSM", osm}, std::pair{"ESRIJSON", esri}, std::pair{"TOPOJSON", topo}})
        EXPECT_EQ(namesRead(QString::fromLatin1(format), dataset), kParks) << format;
}

TEST(Formats, FeaturesAreReadFromAnOgcApiServer)
{
    LoopbackHttpServer server;
    // Used as the link in the list of collections; its path must be the one routed at the end, or
    // the reader would be sent to an address without an answer.
    const QByteArray items = server.url("/collections/parks/items").toUtf8();
    const QByteArray json = "application/json";
    // The landing page is the entry point, and its links lead on to the other documents. Each raw
    // string stops just after the opening quote of a link and the next begins with the closing
    // quote, so the address lands between them.
    server.route("/",
                 {.body = R"({"links": [{"rel": "conformance", "href": ")"
                          + server.url("/conformance").toUtf8() + R"("}, {"rel": "data", "href": ")"
                          + server.url("/collections").toUtf8() + R"("}]})",
                  .headers = {{"content-type", json}}});
    // Declares that the server offers features, and offers them as GeoJSON.
    server.route("/conformance", {.body = R"({"conformsTo": [
                     "http://www.opengis.net/spec/ogcapi-features-1/1.0/conf/core",
                     "http://www.opengis.net/spec/ogcapi-features-1/1.0/conf/geojson"]})",
                                  .headers = {{"content-type", json}}});
    server.route("/collections",
                 {.body = R"({"collections": [{"id": "parks", "title": "Parks", "links": [
                     {"rel": "items", "type": "application/geo+json", "href": ")"
                          + items + R"("}]}]})",
                  .headers = {{"content-type", json}}});
    // The features come from the same file as in the other tests, so the answer can be compared
    // with kParks.
    server.route(
        "/collections/parks/items",
        {.body = readFile(writeParks()), .headers = {{"content-type", "application/geo+json"}}});
    // Only the root is given; the collection has to be found by way of the links.
    EXPECT_EQ(namesRead("OGCAPI", server.url("/")), kParks);
}

} // namespace
