/*
 * Runs the engine on whole translations and judges each by its exit code, its log and what it
 * leaves on a PostgreSQL server or in a file. A test describes both ends as a Side, translate()
 * turns the pair into a control file and runs it, and succeeds() or failsWith() weighs the result.
 * Tests with a scratch server fill it by plain SQL or by a first translation, and query it
 * afterwards. Where a test loops over cases, they share that server and its tables.
 */
#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/ScratchPostgres.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace vuxtest;
using Side = QVUXGenerateRequest::Side;

/// \file
/// Names, tables and waits of the writers of databases, against a server of the test's own.

namespace {

const QStringList kParks{"Elm", "Oak Hill", QString::fromUtf8("Ümit")};

ProgramRun translate(const Side &source, const Side &destination)
{
    QVUXGenerateRequest request;
    request.source = source;
    request.destination = destination;
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

testing::AssertionResult succeeds(const ProgramRun &run)
{
    return testing::AssertionResult(run.exitCode == 0) << run.log;
}

// Asks for exit code 1 exactly: a crash or another code fails the test even if the log holds the
// reason.
testing::AssertionResult failsWith(const ProgramRun &run, const QString &reason)
{
    return testing::AssertionResult(run.exitCode == 1 && run.log.contains(reason)) << run.log;
}

/// The settings of the server as a reader's ("Source") or a writer's ("Dest"), and \a more.
Side database(const ScratchPostgres &server, const QString &prefix, const QStringList &more = {},
              const QString &host = ScratchPostgres::kHost)
{
    // The list alternates names and values, and \a more has to keep to such pairs: the loop below
    // prefixes the even positions alone, so HOST becomes SourceHOST while its value stays as it
    // is.
    QStringList macros{"HOST",      host,         "PORT",     QString::number(server.port()),
                       "USER_NAME", server.kUser, "PASSWORD", server.kPassword};
    macros += more;
    for (int i = 0; i < macros.size(); i += 2)
        macros[i].prepend(prefix);
    return {"POSTGIS", {server.kDatabase}, macros, {}};
}

/// A GeoPackage whose one table, of the parks, has the name \a table.
QString parksTable(const QString &file, const QString &table)
{
    const QString path = scratchPath(file);
    runGdalTool("ogr2ogr", {"-f", "GPKG", "-nln", table, path, writeParks()});
    return path;
}

TEST(DatabaseWrites, ANameFromAnySourceCannotRunAsSql)
{
    // Unescaped, the quote would end the identifier, the semicolon the statement, and the dashes
    // would hide the rest, so DROP TABLE t would run on its own.
    const QString hostile = R"(x"; DROP TABLE t; --)";
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis; CREATE TABLE t (id int); INSERT INTO t VALUES (7)");
    // Within a quoted identifier a doubled quote stands for one, so this table's name is exactly
    // the string in hostile.
    server.run(QString(R"(CREATE TABLE "x""; DROP TABLE t; --" AS SELECT 'Elm' AS name, )"
                       "ST_SetSRID(ST_MakePoint(1, 1), 4326) AS geom"));
    const struct
    {
        Side source;
        QString dump;
    } cases[] = {
        {{"GEOPACKAGE", {parksTable("hostile.gpkg", hostile)}, {}, {}}, "from-file.sql"},
        {database(server, "Source", {"SourceTABLELIST", hostile}), "from-server.sql"},
    };
    for (const auto &[source, dump] : cases) {
        ASSERT_TRUE(succeeds(translate(source, {"PGDUMP", {scratchPath(dump)}, {}, {}})));
        const QString sql = QString::fromUtf8(readFile(scratchPath(dump)));
        // Searching the script would prove nothing, as DROP TABLE t may stand in it as part of a
        // name. It is run instead, and row 7 is the witness: once t is gone there is no 7 to
        // select.
        server.run(sql);
        EXPECT_EQ(server.run("SELECT id FROM t").trimmed(), "7") << sql.toStdString();
    }
}

TEST(DatabaseWrites, ANameSettingThatCannotBeWrittenSafelyIsRefused)
{
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis; CREATE TABLE t (id int)");
    const Side parks{"GEOJSON", {writeParks()}, {}, {}};
    // A double quote ends an identifier and a single quote a string literal. The names of 64
    // letters break no syntax but are one byte over PostgreSQL's limit of 63, past which the
    // server cuts a name.
    const struct
    {
        QString setting, value, reason;
    } cases[] = {
        {"SCHEMA", R"(a"; DROP TABLE t; --)", "cannot be the name of a schema"},
        {"SCHEMA", "a'b", "cannot be the name of a schema"},
        {"SCHEMA", "a\\b", "cannot be the name of a schema"},
        {"SCHEMA", "a.b", "cannot be the name of a schema"},
        {"SCHEMA", QString(64, 'a'), "cannot be the name of a schema"},
        {"GEOMETRY_COLUMN", "g'); DROP TABLE t; --", "cannot be the name of a geometry column"},
        {"GEOMETRY_COLUMN", QString(64, 'g'), "cannot be the name of a geometry column"},
    };
    const QString dump = scratchPath("refused.sql");
    for (const auto &[setting, value, reason] : cases) {
        EXPECT_TRUE(
            failsWith(translate(parks, {"PGDUMP", {dump}, {"Dest" + setting, value}, {}}), reason));
        // The cases share one dump path, so a file left by one would also fail this check in those
        // after it.
        EXPECT_FALSE(QFileInfo::exists(dump));
        EXPECT_TRUE(
            failsWith(translate(parks, database(server, "Dest", {setting, value})), reason));
    }
    // The table was made empty, so 0 means that it still exists; a dropped one would give no
    // count.
    EXPECT_EQ(server.run("SELECT count(*) FROM t").trimmed(), "0");

    // A schema that is only unusual is written.
    server.run(R"(CREATE SCHEMA "my parks")");
    ASSERT_TRUE(succeeds(translate(parks, database(server, "Dest", {"SCHEMA", "my parks"}))));
    EXPECT_EQ(server.run(R"(SELECT count(*) FROM "my parks".parks)").trimmed(), "3");
}

TEST(DatabaseWrites, NamesAlikeAtTheLimitBecomeTablesOfTheirOwn)
{
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis");
    // Each ä takes two bytes in UTF-8, so the stem has 124 and the names differ only in byte 125.
    // Cut to 63 bytes, both would be the same 31 letters.
    const QString stem(62, QChar(u'\u00e4'));
    const QString source = parksTable("long.gpkg", stem + "1");
    runGdalTool("ogr2ogr", {"-update", "-nln", stem + "2", source, writeParks()});
    // The second round overwrites what the first wrote, with another index setting. Two tables
    // remain only if both rounds arrive at the same names; otherwise those of the first would be
    // left beside them.
    for (const QString &index : QStringList{"GIST", "NONE"}) {
        const Side destination =
            database(server, "Dest", {"SPATIAL_INDEX", index, "TABLE_HANDLING", "OVERWRITE"});
        ASSERT_TRUE(succeeds(translate({"GEOPACKAGE", {source}, {}, {}}, destination)));
    }
    // PostGIS adds spatial_ref_sys itself. Trimming first keeps a final newline from becoming an
    // empty table name.
    const QStringList tables = server
                                   .run("SELECT tablename FROM pg_tables WHERE schemaname = "
                                        "'public' AND tablename <> 'spatial_ref_sys'")
                                   .trimmed()
                                   .split('\n');
    ASSERT_EQ(tables.size(), 2) << tables.join(' ').toStdString();
    for (const QString &table : tables) {
        EXPECT_LE(table.toUtf8().size(), 63);
        // Three rows in each show that neither layer replaced the other or was appended to it.
        EXPECT_EQ(server.run(QString("SELECT count(*) FROM \"%1\"").arg(table)).trimmed(), "3");
    }
}

TEST(DatabaseWrites, TablesOfASchemaAlikeAtTheLimitStayTablesOfTheirOwn)
{
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis; CREATE SCHEMA survey");
    // Names that the server holds whole, and that are the same once cut for GDAL's index names.
    const QString stem = "parcels_" + QString(50, 'n');
    // Each name has 8 + 50 + 1 = 59 bytes, four short of the limit, and the two differ in the last
    // byte alone.
    for (const QString &table : {stem + "1", stem + "2"}) {
        server.run(QString(R"(CREATE TABLE survey."%1" AS SELECT 'Elm'::text AS name, )"
                           "ST_SetSRID(ST_MakePoint(1, 1), 4326) AS geom")
                       .arg(table));
    }
    const QString dump = scratchPath("survey.sql");
    ASSERT_TRUE(succeeds(translate(database(server, "Source"), {"PGDUMP", {dump}, {}, {}})));
    // A set counts a name once however often it is created, so two tables under one name would
    // give 1.
    QSet<QString> tables;
    static const QRegularExpression created(R"re(CREATE TABLE "survey"\."([^"]+)")re");
    for (auto found = created.globalMatch(QString::fromUtf8(readFile(dump))); found.hasNext();)
        tables << found.next().captured(1);
    EXPECT_EQ(tables.size(), 2)
        << QStringList(tables.begin(), tables.end()).join(' ').toStdString();
}

/// GDAL refuses a GeoPackage table whose name begins with one of these.
TEST(DatabaseWrites, ANameBeginningWithAnyCharacterBecomesATable)
{
    const QString out = scratchPath("leading.gpkg");
    Side source{"CSV2", {}, {}, {}};
    for (const QString &first : QStringList{"$", "-", "[", "`", ".", "gpkg_"})
        source.datasets << writeFile(first + "parks.csv", "name\nElm\n");
    ASSERT_TRUE(succeeds(translate(source, {"GEOPACKAGE", {out}, {}, {}})));
    // The GeoPackage's own name has no "parks" in it, so the count is that of the tables, one for
    // each beginning above.
    EXPECT_EQ(runGdalTool("ogrinfo", {"-ro", "-q", out}).count("parks"), 6);
}

TEST(DatabaseWrites, AServerThatNeverAnswersFailsTheRunByItsName)
{
    const SilentServer silent;
    // CONNECT_TIMEOUT bounds the wait of each run, and its 2 has to reappear in the reason below.
    const QStringList login{
        "HOST",     "127.0.0.1",       "PORT", QString::number(silent.port()), "USER_NAME",
        "surveyor", "CONNECT_TIMEOUT", "2"};
    const auto on = [&](const QString &prefix) {
        QStringList macros = login;
        for (int i = 0; i < macros.size(); i += 2)
            macros[i].prepend(prefix);
        return Side{"POSTGIS", {"postgres"}, macros, {}};
    };
    const QString out = scratchPath("out.gpkg");
    const QString reason =
        QString("The database server '127.0.0.1' (port %1) did not answer within "
                "2 seconds")
            .arg(silent.port());
    EXPECT_TRUE(failsWith(translate(on("Source"), {"GEOPACKAGE", {out}, {}, {}}), reason));
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(failsWith(translate({"GEOJSON", {writeParks()}, {}, {}}, on("Dest")), reason));
}

TEST(DatabaseWrites, ATableIsNotWrittenWhileItIsReadHoweverTheServerIsNamed)
{
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis; CREATE SCHEMA other");
    const Side parks{"GEOJSON", {writeParks()}, {}, {}};
    // These two runs have no source on the server, so they go ahead and leave three parks in the
    // default schema and three in the other.
    ASSERT_TRUE(succeeds(translate(parks, database(server, "Dest"))));
    ASSERT_TRUE(succeeds(translate(parks, database(server, "Dest", {"SCHEMA", "other"}))));
    // The first two cases reach the source's table under the host name localhost instead of kHost;
    // the last two keep the host and use a second schema. Each pair is tried without and with
    // OVERWRITE.
    const struct
    {
        Side source, destination;
    } cases[] = {
        {database(server, "Source"), database(server, "Dest", {}, "localhost")},
        {database(server, "Source"),
         database(server, "Dest", {"TABLE_HANDLING", "OVERWRITE"}, "localhost")},
        {database(server, "Source", {"SCHEMAS", "other"}),
         database(server, "Dest", {"SCHEMA", "other"})},
        {database(server, "Source", {"SCHEMAS", "other"}),
         database(server, "Dest", {"SCHEMA", "other", "TABLE_HANDLING", "OVERWRITE"})},
    };
    for (const auto &[source, destination] : cases) {
        EXPECT_TRUE(
            failsWith(translate(source, destination), "parks' is a source and is not overwritten"));
        // UNION ALL keeps both rows though they are equal, where UNION would merge them into a
        // single 3. A 0 would mean a table emptied, a 6 one appended to itself.
        EXPECT_EQ(server
                      .run("SELECT count(*) FROM parks UNION ALL SELECT count(*) FROM "
                           "other.parks")
                      .simplified(),
                  "3 3");
    }
}

TEST(DatabaseWrites, AppendingIntoNarrowerColumnsIsToldOnceAnAttribute)
{
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis; CREATE TABLE parks (ogc_fid serial PRIMARY KEY, "
               "name varchar(3), geom geometry(Point, 4326))");
    const ProgramRun run = translate({"GEOJSON", {writeParks()}, {}, {}},
                                     database(server, "Dest", {"TABLE_HANDLING", "APPEND"}));
    ASSERT_TRUE(succeeds(run));
    EXPECT_EQ(server.run("SELECT name FROM parks ORDER BY 1").split('\n').mid(0, 3),
              QStringList({"Elm", "Oak", QString::fromUtf8("Ümi")}));
    // Elm fits varchar(3), Oak Hill and Ümit do not, hence 2 values. The width counts characters:
    // Ümi is kept although it takes 4 bytes.
    EXPECT_EQ(run.log.count("name of 'parks': 2 values were cut to the attribute's width of 3 "
                            "characters."),
              1)
        << run.log;
    // The table was made without these columns, and each is told once for the run, not once a
    // feature.
    for (const QString &missing : QStringList{"kind", "area", "opened"})
        EXPECT_EQ(run.log.count("'parks' has no attribute '" + missing + "'"), 1) << run.log;
}

} // namespace
