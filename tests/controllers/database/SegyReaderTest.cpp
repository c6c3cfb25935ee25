/*
 * Runs the engine on a small SEG-Y file and checks that its traces come out as points, or that the
 * run fails with a reason in its log. A Python script writes the traces, translate turns them into
 * GeoJSON through a generated control file, and the tests read back the exit code, the log and the
 * features.
 */
#include "platform/engine/ControlFiles.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QFileInfo>

using namespace vuxtest;

namespace {

/// Three traces written with segyio, whose headers hold their coordinates thrice.
QString writeTraces()
{
    const QString path = scratchPath("traces.sgy");
    const ProgramRun run = runProgram(
        "/usr/bin/python3", {sourcePath("tests/controllers/database/write_segy.py"), path});
    if (run.exitCode != 0)
        throw std::runtime_error(run.log.toStdString());
    return path;
}

ProgramRun translate(const QString &traces, const QStringList &settings, const QString &output)
{
    QVUXGenerateRequest request;
    request.source = {"SEGY", {traces}, settings, {}};
    request.destination = {"GEOJSON", {output}, {}, {}};
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

} // namespace

TEST(SegyReader, EachTraceIsAPointAtTheCoordinatesOfItsHeader)
{
    const QString traces = writeTraces();
    // The second case also gives position 189, yet it yields the same point as the defaults: with
    // the standard location on, the position has no effect. The others turn it off.
    const struct
    {
        QStringList settings;
        QString firstPoint;
    } cases[] = {
        {{}, "POINT (1000 2000)"},
        {{"SourceSTANDARD_LOCATION", "yes", "Source_COORDINATE_POSITION", "189"},
         "POINT (1000 2000)"},
        {{"SourceSTANDARD_LOCATION", "no", "Source_COORDINATE_FORMAT", "IEEE",
          "Source_COORDINATE_POSITION", "189"},
         "POINT (1.5 -2.25)"},
        {{"SourceSTANDARD_LOCATION", "no", "Source_COORDINATE_FORMAT", "IBM",
          "Source_COORDINATE_POSITION", "201"},
         "POINT (100.5 0.25)"},
    };
    int n = 0;
    for (const auto &[settings, firstPoint] : cases) {
        const QString output = scratchPath(QString("traces%1.json").arg(n++));
        const ProgramRun run = translate(traces, settings, output);
        ASSERT_EQ(run.exitCode, 0) << run.log;
        const QString dump = featureDump(output);
        EXPECT_TRUE(dump.contains(firstPoint)) << settings.join(' ') << dump;
        EXPECT_EQ(attributeValues(output, "trace"), QStringList({"1", "2", "3"}));
    }
}

TEST(SegyReader, ATruncatedFileOrABytePositionBeyondTheHeaderFailsWithAReason)
{
    const QString traces = writeTraces();
    // A SEG-Y file opens with 3200 bytes of text and 400 of binary header, so 3700 leaves 100
    // bytes, too few for even one 240-byte trace header.
    const QString truncated = writeFile("short.sgy", readFile(traces).left(3700));
    ProgramRun run = translate(truncated, {}, scratchPath("a.json"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.log.contains("traces do not fit")) << run.log;

    // Eight bytes from 234 would end at 241, one past the header's 240.
    run = translate(traces, {"SourceSTANDARD_LOCATION", "no", "Source_COORDINATE_POSITION", "234"},
                    scratchPath("b.json"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.log.contains("outside the trace header")) << run.log;
    EXPECT_FALSE(QFileInfo::exists(scratchPath("b.json")));
}
