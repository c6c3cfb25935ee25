/*
 * Checks how the E57 reader's settings form lists the elements of a dataset, and how the engine
 * reads such files. The form tests write small E57 files, open the form through a prompt or from
 * control lines, and wait in messageOnceRead for the read to end before comparing table rows and
 * the COMPONENT_MAP value. The last two tests run the engine, on a damaged file and on one whose
 * points are compared with what was written.
 */
#include "controllers/ControllerTestSupport.h"
#include "controllers/pointcloud/QVUXPCComponentDelegate.h"
#include "paramform/controller/QVUXController.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/engine/ControlFiles.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/waiting/QVUXProgressOverlayer.h"
#include "support/Datasets.h"
#include "support/E57Files.h"
#include "support/EngineRuns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardItemModel>

using namespace vuxtest;

namespace {

/// One element that no component takes ahead of the usual ones; the second scan repeats some and
/// adds its own.
QList<E57Scan> twoScans()
{
    // Within a scan each element needs as many values as the first, because the translation test
    // counts points by the first element. That test also relies on cartesianX, cartesianY and
    // cartesianZ being neighbours, starting at index 1 in wall and 0 in roof.
    return {{"wall",
             {{"rowIndex", E57Element::Integer, {0, 1, 2}, 0, 15},
              {"cartesianX", E57Element::ScaledInteger, {10, 20, 30}, 0, 1000, 0.01, 100},
              {"cartesianY", E57Element::Double, {-1.5, 2.25, 3}},
              {"cartesianZ", E57Element::Single, {0.5, 1, 1.5}},
              {"intensity", E57Element::Integer, {7, 300, 4095}, 0, 4095}}},
            {"roof",
             {{"cartesianX", E57Element::Double, {5}},
              {"cartesianY", E57Element::Double, {6}},
              {"cartesianZ", E57Element::Double, {7}},
              {"colorRed", E57Element::Integer, {255}, 0, 255}}}};
}

// Column 0 holds the element name and column 1 the component, so rowsOf gives texts such as
// "cartesianX=x".
QStandardItemModel *tableOf(const QVUXQueryView &view)
{
    return parameterWidget<QVUXParameterGuiLineTable>(view, "COMPONENT_MAP")
        ->parameterDataHandler()
        ->model();
}

QVUXTableView *tableViewOf(const QVUXQueryView &view)
{
    return child<QVUXTableView>(*parameterWidget(view, "COMPONENT_MAP"));
}

/// The overlay's message once the read is over; empty when the overlay is gone.
QString messageOnceRead(const QVUXQueryView &view)
{
    auto *overlay = child<QVUXProgressOverlayer>(*view.controller());
    const QStandardItemModel *model = tableOf(view);
    // While the overlay is up, a text starting with "Finding" means the read is still running; any
    // other text is its outcome. With the overlay hidden a row must exist, so a form that has not
    // begun its read does not count as finished.
    EXPECT_TRUE(waitUntil([&] {
        return overlay->isOverlayShown() ? !overlay->text().startsWith("Finding")
                                         : model->rowCount() > 0;
    })) << overlay->text();
    return overlay->isOverlayShown() ? overlay->text() : QString();
}

/// Picks a component as a user does: the cell's editor, the name typed, Enter.
void chooseComponent(const QVUXQueryView &view, int row, const QString &component)
{
    QVUXTableView *table = tableViewOf(view);
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, 1));
    QTest::keyClick(table, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    // If no editor opened, the focus is still on the table and the keys below would go there.
    ASSERT_NE(editor, table);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, component);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

TEST(E57ReaderForm, EachElementIsARowInReadOrderWithTheComponentTheReaderSuggests)
{
    const QString file = writeE57("scans.e57", twoScans());
    PromptDialog prompt({.format = "E57"});
    prompt->setDatasets(file);
    QHash<QString, QString> macros;
    // The handler is set up before the click below, since that click opens the modal dialog which
    // the handler works in and closes.
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &box) {
        const QVUXQueryView &view = *box.queryView();
        EXPECT_EQ(messageOnceRead(view), "");
        QStandardItemModel *model = tableOf(view);
        // The scans hold 5 and 4 elements, 3 of them shared, which leaves 5 + 4 - 3 = 6 rows.
        // colorRed is last because only the second scan has it; rowIndex gets no suggestion.
        EXPECT_EQ(rowsOf(model),
                  QStringList({"rowIndex=", "cartesianX=x", "cartesianY=y", "cartesianZ=z",
                               "intensity=intensity", "colorRed=color_red"}));
        EXPECT_EQ(model->index(1, 1).data(QVUXPCComponentDelegate::kValueRole).toString(), "x");
        screenshot(box);

        // The unmapped element takes x as well: both rows are marked, and OK waits.
        chooseComponent(view, 0, "x");
        EXPECT_EQ(validityMessageOf(box), "More than one element maps to: x");
        EXPECT_EQ(model->index(0, 1).data(ItemRole::Valid), QVariant(false));
        EXPECT_EQ(model->index(1, 1).data(ItemRole::Valid), QVariant(false));
        EXPECT_FALSE(button(box, QDialogButtonBox::Ok)->isEnabled());

        chooseComponent(view, 0, "user_data");
        EXPECT_EQ(validityMessageOf(box), "");
        // Only row 0 was edited, but the mark on row 1 must go too, as validity depends on the
        // other rows.
        EXPECT_EQ(model->index(1, 1).data(ItemRole::Valid), QVariant(true));
        EXPECT_EQ(rowsOf(model).first(), "rowIndex=user_data");
        clickOk(box);
    });
    click(prompt->settingsButton());
    macros = prompt.macros();
    EXPECT_EQ(macros["COMPONENT_MAP"], "rowIndex,user_data,cartesianX,x,cartesianY,y,cartesianZ,z,"
                                       "intensity,intensity,colorRed,color_red");
}

