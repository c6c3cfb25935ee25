/*
 * Walks the batch deployment wizard page by page as a user would, then runs what it produced and
 * compares the files written. The engine first generates a real workspace, the fixture shows a
 * wizard on it, and the tests fill in the current page and press Next or Finish. Choices are
 * remembered between wizards on the same workspace, so the order of the open() calls within a test
 * matters. Refusals are checked by the message and by the page staying where it is.
 */
#include "../PromptActions.h"
#include "formatdialogs/batch/QVUXBatchDeployWizard.h"
#include "formatdialogs/batch/pages/DirStructureBatchDeploy.h"
#include "formatdialogs/batch/pages/OptionsBatchDeploy.h"
#include "formatdialogs/batch/pages/SourceDataBatchDeploy.h"
#include "formatdialogs/batch/pages/SourceTypeBatchDeploy.h"
#include "platform/core/Lists.h"
#include "platform/engine/Programs.h"
#include "support/EngineRuns.h"

#include <QComboBox>
#include <QDir>

using namespace vuxtest;
using testing::Eq;

namespace {

constexpr char kSave[] = "Save Scripts to run outside of Loomhall";

class BatchDeployWizard : public testing::Test
{
protected:
    /// Generates a workspace that reprojects into a GeoPackage, and shows a wizard on it.
    void start(const QString &format, const QString &sample)
    {
        // The folder has to exist before the engine writes the workspace into it. Its own name
        // holds a blank and ends in ".vxw", so replacing the first ".vxw" of the path would give
        // wrong script names.
        QDir().mkpath(scratchPath("my jobs.vxw"));
        const ProgramRun run = runEngine(
            {"Generate", format, "GEOPACKAGE", sample, workspace_, "DEST_COORDSYS", "EPSG:3857"});
        ASSERT_EQ(run.exitCode, 0) << run.log;
        open({format}, QVUXPathJoiner({sample}));
    }

    void open(const QStringList &formats, const QString &dataset)
    {
        // The lists run parallel, one entry for each source. The parameter names are cut to the
        // number of formats, so one format leaves just "SourceDataset". The new wizard is built
        // before reset() deletes the earlier one, so anything it remembers must have been stored
        // by then.
        wizard_.reset(new QVUXBatchDeployWizard(
            formats, formats, formats, QStringList{"SourceDataset", "Other"}.mid(0, formats.size()),
            {dataset, dataset}, {"Town [GEOPACKAGE]"}, {"GEOPACKAGE"}, {"1"}, {"DestDataset"},
            {QVUXPathJoiner({scratchPath("out put/town.gpkg")})}, workspace_, QVUXEnginePath()));
        show(*wizard_);
    }

    // Looked up anew on each call, because advance() changes the current page. A reference kept
    // across it would still point to the page before.
    QWizardPage &page() const { return *wizard_->currentPage(); }
    void advance(int pages = 1) const
    {
        while (pages-- > 0)
            next(*wizard_);
    }
    void typeSources(const QStringList &paths) const
    {
        typeValue(child<QVUXParameter>(page()), QVUXJoinQuotedList(paths));
    }
    void expectRefusal(const QString &message) const
    {
        // The message has to be expected before the button is pressed, since it appears during the
        // click. An unchanged id afterwards shows that the wizard did not move on.
        const int id = wizard_->currentId();
        expectMessage(message);
        advance();
        EXPECT_EQ(wizard_->currentId(), id);
    }

