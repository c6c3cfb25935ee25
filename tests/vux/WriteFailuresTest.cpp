#include "platform/core/Paths.h"
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QMap>

#include <sys/wait.h>
#include <unistd.h>

using namespace vuxtest;

/// \file
/// A run that cannot write all of its files fails, and leaves the destination as it was, whichever
/// writer it uses.

namespace {

/// Points whose names do not compress, so that an archive grows with them too.
QString writeManyPoints()
{
    QByteArray features;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray name =
            QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Md5).toHex();
        features += QByteArray(i ? "," : "") + R"({"type": "Feature", "properties": {"name": ")"
                    + name + R"("}, "geometry": {"type": "Point", "coordinates": [)"
                    + QByteArray::number(i % 90) + ", " + QByteArray::number(i / 90) + "]}}";
    }
    return writeFile("many.geojson",
                     R"({"type": "FeatureCollection", "name": "points", "features": [)" + features
                         + "]}");
}

QString controlFile(const QString &source, const QString &format, const QString &destination)
{
    QVUXGenerateRequest request;
    request.source = {"GEOJSON", {source}, {}, {}};
    request.destination = {format, {destination}, {}, {}};
    return QVUXGenerateControlFile(request);
}

QMap<QString, QByteArray> contentsBelow(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    for (const QString &file : filesBelow(folder))
        contents[file] = readFile(folder + '/' + file);
    return contents;
}

qint64 largestFileBelow(const QString &folder)
{
    qint64 largest = 0;
    for (const QString &file : filesBelow(folder))
        largest = std::max(largest, QFileInfo(folder + '/' + file).size());
    return largest;
}

struct Writer
{
    QString format;
    QString dataset;
};

void PrintTo(const Writer &writer, std::ostream *out)
{
    *out << writer.format.toStdString() << ' ' << writer.dataset.toStdString();
}

using WriterWithoutRoom = testing::TestWithParam<Writer>;

