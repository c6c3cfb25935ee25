/*
 * Reads datasets of many formats through the reader commands and checks the schemas, features,
 * unique rows and error messages that come back. Most sources are made on the spot, either written
 * as text or converted by ogr2ogr from the parks and city samples, and then read by a command that
 * finish runs to its end. The helpers column, featureTypes and failureOf wrap a whole read where
 * one list or the log is enough. Tests that need the options or signals of a command create it
 * with makeRead and set it up before finish.
 */
#include "Reading.h"

#include "platform/commands/QVUXReadUniqueAttributesCommand.h"
#include "platform/core/Directives.h"
#include "platform/core/Qapt.h"
#include "platform/formats/CustomFormats.h"

using namespace vuxtest;
using Schema = QVUXReadAllSchemaCommand;
using List = QStringList;

namespace {

// In the order of the features in the parks sample. The envelope test relies on it, as it expects
// the first two.
const List kParks{"Elm", "Oak Hill", QString::fromUtf8("Ümit")};

TEST(ReaderCommands, EveryFileFormatIsReadUnlessItIsCutShort)
{
    const struct
    {
        QString format, file, attribute;
    } cases[] = {{"CSV2", "a b.csv", "name"},    {"GEOJSON", "a.json", "name"},
                 {"SHAPEFILE", "a.shp", "name"}, {"GEOPACKAGE", "a.gpkg", "name"},
                 {"GML", "a.gml", "name"},       {"KML21", "a.kml", "Name"},
                 {"XLSXR", "a.xlsx", "name"},    {"SQLITE3", "a.sqlite", "name"}};
    // The whole file is read before the cut one takes its place under the same path, so the two
    // steps cannot be swapped.
    for (const auto &[format, file, attribute] : cases) {
        runGdalTool("ogr2ogr", {scratchPath(file), writeParks()});
        EXPECT_EQ(column(attribute, format, scratchPath(file)), kParks) << format;

        // The start of a CSV file is a sound CSV file.
        if (format != "CSV2") {
            const QByteArray whole = readFile(scratchPath(file));
            // Multiplies before it divides, so that 1001 bytes give 750. Of a shapefile only the
            // .shp is cut, and its companion files stay whole.
            const QString cut = writeFile(file, whole.left(whole.size() * 3 / 4));
            EXPECT_TRUE(failureOf(format, cut).contains("ERROR: Unable to")) << format;
        }
    }
    // A DXF layer takes no attributes of its own, and -skipfailures lets ogr2ogr go on without
    // them. That leaves the geometry type as the thing to compare.
    runGdalTool("ogr2ogr", {"-skipfailures", scratchPath("a.dxf"), writeParks()});
    EXPECT_EQ(column("vux_geometry_type", "ACAD", scratchPath("a.dxf")),
              List({"point", "point", "point"}));
}

TEST(ReaderCommands, SchemasHoldWhatWasAskedFor)
{
    const QString city = writeCity();
    const auto names = makeRead<Schema>("GEOPACKAGE", city);
    List order;
    // Both handlers write to one list, which shows that the result arrives before the command says
    // that it has finished. Index 1 is the second table of the file.
    QObject::connect(names.data(), &Schema::resultReady,
                     [&](const auto &schemas) { order << schemas.value(1).name; });
    QObject::connect(names.data(), &Schema::finished, [&] { order << "finished"; });
    finish(names);
    EXPECT_EQ(order, List({"main roads", "finished"}));
    // Attributes were not asked for, so the schema has only its name to show.
    EXPECT_EQ(names->schemas().value(0).attributeNames, List());

    // The same read with generic types and with those of the format, where "area" is "vux_real64"
    // or "real".
    for (const bool generic : {true, false}) {
        const auto full = makeRead<Schema>("GEOPACKAGE", city, {},
                                           Schema::AttributeTypes | Schema::AttributeValues);
        full->setGenericizeSchema(generic);
        // A marker is completed with the index of the row, so ".kind" gives "{0}.kind" for the
        // first row and "{1}.kind" for the second.
        full->setValueMarkers({".kind"});
        full->setListAttributeNames({"*kind"});
        finish(full);
        const auto parks = full->schemas().value(0);
        EXPECT_EQ(parks.attributeNames, List({"name", "kind", "area", "opened"}));
        EXPECT_EQ(parks.attributeTypes["area"], generic ? QString("vux_real64") : QString("real"));
        EXPECT_EQ(parks.attributeValues,
                  (QMap<QString, QString>{{"{0}.kind", "urban"}, {"{1}.kind", "forest"}}));
        // The list is in alphabetical order, while the rows have "urban" first.
        EXPECT_EQ(parks.listAttributeValues["*kind"], List({"forest", "urban"}));
    }
}

TEST(ReaderCommands, SchemasSayWhichGeometryHoldsTheirFeatures)
{
    // Wraps geometries separated by ";" into one feature each, so a geometry must not contain that
    // character. An empty text still gives one feature, without a geometry value. Only the CSV2
    // case passes one, and it does not read the result.
    const auto collection = [](const QString &geometries) {
        QStringList features;
        for (const QString &geometry : geometries.split(';'))
            features << R"({"type": "Feature", "properties": {}, "geometry": )" + geometry + '}';
        return (R"({"type": "FeatureCollection", "features": [)" + features.join(',') + "]}")
            .toUtf8();
    };
    const QString point = R"({"type": "Point", "coordinates": [1, 2]})";
    const QString line3d = R"({"type": "LineString", "coordinates": [[0, 0, 5], [1, 1, 6]]})";
    const QString square =
        R"({"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]]})";
    // The last two fields are the expected type and dimension. The line has a height in each point
    // and so has dimension 3, and a table without geometry has 0.
    const struct
    {
        QString format, file, geometries, geometry;
        int dimension;
    } cases[] = {
        {"GEOJSON", "points.json", point + ';' + point, "vux_point", 2},
        {"GEOJSON", "lines.json", line3d, "vux_line", 3},
        {"GEOJSON", "mixed.json", point + ';' + square, "vux_collection", 2},
        {"CSV2", "table.csv", "", "vux_no_geom", 0},
        // A shapefile's polygons may have several parts each.
        {"SHAPEFILE", "squares.shp", square, "vux_multipolygon", 2},
        {"GEOPACKAGE", "squares.gpkg", square, "vux_polygon", 2},
    };
    // QFile::copy does not overwrite, so each GeoJSON case needs a file name of its own.
    for (const auto &[format, file, geometries, geometry, dimension] : cases) {
        const QString source = writeFile("source.geojson", collection(geometries));
        // The table is written directly, since it is the case without any geometry.
        if (format == "CSV2")
            writeFile(file, "a,b\n1,2\n");
        else if (format == "GEOJSON")
            QFile::copy(source, scratchPath(file));
        else
            runGdalTool("ogr2ogr", {scratchPath(file), source});
        // Asks for no attributes, so the geometry type comes with the schema by default.
        const auto read = makeRead<Schema>(format, scratchPath(file));
        ASSERT_EQ(finish(read), kStatusSuccess) << logOf(read);
        EXPECT_EQ(read->schemas().value(0).geometryType, geometry) << file;
        EXPECT_EQ(read->schemas().value(0).dimension, dimension) << file;
    }

    // Of several datasets, one feature type holds what each of them holds.
    writeFile("parts/a/points.json", collection(point));
    writeFile("parts/b/points.json",
              collection(R"({"type": "MultiPoint", "coordinates": [[1, 2]]})"));
    // The "*" stands for the folders "a" and "b", so both files are read as one dataset.
    const auto both = makeRead<Schema>("GEOJSON", scratchPath("parts/*/points.json"));
    ASSERT_EQ(finish(both), kStatusSuccess) << logOf(both);
    // A point fits into a multipoint but not the other way round, so the wider type is reported
    // for both.
    EXPECT_EQ(both->schemas().value(0).geometryType, "vux_multipoint");
}