    const QString workspace_ = scratchPath("my jobs.vxw/town.v1.vxw");
    std::unique_ptr<QVUXBatchDeployWizard> wizard_;
};

TEST_F(BatchDeployWizard, RunsNowOverSeveralFilesWithBlanks)
{
    // To Tcl, square brackets mean a command to run, so "[exit].gpkg" would end the script if the
    // name were not quoted there.
    const QStringList files{writePoint("my data/a 1.gpkg", "A"), writePoint("[exit].gpkg", "B")};
    start("GEOPACKAGE", files[0]);
    advance();
    ASSERT_EQ(&page(), wizard_->getSourceDataPage());
    typeSources({});
    expectRefusal("Please choose a source file.");
    typeSources({files[0], scratchPath("gone.gpkg")});
    expectRefusal("gone.gpkg\" does not exist.");
    typeSources(files);
    // Two steps lead from the sources to the options here. The page about the folder structure
    // turns up in these tests only for a pattern with "**".
    advance(2);
    ASSERT_EQ(&page(), wizard_->getOptionsPage());
    advance(2);

    // When the wizard is to run at once, it leaves a script for the engine under this name. When
    // scripts are saved, the name is empty, as the next test shows.
    const ProgramRun run = runEngine({wizard_->getExecuteFileName()});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_THAT(filesBelow(scratchPath("out put")), Eq(QStringList{"[exit].gpkg", "a 1.gpkg"}));
    EXPECT_THAT(attributeValues(scratchPath("out put/a 1.gpkg")), Eq(QStringList{"A"}));
    // The file name and the attribute alone would not show that the workspace ran; the coordinates
    // prove the reprojection to EPSG:3857.
    EXPECT_TRUE(featureDump(scratchPath("out put/a 1.gpkg")).contains(kMercatorOfOne));
}

TEST_F(BatchDeployWizard, SavesScriptsThatRecreateTheTreeAndRemembersHow)
{
    writePoint("my data/a/two.shp", "2");
    writePoint("my data/b/c/three.shp", "3");
    start("SHAPEFILE", writePoint("my data/a/one.shp", "1"));
    const QString pattern = scratchPath("my data/**/*.shp");
    const QString batchFile = scratchPath("my jobs.vxw/town.v1.bat");

    advance();
    typeSources({pattern});
    advance();
    typePath(page(), scratchPath("new out"));
    typeText(child<QLineEdit>(page(), "Suffix"), "_x.gpkg");
    advance();
    click(button(page(), "Recreate source folder structure"));
    advance();
    // The suggested file lies beside the workspace and has its name, with only the last extension
    // changed: "town.v1.vxw" gives "town.v1.bat".
    EXPECT_EQ(wizard_->getOptionsPage()->batchLocation(), batchFile);
    click(button(page(), kSave));
    child<QComboBox>(page(), "RuntimeEnvironment")->setCurrentIndex(0);
    // The extension is compared with regard to case, so ".BAT" is refused.
    typePath(page(), scratchPath("job.BAT"));
    expectRefusal("You must specify a \".bat\" extension");
    typePath(page(), scratchPath("gone/job.bat"));
    expectRefusal("gone\" does not exist.");
    // A file that no batch wrote is replaced only when the user says so.
    const QString notes = writeFile("my jobs.vxw/notes.bat", "my notes\n");
    typePath(page(), notes);
    expectRefusal("notes.bat\" exists and is not a batch file");
    EXPECT_EQ(readFile(notes), "my notes\n");
    // No file exists under this name yet, so nothing needs confirming.
    typePath(page(), batchFile);
    advance(2);
    EXPECT_EQ(wizard_->getExecuteFileName(), "");

    const ProgramRun run = runProgram(batchFile);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // Shapefiles are gathered by folder, and the output is named after the folder: "a/one.shp" and
    // "a/two.shp" become "a_x.gpkg", and "b/c/three.shp" becomes "b/c_x.gpkg".
    EXPECT_THAT(filesBelow(scratchPath("new out")), Eq(QStringList{"a_x.gpkg", "b/c_x.gpkg"}));
    EXPECT_THAT(attributeValues(scratchPath("new out/a_x.gpkg")), Eq(QStringList{"1", "2"}));

    // No dataset is passed, so the pattern and the other settings can only come from what the
    // first wizard stored.
    open({"SHAPEFILE"}, {});
    EXPECT_THAT(wizard_->getSourceDataPage()->datasets(), Eq(QStringList{pattern}));
    EXPECT_EQ(wizard_->getDestPagesList()[0]->settings().folder, scratchPath("new out"));
    EXPECT_TRUE(wizard_->getDirStructurePage()->recreateSourceTree());
    EXPECT_FALSE(wizard_->getOptionsPage()->runNow());

    // Same workspace, but another source format: the remembered choices do not apply, and the
    // suffix and the run mode are back at their defaults.
    open({"GML"}, {});
    EXPECT_EQ(wizard_->getDestPagesList()[0]->settings().suffix, ".gpkg");
    EXPECT_TRUE(wizard_->getOptionsPage()->runNow());
}

TEST_F(BatchDeployWizard, UsesTheChosenReaderLeavesOutAWriterAndRefusesAnUnwritableFile)
{
    // A folder takes the place of the suggested batch file, which makes the first attempt to save
    // fail.
    QDir().mkpath(scratchPath("my jobs.vxw/town.v1.bat"));
    // With two sources the wizard first asks which one to use; the single source of the other
    // tests skips that page.
    open({"GEOJSON", "GML"}, "/data/*.json");
    advance();
    ASSERT_EQ(&page(), wizard_->getSourceTypePage());
    child<QVUXParameter>(page())->setToValue("GML");
    advance(2);
    // An empty destination blocks the page only while its writer takes part. Once the writer is
    // left out, the next advance() goes through.
    typePath(page(), {});
    EXPECT_FALSE(page().isComplete());
    click(button(page(), "Batch deploy this writer"));
    advance();
    click(button(page(), kSave));
    expectRefusal("town.v1.bat\" exists and is not a file.");
    QDir().rmdir(scratchPath("my jobs.vxw/town.v1.bat"));
    advance();
    {
        // The folder may be lost between the page and Finish: then the wizard stays open.
        const QString folder = scratchPath("my jobs.vxw");
        QDir().rename(folder, folder + "~");
        // The path still leads to a folder, but /proc accepts no new files, whatever rights the
        // user has.
        QFile::link("/proc/self", folder);
        expectMessage("town.v1.tcl\". Nothing was saved.");
        advance();
        EXPECT_TRUE(wizard_->isVisible());
        // The link has to go first, or the real folder could not get its name back.
        QFile::remove(folder);
        QDir().rename(folder + "~", folder);
    }
    advance();
    EXPECT_FALSE(wizard_->isVisible());

    const QByteArray script = readFile(scratchPath("my jobs.vxw/town.v1.tcl"));
    // The script names the parameter of the chosen second source, and not the destination that was
    // left out.
    EXPECT_TRUE(script.contains("Other"));
    EXPECT_FALSE(script.contains("DestDataset"));
    open({"GEOJSON", "GML"}, {});
    // Counted from zero, so 1 stands for GML.
    EXPECT_EQ(wizard_->getSourceTypePage()->chosenSource(), 1);
}

TEST_F(BatchDeployWizard, GivesEachSourceAnOutputOfItsOwnOrRunsNothing)
{
    struct Case
    {
        QString format;
        QStringList sources;
        QString pattern;
        bool recreateTree;
        QStringList outputs; ///< none: the batch is refused
    };
    // Both "a/x" and "b/x" would become "x.gpkg" in one folder, so the first case is refused. With
    // the tree recreated, as in the last case, they become "a/x.gpkg" and "b/x.gpkg" and can run.
    const Case cases[] = {
        {"GEOJSON", {"src/a/x.geojson", "src/b/x.geojson"}, "src/*/x.geojson", false, {}},
        {"GEOJSON",
         {"src/a/x.geojson", "src/a/y.geojson"},
         "src/*/*.geojson",
         false,
         {"x.gpkg", "y.gpkg"}},
        // A shapefile alone in its folder is named after itself, not after the folder.
        {"SHAPEFILE", {"srcfolder/roads.shp"}, "srcfolder/*.shp", false, {"roads.gpkg"}},
        {"SHAPEFILE", {"src/a/x.shp", "src/b/x.shp"}, "src/*/x.shp", false, {}},
        // The choice is remembered for the next wizard on the workspace, so it comes last.
        {"GEOJSON",
         {"src/a/x.geojson", "src/b/x.geojson"},
         "src/**/x.geojson",
         true,
         {"a/x.gpkg", "b/x.gpkg"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.pattern);
        // The cases share these folders, so files of an earlier case would match the next pattern
        // or be counted as its output.
        QDir(scratchPath("src")).removeRecursively();
        QDir(scratchPath("out put")).removeRecursively();
        for (const QString &source : test.sources)
            writePoint(scratchPath(source), QFileInfo(source).path());
        start(test.format, scratchPath(test.sources[0]));
        advance();
        typeSources({scratchPath(test.pattern)});
        advance(2);
        // Only the "**" pattern brings up the structure page, hence the extra step in this branch.
        if (test.recreateTree) {
            click(button(page(), "Recreate source folder structure"));
            advance();
        }
        advance(2);

        const ProgramRun run = runEngine({wizard_->getExecuteFileName()});
        // For a refused batch the list is empty, which also shows that no source was translated
        // before the clash was noticed.
        EXPECT_THAT(filesBelow(scratchPath("out put")), Eq(test.outputs));
        if (!test.outputs.isEmpty()) {
            EXPECT_EQ(run.exitCode, 0) << run.log;
            continue;
        }
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.log.contains("Nothing was run")) << run.log;
        // The log has to name both files that clash, not just the second.
        for (const QString &source : test.sources)
            EXPECT_TRUE(run.log.contains(scratchPath(source))) << run.log;
    }
}

} // namespace
