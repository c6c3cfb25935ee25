/*
 * Drives the attribute import wizard page by page, first by itself and then from the import button
 * of a parameter table, and checks the rows or the stored value that come out. Small helpers press
 * the wizard's buttons and find its widgets by object name. The table tests start the import from
 * a form and do the wizard's part in a handler. Such a handler has to be registered before the
 * call that opens the dialog, because that call does not return until the dialog is closed.
 */
#include "formatdialogs/import/QVUXAttributeFilterWizard.h"
#include "formatdialogs/import/QVUXSelectItemsWizardPage.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/Datasets.h"
#include "support/FormTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>

using namespace vuxtest;
using Wizard = QVUXAttributeFilterWizard;
using Rows = QList<QStringList>;

namespace {

void next(Wizard &wizard)
{
    // A refused step leaves the wizard where it is, so callers that care check currentId()
    // afterwards.
    click(wizard.button(QWizard::NextButton));
    settle();
    screenshot(wizard);
}

void finish(Wizard &wizard)
{
    click(wizard.button(QWizard::FinishButton));
}

// Ends on the following page if the source could be read and on the source page if not. The format
// is set before the dataset, and next() is pressed once the prompt has settled.
void chooseSource(Wizard &wizard, const QString &format, const QString &path)
{
    auto *prompt = child<QVUXFormatPrompt>(wizard);
    prompt->setFormat(format);
    prompt->setDatasets(QVUXPathJoiner({path}));
    settle();
    next(wizard);
}

void chooseValueMode(Wizard &wizard)
{
    child<QComboBox>(wizard, "useAttributeValues")->setCurrentText("Attribute values");
}

QVUXSelectionWidget *names(Wizard &wizard, const QString &column)
{
    // The object name is built from the column title, so column "Name" is looked up as
    // "aNameTree".
    return child<QVUXSelectionWidget>(wizard, "a" + column + "Tree");
}

QComboBox *attribute(Wizard &wizard, const QString &column)
{
    return child<QComboBox>(wizard, "qcmb" + column);
}

// A form with the table T, filled with value, and a text parameter KEY that holds "kind". A config
// can point to that text with IMPORT_ATTRIBUTE:KEY.
struct TableForm : FormDialog
{
    TableForm(const QString &config, const QString &value,
              ui::param::def::IUIContext *context = nullptr)
        : FormDialog({"DEFAULT_MACRO T " + value, "GUI GUI_LINE_TABLE T " + config + " Rows:",
                      "DEFAULT_MACRO KEY kind", "GUI TEXT KEY Key:"},
                     context)
    {}

    Rows rows() const { return table->parameterDataHandler()->data(); }
    QPushButton *importButton() const { return child<QPushButton>(*table, "imp"); }

    // Initialised after the FormDialog base, so the form is already built when the widget is
    // looked up.
    QVUXParameterGuiLineTable *const table = widget<QVUXParameterGuiLineTable>("T");
};

struct CacheContext : TestContext
{
    QList<FeatureCache> getFeatureCaches() const override { return caches; }
    CacheAttributes getCacheAttributes(const QList<FeatureCache> &asked) const override
    {
        // For a cache called "lakes" this gives the pairs id/lakes and old/id. So "id" occurs
        // twice, and "lakes" turns up only if the chosen cache was passed on. value(0) gives a
        // default cache when the list is empty.
        return {{"id", asked.value(0).name}, {"old", "id"}};
    }
    QList<FeatureCache> caches;
};

} // namespace

TEST(ImportWizard, PutsTheNamesOfEachColumnSideBySide)
{
    const QString city = writeCity("my, city.gpkg");
    Wizard wizard({"A", "B", "C"}, true, true, true, nullptr, Wizard::Source::Dataset);
    show(wizard);
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    chooseSource(wizard, "GEOPACKAGE", city);

    ASSERT_EQ(wizard.currentId(), Wizard::ItemPage);
    // The item page holds Next back as well, until an item has been chosen.
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    child<QVUXSelectItemsWizardPage>(wizard)->setSelectedItems({"main roads"});
    next(wizard);
    EXPECT_EQ(names(wizard, "A")->items(), QStringList({"lanes", "name"}));
    names(wizard, "A")->setSelection({"name"});

    // vux_basename is not among the names listed above, so the format attributes have to be shown
    // before it can be selected.
    click(button(wizard, "Show format attributes"));
    names(wizard, "C")->setSelection({"lanes", "vux_basename"});
    finish(wizard);
    // The longest selection sets the number of rows. A has one name, B none and C two, which makes
    // two rows, with empty cells where a column has run out.
    EXPECT_EQ(wizard.importedValues(), Rows({{"name", "", "lanes"}, {"", "", "vux_basename"}}));
}