TEST(ReaderCommands, FeaturesKeepNullMissingAndEmptyApartAndStopAtTheLimit)
{
    // In the first feature "a" is empty, "b" is null and "c" is missing. The third feature lies
    // beyond the limit.
    const QString path = writeFile("a.json", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"a": "", "b": null, "day": "2001-02-03"}},
        {"type": "Feature", "properties": {"c": 1}}, {"type": "Feature", "properties": {"c": 2}}]})");
    const auto command = makeRead<QVUXReadAttributesCommand>("GEOJSON", path);
    command->setFeatureLimit(2);
    finish(command);

    ASSERT_EQ(command->features().size(), 2);
    const auto first = command->features().first();
    // The names are those of all features together: "a", "b", "day" and "c".
    EXPECT_EQ(command->attributeNames().size(), 4);
    // "c" has no key here, which keeps a missing value apart from the null one of "b".
    EXPECT_EQ(List(first.keys()), List({"a", "b", "day"}));
    // Checked with isNull, because a null QString equals an empty one.
    EXPECT_TRUE(!first["a"].isNull() && first["b"].isNull());
    EXPECT_EQ(first["day"], "20010203");
}

TEST(ReaderCommands, UniqueRowsLeaveUnnamedColumnsEmpty)
{
    const auto command = makeRead<QVUXReadUniqueAttributesCommand>("GEOPACKAGE", writeCity());
    // An empty name keeps its place in the row, so "kind" stays the second column.
    command->setAttributeNames({"", "kind"});
    finish(command);
    EXPECT_EQ(command->attributeValues(), (QList<List>{{"", "urban"}, {"", "forest"}}));
}

