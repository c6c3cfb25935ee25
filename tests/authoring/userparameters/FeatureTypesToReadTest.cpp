/*
 * Exercises the dialog that maintains the list of feature types to read, either fixed, with
 * optional display names, or dynamic, read from the dataset at run time. The tests change mode,
 * rows and source, then compare the base list with the configuration that the dialog gives to its
 * default value widget. Reading a dataset opens further modal windows, whose answers are queued in
 * the order in which the windows appear. The last tests let a read fail or end it early and check
 * that the log is shown or the worker process is gone.
 */
#include "UserParameterFixture.h"
#include "authoring/userparameters/featuretypelist/QVUXFeatureTypesToReadDlg.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "platform/core/Lists.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "support/Datasets.h"

#include <QMimeData>

using namespace vuxtest;

namespace {

using List = QVUXFeatureTypesToReadDlg::FeatureTypeList;

constexpr char kFormat[] = "GEOPACKAGE";

// Deriving from the dialog lets a test call its methods directly, while the helpers find the child
// widgets by object name.
struct ListDialog : QVUXFeatureTypesToReadDlg
{
    // The setup is completed before the base class is constructed, which is why named() is static:
    // no object exists yet at that moment.
    explicit ListDialog(Setup setup)
        : QVUXFeatureTypesToReadDlg(named(std::move(setup)))
    {
        // The qualified name is needed, since the show() inherited from QWidget would otherwise
        // hide the helper.
        vuxtest::show(*this);
    }

    static Setup named(Setup setup)
    {
        setup.parameterName = "FEATURE_TYPES";
        setup.parameterPrompt = "Feature Types to Read";
        return setup;
    }