TEST(ImportWizard, StaysOnThePageWhenAReadFails)
{
    Wizard wizard({"A"}, false, true, true, nullptr, Wizard::Source::Dataset);
    show(wizard);
    const auto expectLog = [] {
        expectModal<QVUXLogDialog>([](QVUXLogDialog &log) { EXPECT_NE(log.logText(), ""); });
    };

    // A missing file is turned down with a message, while the broken one gets as far as a read
    // that fails and shows its log. Both leave the wizard on the source page.
    expectMessage("is not valid");
    chooseSource(wizard, "GEOJSON", scratchPath("missing.geojson"));
    expectLog();
    chooseSource(wizard, "GEOJSON", writeFile("broken.geojson", "{"));
    EXPECT_EQ(wizard.currentId(), Wizard::SourcePage);

    const QString parks = writeParks();
    chooseSource(wizard, "GEOJSON", parks);
    next(wizard);
    EXPECT_FALSE(wizard.useAttributeNames());
    // The file goes away after the attribute page was reached, so it is the read started by Finish
    // that fails. The wizard must then stay open.
    QFile::remove(parks);
    expectLog();
    finish(wizard);
    EXPECT_TRUE(wizard.isVisible());
}

TEST(ImportWizard, CancelStopsTheRead)
{
    Wizard wizard({"A"}, true, false, true, nullptr, Wizard::Source::Dataset);
    show(wizard);
    ignoreModal("QVUXProgressDialog", false);
    const SilentServer silent;
    // Cancel waits until the server has been called, so that a read is under way when it is
    // stopped.
    expectModal([&](QDialog &progress) {
        EXPECT_TRUE(waitUntil([&] { return silent.isCalled(); }));
        clickCancel(progress);
    });
    chooseSource(wizard, "GEOJSON", silent.dataset("silent.geojson"));
    EXPECT_EQ(wizard.currentId(), Wizard::SourcePage);
    // The worker process may take a moment to end, so its absence is polled for.
    EXPECT_TRUE(waitUntil([] { return workerProcesses().isEmpty(); }));
}

TEST(ImportWizard, ReadsNothingWhenResolvingIsCancelled)
{
    Wizard wizard({"A"}, true, false, true, nullptr, Wizard::Source::Dataset);
    show(wizard);
    // $(SOURCE) has to be given a value before anything can be read, and this cancels the box that
    // asks for it.
    expectModal<QVUXQueryDialog>(clickCancel);
    chooseSource(wizard, "GEOJSON", "$(SOURCE)");
    EXPECT_EQ(wizard.currentId(), Wizard::SourcePage);
}

TEST(TableImport, EmptyValuesKeepTheirCell)
{
    const QString file =
        writeFile("my data.csv", "code,label\n1,<space>\n,\"b, c\"\n3,\n,\n1,<space>\n");
    // COL_DISPLAY_ORDER and HIDE_COLS concern the view. The stored value keeps the declared order
    // Label, Hidden, Code, so "a h 0" is one row.
    TableForm form(
        "IMPORT:DATASET_VALUES%COL_DISPLAY_ORDER:2,1,0%HIDE_COLS:1"
        "%Label%\"OPTIONAL STRING_ENCODED\"%Hidden%\"OPTIONAL STRING\"%Code%\"OPTIONAL STRING\"",
        "a h 0");
    expectModal<Wizard>([&](Wizard &wizard) {
        chooseSource(wizard, "CSV2", file);
        next(wizard);
        attribute(wizard, "Code")->setCurrentText("code");
        attribute(wizard, "Label")->setCurrentText("label");
        finish(wizard);
    });
    click(form.importButton());
    screenshot(form.dialog);
    // Four rows of three cells. The old row stays first, then come 1/<space>, the row without a
    // code and the row without a label, with Hidden left empty. The row "," has no value at all
    // and the second 1/<space> is a repeat, so neither is added. Label is an encoded column, which
    // is why its texts are compared in encoded form.
    EXPECT_EQ(QVUXStringToList(form.value("T"), " "),
              QStringList({"a", "h", "0", QVUXQaptEncode("<space>"), "", "1",
                           QVUXQaptEncode("b, c"), "", "", "", "", "3"}));
}