TEST(ReaderCommands, SettingsAndDirectivesChangeWhatIsRead)
{
    const QString city = writeCity();
    // A table name with a space is put in quotes inside the setting.
    EXPECT_EQ(featureTypes("GEOPACKAGE", city, {"TABLELIST", "\"main roads\""}),
              List("main roads"));
    // Asking for all table names overrides the selection, so both tables are listed.
    EXPECT_EQ(
        featureTypes("GEOPACKAGE", city, {"TABLELIST", "parks", "RETRIEVE_ALL_TABLE_NAMES", "YES"})
            .size(),
        2);
    // IDLIST wins over TABLELIST where the two differ.
    EXPECT_EQ(featureTypes("GEOPACKAGE", city, {"TABLELIST", "parks", "IDLIST", "\"main roads\""}),
              List("main roads"));
    // The clause has spaces and a "<", so it is encoded before it goes into the setting.
    EXPECT_EQ(column("name", "GEOPACKAGE", city,
                     {"IDs", "parks", "WHERE_CLAUSE", QVUXQaptEncode("area < 10")}),
              List("Elm"));
    // The macros are one text of names and values joined by commas. Only the upper bounds are
    // given, and the third park lies beyond them.
    EXPECT_EQ(column("name", "GEOJSON", writeParks(),
                     {"RUNTIME_MACROS",
                      "USE_SEARCH_ENVELOPE,YES,SEARCH_ENVELOPE_MAXX,5,SEARCH_ENVELOPE_MAXY,5"}),
              kParks.mid(0, 2));

    const QString table = writeFile("table.txt", "x;y\n1;2\n");
    const List semicolon{"DELIMITER", "SEMICOLON"};
    // "<Unused>" stands for no choice and is not looked up as a column.
    EXPECT_EQ(column("y", "CSV2", table, semicolon + List{"X_FIELD", "<Unused>"}), List("2"));
    EXPECT_EQ(column("field_2", "CSV2", table,
                     semicolon + List{"FIELD_NAMES_LINE", "0", "DATA_START_LINE", "1"}),
              List({"y", "2"}));
    // With both coordinate fields named, the row 1;2 becomes a point instead of a record without
    // geometry.
    EXPECT_EQ(column("vux_geometry_type", "CSV2", table,
                     semicolon + List{"X_FIELD", "x", "Y_FIELD", "y"}),
              List("point"));
}

