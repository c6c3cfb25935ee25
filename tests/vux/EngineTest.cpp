/*
 * Runs whole translations through the engine program and checks the exit code, the log and the
 * data written. Most tests describe a source and a destination as two Sides, join them with
 * request(), and let run() write the parameter file and start the engine on it. Where a request
 * has an outputFile, that run produces a workspace, which the test then starts as a second step.
 * Tests of refusals and failures also compare the destination or the sources with their state
 * before the run.
 */
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "platform/formats/CustomFormats.h"
#include "platform/paramdef/Parser.h"
#include "support/ConnectionFixtures.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/ScratchPostgres.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <zlib.h>

using namespace vuxtest;
using Side = QVUXGenerateRequest::Side;

namespace {

// The names expected wherever the features of writeParks() arrive. The lists are compared in
// order, so a test with further features has to join them on the right side.
const QStringList kParks{"Elm", "Oak Hill", QString::fromUtf8("Ümit")};

// The macros are a flat list in which names and values alternate, such as {"DestDELIMITER",
// "SEMICOLON"}. It takes one dataset; a test that needs several fills the datasets of the request
// itself.
Side side(const QString &format, const QString &dataset, const QStringList &macros = {},
          const QString &coordSys = {})
{
    return {format, {dataset}, macros, coordSys};
}

/// Its second point is beyond the pole, so reprojecting it fails after the run has begun to write.
Side failingSource()
{
    // Latitude 100 fails only when it is converted, so the destination has to be given another
    // coordinate system, as the callers do with EPSG:3857. The valid first point lets the run get
    // as far as writing.
    return side("CSV2", writeFile("parks.csv", "name,x,y\nNew,1,1\nLost,1,100\n"),
                {"SourceX_FIELD", "x", "SourceY_FIELD", "y"}, "EPSG:4326");
}

QVUXGenerateRequest request(const Side &source, const Side &destination)
{
    QVUXGenerateRequest request;
    request.source = source;
    request.destination = destination;
    return request;
}

// The engine gets the request only through the parameter file, so what QVUXGenerateControlFile()
// writes is tested along with the translation.
ProgramRun run(const QVUXGenerateRequest &request)
{
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

testing::AssertionResult succeeds(const ProgramRun &run)
{
    return testing::AssertionResult(run.exitCode == 0) << run.log;
}

// An exit code other than 1 fails the check even if the reason is in the log, so a crash does not
// pass for a refusal.
testing::AssertionResult failsWith(const ProgramRun &run, const QString &reason)
{
    return testing::AssertionResult(run.exitCode == 1 && run.log.contains(reason)) << run.log;
}

// Negative window bits give bare deflate data without the zlib header and checksum, as a zip
// member requires. With Z_FULL_FLUSH the output ends on a byte boundary and later data does not
// refer back to it, so pieces can be joined; only Z_FINISH marks the end of the stream.
QByteArray rawDeflate(const QByteArray &data, int flush)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // The single deflate() call has to fit all its output here, and the 16 bytes beyond the bound
    // leave room for the flush marker.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, flush);
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Each field takes as many bytes as its own type, low byte first, so callers must cast every
// constant to the width the zip layout wants: quint16(20) gives 14 00, while a plain 20 would give
// four bytes and shift all that follows.
template<typename... Fields>
QByteArray littleEndian(Fields... fields)
{
    QByteArray bytes;
    const auto append = [&](auto field) {
        for (std::size_t i = 0; i < sizeof(field); ++i)
            bytes += char((quint64(field) >> (8 * i)) & 0xFF);
    };
    (append(fields), ...);
    return bytes;
}

/// A zip archive of 1 MB whose one member, a CSV file, expands to 1 GB: its compressed data is
/// one block, independent of what came before it, repeated.
QString writeZipBomb(const QString &name)
{
    const QByteArray head = "name,n\n";
    // Four bytes times 2^18 is 1 MB, and 1024 of these chunks with the 7 bytes of the head make
    // 1073741831 bytes. That still fits the 32-bit size fields, so the archive needs no zip64
    // records.
    const QByteArray chunk = QByteArray("a,1\n").repeated(1 << 18);
    constexpr int kChunks = 1024;
    const QByteArray block = rawDeflate(chunk, Z_FULL_FLUSH);
    const QByteArray data =
        rawDeflate(head, Z_FULL_FLUSH) + block.repeated(kChunks) + rawDeflate({}, Z_FINISH);
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(head.constData()), uInt(head.size()));
    const uLong chunkCrc =
        crc32(0, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()));
    // Combining checksums gives the CRC of the joined data from the CRCs and length of its parts,
    // so the 1 GB is never built or read through.
    for (int i = 0; i < kChunks; ++i)
        crc = crc32_combine(crc, chunkCrc, chunk.size());
    const quint32 size = quint32(head.size() + qint64(chunk.size()) * kChunks);
    const QByteArray member = "bomb.csv";
    const quint16 deflated = 8, version = 20;

