/*
 * Creates batch scripts in two ways, from a list of sources and from a deployed workspace, runs
 * them through a batch file and checks the log, the exit code and the files written. Helpers build
 * a small tree of shapefiles, generate the control files or workspaces the scripts need, and sum
 * up each output folder as text. One awkward string serves as file name, folder name and macro
 * value, so that quoting is tested in each of these places. The last test covers writing the
 * script and batch files themselves.
 */
#include "formatdialogs/batch/BatchDeployScript.h"
#include "formatdialogs/batch/ScriptFiles.h"
#include "formatdialogs/translate/QVUXTranslator.h"
#include "platform/core/Paths.h"
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTextStream>

using namespace vuxtest;

namespace {

/// Would end the script, or the shell, if any part of it were run.
const QString kHostile = QString::fromUtf8(R"(Ü😀 }[exit 7]; $x $(exit) `exit` 'q' %1 \)");

/// "a" is also a part of the name of the common folder.
void writeTree()
{
    // The attribute tells which file a feature came from. "one.shp" exists in two folders, so
    // writing the tree into one flat folder makes two outputs with the same name.
    writePoint("my data/top.shp", "Top");
    writePoint("my data/a/one.shp", "A1");
    writePoint("my data/a/two.shp", "A2");
    writePoint("my data/b/deep/one.shp", "B1");
}

// What it returns is used as the parameter file, either by the engine or by createBatchScript().
QString generate(const QString &format, const QString &dataset, const QString &destFormat,
                 const QString &outputFile, const QString &destCoordSys = {})
{
    QVUXGenerateRequest request;
    request.source = {format, {dataset}, {}, {}};
    request.destination = {destFormat, {}, {}, destCoordSys};
    request.outputFile = outputFile;
    request.oneDestination = false;
    return QVUXGenerateControlFile(request);
}

/// Through a batch file, as a user would later.
ProgramRun runScript(const QString &script)
{
    // The batch file is not told where its script is, so it has to work that out from its own
    // name. The ".bat" in the middle would mislead a search for the first one: only the last
    // extension may become ".tcl".
    const QString batch = scratchPath(kHostile + ".bat.v1.bat");
    EXPECT_TRUE(writeBatchFile(batch, QVUXEnginePath()));
    EXPECT_TRUE(writeScriptFile(scratchPath(kHostile + ".bat.v1.tcl"), script));
    return runProgram(batch);
}

ProgramRun translate(const QString &format, const QStringList &sources, const QString &destination,
                     TranslationMode mode, bool newMappingFiles = false)
{
    QString script;
    QTextStream stream(&script);
    // The blank and the awkward value have to pass through the script unchanged. The coordinate
    // systems are given here as directives, because this control file is generated without one.
    EXPECT_TRUE(QVUXTranslator().createBatchScript(
        stream,
        {"GEOJSON_OUT_WRITE_BBOX", "YES", "GEOJSON_OUT_COORDINATE_PRECISION", " ", "X", kHostile},
        {"GEOJSON_COORDINATE_SYSTEM EPSG:3857", "GEOJSON_OUT_COORDINATE_SYSTEM EPSG:3857"}, sources,
        scratchPath(destination), mode, newMappingFiles,
        generate(format, sources.first(), "GEOJSON", scratchPath("unused.vux"))));
    return runScript(script);
}

BatchDeployment deployment(const QString &format, const QString &type, const QString &pattern,
                           const QString &destFormat)
{
    const QString workspace = scratchPath("my workspace.vxw");
    // The engine builds a real workspace that reprojects to EPSG:3857, since the batch script runs
    // it later. The destinations are left for the test to add.
    runEngine({"PARAMETER_FILE", generate(format, pattern, destFormat, workspace, "EPSG:3857")});
    return {.workspacePath = workspace,
            .source = {{pattern}, type, format, format, "SourceDataset"}};
}

/// "file: names" for each GeoJSON or shapefile below the folder. All must be reprojected.
QStringList outputs(const QString &folder)
{
    QStringList found;
    for (const QString &file : filesBelow(scratchPath(folder))) {
        const QString path = scratchPath(folder + '/' + file);
        // A shapefile consists of several files, so counting only ".shp" gives one entry for each.
        // "json" covers both ".json" and ".geojson".
        if (file.endsWith("json") || file.endsWith(".shp")) {
            found << file + ": " + attributeValues(path).join(' ');
            EXPECT_TRUE(featureDump(path).contains(kMercatorOfOne)) << file;
        }
    }
    return found;
}

TEST(TranslationScript, MergesIntoOneDestination)
{
    writeTree();
    const ProgramRun run =
        translate("SHAPEFILE", {scratchPath("my data/top.shp"), scratchPath("my data/a/*.shp")},
                  "out/all.json", TranslationMode::Merge);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // "b/deep/one.shp" matches neither source, so B1 has to be missing.
    EXPECT_EQ(outputs("out"), QStringList{"all.json: A1 A2 Top"});
    // Shows that the macro for the bounding box reached the writer.
    EXPECT_TRUE(readFile(scratchPath("out/all.json")).contains("bbox"));
    EXPECT_EQ(filesBelow(QVUXTempDir()).filter(".vux-"), QStringList());
}

TEST(TranslationScript, RecreatesTheTreeForEachDataset)
{
    writeTree();
    const QStringList sources{scratchPath("my data/**/*.shp")};
    // "**" in the destination stands for the folders that "**" matched in the source:
    // "b/deep/one.shp" goes to "each/b/deep/one_x.json". For "top.shp" it matched none, so the
    // file lands directly in "each".
    const ProgramRun run = translate("SHAPEFILE", sources, "each/**/<basename>_x.json",
                                     TranslationMode::SeparateDatasets);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(outputs("each"), QStringList({"a/one_x.json: A1", "a/two_x.json: A2",
                                            "b/deep/one_x.json: B1", "top_x.json: Top"}));
    // Nothing may be created under the unexpanded pattern.
    EXPECT_FALSE(QFileInfo::exists(scratchPath("each/**")));
}

TEST(TranslationScript, RecreatesTheTreeForEachFolder)
{
    writeTree();
    const ProgramRun run =
        translate("SHAPEFILE", {scratchPath("my data/**/*.shp")}, "folders/**/<basename>_x.json",
                  TranslationMode::SeparateFolders, true);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // In this mode "<basename>" is the name of the folder, and the files in it share one output:
    // A1 and A2 both go to "a_x.json". "top.shp" lies in no folder below the common one, so the
    // name stays empty and leaves "_x.json".
    EXPECT_EQ(outputs("folders"),
              QStringList({"_x.json: Top", "a_x.json: A1 A2", "b/deep_x.json: B1"}));
}

TEST(TranslationScript, OddNamesAreTranslatedOrRefusedButNeverRun)
{
    const QString hostile = writePoint("in/" + kHostile + ".geojson", "Odd");
    // The awkward text is now the output folder as well, next to being the name of the source
    // file, the batch file and the script.
    const QString destination = kHostile + "/<basename>.json";
    ProgramRun run =
        translate("GEOJSON", {hostile}, destination, TranslationMode::SeparateDatasets);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(outputs(kHostile), QStringList{kHostile + ".json: Odd"});

    // The quote would end the argument early and add a second "--DestDataset"; the line break
    // would split the command in two.
    for (const QString &name : QStringList{"quote/a\" --DestDataset \"b", "break/a\nb"}) {
        writePoint(name + ".geojson", "Refused");
        run = translate("GEOJSON", {scratchPath(name.left(5) + "/*.geojson")},
                        "out/<basename>.json", TranslationMode::SeparateDatasets);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.log.contains("cannot be part of a batch")) << run.log;
    }
}

