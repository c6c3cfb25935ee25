#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

using namespace vuxtest;
using Side = QVUXGenerateRequest::Side;

/// \file
/// What the engine writes, held against what ogr2ogr writes from the same input.

namespace {

ProgramRun translate(const Side &source, const Side &destination)
{
    QVUXGenerateRequest request;
    request.source = source;
    request.destination = destination;
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

TEST(Fidelity, AFeatureThatTheWriterComplainsOfButWritesIsAWarning)
{
    const QString source = writeFile("holes.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "Whole"}, "geometry": {"type": "Polygon",
         "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}},
        {"type": "Feature", "properties": {"name": "Only a hole"}, "geometry": {"type": "Polygon",
         "coordinates": [[], [[0, 0], [1, 0], [1, 1], [0, 0]]]}},
        {"type": "Feature", "properties": {"name": "After"}, "geometry": {"type": "Point",
         "coordinates": [1, 1]}}]})");
    const QString reference = scratchPath("reference.kml");
    runGdalTool("ogr2ogr", {"-f", "LIBKML", reference, source});

    const ProgramRun run =
        translate({"GEOJSON", {source}, {}, {}}, {"KML21", {scratchPath("out.kml")}, {}, {}});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.log.contains("WARNING: In feature 1 of 'holes': Invalid polygon")) << run.log;
    EXPECT_FALSE(run.log.contains("ERROR")) << run.log;
    EXPECT_EQ(attributeValues(scratchPath("out.kml"), "Name"), attributeValues(reference, "Name"));
}

TEST(Fidelity, AFeatureThatIsNotWrittenFailsTheRunAndIsNamed)
{
    const QString source = writeFile("mixed.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "Point"}, "geometry": {"type": "Point",
         "coordinates": [1, 1]}},
        {"type": "Feature", "properties": {"name": "Line"}, "geometry": {"type": "LineString",
         "coordinates": [[0, 0], [1, 1]]}}]})");
    EXPECT_NE(runProgram("ogr2ogr", {scratchPath("reference.shp"), source}).exitCode, 0);

    const ProgramRun run =
        translate({"GEOJSON", {source}, {}, {}}, {"SHAPEFILE", {scratchPath("out")}, {}, {}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.log.contains("ERROR: Unable to write feature 1 of 'mixed': ")) << run.log;
    EXPECT_THAT(filesBelow(scratchPath("out")), testing::IsEmpty());
}

} // namespace
