/*
 * Tests how the format prompt deals with a dataset that is a saved connection, a connection
 * embedded in the settings or, for a file-based format, a path. The tests choose a connection,
 * look at the settings, macros and directives that follow from it, and often build a second prompt
 * from them to see that the choice survives. Prompts in one process share what was chosen last.
 * That is why two tests run in a process of their own, and why others create an earlier prompt on
 * purpose.
 */
#include "PromptFixture.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "paramform/dataset/QVUXInputDatasetParameter.h"
#include "paramwidgets/connections/QVUXParameterNamedConnection.h"
#include "paramwidgets/paths/QVUXParameterMultiPath.h"
#include "platform/core/Directives.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/ConnectionFixtures.h"
#include "support/ScratchPostgres.h"

using namespace vuxtest;

namespace {

constexpr char kEmbed[] = "Embed Connection Parameters";

void choose(const PromptDialog &dialog, const QString &text)
{
    // The named connection parameter offers the saved connections and the embed entry in one combo
    // box.
    auto *combo = child<QComboBox>(*dialog->namedConnectionDatasetParameter());
    const int row = combo->findText(text);
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_GE(row, 0) << text;
    combo->setCurrentIndex(row);
    // Qt sends activated() for a choice made by the user, not for setCurrentIndex(), so it is
    // emitted by hand.
    emit combo->activated(row);
    settle();
}

/// Has the settings list the server's tables, and chooses all of them.
void chooseAllTables(QVUXQueryDialog &settings)
{
    // Registered first, because loadReader() opens the list and the handler has to be waiting for
    // it.
    expectModal([](QDialog &list) {
        child<QVUXSelectionWidget>(list)->setSelectAll(true);
        clickOk(list);
    });
    parameterWidget<QVUXInputDatasetParameter>(settings, "TABLELIST")->loadReader();
    screenshot(settings);
    clickOk(settings);
}

class FormatPromptConnection : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so both connections are saved before the test
    // body makes its first prompt. "My GIS" suits POSTGIS and "Local" suits SQLITE3.
    FormatPromptConnection()
    {
        saveDatabaseConnection("My GIS", "PostgreSQL", {{"HOST", "db"}, {"DATASET", "gis"}});
        saveDatabaseConnection("Local", "SQLite", {{"DATASET", "/local.sqlite"}});
    }
};

} // namespace

TEST_F(FormatPromptConnection, ASavedConnectionIsTheDataset)
{
    // The prompts open on what was chosen last in the process, and this test needs a first one.
    if (ranInAProcessOfItsOwn())
        return;
    PromptDialog dialog({.format = "POSTGIS"});
    choose(dialog, "My GIS");
    // The connection alone is not enough. Once the directives below add a table list, the
    // complaint is gone.
    EXPECT_FALSE(dialog.ok->isEnabled());
    screenshot(dialog);
    dialog->setDirectives({"NAMED_CONNECTION", "My GIS", "TABLELIST", "parks \"main roads\""});
    EXPECT_EQ(dialog.complaint(), "");
    EXPECT_EQ(dialog->dataset(), "My GIS");
    // The directive separates the tables with spaces and idList() with commas. The name with a
    // space keeps its quotes in both.
    EXPECT_EQ(dialog->idList(), "parks,\"main roads\"");
    EXPECT_FALSE(dialog.macros().contains("_EXTRA_DATASETS"));
    EXPECT_FALSE(dialog->metaMacros().contains("TABLELIST"));
    EXPECT_EQ(QVUXGetDirectiveValue(dialog->databaseConnectionMacros(true), "NAMED_CONNECTION"),
              "My GIS");

    // The order for restoring is directives at construction, then the dataset. The result must
    // equal the first prompt in both.
    const PromptDialog restored({.format = "POSTGIS", .directives = dialog.macroList()});
    restored->setDatasetWithMacros(dialog->dataset());
    EXPECT_EQ(restored->datasets(), "My GIS");
    EXPECT_EQ(restored->directives(), dialog->directives());
}

TEST_F(FormatPromptConnection, EmbeddingRewritesTheFormAndItsReferences)
{
    const PromptDialog dialog({.format = "POSTGIS"});
    // The second round shows that switching back and forth leaves nothing behind: a reference
    // added twice would raise the counts from 1 to 2.
    for (int round = 0; round < 2; ++round) {
        choose(dialog, kEmbed);
        const QString embedded = dialog.setting("TABLELIST")->configString();
        // With an embedded connection the table list refers to the DATASET setting and is handed
        // HOST and its like one by one. With a saved one it refers to NAMED_CONNECTION instead.
        EXPECT_TRUE(embedded.startsWith("$[DATASET],")) << embedded;
        EXPECT_EQ(embedded.count(",HOST,$[HOST]"), 1);
        EXPECT_FALSE(embedded.contains("NAMED_CONNECTION"));
        EXPECT_FALSE(dialog.setting("NAMED_CONNECTION"));
        EXPECT_EQ(dialog.setting("VUX_CONNECTION_GROUP")->configString().count("HOST"), 1);

        choose(dialog, "My GIS");
        const QString named = dialog.setting("TABLELIST")->configString();
        EXPECT_TRUE(named.startsWith("$[NAMED_CONNECTION],")) << named;
        EXPECT_EQ(named.count(",NAMED_CONNECTION,$[NAMED_CONNECTION]"), 1);
        // Fails if HOST is still in the table list's configuration or still exists as a setting.
        EXPECT_FALSE(named.contains("HOST") || dialog.setting("HOST"));
        EXPECT_EQ(dialog.setting("NAMED_CONNECTION")->value(), "My GIS");
        EXPECT_FALSE(dialog.setting("NAMED_CONNECTION")->configString().contains("INCLUDE_EXPAND"));
    }
}