/// No file may grow beyond half of what the run needs, as on a disk that fills up meanwhile.
TEST_P(WriterWithoutRoom, FailsAndKeepsTheOldDestination)
{
    const auto &[format, dataset] = GetParam();
    // Each writer's own folders, so that the limit comes from its files alone.
    const QString folder = format + '-' + QString(dataset).replace('.', '-') + '/';
    const QString source = writeManyPoints();
    const QString whole = scratchPath(folder + "whole/" + dataset);
    QDir().mkpath(scratchPath(folder + "whole"));
    ASSERT_EQ(runEngine({"PARAMETER_FILE", controlFile(source, format, whole)}).exitCode, 0);
    const qint64 limit = largestFileBelow(scratchPath(folder + "whole")) / 2;

    const QString destination = scratchPath(folder + "dest/" + dataset);
    QDir().mkpath(scratchPath(folder + "dest"));
    ASSERT_EQ(runEngine({"PARAMETER_FILE",
                         controlFile(writePoint("old.geojson", "Old"), format, destination)})
                  .exitCode,
              0);
    const auto before = contentsBelow(scratchPath(folder + "dest"));

    const ProgramRun run =
        runProgram("prlimit", {"--fsize=" + QString::number(limit), "--", QVUXEnginePath(),
                               "PARAMETER_FILE", controlFile(source, format, destination)});
    EXPECT_EQ(run.exitCode, 1) << run.log;
    EXPECT_TRUE(run.log.contains("ERROR: Unable to")) << run.log;
    // Where the writer gives no reason, the system's is given ("File too large", or that the
    // disk is full).
    EXPECT_FALSE(run.log.contains("The writer refused it.")) << run.log;
    // The messages name the user's files, never the copies that are written aside.
    EXPECT_FALSE(run.log.contains("/.vux-")) << run.log;
    EXPECT_FALSE(run.log.contains("/vux-alias-")) << run.log;
    EXPECT_FALSE(run.log.contains("SUCCESSFUL")) << run.log;
    EXPECT_EQ(contentsBelow(scratchPath(folder + "dest")), before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFileWriter, WriterWithoutRoom,
    testing::Values(Writer{"ACAD", "a.dxf"}, Writer{"CSV2", "a.csv"}, Writer{"FILEGDB", "a.gdb"},
                    Writer{"FLATGEOBUF", "a.fgb"}, Writer{"GEOJSON", "a.geojson"},
                    Writer{"GEOJSONSEQ", "a.geojsonl"}, Writer{"GEOPACKAGE", "a.gpkg"},
                    Writer{"GML", "a.gml"}, Writer{"GML2", "a.xml"}, Writer{"GPX", "a.gpx"},
                    Writer{"IGDS", "a.dgn"}, Writer{"KML21", "a.kml"}, Writer{"KML21", "a.kmz"},
                    Writer{"MAPINFO", "a.tab"}, Writer{"MAPINFO", "a.mif"}, Writer{"MVT", "a.mvt"},
                    Writer{"ODS", "a.ods"}, Writer{"PGDUMP", "a.sql"},
                    Writer{"SHAPEFILE", "shapes"}, Writer{"SHAPEFILE", "a.zip"},
                    Writer{"SQLITE3", "a.sqlite"}, Writer{"XLSXW", "a.xlsx"},
                    Writer{"LAS", "a.las"}, Writer{"E57", "a.e57"},
                    Writer{"POINTCLOUDXYZ", "a.xyz"}));

/// Even a run of the administrator's cannot write these, and its message names what the user gave.
TEST(ReadOnlyDestinations, AreNamedAsTheUserGaveThem)
{
    const QString source = writePoint("one.geojson", "Elm");
    const QString plainFile = writeFile("plain.txt", "text");
    const std::pair<QString, QString> cases[] = {
        {"GEOPACKAGE", "/proc/a.gpkg"},        {"SHAPEFILE", "/proc/a.zip"},
        {"GEOJSON", "/proc/self/a.geojson"},   {"FILEGDB", "/proc/a.gdb"},
        {"GEOPACKAGE", plainFile + "/a.gpkg"}, {"GEOJSON", "/proc/version"}};
    for (const auto &[format, destination] : cases) {
        const ProgramRun run =
            runEngine({"PARAMETER_FILE", controlFile(source, format, destination)});
        EXPECT_EQ(run.exitCode, 1) << destination << run.log;
        EXPECT_TRUE(run.log.contains("ERROR: ")) << destination << run.log;
        EXPECT_TRUE(run.log.contains(QFileInfo(destination).path())) << destination << run.log;
        EXPECT_FALSE(run.log.contains("/.vux-")) << destination << run.log;
        EXPECT_FALSE(run.log.contains("SUCCESSFUL")) << destination << run.log;
    }
}

/// GDAL takes a path through such folders for one inside an archive, where a writer of archives
/// would lose what it writes.
TEST(ArchiveWriters, WriteAllInAFolderWhoseNameLooksLikeAnArchive)
{
    const QString source = writePoint("one.geojson", "Elm");
    const std::pair<QString, QString> writers[] = {
        {"ODS", "a.ods"}, {"XLSXW", "a.xlsx"}, {"KML21", "a.kmz"}, {"SHAPEFILE", "a.zip"}};
    for (const QString &folder : QStringList{"backup.zip.d", "my.xlsx_files"}) {
        for (const auto &[format, dataset] : writers) {
            const QString written = scratchPath(folder + '/' + dataset);
            QDir().mkpath(QFileInfo(written).path());
            const ProgramRun run =
                runEngine({"PARAMETER_FILE", controlFile(source, format, written)});
            ASSERT_EQ(run.exitCode, 0) << run.log;
            const QString copy = scratchPath(QString("plain/%1-%2").arg(folder, dataset));
            QDir().mkpath(scratchPath("plain"));
            ASSERT_TRUE(QFile::copy(written, copy));
            const QString dump = featureDump(copy.endsWith(".zip") ? "/vsizip/" + copy : copy);
            EXPECT_TRUE(dump.contains("Elm")) << folder << ' ' << format << dump;
        }
    }
}

/// A session that ends kills the engine and the process that would clean up after it.
TEST(KilledRuns, TheirStagingIsRemovedByALaterRunAndALiveOneIsKept)
{
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const QString folder = scratchPath("out");
    const QString gone = folder + QString("/.vux-%1.%2-aBcDeF").arg(ended).arg(12345);
    const QString live = folder + "/.vux-" + QVUXRunTag() + "-GhIjKl";
    for (const QString &staging : {gone, live})
        writeFile(staging + "/files/parks.shp", "staged");

    const ProgramRun run = runEngine(
        {"PARAMETER_FILE", controlFile(writePoint("one.geojson", "Elm"), "SHAPEFILE", folder)});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(QFileInfo::exists(live + "/files/parks.shp"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/points.shp"));
}

} // namespace