TEST(E57ReaderForm, AStoredMapIsShownByElementNameAndKeepsPairsOfElementsTheDatasetLacks)
{
    const QString file = writeE57("scans.e57", twoScans());
    // The stored map pairs intensity with z, "old scan" with x and rowIndex with y. Rows and
    // columns share the comma as delimiter, so only an item's position tells an element from a
    // component.
    const QStringList lines{"GUI CONTROLLER e57_in",
                            "DEFAULT_VALUE DATASET " + file,
                            "GUI OPTIONAL TEXT DATASET Dataset:",
                            "GUI NAMEDGROUP COMPONENT_MAP_GROUP COMPONENT_MAP Elements",
                            "DEFAULT_VALUE COMPONENT_MAP intensity,z,old<space>scan,x,rowIndex,y",
                            "GUI OPTIONAL GUI_LINE_TABLE COMPONENT_MAP "
                            "ROW_DELIM:,%COL_DELIM:,%NO_ADD%NO_MOVE%Element%\"TEXT E\"%"
                            "Component%\"TEXT C\" Components:"};
    // Two forms at once: each shows the names of its own read.
    FormDialog stored(lines);
    FormDialog other(
        QStringList(lines).replaceInStrings(file, writeE57("roof.e57", twoScans().mid(1))));
    EXPECT_EQ(messageOnceRead(stored.view()), "");
    EXPECT_EQ(messageOnceRead(other.view()), "");
    // Elements of the dataset come first in read order, then the stored pair that matches none.
    // With a stored map, unlisted elements such as cartesianX stay blank instead of getting a
    // suggestion.
    EXPECT_EQ(rowsOf(tableOf(stored.view())),
              QStringList({"rowIndex=y", "cartesianX=", "cartesianY=", "cartesianZ=", "intensity=z",
                           "colorRed=", "old scan=x"}));
    // The roof scan has none of the three stored elements, so their pairs follow its own four in
    // stored order.
    EXPECT_EQ(rowsOf(tableOf(other.view())),
              QStringList({"cartesianX=", "cartesianY=", "cartesianZ=", "colorRed=", "intensity=z",
                           "old scan=x", "rowIndex=y"}));
    // Blank components are written as empty items, which keeps the pairs aligned, and the space in
    // the old name is encoded again.
    EXPECT_EQ(stored.value("COMPONENT_MAP"), "rowIndex,y,cartesianX,,cartesianY,,cartesianZ,,"
                                             "intensity,z,colorRed,,old<space>scan,x");

    // Rows that need no new order show their names decoded as well.
    const FormDialog again(QStringList(lines).replaceInStrings(
        "intensity,z,old<space>scan,x,rowIndex,y", stored.value("COMPONENT_MAP")));
    EXPECT_EQ(messageOnceRead(again.view()), "");
    EXPECT_EQ(rowsOf(tableOf(again.view())).last(), "old scan=x");

    // A preset is laid out by name as well.
    stored.widget("COMPONENT_MAP")->setToValue("colorRed,color_red,cartesianX,x");
    EXPECT_EQ(rowsOf(tableOf(stored.view())).mid(0, 2), QStringList({"rowIndex=", "cartesianX=x"}));
    EXPECT_EQ(rowsOf(tableOf(stored.view())).value(5), "colorRed=color_red");
    EXPECT_EQ(validityMessageOf(stored.dialog), "");
}

TEST(E57ReaderForm, WithoutADatasetOrWhenTheReadFailsTheTableSaysWhy)
{
    QByteArray damaged = makeE57(twoScans());
    damaged[damaged.size() - 10] = char(damaged[damaged.size() - 10] ^ 1); // in the XML
    const QByteArray whole = makeE57(twoScans());
    const QString truncated = writeFile("short.e57", whole.left(whole.size() - 1024));
    // Each message is only the start of the expected text, because read errors go on with details
    // such as the page number. Two bare quotes count as no dataset, and a file without scans is
    // readable but yields no names.
    const struct
    {
        QString dataset;
        QString message;
    } cases[] = {
        {"", "No dataset specified."},
        {"\"\"", "No dataset specified."},
        {writeFile("damaged.e57", damaged), "The dataset could not be read: The checksum of page"},
        {truncated, "The dataset could not be read: 'short.e57' is truncated"},
        {writeE57("none.e57", {}), "Dataset does not contain elements"},
    };
    for (const auto &entry : cases) {
        const QString &dataset = entry.dataset;
        const QString &message = entry.message;
        PromptDialog prompt({.format = "E57"});
        prompt->setDatasets(dataset);
        expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &box) {
            const QString shown = messageOnceRead(*box.queryView());
            EXPECT_TRUE(shown.startsWith(message)) << dataset << ": " << shown;
            if (dataset.endsWith("damaged.e57")) {
                settle();
                screenshot(box);
            }
            clickCancel(box);
        });
        click(prompt->settingsButton());
    }
}

