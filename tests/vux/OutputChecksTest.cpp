#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

using namespace vuxtest;
using Side = QVUXGenerateRequest::Side;

/// \file
/// What a run says of what it wrote, and what it reads a dataset as.

namespace {

ProgramRun translate(const Side &source, const Side &destination)
{
    QVUXGenerateRequest request;
    request.source = source;
    request.destination = destination;
    return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
}

TEST(OutputChecks, ATableWithoutGeometryGetsNoWordAboutGeometry)
{
    const Side table{"CSV2", {writeFile("table.csv", "name,n\nA,1\n")}, {}, {}};
    for (const QString &geometry : QStringList{"AS_XY", "AS_WKT"}) {
        const ProgramRun run = translate(
            table,
            {"CSV2", {scratchPath("out-" + geometry)}, {"DestGEOMETRY_FIELDS", geometry}, {}});
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_FALSE(run.log.contains("WARNING")) << run.log;
    }
}

TEST(OutputChecks, AGeodatabaseIsReadZippedOrNamedWithASlash)
{
    const QString gdb = scratchPath("roads.gdb");
    runGdalTool("ogr2ogr", {"-f", "OpenFileGDB", gdb, writeParks()});
    QList<std::pair<QByteArray, QByteArray>> members{{"roads.gdb/", {}}};
    for (const QString &file : QDir(gdb).entryList(QDir::Files))
        members.append({"roads.gdb/" + file.toUtf8(), readFile(gdb + '/' + file)});
    const QString zipped = writeZip("roads.gdb.zip", members);
    for (const QString &source : {gdb + '/', zipped}) {
        const QString out = scratchPath("out.geojson");
        QFile::remove(out);
        const ProgramRun run = translate({"FILEGDB", {source}, {}, {}}, {"GEOJSON", {out}, {}, {}});
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(attributeValues(out),
                  QStringList({"Elm", "Oak Hill", QString::fromUtf8("\u00dcmit")}))
            << source;
    }
}

} // namespace