    const QByteArray local =
        littleEndian(quint32(0x04034b50), version, quint16(0), deflated, quint32(0), quint32(crc),
                     quint32(data.size()), size, quint16(member.size()), quint16(0))
        + member;
    // The central record repeats the checksum and sizes of the local one and must agree with it.
    // Its last field is the offset of the local header, 0 because the member opens the archive.
    const QByteArray central =
        littleEndian(quint32(0x02014b50), version, version, quint16(0), deflated, quint32(0),
                     quint32(crc), quint32(data.size()), size, quint16(member.size()), quint16(0),
                     quint16(0), quint16(0), quint16(0), quint32(0), quint32(0))
        + member;
    // The directory starts after the local header and the data, so the offset given here is the
    // sum of their sizes. It has to change with anything put in front of the directory.
    const QByteArray end =
        littleEndian(quint32(0x06054b50), quint16(0), quint16(0), quint16(1), quint16(1),
                     quint32(central.size()), quint32(local.size() + data.size()), quint16(0));
    return writeFile(name, local + data + central + end);
}

/// The format, the dataset to write, and the file that then holds the features.
using EngineWrites = testing::TestWithParam<QStringList>;

TEST_P(EngineWrites, AFileFormat)
{
    // A parameter of two entries names a dataset that is itself the resulting file, so last()
    // serves both lengths.
    const Side destination = side(GetParam()[0], scratchPath(GetParam()[1]));
    ASSERT_TRUE(succeeds(run(request(side("GEOJSON", writeParks()), destination))));
    EXPECT_EQ(attributeValues(scratchPath(GetParam().last())), kParks);
}

// A dataset without a file suffix, or with a trailing slash, is a folder in which the file is
// named after the feature type parks. The a/b/ case also needs folders to be created.
INSTANTIATE_TEST_SUITE_P(Engine, EngineWrites,
                         testing::ValuesIn(std::vector<QStringList>{
                             {"CSV2", "csv", "csv/parks.csv"},
                             {"CSV2", "one.csv"},
                             {"SHAPEFILE", "a/b/", "a/b/parks.shp"},
                             {"SHAPEFILE", "one.shp"},
                             {"GEOPACKAGE", "a.gpkg"},
                             {"SQLITE3", "a.db"},
                             {"GML", "a.gml"},
                             {"KML21", "a.kml"},
                         }));

TEST(Engine, LoadsNoWidgets)
{
    // The loader lists what a program needs, and runs nothing of it.
    QProcess loader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
    loader.setProcessEnvironment(environment);
    loader.start(QVUXEnginePath(), QStringList());
    ASSERT_TRUE(loader.waitForFinished());
    const QString needed = QString::fromLocal8Bit(loader.readAllStandardOutput());
    // Shows that the listing worked; the absences checked below would hold for empty output too.
    // Only libraries linked at build time are listed, not those opened while running.
    EXPECT_TRUE(needed.contains("libQt5Core")) << needed.toStdString();
    for (const char *library : {"libQt5Gui", "libQt5Widgets", "libvuxplatform", "libKF5"})
        EXPECT_FALSE(needed.contains(QLatin1String(library))) << library;
    // Tcl comes when a script runs, Qt Network and SQL with the connection store.
    for (const char *library : {"libtcl", "libQt5Network", "libQt5Sql"})
        EXPECT_FALSE(needed.contains(QLatin1String(library))) << library;
}