    QCheckBox *fixedList() const { return child<QCheckBox>(*this, "qcbFixedList"); }
    QCheckBox *displayNames() const { return child<QCheckBox>(*this, "AddAlias"); }
    QAction *entry(const QString &text) const
    {
        return buttonMenuEntry(*this, "ImportListButton", text);
    }
    // Looked up on each call instead of being kept, so that a test sees whichever parameter the
    // stack shows after a change of mode.
    QVUXParameter *defaultValue() const
    {
        return child<QVUXStackedParameter>(*this)->currentParameter();
    }
    // This is the configuration as the default value widget received it, so a test also notices
    // when the list and that widget have drifted apart.
    QString config() const { return defaultValue()->parameter()->configString(); }
    bool okEnabled() const { return button(*this, QDialogButtonBox::Ok)->isEnabled(); }
};

// Queues the answer for the next selection dialog. It checks what is offered and preselected
// before it selects everything. The lists are captured by value, because the answer runs after
// this function has returned.
void selectAllOf(const QStringList &offered, const QStringList &preselected = {})
{
    expectModal([=](QDialog &dialog) {
        auto *list = child<QVUXSelectionWidget>(dialog);
        EXPECT_EQ(list->items(), offered);
        EXPECT_EQ(list->selection(), preselected);
        list->setSelectAll(true);
        clickOk(dialog);
    });
}

// Three forms of the configuration are passed through: plain names, pairs of display name and
// name, and the reader call of the dynamic list. The spelling of the selected value changes with
// them: the blank is a word in the plain form, while the other two quote the name.
TEST(FeatureTypesToRead, TheDefaultValueFollowsModeAndDisplayNames)
{
    ListDialog dialog({.list = {{"main roads", ""}, {"parks", ""}},
                       .defaultValue = "\"main roads\"",
                       .format = "GML",
                       .dataset = "a.gml",
                       .runtimeMacros = "A,b c"});
    EXPECT_EQ(dialog.config(), "main<space>roads%parks");
    EXPECT_EQ(dialog.selectedValue(), "main<space>roads");
    screenshot(dialog);

    // Switching display names on fills them with the names themselves, so parks becomes
    // parks,parks and the list is complete at once. Column 0 holds the display name.
    click(dialog.displayNames());
    setCell(dialog, 0, 0, "Roads");
    EXPECT_EQ(dialog.config(), "Roads,main<space>roads%parks,parks");
    EXPECT_EQ(dialog.selectedValue(), "\"main roads\"");
    EXPECT_EQ(dialog.defaultValue()->lineEdit()->text(), "Roads");
    EXPECT_EQ(dialog.baseList(), (List{{"main roads", "Roads"}, {"parks", "parks"}}));
    EXPECT_TRUE(dialog.okEnabled());
    screenshot(dialog);

    // Switching them off discards the display names from the base list and restores the first
    // spelling of the value.
    click(dialog.displayNames());
    EXPECT_EQ(dialog.selectedValue(), "main<space>roads");
    EXPECT_EQ(dialog.baseList(), (List{{"main roads", ""}, {"parks", ""}}));

    // The dynamic configuration is put together from dataset, format and run-time macros. The
    // macro with a blank is quoted so that it stays a single argument.
    click(dialog.fixedList());
    EXPECT_TRUE(dialog.dynamicList());
    EXPECT_EQ(dialog.config(),
              "a.gml,_FORMAT_OVERRIDE_,GML,A,\"b c\",RETRIEVE_ALL_TABLE_NAMES,YES");
    EXPECT_EQ(dialog.selectedValue(), "\"main roads\"");
}

// A row without a display name gives an empty entry, here the one in front of the percent sign,
// and blocks OK. The dynamic list does not depend on the rows, so OK returns while it is chosen.
TEST(FeatureTypesToRead, AFixedListNeedsEveryDisplayName)
{
    ListDialog dialog({.list = {{"a", ""}, {"b", "B"}}, .useDisplayNames = true});
    EXPECT_FALSE(dialog.okEnabled());
    EXPECT_EQ(dialog.config(), "%B,b");

    click(dialog.fixedList());
    EXPECT_TRUE(dialog.okEnabled());
    click(dialog.fixedList());
    setCell(dialog, 0, 0, "A");
    // A row left blank neither blocks OK nor counts as an entry, so the base list stays at two.
    click(child<QAbstractButton>(dialog, "addRow"));
    EXPECT_TRUE(dialog.okEnabled());
    EXPECT_EQ(dialog.baseList().size(), 2);
}

TEST(FeatureTypesToRead, RevertsToTheWorkspaceAndToTheStart)
{
    const List original{{"a", "A"}, {"b", "B"}};
    ListDialog dialog({.list = original,
                       .workspaceList = {"z", "b"},
                       .hideParameterDefinition = true,
                       .useDisplayNames = true});
    EXPECT_FALSE(dialog.parameterName());
    EXPECT_FALSE(dialog.entry("Revert all changes")->isEnabled());

    // The workspace names b and z: a is dropped, b keeps the display name it already had, and z
    // comes in without one. Once the lists agree, the entry is disabled.
    dialog.entry("Revert to workspace list")->trigger();
    EXPECT_EQ(dialog.baseList(), (List{{"b", "B"}, {"z", ""}}));
    EXPECT_FALSE(dialog.entry("Revert to workspace list")->isEnabled());

    // Turning display names off would lose them, so reverting has to bring back the mode as well
    // as the rows.
    click(dialog.displayNames());
    dialog.entry("Revert all changes")->trigger();
    EXPECT_EQ(dialog.baseList(), original);
    EXPECT_FALSE(dialog.entry("Revert all changes")->isEnabled());
}

// Display names are switched off, so their column is hidden and just the cell in column 1 is
// dragged. The dragged data must still carry the whole row, or B would be missing once the column
// is shown.
TEST(FeatureTypesToRead, ADraggedRowKeepsItsHiddenDisplayName)
{
    ListDialog dialog({.list = {{"a", "A"}, {"b", "B"}}});
    QAbstractItemModel *table = tableOf(dialog);
    // The data is taken before the row is removed and owned by the test, because mimeData() hands
    // over a new object. Dropping it on row 0 places it below that row.
    const std::unique_ptr<QMimeData> row(table->mimeData({table->index(1, 1)}));
    table->removeRow(1);
    ASSERT_TRUE(table->dropMimeData(row.get(), Qt::MoveAction, -1, -1, table->index(0, 1)));

    click(dialog.displayNames());
    EXPECT_EQ(dialog.baseList(), (List{{"a", "A"}, {"b", "B"}}));
}

TEST(FeatureTypesToRead, FixingAnEmptyListReadsTheDataset)
{
    // The list is empty, so changing from dynamic to fixed starts a read at once; the answer for
    // the selection must be waiting before the click.
    ListDialog dialog({.format = kFormat, .dataset = writeCity(), .dynamic = true});
    selectAllOf({"main roads", "parks"});
    click(dialog.fixedList());
    EXPECT_EQ(dialog.config(), "main<space>roads%parks");

    // Types already in the list come preselected, and accepting them again must not add
    // duplicates.
    selectAllOf({"main roads", "parks"}, {"main roads", "parks"});
    dialog.entry("Add from current dataset...")->trigger();
    EXPECT_EQ(dialog.baseList().size(), 2);
}

TEST(FeatureTypesToRead, AnotherDatasetAddsToTheList)
{
    ListDialog dialog({.list = {{"parks", ""}}, .format = kFormat, .dataset = "none.gpkg"});
    const QString other = writeCity("other city.gpkg");
    expectModal([&](QDialog &source) {
        child<QVUXFormatPrompt>(source)->setDatasets(QVUXPathJoiner({other}));
        // Choosing the dataset does not enable OK immediately, so the answer waits for it before
        // it clicks.
        ASSERT_TRUE(waitUntil([&] { return button(source, QDialogButtonBox::Ok)->isEnabled(); }));
        clickOk(source);
    });
    selectAllOf({"main roads", "parks"}, {"parks"});
    dialog.entry("Add from another dataset...")->trigger();
    // New types go to the end: parks keeps its place although the selection offered main roads
    // first.
    EXPECT_EQ(dialog.config(), "parks%main<space>roads");
}

TEST(FeatureTypesToRead, SeveralDatasetsAreReadAsOne)
{
    // Renaming the type inside the text gives a second dataset with a type of its own. Its path
    // contains a blank, so the two paths are combined by the joiner and not by plain
    // concatenation.
    const QString lakes =
        writeFile("my lakes.geojson", readFile(writeParks()).replace("parks", "my lakes"));
    ListDialog dialog({.format = "GEOJSON", .dataset = QVUXPathJoiner({writeParks(), lakes})});
    selectAllOf({"my lakes", "parks"});
    dialog.entry("Add from current dataset...")->trigger();
    EXPECT_EQ(dialog.baseList().size(), 2);
}

TEST(FeatureTypesToRead, AFailedReadShowsItsLog)
{
    // The file exists but its text is not a database, so the failure comes from reading it. The
    // log has to name the file, and the list stays empty.
    ListDialog dialog({.format = kFormat, .dataset = writeFile("bad.gpkg", "no database")});
    expectModal<QVUXLogDialog>([](QVUXLogDialog &log) {
        EXPECT_EQ(log.message(), "Failed to retrieve feature types to read.");
        EXPECT_TRUE(log.logText().contains("bad.gpkg"));
    });
    dialog.entry("Add from current dataset...")->trigger();
    EXPECT_TRUE(dialog.baseList().isEmpty());
}

TEST(FeatureTypesToRead, ClosingTheProgressDialogEndsTheRead)
{
    // The server is declared before the dialog, so it outlives it and the read has a partner until
    // the end.
    const SilentServer silent;
    ListDialog dialog({.format = kFormat, .dataset = silent.dataset("silent.gpkg")});
    // The progress dialog must no longer be passed over here, so that the next expectation can
    // answer it.
    ignoreModal("QVUXProgressDialog", false);
    expectModal<QVUXProgressDialog>([&](QVUXProgressDialog &progress) {
        // Escape is pressed after the server has been called, so that a running read is ended and
        // not one that has yet to start.
        ASSERT_TRUE(waitUntil([&] { return silent.isCalled(); }));
        QTest::keyClick(&progress, Qt::Key_Escape);
    });
    dialog.entry("Add from current dataset...")->trigger();
    EXPECT_TRUE(waitUntil([] { return workerProcesses().isEmpty(); }));
}

} // namespace