TEST_F(FormatPromptConnection, AnEmbeddedConnectionIsRestoredAfterASavedOneWasUsed)
{
    // The prompts open on what was chosen last in the process, and this test needs a first one.
    if (ranInAProcessOfItsOwn())
        return;
    const PromptDialog dialog({.format = "POSTGIS"});
    choose(dialog, kEmbed);
    // Hides the table list, so the box can be accepted with just the connection filled in.
    dialog->setShowConnectionSettingsOnly(true);
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
        EXPECT_FALSE(parameterWidget(box, "TABLELIST")->isVisible());
        typeValue(parameterWidget(box, "DATASET"), "town, old");
        typeValue(parameterWidget(box, "USER_NAME"), "ann");
        typeValue(parameterWidget(box, "PASSWORD"), "s3cret");
        clickOk(box);
    });
    ASSERT_TRUE(dialog->showSettingsBox());
    EXPECT_EQ(dialog->dataset(), "town, old");
    // The typed password must not appear as plain text in the directives.
    EXPECT_FALSE(dialog->directives().join(u',').contains("s3cret"));
    dialog->setShowConnectionSettingsOnly(false);
    // With the full settings back, the table list counts again, and none has been chosen.
    EXPECT_FALSE(dialog->isSettingsBoxValid());

    // Makes a saved connection the latest choice. The prompts below must bring back the embedded
    // one all the same, with no NAMED_CONNECTION among their macros.
    const PromptDialog saved({.format = "POSTGIS", .directives = {"NAMED_CONNECTION", "My GIS"}});
    EXPECT_EQ(saved->datasets(), "My GIS");

    // Two ways to restore are compared: dataset first and directives after it, or directives at
    // construction and the dataset after them.
    const PromptDialog byDirectives({.format = "POSTGIS"});
    byDirectives->setDatasets(dialog->datasets());
    byDirectives->setDirectives(dialog.macroList());
    const PromptDialog byConstructor({.format = "POSTGIS", .directives = dialog.macroList()});
    byConstructor->setDatasetWithMacros(dialog->dataset());
    // The list holds pointers, so the prompts are not copied.
    for (const PromptDialog *restored : {&byDirectives, &byConstructor}) {
        EXPECT_TRUE((*restored)->isConnectionExposed());
        EXPECT_EQ((*restored)->dataset(), "town, old");
        EXPECT_EQ(restored->macros()["USER_NAME"], "ann");
        EXPECT_FALSE(restored->macros().contains("NAMED_CONNECTION"));
    }
}

TEST_F(FormatPromptConnection, ListsAServersTablesSavedEmbeddedAndRestored)
{
    const ScratchPostgres postgres;
    // The second table name has a comma, a space and a letter outside ASCII, which puts the
    // quoting of the list to the test.
    postgres.run("CREATE EXTENSION postgis; CREATE TABLE parks (shape geometry);"
                 "CREATE TABLE \"Straßen, alt\" (shape geometry)");
    const NamedValues login{{"HOST", ScratchPostgres::kHost},
                            {"PORT", QString::number(postgres.port())},
                            {"DATASET", ScratchPostgres::kDatabase},
                            {"USER_NAME", ScratchPostgres::kUser},
                            {"PASSWORD", ScratchPostgres::kPassword}};
    saveDatabaseConnection("City, main", "PostgreSQL", login);
    const auto tables = testing::UnorderedElementsAre(QString("parks"), QString("Straßen, alt"));

    // The first round uses the saved connection, the second types the same login into the
    // settings.
    for (const bool embedded : {false, true}) {
        const PromptDialog dialog({.format = "POSTGIS"});
        choose(dialog, embedded ? QString(kEmbed) : QString("City, main"));
        expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &settings) {
            // For the saved connection this runs over an empty list, so nothing is typed.
            for (const auto &[name, value] : embedded ? login : NamedValues())
                typeValue(parameterWidget(settings, name), value);
            chooseAllTables(settings);
        });
        ASSERT_TRUE(dialog->showSettingsBox());
        EXPECT_THAT(QVUXSplitQuotedList(dialog->idList()), tables);
        EXPECT_TRUE(dialog.ok->isEnabled());

        const PromptDialog restored({.format = "POSTGIS", .directives = dialog.macroList()});
        restored->setDatasetWithMacros(dialog->dataset());
        // No login is typed this time. The restored prompt must already have what it needs to
        // reach the server and list the tables.
        expectModal<QVUXQueryDialog>(chooseAllTables);
        ASSERT_TRUE(restored->showSettingsBox());
        EXPECT_THAT(QVUXSplitQuotedList(restored->idList()), tables);
    }
}