TEST(Engine, WritesAFixedSchemaAnArchiveOrNothing)
{
    const Side source = side("GEOJSON", writeParks());
    ASSERT_TRUE(succeeds(run(request(source, side("ACAD", scratchPath("a.dxf"))))));
    EXPECT_TRUE(featureDump(scratchPath("a.dxf")).contains("(30 30"));
    ASSERT_TRUE(succeeds(run(request(source, side("SHAPEFILE", scratchPath("a.zip"))))));
    EXPECT_EQ(attributeValues("/vsizip/" + scratchPath("a.zip/parks.shp")), kParks);
    EXPECT_TRUE(run(request(source, side("NULL", {}))).log.contains("Features read: 3."));
}

TEST(Engine, HonoursSettingsFeatureTypesAndCoordinateSystems)
{
    // The filter keeps areas below 2, which leaves Elm alone, and featureTypes keeps the other
    // table of the city from becoming a second file. The regex has to match the whole text, so it
    // also proves that there is exactly one row.
    auto chosen =
        request(side("GEOPACKAGE", writeCity(), {"SourceWHERE_CLAUSE", "area<space><lt><space>2"}),
                side("CSV2", scratchPath("out"),
                     {"DestDELIMITER", "SEMICOLON", "DestGEOMETRY_FIELDS", "AS_XY"}, "EPSG:3857"));
    chosen.featureTypes = QStringList{"parks"};
    ASSERT_TRUE(succeeds(run(chosen)));
    EXPECT_EQ(filesBelow(scratchPath("out")), QStringList{"parks.csv"});
    const QString csv = scratchPath("out/parks.csv");
    EXPECT_THAT(
        readFile(csv).toStdString(),
        testing::MatchesRegex("X;Y;name;kind;area;opened\n111319.49[^\n]*;Elm;urban;[^\n]*\n"));

    // Reads the projected file back: 111319.49 metres is one degree, and four decimals round off
    // what the two conversions lose.
    ASSERT_TRUE(succeeds(run(request(
        side("CSV2", csv, {"SourceX_FIELD", "X", "SourceY_FIELD", "Y"}, "EPSG:3857"),
        side("GEOJSON", scratchPath("back.json"), {"DestCOORDINATE_PRECISION", "4"}, "LL84")))));
    EXPECT_TRUE(featureDump(scratchPath("back.json")).contains("POINT (1 1)"));
}

TEST(Engine, MergesAttributesAndCoordinateSystemsOfSeveralSources)
{
    // Both files name their feature type "../up", so they merge into one. The slash must not lead
    // out of the destination folder, hence the expected file name .._up.shp.
    const auto write = [](const QString &file, const QByteArray &crs, const QByteArray &feature) {
        return writeFile(file, R"({"type": "FeatureCollection", "name": "../up", "crs": {"type":
            "name", "properties": {"name": ")"
                                   + crs + R"("}}, "features": [{"type": "Feature", )" + feature
                                   + "}]}");
    };
    auto merge = request({}, side("SHAPEFILE", scratchPath("out")));
    merge.source.format = "GEOJSON";
    merge.source.datasets << write("a b.json", "EPSG:3857",
                                   R"("properties": {"code": 1, "a_long_attribute": ["a"]},
                 "geometry": {"type": "Point", "coordinates": [5, 5]})")
                          << write("c.json", "EPSG:4326",
                                   R"("properties": {"a_long_attribute_too": "b", "code": "x"},
                 "geometry": {"type": "Point", "coordinates": [1, 1]})");
    ASSERT_TRUE(succeeds(run(merge)));

    const QString merged = scratchPath("out/.._up.shp");
    // The number 1 and the text x share an attribute, so both arrive as text. Shapefile names end
    // at ten characters, which would turn both long names into a_long_att; the second therefore
    // becomes a_long_a_1. A feature whose source lacks an attribute has null there.
    EXPECT_EQ(attributeValues(merged, "code"), QStringList({"1", "x"}));
    EXPECT_EQ(attributeValues(merged, "a_long_att"), QStringList({"(1:a)", "(null)"}));
    EXPECT_EQ(attributeValues(merged, "a_long_a_1"), QStringList({"(null)", "b"}));
    // The coordinate system is that of the first source, so the point of the second is converted
    // from degrees to metres.
    EXPECT_TRUE(featureDump(merged).contains(kMercatorOfOne));

    ASSERT_TRUE(succeeds(
        run(request(side("GEOPACKAGE", writeCity()), side("GEOJSON", scratchPath("all.json"))))));
    EXPECT_EQ(attributeValues(scratchPath("all.json")), QStringList({"A1", "A2"}) + kParks);
}

