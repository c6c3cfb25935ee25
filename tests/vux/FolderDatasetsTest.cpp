/*
 * Runs the engine twice on one destination and checks that only the second run's output is left.
 * The vector tile test first writes a small source to an unused folder, which gives the list of
 * files that a replaced folder must match. The geodatabase test does the same with an archive and
 * reads it back through GDAL.
 */
#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QDir>

using namespace vuxtest;

/// \file
/// A format whose dataset is a folder that its driver writes whole.

namespace {

ProgramRun writeTiles(const QString &source, const QString &destination)
{
    QVUXGenerateRequest request;
    // A side is filled by position: format, datasets, options as names followed by their values,
    // and coordinate system.
    request.source = {"GEOJSON", {source}, {}, {}};
    request.destination = {"MVT", {destination}, {"DestMAX_ZOOM", "3"}, "EPSG:4326"};
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

TEST(FolderDatasets, ASecondRunReplacesTheTilesOfTheFirstWhole)
{
    // The two points lie in opposite quarters of the world, so from zoom 1 on they need different
    // tiles: 1/0/0 for West and 1/1/1 for East.
    const QString wide = writeFile("wide.geojson", R"({"type": "FeatureCollection", "name": "wide",
        "features": [
        {"type": "Feature", "properties": {"name": "West"}, "geometry": {"type": "Point", "coordinates": [-120, 40]}},
        {"type": "Feature", "properties": {"name": "East"}, "geometry": {"type": "Point", "coordinates": [120, -40]}}]})");
    const QString one = writePoint("one.geojson", "One");
    ASSERT_EQ(writeTiles(one, scratchPath("alone.mvt")).exitCode, 0);
    const QStringList tilesOfOne = filesBelow(scratchPath("alone.mvt"));
    ASSERT_FALSE(tilesOfOne.isEmpty());

    for (const QString &name : QStringList{"tiles.mvt", "tiles"}) {
        SCOPED_TRACE(name.toStdString());
        const QString destination = scratchPath("out/" + name);
        ASSERT_EQ(writeTiles(wide, destination).exitCode, 0);
        // Were both sources to give the same files, the last comparison would hold even if nothing
        // was replaced.
        ASSERT_NE(filesBelow(destination), tilesOfOne);
        const ProgramRun again = writeTiles(one, destination);
        ASSERT_EQ(again.exitCode, 0) << again.log;
        EXPECT_EQ(filesBelow(destination), tilesOfOne) << "none of the first run's tiles stay";
    }
    // Hidden entries are listed too, so a working folder left beside the two tile sets would show
    // here.
    EXPECT_EQ(
        QDir(scratchPath("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"tiles", "tiles.mvt"}));
}

/// A geodatabase written to an archive is in it whole, below its own name, as GDAL reads it.
TEST(FolderDatasets, AGeodatabaseIsWrittenIntoItsArchive)
{
    const QString zipped = scratchPath(QString::fromUtf8("zipped files/Stra\u00dfen.gdb.zip"));
    QDir().mkpath(QFileInfo(zipped).path());
    // The second source replaces the first, so "Old" must be missing from the names read below.
    for (const QString &source : {writePoint("old.geojson", "Old"), writeParks()}) {
        QVUXGenerateRequest request;
        request.source = {"GEOJSON", {source}, {}, {}};
        request.destination = {"FILEGDB", {zipped}, {}, {}};
        const ProgramRun run = runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
        ASSERT_EQ(run.exitCode, 0) << run.log;
    }
    EXPECT_EQ(attributeValues("/vsizip/" + zipped + QString::fromUtf8("/Stra\u00dfen.gdb")),
              QStringList({"Elm", "Oak Hill", QString::fromUtf8("\u00dcmit")}));
    EXPECT_EQ(attributeValues(zipped).size(), 3);
}

} // namespace
