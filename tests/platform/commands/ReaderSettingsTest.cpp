/*
 * Runs small datasets through the readers of several formats and checks how a single setting
 * changes the outcome. Each test writes a dataset, converts one with GDAL or serves one over HTTP,
 * then reads it under differing settings. Questions about types go through typeOf, which runs a
 * schema read, and questions about values through column, which runs an attribute read; both post
 * a command and wait for it. Settings are flat lists in which a name is followed directly by its
 * value.
 */
#include "Reading.h"

#include "support/Datasets.h"
#include "support/LoopbackHttpServer.h"

using namespace vuxtest;
using List = QStringList;

namespace {

/// The type of \a attribute in the dataset's first feature type; empty when it has none such.
QString typeOf(const QString &attribute, const QString &format, const QString &dataset,
               const List &settings = {})
{
    // AttributeTypes is handed on to the command's constructor, so that the schemas carry the
    // types looked up below.
    const auto command = makeRead<QVUXReadAllSchemaCommand>(
        format, dataset, settings, QVUXReadAllSchemaCommand::AttributeTypes);
    // Generic types let the expectations use one vocabulary, such as vux_int64, whatever the
    // format.
    command->setGenericizeSchema(true);
    EXPECT_EQ(finish(command), kStatusSuccess) << logOf(command);
    // A missing feature type and a missing attribute both fall back to a default value here, so
    // neither crashes and both give an empty string. Tests that expect "" rely on this.
    return command->schemas().value(0).attributeTypes.value(attribute);
}

// ogr2ogr takes the destination before the source and, without -f, picks the format from the
// extension of the name: "a.shp" becomes a Shapefile and "a.xlsx" a workbook.
QString convertParks(const QString &name, const List &options = {})
{
    runGdalTool("ogr2ogr", List{scratchPath(name), writeParks()} + options);
    return scratchPath(name);
}

TEST(ReaderSettings, Csv)
{
    // The empty middle cell and the WKT in the last one let this single row serve every setting
    // below.
    const QString path = writeFile("a.csv", "n,gap,shape\n1,,POINT (1 2)\n");
    EXPECT_EQ(typeOf("n", "CSV2", path), "vux_buffer");
    EXPECT_EQ(typeOf("n", "CSV2", path, {"SCAN_TYPES", "YES"}), "vux_int32");
    // QString treats null and empty as equal in comparisons, so isNull is needed to tell a missing
    // value from an empty text.
    EXPECT_FALSE(column("gap", "CSV2", path).value(0).isNull());
    EXPECT_TRUE(column("gap", "CSV2", path, {"READ_EMPTY_VALUES_AS", "NULL"}).value(0).isNull());
    // With ",," taken as one delimiter the row has two cells, so the point moves from shape into
    // gap.
    EXPECT_EQ(column("gap", "CSV2", path, {"SKIP_DUPLICATE_DELIMITERS", "YES"}),
              List("POINT (1 2)"));
    // No column has this name: it says "point" once the text in shape has become the geometry.
    EXPECT_EQ(column("vux_geometry_type", "CSV2", path, {"WKT_FIELD", "shape"}), List("point"));
}

TEST(ReaderSettings, GeoJson)
{
    const QString path = writeFile(
        "a.json", R"({"type": "Feature", "properties": {"a": {"b": 1}, "day": "2001-02-03"}})");
    // The empty type shows that the nested object is not split by default; flattening joins the
    // names a and b with an underscore.
    EXPECT_EQ(typeOf("a_b", "GEOJSON", path), "");
    EXPECT_EQ(column("a_b", "GEOJSON", path, {"FLATTEN_NESTED", "YES"}), List("1"));
    EXPECT_EQ(column("day", "GEOJSON", path, {"DATES_AS_TEXT", "YES"}), List("2001-02-03"));
}

TEST(ReaderSettings, Shapefile)
{
    const QString path =
        convertParks("a.shp", {"-sql", "SELECT name, CAST(area AS bigint) AS n FROM parks"});
    // The cast above makes n a 64-bit field, which gives the narrowing something to act on.
    EXPECT_EQ(typeOf("n", "SHAPEFILE", path), "vux_int64");
    EXPECT_EQ(typeOf("n", "SHAPEFILE", path, {"NARROW_NUMBER_TYPES", "YES"}), "vux_int32");
    // The expected name starts with a Cyrillic letter, the one CP1251 gives for the byte DC, which
    // Latin-1 reads as Ü. So the setting decides how the stored bytes are decoded.
    EXPECT_EQ(column("name", "SHAPEFILE", path, {"ENCODING", "CP1251"}).value(2),
              QString::fromUtf8("Ьmit"));
}

TEST(ReaderSettings, UnregisteredTables)
{
    // Only the first pair spells out its type; the second brace list cannot be deduced by itself
    // and takes the type from the first.
    for (const auto &[format, file] :
         {std::pair<QString, QString>{"GEOPACKAGE", "a.gpkg"}, {"SQLITE3", "a.sqlite"}}) {
        const QString path = convertParks(file);
        // This has to follow the conversion, which creates the file. Made by plain SQL, notes is
        // in the database without being registered as a layer.
        runGdalTool("ogrinfo", {path, "-sql", "CREATE TABLE notes (text TEXT)"});
        EXPECT_EQ(featureTypes(format, path), List("parks"));
        EXPECT_TRUE(featureTypes(format, path, {"LIST_ALL_TABLES", "YES"}).contains("notes"));
    }
}

TEST(ReaderSettings, Gml)
{
    // The XML declaration must be the very first thing in the file, so it follows the opening
    // parenthesis with no line break.
    const QString path = writeFile("a.gml", R"(<?xml version="1.0"?>
        <gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml"><gml:featureMember>
        <park gml:id="p1"><area unit="ha">2</area>
        <shape><gml:Point srsName="EPSG:25832"><gml:pos>1 20</gml:pos></gml:Point></shape></park>
        </gml:featureMember></gml:FeatureCollection>)");
    EXPECT_EQ(column("gml_id", "GML", path), List("p1"));
    EXPECT_EQ(typeOf("gml_id", "GML", path, {"EXPOSE_GML_ID", "NO"}), "");
    EXPECT_EQ(typeOf("area_unit", "GML", path), "");
    EXPECT_EQ(column("area_unit", "GML", path, {"READ_XML_ATTRIBUTES", "YES"}), List("ha"));

    // Only upper bounds are given: 30 for x and 5 for y. The point 1 20 has y 20, above 5, and is
    // left out; swapped to 20 1 it lies within both.
    const List wide{"USE_SEARCH_ENVELOPE",  "YES", "SEARCH_ENVELOPE_MAXX", "30",
                    "SEARCH_ENVELOPE_MAXY", "5"};
    EXPECT_EQ(column("area", "GML", path, wide), List());
    EXPECT_EQ(column("area", "GML", path, wide + List{"SWAP_COORDINATES", "YES"}), List("2"));
    // GDAL's GML driver can leave a .gfs file beside the data. Checked after the reads, this shows
    // that none of them did.
    EXPECT_FALSE(QFile::exists(scratchPath("a.gfs")));
}

TEST(ReaderSettings, Kml)
{
    const QString path = writeFile("a.kml", R"(<kml xmlns="http://www.opengis.net/kml/2.2">
        <Document><Placemark><name>Elm</name><Point><coordinates>1,1</coordinates></Point></Placemark>
        <GroundOverlay><name>Photo</name><LatLonBox><north>2</north><south>1</south><east>2</east>
        <west>1</west></LatLonBox></GroundOverlay></Document></kml>)");
    // One attribute takes the names of placemarks and ground overlays alike, so a renamed
    // attribute must hold both.
    EXPECT_EQ(column("title", "KML21", path, {"NAME_ATTRIBUTE", "title"}), List({"Elm", "Photo"}));
    EXPECT_EQ(column("Name", "KML21", path, {"READ_GROUND_OVERLAYS", "NO"}), List("Elm"));
}

TEST(ReaderSettings, Dxf)
{
    // DXF alternates lines of group codes and values. Each space becomes a line break, so no value
    // may contain one. Block B holds two separate lines, and the one INSERT places it on a layer
    // named by the byte DC.
    QByteArray drawing =
        "0 SECTION 2 HEADER 0 ENDSEC 0 SECTION 2 BLOCKS 0 BLOCK 2 B 0 LINE 10 0 20 0 11 1 21 1 "
        "0 LINE 10 2 20 2 11 3 21 3 0 ENDBLK 0 ENDSEC "
        "0 SECTION 2 ENTITIES 0 INSERT 8 \xDC 2 B 10 0 20 0 0 ENDSEC 0 EOF ";
    const QString path = writeFile("a.dxf", drawing.replace(' ', '\n'));
    EXPECT_EQ(column("vux_geometry_type", "ACAD", path), List("multilinestring"));
    // Unmerged, the single insert gives a feature for each of the block's two lines.
    EXPECT_EQ(column("vux_geometry_type", "ACAD", path, {"MERGE_BLOCK_GEOMETRIES", "NO"}),
              List({"linestring", "linestring"}));
    EXPECT_TRUE(featureTypes("ACAD", path, {"EXPAND_BLOCKS", "NO"}).contains("blocks"));
    EXPECT_EQ(column("Layer", "ACAD", path, {"ENCODING", "CP1251"}), List(QString::fromUtf8("Ь")));
}

TEST(ReaderSettings, Spreadsheet)
{
    const QString path = convertParks("a.xlsx");
    EXPECT_EQ(typeOf("area", "XLSXR", path), "vux_real64");
    EXPECT_EQ(typeOf("area", "XLSXR", path, {"CELL_TYPES", "STRING"}), "vux_buffer");
    // Without a row of field names the columns are called by their letters and the heading itself
    // becomes the first value.
    EXPECT_EQ(column("A", "XLSXR", path, {"HAS_FIELD_NAMES", "DISABLE"}).value(0), "name");
}

TEST(ReaderSettings, WebFeatureService)
{
    LoopbackHttpServer server;
    // The operations share one address and differ in REQUEST. Whatever is neither of the two named
    // here gets the features.
    server.routeTo("/wfs", [](const auto &request) -> LoopbackHttpServer::Response {
        if (request.queryValue("REQUEST") == "GetCapabilities") {
            return {.body = R"(<WFS_Capabilities version="1.1.0"><FeatureTypeList>
                <FeatureType><Name>parks</Name></FeatureType></FeatureTypeList></WFS_Capabilities>)"};
        }
        if (request.queryValue("REQUEST") == "DescribeFeatureType") {
            return {.body =
                        R"(<schema><element name="parks" type="T" substitutionGroup="gml:_Feature"/>
                <complexType name="T"><complexContent><extension base="gml:AbstractFeatureType">
                <sequence><element name="name" type="string"/></sequence>
                </extension></complexContent></complexType></schema>)"};
        }
        return {.body = R"(<wfs:FeatureCollection xmlns:gml="http://www.opengis.net/gml">
            <gml:featureMember><parks gml:id="p1"><name>Elm</name></parks></gml:featureMember>
            </wfs:FeatureCollection>)"};
    });
    EXPECT_EQ(column("gml_id", "WFS", server.url("/wfs"), {"MAX_RESULT_FEATURES", "7"}),
              List("p1"));
    // The server sends one feature whatever the limit, so the limit is checked in the request. It
    // must be looked at before the next read adds requests of its own.
    EXPECT_EQ(server.requests().last().queryValue("MAXFEATURES"), "7");
    EXPECT_EQ(typeOf("gml_id", "WFS", server.url("/wfs"), {"EXPOSE_GML_ID", "NO"}), "");
}

} // namespace