TEST(E57ReaderForm, ADatasetThatNeverAnswersHoldsUpNeitherTheFormNorItsClosing)
{
    const SilentServer silent;
    QElapsedTimer timer;
    timer.start();
    PromptDialog prompt({.format = "E57"});
    prompt->setDatasets(silent.dataset("scans.e57"));
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &box) {
        auto *overlay = child<QVUXProgressOverlayer>(*box.queryView()->controller());
        // Cancelling has to fall in the middle of the read, so this waits until a worker runs and
        // the server has been called.
        EXPECT_TRUE(waitUntil([&] { return !workerProcesses().isEmpty() && silent.isCalled(); }));
        EXPECT_EQ(overlay->text(), "Finding available element names in dataset...");
        clickCancel(box);
    });
    click(prompt->settingsButton());
    EXPECT_LT(timer.elapsed(), 10000);
    // Closing the form must also end the worker, which may take a moment after the click returns,
    // hence the wait.
    EXPECT_TRUE(waitUntil([] { return workerProcesses().isEmpty(); }));
}

TEST(E57ReaderForm, ATranslationOfADamagedFileFailsWithTheReason)
{
    // Points on two pages, the second of them damaged.
    QList<E57Scan> scans = twoScans();
    // Each element becomes 100 copies of its first value, so all lengths stay equal. The doubles
    // of cartesianY then take 800 bytes and the singles of cartesianZ 400, more than one page of
    // 1024 bytes holds.
    for (E57Element &element : scans[0].elements) {
        const double value = element.values.first();
        element.values.clear();
        for (int i = 0; i < 100; ++i)
            element.values << value;
    }
    QByteArray file = makeE57(scans);
    // Pages are counted from zero, and 1500 / 1024 rounds down to 1, the page named in the
    // expected message.
    file[1500] = char(file[1500] ^ 4);
    QVUXGenerateRequest request;
    request.source = {"E57", {writeFile("damaged.e57", file)}, {}, {}};
    request.destination = {"GEOPACKAGE", {scratchPath("points.gpkg")}, {}, {}};
    const ProgramRun run = runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.log.contains("The checksum of page 1 of")) << run.log;
}

TEST(E57ReaderForm, ATranslationReadsEachPointAsWritten)
{
    const QList<E57Scan> scans = twoScans();
    QVUXGenerateRequest request;
    request.source = {"E57", {writeE57("scans.e57", scans)}, {}, {}};
    request.destination = {"GEOPACKAGE", {scratchPath("points.gpkg")}, {}, {}};
    const ProgramRun run = runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
    ASSERT_EQ(run.exitCode, 0) << run.log;

    // ogrinfo lists the features of each feature type in the order of their ids.
    const QRegularExpression attribute(R"(^  (\S+) \(\S+\) = (.*)$)");
    QHash<QString, QList<QHash<QString, QString>>> points;
    // After the split a feature's block starts with its layer, so "wall):1" yields "wall". A block
    // without any values, such as a heading before the first feature, adds no point.
    for (const QString &block : featureDump(scratchPath("points.gpkg")).split("\nOGRFeature(")) {
        const QString layer = block.section(')', 0, 0);
        QHash<QString, QString> values;
        for (const QString &line : block.split('\n')) {
            if (const auto match = attribute.match(line); match.hasMatch())
                values.insert(match.captured(1), match.captured(2));
            else if (line.startsWith("  POINT Z ("))
                values.insert("geometry", line.trimmed());
        }
        if (!values.isEmpty())
            points[layer] << values;
    }
    for (const E57Scan &scan : scans) {
        const auto &read = points.value(scan.name);
        const qsizetype count = scan.elements.first().values.size();
        ASSERT_EQ(read.size(), count) << scan.name;
        for (int i = 0; i < count; ++i) {
            for (const E57Element &element : scan.elements)
                EXPECT_DOUBLE_EQ(read[i].value(element.name).toDouble(), element.readValue(i))
                    << scan.name << " " << element.name << " " << i;
            // "POINT Z (5 6 7)" is cut after the bracket to "5 6 7)", loses its last character and
            // splits into three coordinates.
            const QStringList point =
                read[i].value("geometry").section('(', 1).chopped(1).split(' ');
            const int x = scan.name == "wall" ? 1 : 0;
            ASSERT_EQ(point.size(), 3) << read[i].value("geometry");
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_DOUBLE_EQ(point[axis].toDouble(), scan.elements[x + axis].readValue(i));
        }
    }
}
