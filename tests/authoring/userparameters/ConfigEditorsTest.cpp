/*
 * Opens the configuration editor of a user parameter type, operates it as a user would and
 * compares the configuration text that comes back. The ConfigEditors tests go through
 * QVUXPublishedParameterDlg: a type and a configuration are loaded, an answer is queued for the
 * modal editor, and the result is read from the dialog once the editor has closed. The filter
 * creator and the geometry pick view are also driven directly, without that dialog. An answer or
 * an expected message has to be registered before the call that opens the window, since the test
 * cannot act while a modal window is running.
 */
#include "UserParameterFixture.h"
#include "authoring/userparameters/config/QVUXFilterCreatorDialog.h"
#include "authoring/userparameters/config/QVUXGeometryPickConfigView.h"
#include "formatdialogs/formats/QVUXFormatGalleryMultiSelect.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/network/NetworkModule.h"
#include "platform/coordsys/gallery/QVUXCoordSysGalleryMultiSelect.h"
#include "platform/core/Paths.h"
#include "support/Datasets.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QWizard>

using namespace vuxtest;
using namespace ui::param;

namespace {

// The members depend on their order of declaration: the dialog keeps the address of the context
// and the fields refer to the dialog, so each is built after the one it needs and destroyed before
// it.
class ConfigEditors : public testing::Test
{
protected:
    /// The configuration after \a answer has operated the editor.
    QString edit(const QString &type, const QString &config,
                 const std::function<void(QDialog &)> &answer)
    {
        // Loading the values anew lets one test call edit() repeatedly on the same dialog without
        // the previous type or configuration leaking into the next case.
        dialog.setValues({.type = type, .name = "P", .config = config});
        // The answer is queued first because editConfig() runs the editor modally; by the time it
        // returns, the answer has closed the editor and values() holds the outcome.
        expectModal(answer);
        fields.editConfig();
        return dialog.values().config;
    }