TEST(TranslationScript, GoesOnAfterAFailureAndSparesTheSourcesOfOtherRuns)
{
    writePoint("in/a.geojson", "A");
    const QString inTheWay = writePoint("in/a_x.geojson", "Source");
    // The output for "a" is "a_x.geojson", which is a source too, so that run fails and leaves it
    // alone. The run for "a_x" still takes place and writes "a_x_x.geojson", while the exit code
    // reports the failure.
    const ProgramRun run = translate("GEOJSON", {scratchPath("in/*.geojson")},
                                     "in/<basename>_x.geojson", TranslationMode::SeparateDatasets);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.log.contains("VUX encountered an error. Please contact http")) << run.log;
    EXPECT_EQ(attributeValues(inTheWay), QStringList{"Source"});
    EXPECT_EQ(attributeValues(scratchPath("in/a_x_x.geojson")), QStringList{"Source"});
}

TEST(TranslationScript, WarnsWhenEqualNamesEndInOneFile)
{
    writeTree();
    const ProgramRun run = translate("SHAPEFILE", {scratchPath("my data/**/*.shp")},
                                     "flat/<basename>.json", TranslationMode::SeparateDatasets);
    // "a/one.shp" and "b/deep/one.shp" both end in "flat/one.json". The first write is normal and
    // the second warns, which makes exactly one warning.
    EXPECT_EQ(run.log.count("has also written to"), 1) << run.log;
}