TEST(Engine, KeepsAnAttributeNamedLikeTheKeyColumn)
{
    // The key column of a GeoPackage is called fid by default and holds unique integers. The
    // repeated text x could not be stored there, so the attribute has to survive beside the key.
    const Side source = side("CSV2", writeFile("a.csv", "fid,name\nx,A\nx,B\n"));
    ASSERT_TRUE(succeeds(run(request(source, side("GEOPACKAGE", scratchPath("a.gpkg"))))));
    EXPECT_EQ(attributeValues(scratchPath("a.gpkg"), "fid"), QStringList({"x", "x"}));
}

TEST(Engine, AFailedRunLeavesTheDestinationAsItWas)
{
    const Side bad = failingSource();
    const Side good = side("GEOJSON", writeParks());
    for (const auto &[format, file] : {std::pair<QString, QString>{"GEOJSON", "a.json"},
                                       {"SHAPEFILE", "a.shp"},
                                       {"GEOPACKAGE", "a.gpkg"}}) {
        const Side destination = side(format, scratchPath("out/" + file), {}, "EPSG:3857");
        // A good run comes first so that the failing one has something to damage. Comparing the
        // file list as well as the values catches temporary files left behind.
        ASSERT_TRUE(succeeds(run(request(good, destination))));
        const QStringList files = filesBelow(scratchPath("out"));

        EXPECT_TRUE(failsWith(run(request(bad, destination)), "Unable to write the feature type"));
        EXPECT_EQ(attributeValues(destination.datasets.first()), kParks) << format;
        EXPECT_EQ(filesBelow(scratchPath("out")), files);
    }
}

TEST(Engine, ReplacesOrAppendsToWhatIsThere)
{
    const QString city = writeCity();
    const Side source = side("GEOJSON", writeParks("again.geojson"));
    // Each step builds on the file the last one left: by default only the parks table is replaced,
    // APPEND adds a second Elm, and KEEP_EXISTING NO drops the other tables with A1 and A2.
    ASSERT_TRUE(succeeds(run(request(source, side("GEOPACKAGE", city)))));
    EXPECT_EQ(attributeValues(city), QStringList({"A1", "A2"}) + kParks);
    ASSERT_TRUE(
        succeeds(run(request(source, side("GEOPACKAGE", city, {"DestTABLE_HANDLING", "APPEND"})))));
    EXPECT_EQ(attributeValues(city).count("Elm"), 2);
    ASSERT_TRUE(
        succeeds(run(request(source, side("GEOPACKAGE", city, {"DestKEEP_EXISTING", "NO"})))));
    EXPECT_EQ(attributeValues(city), kParks);

    const QString shapefile = writePoint("old.shp", "Old");
    const Side plain = side("CSV2", writeFile("plain.csv", "name,x,y\nNew,5,5\n"),
                            {"SourceX_FIELD", "x", "SourceY_FIELD", "y"});
    // The new source has no coordinate system, so a .prj left from the old file would place its
    // points in a system they were not given in.
    ASSERT_TRUE(succeeds(run(request(plain, side("SHAPEFILE", shapefile)))));
    EXPECT_FALSE(QFileInfo::exists(scratchPath("old.prj")));
}

