/*
 * Tests the settings form of the XYZ point reader, above all its preview, and runs translations to
 * see that the engine reads the same points. The form tests go through withSettings, which opens
 * the form from the prompt, runs the checks while it is open and then cancels it. The preview is
 * loaded in the background, so a test calls previewOf after each change to wait for the result.
 * The last two tests bound the time taken with a huge file and with a server that gives no answer.
 */
#include "controllers/ControllerTestSupport.h"
#include "platform/engine/ControlFiles.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "util/QuotedLists.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTableView>

using namespace vuxtest;

namespace {

constexpr char kPoints[] = "# scanned 2026\nx;y;z;intensity\n1;2;3;\"10\"\n4;5;6;\"2;0\"\n";

/// The settings form of the reader for \a dataset, shown through the reader prompt.
void withSettings(const QString &dataset, const std::function<void(QVUXQueryDialog &)> &operate,
                  const QStringList &directives = {})
{
    const PromptDialog dialog({.format = "POINTCLOUDXYZ", .directives = directives});
    dialog->setDatasets(dataset);
    // The handler is set up before the click below, since that click is what opens the form. The
    // form is closed with Cancel, so whatever a test wants to know about its values must be
    // checked inside operate.
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &box) {
        operate(box);
        screenshot(box);
        clickCancel(box);
    });
    click(dialog->settingsButton());
}

QVUXLoadingStackWidget *previewOf(const QVUXQueryDialog &box)
{
    // A timeout is recorded as a failure, but the stack is still returned. Callers therefore check
    // currentWidget() before they rely on the table, and print the stack's message if it is not
    // shown.
    auto *stack = child<QVUXLoadingStackWidget>(*box.queryView());
    EXPECT_TRUE(waitUntil([&] { return !stack->isBusy(); }));
    return stack;
}

QStringList column(const QAbstractItemModel *model, int index)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, index).data().toString();
    return values;
}

} // namespace

TEST(PointCloudXyzReader, ThePreviewShowsThePointsAsTheSettingsParseThem)
{
    const QString file = writeFile("points.xyz", kPoints);
    withSettings(file, [](QVUXQueryDialog &box) {
        QVUXLoadingStackWidget *stack = previewOf(box);
        auto *table = child<QTableView>(*stack);
        EXPECT_EQ(stack->currentWidget(), table) << stack->message();

        // Two skipped lines, the last of them the field names.
        typeValue(parameterWidget(box, "SKIP_LINES"), "1");
        chooseText(parameterWidget(box, "SEPARATOR"), "Semicolon");
        // Ticking the box raises SKIP_LINES from 1 to 2, because the line with the names must not
        // be read as a point.
        click(child<QCheckBox>(*parameterWidget(box, "FIELD_NAMES")));
        EXPECT_EQ(box.queryView()->query()->toDict().value("SKIP_LINES"), "2");
        stack = previewOf(box);
        ASSERT_EQ(stack->currentWidget(), table) << stack->message();
        const QAbstractItemModel *model = table->model();
        EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "intensity");
        EXPECT_EQ(column(model, 3), QStringList({"10", "2;0"}));
        EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "3");

        // The value is a flat list of triples: column, component, type. Entries 0 to 5 are x and
        // y, and intensity starts at 3 * 3 = 9. It is typed as a string here, with "2;0" among its
        // values.
        const QString components =
            box.queryView()->query()->parameterByName("COLUMN_TO_PCCOMPONENT")->value();
        EXPECT_EQ(QVUXSplitQuotedList(components).mid(0, 6),
                  QStringList({"x", "x", "real64", "y", "y", "real64"}));
        EXPECT_EQ(QVUXSplitQuotedList(components).mid(9),
                  QStringList({"intensity", "intensity", "string"}));

        // Unticking gives the line back, so SKIP_LINES returns to 1. The last wait lets the reload
        // finish before the form is cancelled.
        click(child<QCheckBox>(*parameterWidget(box, "FIELD_NAMES")));
        EXPECT_EQ(box.queryView()->query()->toDict().value("SKIP_LINES"), "1");
        previewOf(box);
    });
}