    TestContext context;
    QVUXPublishedParameterDlg dialog{&context, true};
    UserParameterFields fields{dialog};
};

// An editor parses the text into widgets and writes it out again, so opening and accepting it is a
// round trip. A syntax that is lost on the way would alter a configuration that nobody touched.
TEST_F(ConfigEditors, NeitherCancelNorAPlainOkChangesTheConfiguration)
{
    // The samples cover the awkward spellings of each type. The CHOICE entry, for example, holds
    // four choices: a, an empty one, b c and 5%. The last is quoted so that its percent sign is
    // not taken for the separator between choices.
    const QList<QPair<QString, QString>> cases{
        {"CHOICE", "a%\"\"%\"b c\"%\"5%\""},
        {"LISTBOX", "VUX_DELIM:<solidus>%a/b%a/c"},
        {"LOOKUP_CHOICE", "US<space>Feet,ftUS%Metres,m"},
        {"MULTIFILE", "All_Files(*)|*|CSV|*.csv"},
        {"RANGE_SLIDER", "\"RANGE:[0,1)%PRECISION:2\""},
        {"GEOMETRY_PICK", "GEOM_TYPE:POINT,LINE%INITIAL_BOUNDS:60,-10,40,20"},
        {"URL", "http%https"},
        {"ORDEREDLIST", "ATTRLIST"},
    };
    for (const auto &[type, config] : cases) {
        EXPECT_EQ(edit(type, config, clickCancel), config);
        EXPECT_EQ(edit(type, config, clickOk), config);
    }
    // This percent-separated form of a range is checked with Cancel alone; the test makes no
    // statement about what OK writes for it.
    EXPECT_EQ(edit("RANGE_SLIDER", "0%15%1%OFF", clickCancel), "0%15%1%OFF");
}

// The row added by the button stays blank and must not show up in the result, which holds just the
// delimiter entry and the two choices. The delimiter is written as a word in angle brackets, while
// the choice that contains a blank and a comma is quoted.
TEST_F(ConfigEditors, ChoicesAreAddedAndMadeATree)
{
    EXPECT_EQ(edit("LISTBOX", "a",
                   [](QDialog &editor) {
                       // Row 1 lies below the single choice a, so the editor has to offer an empty
                       // row for typing without a click on addRow.
                       setCell(editor, 1, 0, "b, c");
                       click(child<QAbstractButton>(editor, "addRow"));
                       child<QGroupBox>(editor)->setChecked(true);
                       typeText(child<QLineEdit>(editor, "Delimiter"), ",");
                       clickOk(editor);
                   }),
              "VUX_DELIM:<comma>%a%\"b, c\"");
    // The edited text must also reach the default value widget, whose definition now ends with the
    // new choice, unquoted.
    EXPECT_EQ(fields.defaultValue()->definition().choices.last().value, "b, c");
}

// The vertical bar separates names from patterns in the stored text, so one typed into a cell
// would shift the pairs. In the name each blank or bar becomes an underscore, which turns the
// three characters between Text and CSV into three underscores; in the pattern the bar becomes a
// semicolon.
TEST_F(ConfigEditors, FileFiltersStayPairsWithoutBlanks)
{
    EXPECT_EQ(edit("FILENAME", "",
                   [](QDialog &editor) {
                       setCell(editor, 0, 0, "Text | CSV");
                       setCell(editor, 0, 1, "*.txt|*.csv");
                       clickOk(editor);
                   }),
              "Text___CSV|*.txt;*.csv");
}

// The clause OTHER is unknown to the editor and is gone after OK, while the upper limit changes
// from 1 to 5.
TEST_F(ConfigEditors, ARangeIsEditedAndChecksTheDefaultValue)
{
    EXPECT_EQ(edit("RANGE_SLIDER", "\"RANGE:[0,1]%OTHER\"",
                   [](QDialog &editor) {
                       typeValue(parameterWidget(*child<QVUXQueryView>(editor), "UPPER_LIMIT"),
                                 "5");
                       clickOk(editor);
                   }),
              "\"RANGE:[0,5]\"");
    // A prompt is typed first, so that the default value is what decides about OK from here on.
    typeText(fields.prompt(), "Prompt");
    typeValue(fields.defaultValue(), "5");
    EXPECT_TRUE(fields.okEnabled());
    // The default value 5 fits the range up to 5 but not the one up to 4. Typing into the
    // configuration field must therefore check the value again, although the value itself has not
    // changed.
    typeText(fields.config(), "RANGE:[0,4]");
    EXPECT_FALSE(fields.okEnabled());
}

TEST_F(ConfigEditors, WebServicesArePreselectedAndExclusionsStayHidden)
{
    const auto services = QVUXNamedConnectionMgr::instance()->getDisplayWebServices();
    // One service has to be preselected and another one excluded, so fewer than two would make the
    // counts below meaningless.
    ASSERT_GE(services.size(), 2);
    const QString config = "Vux<space>Server%EXCLUDE:HTTP<space>Authentication";
    EXPECT_EQ(edit("NAMED_CONNECTION", config,
                   [&](QDialog &editor) {
                       const auto *list = child<QVUXSelectionWidget>(editor);
                       // The excluded service is missing from the list, hence one item fewer than
                       // the connection manager reports.
                       EXPECT_EQ(list->items().size(), services.size() - 1);
                       EXPECT_EQ(list->selection().size(), 1);
                       clickOk(editor);
                   }),
              config);
    // The field shows the selected service without the exclusion, yet values() still returns both.
    // A change that reads the configuration straight from the field would lose the exclusion.
    EXPECT_EQ(fields.config()->text(), "Vux<space>Server");

    // The exclusion belongs to the web connection type and must not follow into another one, which
    // starts with its own schemes.
    fields.chooseType("URL");
    EXPECT_EQ(dialog.values().config, "http%https%ftp");
}

// The list shows the display name of a service, but the configuration stores its name. Selecting
// and accepting has to translate in both directions, so that store appears as Cloud Store and is
// written back as store.
TEST(WebServiceEditor, KeepsAServiceThatIsShownUnderAnotherName)
{
    // The services of the home folder are read once for the whole process.
    if (ranInAProcessOfItsOwn())
        return;
    writeFile("home/webservices/store.json",
              R"({"name": "store", "kind": 2, "fields": {"displayName": "Cloud Store"}})");
    // The store is reached through the network module of the home folder.
    QFile::link(QVUXVuxHome() + network::kModuleFile, scratchPath("home/") + network::kModuleFile);
    // The variable must point to the prepared folder before the first dialog is made, because
    // services that have already been read would not be read again in this process.
    qputenv("VUX_HOME", QFile::encodeName(scratchPath("home")));
    QVUXPublishedParameterDlg dialog(nullptr, true);
    dialog.setValues({.type = "NAMED_CONNECTION", .name = "P", .config = "store"});

    expectModal([](QDialog &editor) {
        EXPECT_EQ(child<QVUXSelectionWidget>(editor)->selection(), QStringList{"Cloud Store"});
        clickOk(editor);
    });
    UserParameterFields{dialog}.editConfig();
    EXPECT_EQ(dialog.values().config, "store");
}

TEST_F(ConfigEditors, AnUnreadableStoreIsReportedAndChangesNothing)
{
    dialog.setValues({.type = "NAMED_CONNECTION", .name = "P", .config = "store"});
    // These 4096 bytes lack the header of an SQLite database, so the file exists but cannot be
    // opened as one.
    writeFile(QVUXUserAppDataDirectory() + "/vux_connections.sqlite", QByteArray(4096, 'x'));
    expectMessage("Unable to retrieve web services");
    fields.editConfig();
    EXPECT_EQ(dialog.values().config, "store");
}

// The import wizard opens on top of the editor, so two modal windows are nested: the answer to the
// editor queues the answer to the wizard and then clicks Import. Imported entries join the
// existing ones instead of replacing them.
TEST_F(ConfigEditors, ChoicesAndDisplayNamesAreImportedFromADataset)
{
    const QString parks = writeParks();
    const auto expectImport = [&](const QHash<QString, QString> &attributeByColumn) {
        // The column mapping is captured by value because this answer runs after expectImport()
        // has returned. The path can be captured by reference, as it lives until the end of the
        // test.
        expectModal<QWizard>([&parks, attributeByColumn](QWizard &wizard) {
            child<QVUXFormatPrompt>(wizard)->setFormat("GEOJSON");
            child<QVUXFormatPrompt>(wizard)->setDatasets(parks);
            settle();
            click(wizard.button(QWizard::NextButton));
            child<QComboBox>(wizard, "useAttributeValues")->setCurrentText("Attribute values");
            click(wizard.button(QWizard::NextButton));
            // Each key names a column of the target table, and the combo box for it carries that
            // name after a fixed prefix; the value is the attribute to read.
            for (const QString &column : attributeByColumn.keys())
                child<QComboBox>(wizard, "qcmb" + column)
                    ->setCurrentText(attributeByColumn[column]);
            click(wizard.button(QWizard::FinishButton));
        });
    };

    const QString choices = edit("CHOICE", "none", [&](QDialog &editor) {
        expectImport({{"Choice List", "opened"}});
        click(child<QAbstractButton>(editor, "Import"));
        clickOk(editor);
    });
    // The pattern must match the whole text: exactly two imported choices, one starting with 2001
    // and one with 2010, followed by the choice that was there before.
    EXPECT_THAT(choices.toStdString(), testing::MatchesRegex("2001[^%]*%2010[^%]*%none"));
    const QString lookups = edit("LOOKUP_CHOICE", "a,b", [&](QDialog &editor) {
        expectImport({{"Display Alias", "name"}, {"Value", "opened"}});
        buttonMenuEntry(editor, "Import", "From Dataset...")->trigger();
        clickOk(editor);
    });
    // An alias whose attribute has no value is imported with an empty value after the comma
    // instead of being skipped. The order of the entries is left open here.
    EXPECT_THAT(lookups.split('%'), testing::IsSupersetOf(QStringList{"a,b", "Oak<space>Hill,"}));
}

// An entry needs exactly two parts. With one part lone is dropped and with three x,y,z is dropped,
// which leaves b and A 1; the blank in the latter is rewritten from quotes to a word.
TEST(FilterCreator, DropsMalformedEntriesAndRefusesPercent)
{
    QVUXFilterCreatorDialog dialog("b,2%lone%x,y,z%\"A 1\",1", nullptr);
    show(dialog);
    EXPECT_EQ(dialog.getConfigString(), "b,2%A<space>1,1");

    // Row 2 is the first blank row below the two entries that were kept. The percent sign
    // separates entries, so OK reports it and leaves the dialog open.
    setCell(dialog, 2, 0, "50%");
    expectMessage("The following character(s) are invalid: %");
    clickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
}

// Picking from a gallery fills a description, which may be edited, and a value, which may not,
// since the value has to stay a name that the format is known by.
TEST(FilterCreator, GalleryRowsHaveAFixedValue)
{
    QVUXFilterCreatorDialog dialog({}, nullptr);
    expectModal<QVUXFormatGalleryMultiSelect>([](QVUXFormatGalleryMultiSelect &gallery) {
        gallery.selectAll();
        clickOk(gallery);
    });
    buttonMenuEntry(dialog, "Import", "Reader Formats...")->trigger();
    const QStringList cells = dialog.tableData();
    // The cells are listed row by row with two columns, so an odd position is the value column. A
    // missing entry gives -1, whose remainder is -1 and not 1, so that fails too.
    EXPECT_EQ(cells.indexOf("CSV2") % 2, 1);
    EXPECT_TRUE(tableOf(dialog)->index(0, 0).flags().testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(tableOf(dialog)->index(0, 1).flags().testFlag(Qt::ItemIsEditable));

    // Without a pick the gallery offers no OK. Neither this visit nor the cancelled coordinate
    // system gallery may alter the table, which is compared with the cells saved earlier.
    expectModal<QVUXFormatGalleryMultiSelect>([](QVUXFormatGalleryMultiSelect &gallery) {
        EXPECT_FALSE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
    });
    buttonMenuEntry(dialog, "Import", "Reader Formats...")->trigger();
    expectModal<QVUXCoordSysGalleryMultiSelect>(clickCancel);
    buttonMenuEntry(dialog, "Import", "Coordinate Systems...")->trigger();
    EXPECT_EQ(dialog.tableData(), cells);
}

TEST(FilterCreator, AddsCoordinateSystemsAndWriterFormats)
{
    QVUXFilterCreatorDialog dialog({}, nullptr);
    expectModal<QVUXCoordSysGalleryMultiSelect>([](QVUXCoordSysGalleryMultiSelect &gallery) {
        // Filtering first narrows the table, so that the space key toggles the row for this code.
        typeText(child<QLineEdit>(gallery, "Filter"), "EPSG:26910");
        QTest::keyClick(child<QTableView>(gallery), Qt::Key_Space);
        clickOk(gallery);
    });
    buttonMenuEntry(dialog, "Import", "Coordinate Systems...")->trigger();
    // Leaving out the description, exactly one cell remains, which shows that a single row was
    // added.
    EXPECT_EQ(dialog.tableData().mid(1), QStringList{"EPSG:26910"});

    expectModal<QVUXFormatGalleryMultiSelect>([](QVUXFormatGalleryMultiSelect &gallery) {
        gallery.selectAll();
        clickOk(gallery);
    });
    buttonMenuEntry(dialog, "Import", "Writer Formats...")->trigger();
    EXPECT_EQ(dialog.tableData().indexOf("GEOJSON") % 2, 1);
}

// Text that cannot be read counts as no restriction: each of the four types is supported and no
// bounds are set.
TEST(GeometryPickConfig, StartsWithEverythingAndFollowsItsSetters)
{
    using Type = def::GeometrySettings::GeometryType;
    QVUXGeometryPickConfigView view("nonsense", false, nullptr);
    EXPECT_EQ(view.config(), "GEOM_TYPE:POLYGON,BOX,LINE,POINT");
    EXPECT_FALSE(view.getBounds());

    view.setSupportedTypes(Type::POINT | Type::POLYGON);
    view.setBounds({{49.1234567, -10, 40, 20}});
    // The types are written in a fixed order, polygon before point, whatever order they were
    // combined in. The first number is shortened from 49.1234567 to 49.1235, while the second,
    // -10, is the left edge.
    EXPECT_EQ(view.config(), "GEOM_TYPE:POLYGON,POINT%INITIAL_BOUNDS:49.1235,-10,40,20");
    EXPECT_EQ(view.getSupportedTypes(), Type::POINT | Type::POLYGON);
    EXPECT_EQ(view.getBounds()->left, -10);

    // No types at all is a state of its own and gives an empty list after the colon; it does not
    // fall back to the full set used at the start.
    view.setSupportedTypes({});
    view.setBounds(std::nullopt);
    EXPECT_EQ(view.config(), "GEOM_TYPE:");
}

} // namespace

// A definition takes one line, so a choice with a line break would end it early and the rest would
// be read as another definition. That disables OK. A separator or an empty choice is legal but has
// a meaning of its own, so the message names it and OK stays enabled.
TEST_F(ConfigEditors, ChoicesWithLineBreaksAreRefusedAndTheLanguagesWordsNamed)
{
    EXPECT_EQ(edit("CHOICE", "a",
                   [](QDialog &editor) {
                       const auto *message = child<QLabel>(editor, "ItemsMessage");
                       const QAbstractButton *ok = button(editor, QDialogButtonBox::Ok);
                       // The question is whether the label would show inside the editor, which
                       // separates a hidden label from one whose window is not visible.
                       EXPECT_FALSE(message->isVisibleTo(&editor));

                       setCell(editor, 1, 0, "one\nGUI TEXT EVIL Injected:");
                       EXPECT_FALSE(ok->isEnabled());
                       EXPECT_TRUE(message->isVisibleTo(&editor));
                       EXPECT_THAT(message->text().toStdString(), testing::HasSubstr("line break"));

                       screenshot(editor);
                       setCell(editor, 1, 0, "-----");
                       EXPECT_TRUE(ok->isEnabled());
                       EXPECT_THAT(message->text().toStdString(), testing::HasSubstr("separator"));
                       setCell(editor, 1, 0, "\"\"");
                       EXPECT_THAT(message->text().toStdString(),
                                   testing::HasSubstr("empty choice"));
                       // A plain choice has to take the message away again, not just change its
                       // text.
                       setCell(editor, 1, 0, "one");
                       EXPECT_FALSE(message->isVisibleTo(&editor));
                       clickOk(editor);
                   }),
              "a%one");
}