TEST(ReaderCommands, ADatasetMayBeAFolderAPatternAnArchiveOrSeveral)
{
    // The comma and the space in the name test that a path survives being put into a list of
    // datasets.
    const QString first = writeFile("data/a, 1.csv", "v,w\n1,0\n");
    const QString second = writeFile("data/deep/er/b.csv", "v,w\n2,0\n");
    writeFile("data/readme.md", "not a table");
    QString macros;
    // Adds the first file to the macros, for a read whose main dataset is the second one.
    QVUXAppendExtraDatasetsToMacros({first}, macros);
    // GDAL writes into an archive through /vsizip/, and the feature type is later named after the
    // file inside.
    runGdalTool("ogr2ogr", {"-f", "CSV", "/vsizip/" + scratchPath("z.zip") + "/inner.csv", second});

    // A folder gives its own files only, neither those further down nor the readme.
    EXPECT_EQ(column("v", "CSV2", scratchPath("data")), List("1"));
    // "**" matches folders at any depth, including none, so the file directly in "data" is found
    // too.
    EXPECT_EQ(column("v", "CSV2", scratchPath("data/**/*.csv")), List({"1", "2"}));
    // The main dataset comes before the extra ones.
    EXPECT_EQ(column("v", "CSV2", second, {"RUNTIME_MACROS", macros}), List({"2", "1"}));
    EXPECT_EQ(featureTypes("CSV2", scratchPath("z.zip")), List("inner"));
}

TEST(ReaderCommands, ACustomFormatReadsWithItsFixedSettings)
{
    // The file has to be in the formats folder before the read names BIG. Its macros carry the
    // reader's name as a prefix, and spaces in the clause are written as <space>.
    writeFile(getFormatsDir().filePath("big.vxs"),
              "READER_TYPE GEOPACKAGE\nVXS_FORMATNAME BIG\n"
              "DEFAULT_MACRO GEOPACKAGE_IN_TABLELIST parks\n"
              "DEFAULT_MACRO GEOPACKAGE_IN_WHERE_CLAUSE area<space>=<space>20\n");
    EXPECT_EQ(column("name", "BIG", writeCity()), List("Oak Hill"));
}

TEST(ReaderCommands, BadDatasetsFailWithTheReasonInTheLog)
{
    const QString city = writeCity();
    // An SQLite header takes 100 bytes, so 3000 are enough for the file to pass as a database and
    // then fail as a damaged one.
    const QString cut = writeFile("cut.gpkg", readFile(city).left(3000));
    runGdalTool("ogr2ogr", {scratchPath("cut.shp"), writeParks()});
    // The records are at the end of a .dbf, so the file still opens and the failure comes while
    // features are read.
    writeFile("cut.dbf", readFile(scratchPath("cut.dbf")).chopped(150));
    // GDAL recognises a virtual dataset by its content, whatever the file is called, and would
    // open the city file through it. The read has to stay with the format that was asked for.
    const QString disguised = writeFile(
        "vrt.gml", "<OGRVRTDataSource><OGRVRTLayer name='parks'><SrcDataSource>" + city.toUtf8()
                       + "</SrcDataSource></OGRVRTLayer></OGRVRTDataSource>");

    EXPECT_TRUE(failureOf("GEOPACKAGE", scratchPath("none.gpkg")).contains("does not exist"));
    EXPECT_TRUE(failureOf("GEOPACKAGE", scratchPath("*.nothing")).contains("No GEOPACKAGE file"));
    EXPECT_TRUE(failureOf("GEOPACKAGE", "").contains("No dataset"));
    EXPECT_TRUE(failureOf("GEOPACKAGE", cut).contains("malformed"));
    // The reason has to name the column that the table lacks.
    EXPECT_TRUE(failureOf("GEOPACKAGE", city, {"WHERE_CLAUSE", "no_such=1"}).contains("no_such"));
    EXPECT_TRUE(
        failureOf("SHAPEFILE", scratchPath("cut.shp")).contains("Unable to read the features"));
    EXPECT_TRUE(failureOf("GML", disguised).contains("Unable to open"));
    EXPECT_TRUE(failureOf("CSV2", writeFile("empty.csv", "")).contains("The file is empty."));
    // The file exists, so the message must speak of its content and not of a missing file.
    const QString binary = failureOf("CSV2", writeFile("binary.csv", QByteArray(64, '\0')));
    EXPECT_TRUE(binary.contains("no data of that format") && !binary.contains("No such file"))
        << binary;
    // NULL is a known format without a reader, which gets another message than a name that no
    // format has.
    EXPECT_TRUE(failureOf("NULL", city).contains("cannot be read"));
    EXPECT_TRUE(failureOf("NO_SUCH", city).contains("no format 'NO_SUCH'"));
}

} // namespace