TEST(TranslationScript, NeedsAWholeParameterFileAndValuesOfOneLine)
{
    const auto writes = [](const QString &parameterFile, const QStringList &macros = {}) {
        QString script;
        QTextStream stream(&script);
        const bool written = QVUXTranslator().createBatchScript(
            stream, macros, {}, {"a"}, "b", TranslationMode::Merge, false, parameterFile);
        // The return value has to agree with the stream: after a refusal not even the beginning of
        // a script may be there.
        EXPECT_EQ(written, !script.isEmpty());
        return script;
    };
    EXPECT_EQ(writes(scratchPath("missing")), "");
    EXPECT_EQ(writes(writeFile("short", "Generate A B c")), "");
    // The byte is "é" in the encoding that the first line names, but not valid UTF-8, so the
    // header has to be obeyed. The blank after it matters: without it, C++ would read the "d" as a
    // further hex digit.
    const QString whole = writeFile("whole", "#! ENCODING ISO-8859-1\nGenerate A B \xe9 d");
    EXPECT_EQ(writes(whole, {"X", "a\nb"}), "");
    EXPECT_TRUE(writes(whole).contains(QString::fromUtf8("set sourceDataset {é}")));
}

TEST(BatchDeployScript, GathersTheFilesOfAFolderForAFileDestination)
{
    writeTree();
    auto batch = deployment("SHAPEFILE", "FILEDIR", scratchPath("my data/**/*.shp"), "GEOJSON");
    // The folder may come in quotes. The second destination is a database, and the run has to
    // succeed without a file being made for it.
    batch.destinations = {{"DestDataset", "FILE", '"' + scratchPath("my out") + '"', "_x.json"},
                          {"Ignored", "DATABASE", "somewhere"}};
    batch.recreateSourceTree = true;
    const ProgramRun run = runScript(batchDeployScript(batch));
    EXPECT_TRUE(run.exitCode == 0 && run.log.endsWith("Translation SUCCESSFUL\n")) << run.log;
    EXPECT_EQ(outputs("my out"),
              QStringList({"_x.json: Top", "a_x.json: A1 A2", "b/deep_x.json: B1"}));
}