TEST_F(FormatPromptConnection, ErasingTheFormatLeavesItsSettingsAndConnection)
{
    const PromptDialog dialog({.format = "POSTGIS"});
    QLineEdit *format = dialog->formatPicker()->lineEdit();
    // The added character makes the text match no format. Text inserted by code does not send
    // editingFinished(), hence the emit.
    format->insert("?");
    emit format->editingFinished();
    ASSERT_EQ(dialog->format(), "");
    EXPECT_FALSE(dialog->settingsButton()->isEnabled());

    format->selectAll();
    QTest::keyClick(format, Qt::Key_Backspace);
    // Deleting the whole text leads back to the plain file page.
    EXPECT_EQ(dialog.pageName(), "file");
}

TEST_F(FormatPromptConnection, AResolvedConnectionReachesTheMacros)
{
    TestContext context;
    context.userParameters << "DB";
    PromptDialog dialog({.format = "POSTGIS", .isSource = false, .context = &context});
    dialog->setDatasets("$(DB)");
    dialog->setSeparateDestination(true);
    ASSERT_EQ(dialog->datasets(), "$(DB)");

    // $(DB) gets its value here. "My GIS" is the name of a saved connection, so the result must
    // carry it as NAMED_CONNECTION too, not just as the dataset.
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
        parameterWidget(box, "DATASET")->setToValue("My GIS");
        clickOk(box);
    });
    QString dataset;
    QStringList directives;
    ASSERT_TRUE(dialog->resolveDirectives(dataset, directives, &dialog));
    EXPECT_EQ(dataset, "My GIS");
    // The macros sit as a list inside the directives, so they are flattened before the lookup.
    EXPECT_EQ(QVUXGetDirectiveValue(QVUXFlattenDirectives(directives), "NAMED_CONNECTION"),
              "My GIS");
}

TEST_F(FormatPromptConnection, AnEnteredPathHoldsOverTheSessionsLast)
{
    const PromptDialog earlier({.format = "SQLITE3", .isSource = false});
    earlier->setDatasets("/old.sqlite");
    // The result is not needed. The call is there so that the prompt's choice becomes the
    // session's last one.
    earlier->metaMacros();

    const PromptDialog dialog({.format = "GEOPACKAGE", .isSource = false});
    typeValue(dialog.page(), "/new.sqlite");
    // Changing to the format used earlier could bring back /old.sqlite, but the path typed in this
    // prompt has to win.
    dialog->formatPicker()->setFormat("SQLITE3");
    EXPECT_EQ(dialog->dataset(), "/new.sqlite");
}

TEST_F(FormatPromptConnection, AFileBasedFormatTakesAPathOrAConnection)
{
    const QString path = writeFile("my city.sqlite", "x");
    const PromptDialog dialog({.format = "SQLITE3"});
    EXPECT_EQ(dialog.pageName(), "file");
    dialog->setDatasetWithMacros(path);
    EXPECT_EQ(dialog.setting("DATASET")->value(), dialog->datasets());
    EXPECT_EQ(dialog.complaint(), "");

    // Plays the part of a user who picks a connection in the path widget. The prompt then swaps
    // the file page for the connection page.
    emit qobject_cast<QVUXParameterMultiPath *>(dialog.page())
        ->namedConnectionPicked("Local", QVUXParameter::ValueType::Literal);
    EXPECT_EQ(dialog.pageName(), "SQLite_CONNECTION");
    EXPECT_EQ(dialog.macros()["NAMED_CONNECTION"], "Local");
    EXPECT_TRUE(dialog.setting("TABLELIST")
                    ->configString()
                    .contains(",NAMED_CONNECTION,$[NAMED_CONNECTION]"));
    EXPECT_EQ(dialog.complaint(), "");
    dialog->metaMacros();

    const PromptDialog next({.format = "SQLITE3"});
    // Nothing was set on this prompt, so the name comes from the previous one. A path given
    // afterwards must take it back to the file page.
    EXPECT_EQ(next->datasets(), "Local");
    next->setDatasetWithMacros(path);
    EXPECT_EQ(next.pageName(), "file");
    EXPECT_EQ(next->dataset(), path);

    choose(dialog, kEmbed);
    EXPECT_EQ(dialog.pageName(), "file");
    // The name of the connection must not stay behind as if it were a path.
    EXPECT_EQ(dialog->datasets(), "");
}
