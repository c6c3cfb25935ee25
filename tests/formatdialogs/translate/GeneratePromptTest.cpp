/*
 * Runs the generate dialogs from their API entry points through to the engine that executes the
 * result. A handler for the modal prompt is registered first; the generate call then opens the
 * prompt, the handler fills it in and confirms or cancels, and the call returns 1 or 0. After
 * success the tests run the generated files and read the output, so they check what the files do
 * as well as that they exist.
 */
#include "../PromptActions.h"
#include "api/GenerateDialogs.h"
#include "formatdialogs/translate/QVUXGeneratePrompt.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXString.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"

#include <QFileInfo>

using namespace vuxtest;
using testing::Eq;

namespace {

class GeneratePrompt : public testing::Test
{
protected:
    static QVUXFormatPrompt *reader(const QWidget &dialog)
    {
        return child<QVUXFormatPrompt>(dialog, "srcprompt");
    }
    static QVUXFormatPrompt *writer(const QWidget &dialog)
    {
        return child<QVUXFormatPrompt>(dialog, "destprompt");
    }

    static void expectRun(const QStringList &arguments)
    {
        const ProgramRun run = runEngine(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.log;
    }

    // Filled by the generate calls. GoogleTest builds a new fixture for each test, so they start
    // out empty.
    QVUXString parameterFile_;
    QVUXString generated_;
    QVUXString folder_;
    const QString output_ = scratchPath("out put.gpkg");
};

TEST_F(GeneratePrompt, AMappingFileRunsAndItsChoicesComeBack)
{
    const QString mappingFile = scratchPath("my mapping.vux");
    const QString parks = writeParks("my data/parks.geojson");
    expectModal<QVUXGeneratePrompt>([&](QVUXGeneratePrompt &prompt) {
        choose(reader(prompt), "GEOJSON", {parks});
        choose(writer(prompt), "GEOPACKAGE", {output_});
        writer(prompt)->setCoordSys("EPSG:3857");
        // Both sides are complete, but OK stays disabled until an output file is named as well.
        EXPECT_FALSE(button(prompt, QDialogButtonBox::Ok)->isEnabled());
        typePath(prompt, mappingFile);
        confirm(prompt);
    });
    ASSERT_EQ(generateMappingFile(parameterFile_, generated_, folder_, 0), 1);
    EXPECT_EQ(generated_.toQString(), mappingFile);
    EXPECT_EQ(folder_.toQString(), QFileInfo(parks).canonicalPath());

    // The result is run in two ways, through the parameter file and directly as a mapping file.
    expectRun({"PARAMETER_FILE", parameterFile_.toQString()});
    expectRun({mappingFile});
    EXPECT_EQ(attributeValues(output_).size(), 3);
    // The coordinates in the output have to be in the chosen EPSG:3857, which proves that the
    // setting reached the engine.
    EXPECT_TRUE(featureDump(output_).contains(kMercatorOfOne));

    // The second round shows that what was cancelled is not kept.
    for (int round = 0; round < 2; ++round) {
        expectModal<QVUXGeneratePrompt>([&](QVUXGeneratePrompt &prompt) {
            EXPECT_EQ(prompt.outputFile(), mappingFile);
            EXPECT_EQ(reader(prompt)->dataset(), parks);
            EXPECT_EQ(writer(prompt)->coordSys(), "EPSG:3857");
            // Changes the writer and then cancels. If this were remembered, the next round would
            // not find the earlier choice.
            writer(prompt)->setFormat("GML");
            clickCancel(prompt);
        });
        QVUXString untouched;
        // One string serves for all three results, so a single length check shows that a cancelled
        // prompt writes to none of them.
        EXPECT_EQ(generateMappingFile(untouched, untouched, untouched, 0), 0);
        EXPECT_EQ(untouched.length(), 0u);
    }
}

TEST_F(GeneratePrompt, AWorkspaceIsPresetAndFixesItsSchemaUnlessDynamic)
{
    // The specification puts the quoted source paths before << and the writer format after it,
    // from which the prompt presets its reader.
    const QString spec = QVUXPathJoiner({writePoint("my point.shp", "A")}) + "<<GEOPACKAGE";
    for (const bool dynamic : {false, true}) {
        expectModal<QVUXGeneratePrompt>([&](QVUXGeneratePrompt &prompt) {
            EXPECT_EQ(reader(prompt)->format(), "SHAPEFILE");
            EXPECT_TRUE(button(prompt, "Import feature type definitions")->isEnabled());
            // The import button depends on the writer format: XLSXR disables it, so GEOPACKAGE has
            // to be chosen again before confirming.
            writer(prompt)->setFormat("XLSXR");
            EXPECT_FALSE(button(prompt, "Import feature type definitions")->isEnabled());
            choose(writer(prompt), "GEOPACKAGE", {output_});
            if (dynamic)
                click(button(prompt, "Dynamic Schema"));
            confirm(prompt);
        });
        // Set afresh in each round, because the call replaces the specification with the path of
        // the parameter file.
        parameterFile_ = QVUXString(spec);
        ASSERT_EQ(generateWorkspaceFile(parameterFile_, generated_, 0), 1);
        expectRun({"PARAMETER_FILE", parameterFile_.toQString()});
        // The leading line break ties the match to the start of a line. A fixed schema lists its
        // feature types in the workspace; a dynamic one lists none.
        EXPECT_EQ(readFile(generated_.toQString()).contains("\nFEATURE_TYPE "), !dynamic);
    }
    // This runs the workspace of the last round, the dynamic one, which must still carry the
    // attribute across.
    expectRun({generated_.toQString()});
    EXPECT_THAT(attributeValues(output_), Eq(QStringList{"A"}));
}

TEST_F(GeneratePrompt, AnEtlToolStaysOpenUntilTheEngineHasGeneratedIt)
{
    // The prompts open on what was chosen last in the process, and this test needs a first one.
    if (ranInAProcessOfItsOwn())
        return;
    expectModal<QVUXGeneratePrompt>([&](QVUXGeneratePrompt &prompt) {
        EXPECT_EQ(prompt.windowTitle(), "Generate ETL Tool");
        choose(writer(prompt), "GEOPACKAGE", {output_});

        // A lone brace is not valid JSON, so generation fails; the prompt must report it and stay
        // open for another try.
        choose(reader(prompt), "GEOJSON", {writeFile("broken.geojson", "{")});
        expectMessage("Unable to generate the workspace.");
        confirm(prompt);
        ASSERT_TRUE(prompt.isVisible());

        const SilentServer silent;
        typeDatasets(reader(prompt), {silent.dataset("silent.geojson")});
        // Progress dialogs are normally ignored. That is suspended here so that the handler below
        // can catch one, and restored once the cancelled attempt is over.
        ignoreModal("QVUXProgressDialog", false);
        expectModal<QVUXProgressDialog>([&](QDialog &progress) {
            // Cancelling waits until the server has been called, so that it interrupts a run that
            // is really under way.
            ASSERT_TRUE(waitUntil([&] { return silent.isCalled(); }));
            clickCancel(progress);
        });
        confirm(prompt);
        ignoreModal("QVUXProgressDialog");
        ASSERT_TRUE(prompt.isVisible());

        // The third attempt, in the same prompt, has a readable source and is the one that lets
        // the call below return 1.
        typeDatasets(reader(prompt), {writeParks()});
        confirm(prompt);
    });
    parameterFile_ = QVUXString(QString("@VORN"));
    ASSERT_EQ(showGenerateDialog(0, parameterFile_, generated_, folder_, 0), 1);
    EXPECT_TRUE(readFile(generated_.toQString()).contains("READER_TYPE GEOJSON"));
}

} // namespace