TEST(Engine, BadInputIsRefusedWithItsReason)
{
    const QString city = writeCity();
    const QString shapefile = writePoint("in/a.shp", "A");
    // A link and a wildcard name a source by another path, so comparing the given names would not
    // be enough to notice that a destination is also read.
    QFile::link(city, scratchPath("link.gpkg"));
    const Side source = side("GEOPACKAGE", city);
    const Side out = side("GML", scratchPath("out.gml"));
    const Side archive = side("GML", scratchPath("city.zip"));
    ASSERT_TRUE(succeeds(run(request(source, archive))));
    const struct
    {
        Side source, destination;
        QString reason;
    } cases[] = {
        {side("GEOPACKAGE", scratchPath("no such.gpkg")), out, "no such.gpkg' does not exist"},
        {side("GEOPACKAGE", writeFile("noise.gpkg", "noise")), out, "Unable to open"},
        {side("NOPE", city), out, "Unable to use the format 'NOPE'"},
        {source, side("GML", city + "/a.gml"), "Unable to create the folder"},
        {source, side("GML", scratchPath("in")), "is a folder"},
        {source, side("GML", scratchPath("out.gml"), {}, "Atlantis"), "'Atlantis' is not known"},
        {source, side("GML", "/vsimem/out.gml"), "a file or a folder of this machine"},
        {source, side("GEOPACKAGE", scratchPath("link.gpkg")), "is a source"},
        {side("GML", scratchPath("*.zip")), archive, "is a source"},
        {side("SHAPEFILE", shapefile), side("SHAPEFILE", scratchPath("in")), "is a source"},
    };
    // Taken after the archive is made and before the first refusal, so any byte a refused run
    // changes in a source shows up.
    const QByteArray before = readFile(city) + readFile(shapefile);
    for (const auto &[from, to, reason] : cases)
        EXPECT_TRUE(failsWith(run(request(from, to)), reason));
    EXPECT_EQ(readFile(city) + readFile(shapefile), before);
    EXPECT_FALSE(QFileInfo::exists(scratchPath("out.gml")));
}

TEST(Engine, ASourceWithNothingToReadIsRefusedAtOnceAndTheDestinationKept)
{
    QDir().mkpath(scratchPath("out"));
    const QString city = writeCity("out/city.gpkg");
    const QByteArray before = readFile(city);
    const QStringList files = filesBelow(scratchPath("out"));
    writeFile("no data/notes.txt", "nothing");
    // Opening a pipe that nobody writes to would block, so the kind of file has to be checked
    // before it is opened, also for files found inside a folder.
    makeFifo("pipes/a.geojson");
    const struct
    {
        Side source;
        QString reason;
    } cases[] = {
        {side("GEOJSON", makeFifo("pipe.geojson")), "pipe.geojson' is neither a file nor a folder"},
        {side("GEOJSON", scratchPath("pipes")), "a.geojson' is neither a file nor a folder"},
        {side("GEOJSON", writeFile("empty.geojson", "")),
         "empty.geojson' as GEOJSON. The file is empty."},
        {side("GEOJSON", scratchPath("no data")), "No GEOJSON file was found in"},
        {side("CSV2", writeZipBomb("bomb.zip")), "bomb.zip' would expand to 1024 MB"},
    };
    for (const auto &[source, reason] : cases)
        EXPECT_TRUE(failsWith(run(request(source, side("GEOPACKAGE", city))), reason));
    EXPECT_EQ(readFile(city), before);
    EXPECT_EQ(filesBelow(scratchPath("out")), files);
}