TEST(TableImport, OffersTheLastSourceWithItsSettings)
{
    const QString datasets = QVUXPathJoiner({writeFile("a b, c.csv", "kind,x\nurban,1\n,2\n"),
                                             writeFile("d.csv", "kind,x\nrural,1\n")});
    TableForm form("IMPORT:DATASET_NAMES,DATASET_VALUES%IMPORT_ATTRIBUTE:KEY%Value%STRING", {});
    expectModal<Wizard>([&](Wizard &wizard) {
        auto *prompt = child<QVUXFormatPrompt>(wizard);
        // Switched off before the format is set, so that settings remembered from earlier prompts
        // do not get in.
        prompt->setUseSessionDefaults(false);
        prompt->setFormat("CSV2");
        prompt->setDatasets(datasets);
        prompt->setDirectives({"WKT_FIELD", "shape"});
        next(wizard);
        chooseValueMode(wizard);
        child<QVUXSelectItemsWizardPage>(wizard)->selectAll();
        next(wizard);
        // Preselected without a click, because IMPORT_ATTRIBUTE names KEY and KEY holds "kind".
        EXPECT_EQ(attribute(wizard, "Value")->currentText(), "kind");
        finish(wizard);
    });
    click(form.importButton());
    // The three records have the kinds urban, empty and rural. In a table with one column the
    // empty one would be an empty row, and it is left out.
    EXPECT_EQ(form.value("T"), "urban rural");

    // The second wizard must open on the same files and directives. It is not finished, so the
    // table has to keep its value.
    expectModal<Wizard>([&](Wizard &wizard) {
        auto *prompt = child<QVUXFormatPrompt>(wizard);
        EXPECT_EQ(prompt->datasets(), datasets);
        EXPECT_TRUE(prompt->runtimeMacros().contains("WKT_FIELD,shape"));
    });
    click(form.importButton());
    EXPECT_EQ(form.value("T"), "urban rural");
}

TEST(TableImport, FillsADialogTableThatWasNeverOpened)
{
    TableForm form("IN_DIALOG%IMPORT:DATASET_NAMES%Name%STRING", {});
    expectModal<Wizard>([](Wizard &wizard) {
        chooseSource(wizard, "GEOJSON", writeParks());
        next(wizard);
        names(wizard, "Name")->setSelection({"area", "kind"});
        finish(wizard);
    });
    // Called directly, as no table dialog has been opened. Both the value and the text of the line
    // edit must follow.
    form.table->onImportFromDataset();
    EXPECT_EQ(form.value("T"), "area kind");
    EXPECT_TRUE(form.table->lineEdit()->text().contains("kind"));
}

TEST(TableImport, NamesFromCachesAreNotRepeated)
{
    const QString config = "IMPORT:DATASET_NAMES,CACHE_NAMES%Name%STRING";
    CacheContext context;
    // Without caches the first menu entry is disabled. This form lasts for one statement, and the
    // next is built once a cache exists.
    EXPECT_FALSE(TableForm(config, {}, &context).importButton()->menu()->actions()[0]->isEnabled());

    context.caches.append({"lakes", {}, {}});
    TableForm form(config, "id", &context);
    expectModal<Wizard>([](Wizard &wizard) {
        // Nobody presses Next here: the wizard gets to the attribute page by itself, so the
        // handler waits for it.
        ASSERT_TRUE(waitUntil([&] { return wizard.currentId() == Wizard::AttributePage; }));
        screenshot(wizard);
        EXPECT_EQ(names(wizard, "Name")->items(), QStringList({"id", "lakes", "old"}));
        names(wizard, "Name")->setSelectAll(true);
        finish(wizard);
    });
    form.importButton()->menu()->actions()[0]->trigger();
    // The table already held "id", and selecting the three names must not add it again.
    EXPECT_EQ(form.rows(), Rows({{"id"}, {"lakes"}, {"old"}}));
}
