/*
 * Runs the guess on datasets whose name is missing an extension, misleading or ambiguous, and on
 * things that hold no data. The datasets are produced by outside programs first, and the guess is
 * then compared by scratch name.
 */
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"
#include "util/FormatGuessing.h"

#include <QDir>

#include <sys/stat.h>

using namespace vuxtest;

namespace {

TEST(DatasetRecognition, WhereTheNameDoesNotDecideGdalDoes)
{
    const QString parks = writeParks();
    runGdalTool("ogr2ogr", {scratchPath("shapes"), parks});
    ASSERT_EQ(runEngine({"Generate", "GEOJSON", "SHAPEFILE", parks, "", "DEST_DATASET",
                         scratchPath("zipped.zip")})
                  .exitCode,
              0);
    runGdalTool("ogr2ogr", {"-f", "GML", scratchPath("parks.xml"), parks});
    // gzip replaces parks.xml with parks.xml.gz, so the guess has to see through the compression.
    ASSERT_EQ(runProgram("gzip", {scratchPath("parks.xml")}).exitCode, 0);
    runGdalTool("ogr2ogr", {"-f", "OpenFileGDB", scratchPath("city.gdb"), parks});
    QFile::copy(parks, scratchPath("parks.data"));

    const std::pair<QString, QString> cases[] = {
        {"shapes/parks.dbf", "SHAPEFILE"}, {"shapes", "SHAPEFILE"}, {"zipped.zip", "SHAPEFILE"},
        {"parks.xml.gz", "GML"},           {"city.gdb", "FILEGDB"}, {"parks.data", "GEOJSON"},
        {"parks.geojson", "GEOJSON"},
    };
    for (const auto &[name, format] : cases)
        EXPECT_EQ(guessFormatOfDataset(scratchPath(name)), format) << name;
}

TEST(DatasetRecognition, WhatNothingReadsHasNoGuessAndNoWait)
{
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. A
    // guess that opened it would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(scratchPath("silent")).constData(), 0600), 0);
    QDir().mkpath(scratchPath("empty folder"));
    // An empty file, noise, the pipe, an empty folder and a missing path all give an empty text.
    for (const QString &name :
         {writeFile("empty.data", ""), writeFile("noise.data", "noise"), scratchPath("silent"),
          scratchPath("empty folder"), scratchPath("missing.data")})
        EXPECT_EQ(guessFormatOfDataset(name), "") << name;
}

} // namespace