TEST(Engine, FaultyFilesAndScriptsSetTheExitCode)
{
    EXPECT_TRUE(failsWith(runEngine({}), "Usage"));
    EXPECT_TRUE(failsWith(runEngine({writeFile("a.vux", "INCLUDE a.vux")}), "includes itself"));
    EXPECT_TRUE(failsWith(runEngine({writeFile("b.vux", "READER_TYPE $(X)")}), "'X' has no value"));
    EXPECT_TRUE(failsWith(runEngine({writeFile("c.tcl", "nonsense")}), "invalid command name"));
    EXPECT_TRUE(
        failsWith(runEngine({writeFile("d.tcl", "vux [info script]")}), "is running already"));
    // The first exit counts although it stands inside catch; 4 would mean that the script had run
    // on.
    EXPECT_EQ(runEngine({writeFile("e.tcl", "catch {exit 3}; exit 4")}).exitCode, 3);
}

TEST(Engine, AWorkspacePublishesItsParametersAndKeepsItsSchema)
{
    auto generation = request(side("GEOPACKAGE", writeCity("my city.gpkg")),
                              side("GEOPACKAGE", scratchPath("out.gpkg")));
    generation.outputFile = scratchPath("static.vxw");
    ASSERT_TRUE(succeeds(run(generation)));

    QList<ui::param::def::ParseError> errors;
    QHash<QString, ui::param::def::Parameter> published;
    for (const auto &parameter :
         ui::param::def::parseForm(*QVUXReadEngineFile(generation.outputFile), &errors).parameters)
        published.insert(parameter.name, parameter);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(published["SourceDataset"].type, "MULTIFILE");
    // The default stands in quotes, which keep the blank in the file name from splitting the list
    // of files.
    EXPECT_EQ(published["SourceDataset"].defaultValue, '"' + scratchPath("my city.gpkg") + '"');
    EXPECT_EQ(published["GEOPACKAGE_OUT_KEEP_EXISTING"].config,
              "YES%NO,GEOPACKAGE_OUT_TABLE_HANDLING");

    generation.dynamicSchema = true;
    generation.outputFile = scratchPath("dynamic.vxw");
    ASSERT_TRUE(succeeds(run(generation)));
    // The column is added only after both workspaces exist, so the static one cannot know it,
    // while the dynamic one takes the schema from the source when it runs.
    runGdalTool("ogrinfo",
                {scratchPath("my city.gpkg"), "-sql", "ALTER TABLE parks ADD later TEXT"});
    for (const QString &kind : QStringList{"static", "dynamic"}) {
        const QString out = scratchPath(kind + " out.gpkg");
        // DestDataset gives each workspace its own output, and the table list leaves out the
        // features A1 and A2.
        ASSERT_TRUE(succeeds(runEngine({scratchPath(kind + ".vxw"), "--DestDataset", out,
                                        "--GEOPACKAGE_IN_TABLELIST", "parks"})));
        EXPECT_EQ(attributeValues(out), kParks);
        EXPECT_EQ(featureDump(out).contains("later"), kind == "dynamic");
    }
}

TEST(Engine, ImportsDefinitionsFromTheDestination)
{
    // This file has to exist before the workspace is generated, since its columns become the
    // definitions. It has kind but no name, so the kinds of the parks arrive, their names do not,
    // and the old row is replaced.
    writeFile("out/parks.csv", "kind,area\nold,1\n");
    auto generation = request(side("GEOJSON", writeParks()), side("CSV2", scratchPath("out")));
    generation.outputFile = scratchPath("a.vxw");
    generation.importDefinitions = true;
    ASSERT_TRUE(succeeds(run(generation)));
    ASSERT_TRUE(succeeds(runEngine({generation.outputFile})));
    EXPECT_EQ(attributeValues(scratchPath("out"), "kind"),
              QStringList({"forest", "urban", "urban"}));
    EXPECT_EQ(attributeValues(scratchPath("out")), QStringList());
}