TEST(BatchDeployScript, FillsOneFolderOrOneForEachSourceFolder)
{
    writeTree();
    auto batch = deployment("SHAPEFILE", "FILEDIR", scratchPath("my data/a/*.shp"), "SHAPEFILE");
    // The two rounds write into the same folder: first straight into "out", then into "out/a",
    // named after the source folder. Nothing is cleared in between, so the list below shows both
    // results.
    for (const bool retain : {false, true}) {
        batch.destinations = {{"DestDataset", "FILEDIR", scratchPath("out"), {}, retain}};
        EXPECT_EQ(runScript(batchDeployScript(batch)).exitCode, 0);
    }
    EXPECT_EQ(outputs("out"),
              QStringList({"a/one.shp: A1", "a/two.shp: A2", "one.shp: A1", "two.shp: A2"}));
}

TEST(BatchDeployScript, NeitherScriptNorWorkspaceShowsThePasswordOfAnAddress)
{
    // User name and password each contain an "@". The password therefore begins after the colon
    // and ends at the last "@", not at the first one that follows.
    const QString address = "https://ann@home:m4r@ker@127.0.0.1:1/a.json";
    const QString workspace = scratchPath("web.vxw");
    runEngine({"Generate", "GEOJSON", "GML", address, workspace, "DYNAMIC_SCHEMA", "yes"});
    const QString script = batchDeployScript(
        {.workspacePath = workspace,
         .source = {{address}, "FILE_OR_URL", "GEOJSON", "GEOJSON", "SourceDataset"}});
    for (const QString &text : {script, QString::fromUtf8(readFile(workspace))}) {
        // The closing bracket directly before the host shows that the whole password was encrypted
        // and no end of it was left over.
        EXPECT_TRUE(text.contains("//ann@home:vux_decrypt(")
                    && text.contains(")@127.0.0.1:1/a.json"));
        EXPECT_FALSE(text.contains("m4r")) << text;
    }
}

TEST(BatchDeployScript, RunsEachDatasetAndFailsIfOneDoes)
{
    // Three files match, and the one that is not JSON has to fail without stopping the others. The
    // brace in the suffix would end a braced Tcl word if it were not escaped.
    writePoint("in/x/" + kHostile + ".geojson", "Odd");
    writePoint("in/y/plain.geojson", "Plain");
    writeFile("in/y/noise.geojson", "noise");
    auto batch = deployment("GEOJSON", "FILE_OR_URL", scratchPath("in/**/*.geojson"), "GEOJSON");
    batch.destinations = {{"DestDataset", "FILE", scratchPath("out"), "}.json"}};
    batch.recreateSourceTree = true;
    qputenv("VUX_HOME", QFile::encodeName(QVUXVuxHome()));

    const ProgramRun run = runScript(batchDeployScript(batch));
    EXPECT_EQ(run.exitCode, 1);
    // The folder "x" comes before "y", so the awkward name is the first of the three.
    EXPECT_TRUE(run.log.contains(kHostile + ".geojson (1 of 3)\n")) << run.log;
    EXPECT_EQ(outputs("out"),
              QStringList({"x/" + kHostile + "}.json: Odd", "y/plain}.json: Plain"}));
}

} // namespace

TEST(BatchFiles, OnAFullDiskFailAndLeaveTheFilesAsTheyWere)
{
    const QString script = writeFile("job ü.tcl", "puts old\n");
    const QString batch = writeFile("job ü.bat", "old\n");
    // Both start as true, so the expectations can pass only if the two calls really return false.
    bool scriptWritten = true;
    bool batchWritten = true;
    {
        // The disk is full until this block ends. The results are kept and checked afterwards,
        // when files can be written again.
        const FullDisk full;
        scriptWritten = writeScriptFile(script, "puts {a script longer than the disk takes}\n");
        batchWritten = writeBatchFile(batch, QVUXEnginePath());
    }
    EXPECT_FALSE(scriptWritten);
    EXPECT_FALSE(batchWritten);
    // The old text has to survive, so a new file may not be written over the old one before it is
    // complete.
    EXPECT_EQ(readFile(script), "puts old\n");
    EXPECT_EQ(readFile(batch), "old\n");
}
