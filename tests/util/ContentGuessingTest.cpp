/*
 * Checks which format is guessed for files that really exist, made by ogr2ogr, zipped or written
 * from literal text. The first test pairs shared extensions with differing contents. The second
 * registers a custom format, marks it as recently used and checks that it claims no more than the
 * files its own dataset pattern covers.
 */
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/QVUXFormatModel.h"
#include "support/Datasets.h"
#include "support/TestSupport.h"
#include "util/FormatGuessing.h"

#include <QDir>
#include <QFile>

using namespace vuxtest;

namespace {

QString gdal(const QStringList &arguments, const QString &output)
{
    // ogr2ogr takes the destination before the source, so the output path leads and the caller's
    // options and source follow.
    runGdalTool("ogr2ogr", QStringList{scratchPath(output)} + arguments);
    return scratchPath(output);
}

/// Where a name is shared by several formats, the content decides; elsewhere the name does.
TEST(ContentGuessing, EachFileIsReadAsWhatItHolds)
{
    const QString parks = writeParks();
    const QByteArray esri = R"({"geometryType": "esriGeometryPoint", "spatialReference":
        {"wkid": 4326}, "fields": [], "features": [{"attributes": {}, "geometry": {"x": 1, "y": 1}}]})";
    const QByteArray topo = R"({"type": "Topology", "objects": {}, "arcs": []})";
    const QByteArray feature = R"({"type": "Feature", "properties": {}, "geometry": null})";
    // The comment names another format's root element on purpose: a plain search for "<gpx" would
    // take this for GPX, while the real root element is osm.
    const QByteArray osm = "<?xml version=\"1.0\"?>\n<!-- <gpx> -->\n<osm version=\"0.6\"></osm>";
    const QByteArray v8("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + QByteArray(504, '\0'), 512);

    const QString csvZip = writeZip("tables.zip", {{"a.csv", "x\n1\n"}, {"b.csv", "x\n2\n"}});
    const QString gdbZip = writeZip("roads.gdb.zip", {{"roads.gdb/", {}},
                                                      {"roads.gdb/a00000001.gdbtable", "x"},
                                                      {"roads.gdb/a00000001.gdbtablx", "x"}});
    const QString shapeZip = writeZip(
        "shapes.zip", {{"in/a.shp", "x"}, {"in/a.dbf", "x"}, {"in/a.shx", "x"}, {"in/a.prj", "x"}});
    // Five .json files lead to four formats: GEOJSONSEQ is expected twice, once for features on
    // lines of their own and once for features that each follow a record separator. Likewise a
    // .sqlite file is GEOPACKAGE or SQLITE3 depending on which driver wrote it. The last four
    // cases have extensions that settle the matter.
    const std::pair<QString, QString> cases[] = {
        {QFile::copy(parks, scratchPath("parks.json")) ? scratchPath("parks.json") : "", "GEOJSON"},
        {writeFile("esri.json", esri), "ESRIJSON"},
        {writeFile("topo.json", topo), "TOPOJSON"},
        {writeFile("lines.json", feature + '\n' + feature + '\n'), "GEOJSONSEQ"},
        {writeFile("records.json", '\x1e' + feature + "\n\x1e" + feature), "GEOJSONSEQ"},
        {writeFile("map.xml", osm), "OSM"},
        {gdal({"-f", "GML", parks}, "parks.xml"), "GML"},
        {gdal({"-f", "GPX", "-nlt", "POINT", parks}, "track.xml"), "GPX"},
        {gdal({"-f", "KML", parks}, "doc.xml"), "KML21"},
        {gdal({"-f", "GPKG", parks}, "parks.sqlite"), "GEOPACKAGE"},
        {gdal({"-f", "SQLite", parks}, "parks.db"), "SQLITE3"},
        {gdal({"-f", "SQLite", parks}, "plain.sqlite"), "SQLITE3"},
        {gdal({"-f", "DGN", parks}, "v7.dgn"), "IGDS"},
        {writeFile("v8.dgn", v8), "DGNV8"},
        {csvZip, "CSV2"},
        {gdbZip, "FILEGDB"},
        {shapeZip, "SHAPEFILE"},
        {parks, "GEOJSON"},
        {writeFile("a.csv", "x\n1\n"), "CSV2"},
        {gdal({"-f", "GPKG", parks}, "parks.gpkg"), "GEOPACKAGE"},
        {gdal({parks}, "parks.shp"), "SHAPEFILE"},
    };
    for (const auto &[path, format] : cases)
        EXPECT_EQ(guessFormatOfDataset(path), format) << path;
}

/// A custom format is made from one dataset, and is not every file of the reader it is built on.
TEST(ContentGuessing, ACustomFormatIsGuessedOnlyForItsOwnFiles)
{
    // The pattern in the default macro is what ties the format to its files: "survey 7.csv" fits
    // "survey *.csv", "roads.csv" does not.
    writeFile(getFormatsDir().filePath("survey.vxs"),
              "READER_TYPE CSV2\nDEFAULT_MACRO SourceDataset \"/data/survey *.csv\"\n"
              "VXS_FORMATNAME SURVEY\n");
    QVUXFormatModel::updateFormats();
    // Being recent would normally favour SURVEY over CSV2, so the three roads files show that
    // recent use does not outweigh the pattern.
    setVUXRecent(QVUXCore::kRecentSrcFormatsRegKey, "SURVEY");
    const std::pair<QString, QString> cases[] = {
        {writeFile("survey 7.csv", "x\n1\n"), "SURVEY"},
        {writeFile("roads.csv", "x\n1\n"), "CSV2"},
        {writeFile("roads.txt", "x\n1\n"), "CSV2"},
        {writeFile("roads.tsv", "x\t1\n"), "CSV2"},
    };
    for (const auto &[path, format] : cases) {
        // Both ways of guessing, from the dataset and from its name, must agree here.
        EXPECT_EQ(guessFormatOfDataset(path), format) << path;
        EXPECT_EQ(guessFormatFromDataset(path), format) << path;
    }
}

} // namespace