TEST(Engine, ReadsThroughACustomFormatThatTheWorkerBegan)
{
    auto generation = request(side("CSV2", writeFile("a.csv", "name,lon,lat\nA,1,1\n"),
                                   {"SourceX_FIELD", "lon", "SourceY_FIELD", "lat"}),
                              side("VXS", {}));
    generation.outputFile = scratchPath("control.vxw");
    ASSERT_TRUE(succeeds(
        runProgram(QVUXWorkerPath(), {"PARAMETER_FILE", QVUXGenerateControlFile(generation)})));
    writeFile(getFormatsDir().filePath("survey.vxs"),
              readFile(generation.outputFile) + "VXS_FORMATNAME SURVEY\n");

    // No macros are given here, so the point 7 8 can only come from the lon and lat fields stored
    // with the format.
    const Side survey = side("SURVEY", writeFile("b.csv", "name,lon,lat\nB,7,8\n"));
    ASSERT_TRUE(succeeds(run(request(survey, side("GEOJSON", scratchPath("b.json"))))));
    EXPECT_TRUE(featureDump(scratchPath("b.json")).contains("POINT (7 8)"));
}

TEST(Engine, WritesADatabaseWithoutShowingItsPassword)
{
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis; CREATE SCHEMA other");
    const auto database = [&](const QString &prefix, const QStringList &settings = {}) {
        QStringList macros{"HOST",      server.kHost, "PORT",     QString::number(server.port()),
                           "USER_NAME", server.kUser, "PASSWORD", server.kPassword};
        // The settings must come in pairs like the rest, because the loop puts the prefix before
        // every second entry only: HOST becomes SourceHOST or DestHOST, and values stay as they
        // are.
        macros += settings;
        for (int i = 0; i < macros.size(); i += 2)
            macros[i].prepend(prefix);
        return side("POSTGIS", server.kDatabase, macros);
    };
    auto load =
        request(side("GEOJSON", writeParks()), database("Dest", {"TABLE_HANDLING", "OVERWRITE"}));
    load.outputFile = scratchPath("load.vux");
    const QString parameterFile = QVUXGenerateControlFile(load);
    ASSERT_TRUE(succeeds(runEngine({"PARAMETER_FILE", parameterFile})));
    const QString logFile = scratchPath("load.log");
    // The second pass meets the table of the first, which OVERWRITE has to replace.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(succeeds(
            runEngine({load.outputFile, "VUX_DEBUG", "MAPPING_FILE", "LOG_FILENAME", logFile})));
    }
    // Proves that the log was written, since an empty one would pass the search below.
    EXPECT_TRUE(readFile(logFile).contains("SUCCESSFUL"));
    for (const QString &file : {parameterFile, load.outputFile, logFile})
        EXPECT_FALSE(readFile(file).contains("m4rker")) << file;

    // The failing source is also called parks and so aims at the table just loaded. The join
    // further down still has to find three rows, which shows that the failure left them in place.
    load.source = failingSource();
    load.destination.coordSys = "EPSG:3857";
    load.outputFile.clear();
    EXPECT_TRUE(failsWith(run(load), "Unable to write the feature type"));
    // The same database is refused as its own destination, but allowed once another schema keeps
    // the tables apart.
    EXPECT_TRUE(failsWith(run(request(database("Source"), database("Dest"))), "is a source"));
    ASSERT_TRUE(succeeds(run(request(database("Source"), database("Dest", {"SCHEMA", "other"})))));
    EXPECT_EQ(
        server.run("SELECT count(a.geom) FROM parks a JOIN other.parks USING (name)").trimmed(),
        "3");

    // A saved connection, named as the dataset, gives the settings and the password.
    saveDatabaseConnection("Parks base", "PostgreSQL",
                           {{"HOST", server.kHost},
                            {"PORT", QString::number(server.port())},
                            {"DATASET", server.kDatabase},
                            {"USER_NAME", server.kUser},
                            {"PASSWORD", server.kPassword}});
    const auto saved = run(request(side("POSTGIS", "Parks base"), side("NULL", {})));
    ASSERT_TRUE(succeeds(saved)) << saved.log.toStdString();
    // Three features from parks and three from the copy in the other schema.
    EXPECT_TRUE(saved.log.contains("Features read: 6.")) << saved.log.toStdString();
    EXPECT_FALSE(saved.log.contains(server.kPassword));
}

} // namespace