TEST(PointCloudXyzReader, TheGuessFindsBlanksAndANewFormTakesItsComponentsFromThem)
{
    // The second line separates its values by two and by three blanks. A run of blanks must count
    // as one separator, or more than three columns would appear.
    const QString file = writeFile("blanks.xyz", "600000.1 5200000.5 400.01\n"
                                                 "600001.2  5200001.5   401.5\n");
    withSettings(file, [](QVUXQueryDialog &box) {
        EXPECT_EQ(box.queryView()->query()->parameterByName("SEPARATOR")->value(), "AUTO");
        QVUXLoadingStackWidget *stack = previewOf(box);
        auto *table = child<QTableView>(*stack);
        ASSERT_EQ(stack->currentWidget(), table) << stack->message();
        ASSERT_EQ(table->model()->columnCount(), 3);
        EXPECT_EQ(column(table->model(), 2), QStringList({"400.01", "401.5"}));
        // Three columns with three entries each make 9, filled in without any edit by the user.
        const QStringList components = QVUXSplitQuotedList(
            box.queryView()->query()->parameterByName("COLUMN_TO_PCCOMPONENT")->value());
        EXPECT_EQ(components.size(), 9) << components.join('|').toStdString();
    });

    // The engine gets the same file with no reader parameters at all, so its own guess has to find
    // the same three columns as the preview.
    QVUXGenerateRequest request;
    request.source = {"POINTCLOUDXYZ", {file}, {}, {}};
    request.destination = {"GEOJSON", {scratchPath("blanks.json")}, {}, {}};
    const ProgramRun run = runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const QString dump = featureDump(scratchPath("blanks.json"));
    EXPECT_TRUE(dump.contains("POINT Z (600001.2 5200001.5 401.5)")) << dump;
}

TEST(PointCloudXyzReader, WithoutADatasetOrWithAnUnreadableOneThePreviewSaysSo)
{
    // No dataset and an unreadable one give different messages. The second case uses a file that
    // exists but has no content.
    withSettings({},
                 [](QVUXQueryDialog &box) { EXPECT_EQ(previewOf(box)->message(), "No dataset"); });
    withSettings(writeFile("empty.xyz", ""), [](QVUXQueryDialog &box) {
        EXPECT_EQ(previewOf(box)->message(), "Could not load preview data");
    });
}

TEST(PointCloudXyzReader, ATranslationReadsEachPointAsAPointFeature)
{
    QVUXGenerateRequest request;
    // SKIP_LINES is 2 with FIELD_NAMES on, the same pair that the form arrives at for this file.
    request.source = {
        "POINTCLOUDXYZ",
        {writeFile("points.xyz", kPoints)},
        {"SourceSEPARATOR", "SEMICOLON", "SourceFIELD_NAMES", "YES", "SourceSKIP_LINES", "2"},
        {}};
    request.destination = {"GEOJSON", {scratchPath("points.json")}, {}, {}};
    const ProgramRun run = runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const QString dump = featureDump(scratchPath("points.json"));
    EXPECT_TRUE(dump.contains("POINT Z (4 5 6)")) << dump;
    // The attribute values must match the preview's intensity column, the quoted "2;0" included.
    EXPECT_EQ(attributeValues(scratchPath("points.json"), "intensity"), QStringList({"10", "2;0"}));
}

TEST(PointCloudXyzReader, APreviewOfAHugeFileReadsOnlyItsFirstLines)
{
    QFile file(scratchPath("huge.xyz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8 bytes times 65536 make a block of 512 KB, and 256 blocks make about 16.8 million lines.
    const QByteArray block = QByteArray("1 2 3 4\n").repeated(1 << 16);
    for (int i = 0; i < 256; ++i) // 128 MB
        file.write(block);
    file.close();
    QElapsedTimer timer;
    timer.start();
    // SCAN_MAX_LINES is passed empty, so a short run cannot be put down to a number given there.
    // The preview must stop at 100 rows by itself.
    withSettings(file.fileName(),
                 [](QVUXQueryDialog &box) {
                     QVUXLoadingStackWidget *stack = previewOf(box);
                     EXPECT_EQ(child<QTableView>(*stack)->model()->rowCount(), 100)
                         << stack->message();
                 },
                 {"SCAN_MAX_LINES", ""});
    // The time covers opening the form, the preview and the closing.
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST(PointCloudXyzReader, ADatasetThatNeverAnswersHoldsUpNeitherTheFormNorItsClosing)
{
    const SilentServer silent;
    QElapsedTimer timer;
    timer.start();
    withSettings(silent.dataset("points.xyz"), [&](QVUXQueryDialog &box) {
        auto *stack = child<QVUXLoadingStackWidget>(*box.queryView());
        // Waits until a worker runs and the server has been called, so that the checks below meet
        // a read that is really under way. previewOf is no use here, since it waits for the read
        // to end.
        EXPECT_TRUE(waitUntil([&] { return !workerProcesses().isEmpty() && silent.isCalled(); }));
        EXPECT_TRUE(stack->isBusy());
        // The form must still take input while the preview is loading.
        typeValue(parameterWidget(box, "SKIP_LINES"), "3");
        EXPECT_EQ(box.queryView()->query()->toDict().value("SKIP_LINES"), "3");
    });
    EXPECT_LT(timer.elapsed(), 10000);
    // Closing the form must also end the worker. It may take a moment to go, hence the wait.
    EXPECT_TRUE(waitUntil([] { return workerProcesses().isEmpty(); }));
}
