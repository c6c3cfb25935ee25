/*
 * Tests the settings behind the format prompt: how they are edited in the settings box, checked,
 * shown or left out, and turned into macros and directives that can restore them. The tests set a
 * format and a dataset, change settings through the box or by directives, and read the macros
 * back. Several go further and cover the resolving of user parameters, the question asked before a
 * sign-in, table lists, and formats installed by the test itself. Handlers for modal boxes are
 * registered before the call that opens the box, since that call waits for the box to close.
 */
#include "PromptFixture.h"

#include "formatdialogs/prompt/logic/LegacyMacroNames.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/core/Directives.h"
#include "platform/core/Qapt.h"
#include "support/Datasets.h"

#include <QMessageBox>
#include <QSignalSpy>

using namespace vuxtest;

namespace {

// Types one value into the settings box and closes it with Ok, or with Cancel when accept is
// false.
void editSetting(const PromptDialog &dialog, const QString &name, const QString &text,
                 bool accept = true)
{
    expectModal<QVUXQueryDialog>([=](QVUXQueryDialog &box) {
        typeValue(parameterWidget(box, name), text);
        accept ? clickOk(box) : clickCancel(box);
    });
    click(dialog->settingsButton());
}

} // namespace

TEST(FormatPromptSettings, OkKeepsAnEditAndCancelUndoesIt)
{
    const PromptDialog dialog({.format = "CSV2"});
    QSignalSpy accepted(dialog.prompt, &QVUXFormatPrompt::settingBoxAccepted);
    editSetting(dialog, "X_FIELD", "east, \"m\"");
    // Cancelled, so the value from the edit before must remain and the signal count must stay at
    // 1.
    editSetting(dialog, "X_FIELD", "other", false);
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_EQ(dialog.macros()["X_FIELD"], "east, \"m\"");
    // The meta macros carry the setting with the prefix Source, so X_FIELD is found as
    // SourceX_FIELD.
    EXPECT_EQ(QVUXGetDirectiveValue(QVUXSplitQuotedList(dialog->metaMacros()), "SourceX_FIELD"),
              "east, \"m\"");

    // A new prompt for the same format starts with the accepted value. The one below has session
    // defaults switched off before its format is set, and starts empty.
    const PromptDialog next({.format = "CSV2"});
    EXPECT_EQ(next.macros()["X_FIELD"], "east, \"m\"");
    const PromptDialog fresh;
    fresh->setUseSessionDefaults(false);
    fresh->setFormat("CSV2");
    EXPECT_EQ(fresh.macros()["X_FIELD"], "");
}

TEST(FormatPromptSettings, MacrosRestoreTheChoiceForEveryFormat)
{
    // Spaces, a comma and a letter outside ASCII in the names show whether the paths are joined
    // and split correctly.
    const QStringList paths{writeFile("a b, c.dat", "x"), writeFile("Ü,x.dat", "x"),
                            writeFile("z z.dat", "x")};
    for (const QString &format : QStringList{"ACAD", "CSV2", "GEOJSON", "GEOPACKAGE", "GML",
                                             "KML21", "SHAPEFILE", "SQLITE3", "XLSXR"}) {
        for (const bool isSource : {true, false}) {
            SCOPED_TRACE(format + (isSource ? QString(" reader") : QString(" writer")));
            // A reader gets the whole list, because mid(0, -1) takes everything. A writer gets the
            // first path alone.
            const QString datasets = QVUXPathJoiner(paths.mid(0, isSource ? -1 : 1));
            const PromptDialog first({.format = format, .isSource = isSource});
            // Not every format works in both directions. The prompt then reports an empty format
            // and the pair is skipped.
            if (first->format().isEmpty())
                continue;
            first->setDatasets(datasets);

            // Opened with the metafile of the first prompt instead of the format name, which must
            // lead to the same format.
            const PromptDialog second({.format = first->metafile(),
                                       .directives = first.macroList(),
                                       .isSource = isSource});
            second->setDatasetWithMacros(first->dataset());
            EXPECT_EQ(second->datasets(), datasets);
            EXPECT_EQ(second->directives(), first->directives());
        }
    }
}

TEST(FormatPromptSettings, DirectivesTakeEffectAtOnceAndAreCheckedAgainLater)
{
    const PromptDialog dialog({.format = "GEOPACKAGE"});
    EXPECT_TRUE(dialog.ok->isEnabled());
    EXPECT_EQ(dialog.macros()["SEARCH_ENVELOPE_MINX"], "<Unused>");

    // The list has five entries, so ODD is a name without a value. The two complete pairs before
    // it must still take effect.
    dialog->setDirectives({"USE_SEARCH_ENVELOPE", "YES", "SEARCH_ENVELOPE_MINX", "west", "ODD"});
    EXPECT_EQ(dialog.macros()["SEARCH_ENVELOPE_MINX"], "west");
    // The macro changes at once, but the check comes later. After it, "west" is not accepted as a
    // coordinate and Ok goes off.
    settle();
    EXPECT_FALSE(dialog.ok->isEnabled());
    EXPECT_EQ(dialog->settingsButton()->toolTip(),
              "Please verify that the reader parameters are correct.");

    dialog->setDirectives({"SEARCH_ENVELOPE_MINX", "5"});
    // There is no settle() this time. After this call the new value 5 must already count as valid,
    // and the warning icon must be gone.
    dialog->settingsBoxQuery();
    EXPECT_TRUE(dialog->isSettingsBoxValid());
    EXPECT_TRUE(dialog->settingsButton()->icon().isNull());

    const PromptDialog restored({.format = "GEOPACKAGE", .directives = dialog.macroList()});
    EXPECT_EQ(restored.macroList(), dialog.macroList());
}

TEST(FormatPromptSettings, SettingsCanBeLeftOutOrHidden)
{
    const PromptDialog dialog({.format = "CSV2"});
    // Given in lower case, yet it has to remove X_FIELD, so names are matched without regard to
    // case.
    dialog->setDirectivesToExclude({"x_field"});
    EXPECT_FALSE(dialog.setting("X_FIELD"));
    dialog->setDirectivesToInclude({"Y_FIELD", "SCAN_TYPES"});
    // GEOMETRY_GROUP is not in the list but must stay along with the settings that are. WKT_FIELD
    // is not listed and goes.
    EXPECT_TRUE(dialog.setting("GEOMETRY_GROUP"));
    EXPECT_FALSE(dialog.setting("WKT_FIELD"));

    // A hidden setting differs from an excluded one: its widget still exists in the box and is
    // merely not visible.
    dialog->setSettingsBoxParametersToHide({"Y_FIELD"});
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
        EXPECT_EQ(box.windowTitle(), "CSV (Comma Separated Value) Parameters");
        EXPECT_FALSE(parameterWidget(box, "Y_FIELD")->isVisible());
        EXPECT_TRUE(parameterWidget(box, "SCAN_TYPES")->isVisible());
    });
    // The handler looks at the box without pressing Ok, so the call reports that it was not
    // accepted.
    EXPECT_FALSE(dialog->showSettingsBox());
}

TEST(FormatPromptSettings, NetworkAuthenticationComesWithAnAddress)
{
    const PromptDialog dialog({.format = "GEOJSON"});
    // Web and FTP addresses bring the authentication setting, a vux address and a plain path do
    // not. The first entry spells out its type, from which the type of the list is deduced.
    for (const auto &[dataset, asks] : {std::pair<QString, bool>{"https://h.example/a.json", true},
                                        {"vux://box/a.json", false},
                                        {"ftp://h/a", true},
                                        {"/a.json", false}}) {
        dialog->setDatasets(dataset);
        EXPECT_EQ(dialog.setting("NETWORK_AUTHENTICATION") != nullptr, asks) << dataset;
    }

    // For WFS the setting is there even though no address has been given.
    const PromptDialog wfs({.format = "WFS"});
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
        EXPECT_TRUE(parameterWidget(box, "NETWORK_AUTHENTICATION")->isVisible());
        clickOk(box);
    });
    EXPECT_TRUE(wfs->showSettingsBox());
}

TEST(FormatPromptSettings, AReaderAsksBeforeItsWebConnectionSignsInToANewServer)
{
    auto *manager = QVUXNamedConnectionMgr::instance();
    const auto basic = narrowTo<IVUXBasicConnection>(manager->createNamedConnection(
        VUX_NamedConnectionType::HttpAuthentication, "HTTP Authentication"));
    basic->setName("Maps");
    basic->setUserName("ann");
    basic->setPassword("m4rker");
    // Hands the filled-in connection back to the manager, from which the test reads it again at
    // the end.
    manager->updateNamedConnection(*basic);
    // The sign-in is one setting whose value is itself a list of names and values, so its parts
    // are encoded before they are joined with commas.
    const QString signIn =
        QVUXListToQaptEncodedPartsString({"AUTH_INFO_GROUP", "YES", "AUTH_METHOD",
                                          "Named Web Connection", "NAMED_CONNECTION", "Maps"},
                                         ",");
    const PromptDialog dialog({.format = "WFS", .directives = {"NETWORK_AUTHENTICATION", signIn}});
    dialog->setDatasets("https://maps.example/wfs");
    ASSERT_EQ(dialog.macros()["NETWORK_AUTHENTICATION"], signIn);
    // Sets up the reply to the next question. It also checks that Cancel is the default button, so
    // that pressing Enter does not send the password.
    const auto answer = [](QDialogButtonBox::StandardButton choice) {
        expectModal<QMessageBox>([choice](QMessageBox &box) {
            EXPECT_EQ(box.text(), "Send the user name and password of the web connection 'Maps' "
                                  "to https://maps.example:443?");
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Cancel));
            button(box, choice)->click();
        });
    };

    // Cancel keeps the prompt open, and the server is not allowed.
    answer(QDialogButtonBox::Cancel);
    click(dialog.ok);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    // The question comes again because Cancel stored nothing. Yes lets the dialog close and adds
    // the server to the allowed origins of the connection.
    answer(QDialogButtonBox::Yes);
    click(dialog.ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(
        narrowTo<IVUXBasicConnection>(manager->getNamedConnection("Maps"))->getAllowedOrigins(),
        QStringList("https://maps.example:443"));
}

TEST(FormatPromptSettings, OldMacroNamesGainTheirCurrentOnes)
{
    // The names given stay in place and the new ones are appended. In the first case _GEODBInMINX
    // adds its name without the underscore, then SEARCH_ENVELOPE and SEARCH_ENVELOPE_MINX, each
    // with 10. _GEODBInMINY does the same with 20, except that SEARCH_ENVELOPE is there by now and
    // is not added twice.
    const struct
    {
        // Matters for names that start with TORVEK_IN_. A reader gains both READ_GROUPS and X, a
        // writer READ_GROUPS alone.
        bool isSource;
        // A name without a value at the end first gets an empty one, so that what is appended
        // still falls into pairs: _PP, 1, ODD gains "", PRETTY_PRINT, 1. If nothing is to be
        // appended, as for _PP by itself, the list stays as it was.
        QStringList given, added;
    } cases[] = {
        {true,
         {"_GEODBInMINX", "10", "_GEODBInMINY", "20"},
         {"GEODBInMINX", "10", "SEARCH_ENVELOPE", "10", "SEARCH_ENVELOPE_MINX", "10", "GEODBInMINY",
          "20", "SEARCH_ENVELOPE_MINY", "20"}},
        {true, {"_GEODBInWhereClause", "a", "WHERE", "b"}, {}},
        {true,
         {"TORVEK_IN_READ_GROUPS", "YES", "TORVEK_IN_X", "1"},
         {"READ_GROUPS", "YES", "X", "1"}},
        {false, {"TORVEK_IN_READ_GROUPS", "YES", "TORVEK_IN_X", "1"}, {"READ_GROUPS", "YES"}},
        {true, {"_PP", "1", "ODD"}, {"", "PRETTY_PRINT", "1"}},
        {true, {"_PP"}, {}},
    };
    for (const auto &c : cases) {
        QStringList macros = c.given;
        fixMacroNames("TORVEK", c.isSource, macros);
        // An empty added list means no change. That holds for _GEODBInWhereClause too when WHERE
        // already has a value.
        EXPECT_EQ(macros, c.given + c.added);
    }

    // The same renaming has to happen to directives given to a prompt.
    const PromptDialog dialog({.format = "CSV2", .directives = {"CSV2_IN_X_FIELD", "lon"}});
    EXPECT_EQ(dialog.macros()["X_FIELD"], "lon");
}

TEST(FormatPromptSettings, ResolvingAsksForWhatRefersToUserParameters)
{
    TestContext context;
    context.userParameters = QStringList{"FILES", "X"};
    PromptDialog dialog({.format = "CSV2", .context = &context});
    QString dataset;
    QStringList directives;
    // Nothing here refers to a user parameter, so no box is expected and the directives come back
    // unchanged.
    dialog->setDatasets("/plain.csv");
    ASSERT_TRUE(dialog->resolveDirectives(dataset, directives, &dialog));
    EXPECT_EQ(dataset, "/plain.csv");
    EXPECT_EQ(directives, dialog->directives());

    dialog->setDatasets("$(FILES)");
    dialog->setDirectives({"X_FIELD", "$(X)"});
    // References to user parameters count as valid settings until they are resolved.
    EXPECT_EQ(dialog.complaint(), "");
    const QStringList paths{writeFile("a a.csv", "x"), writeFile("b.csv", "x")};
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &box) {
        typeValue(parameterWidget(box, "DATASET"), QVUXJoinQuotedList(paths));
        typeValue(parameterWidget(box, "X_FIELD"), "lon");
        // Ok may not be ready right after typing, so the handler waits for it before the click.
        ASSERT_TRUE(waitUntil([&] { return button(box, QDialogButtonBox::Ok)->isEnabled(); }));
        clickOk(box);
    });
    ASSERT_TRUE(dialog->resolveDirectives(dataset, directives, &dialog));
    // Names and values alternate in the directives, so index 1 is the first value, the quoted list
    // of macros, and index 3 is the second, which holds the names with the prefix Source. Of the
    // two paths entered, the first becomes the dataset and the other goes to _EXTRA_DATASETS.
    const QStringList macros = QVUXSplitQuotedList(directives[1]);
    EXPECT_EQ(dataset, paths[0]);
    EXPECT_EQ(QVUXGetDirectiveValue(macros, "_EXTRA_DATASETS"), paths[1]);
    EXPECT_EQ(QVUXGetDirectiveValue(macros, "X_FIELD"), "lon");
    EXPECT_TRUE(directives[3].contains("SourceX_FIELD,lon"));

    // Resolving again offers the last answer. This box is not accepted, so the call must return
    // false.
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
        EXPECT_EQ(parameterWidget(box, "X_FIELD")->parameter()->value(), "lon");
    });
    EXPECT_FALSE(dialog->resolveDirectives(dataset, directives, &dialog));
}

TEST(FormatPromptSettings, TheTableListIsReadFromThePromptsDataset)
{
    const QString sqlite = scratchPath("my city.sqlite");
    const QString package = writeCity("my, city.gpkg");
    // ogr2ogr takes the target before the source. LAUNDER=NO has it keep the names as they are, so
    // both files list the same tables.
    runGdalTool("ogr2ogr", {"-f", "SQLite", "-lco", "LAUNDER=NO", sqlite, package});
    for (const auto &[format, path] :
         {std::pair<QString, QString>{"GEOPACKAGE", package}, {"SQLITE3", sqlite}}) {
        const PromptDialog dialog({.format = format});
        dialog->setDatasetWithMacros(path);
        expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
            // Opens the table list from within the settings box and waits for it. The second
            // handler, registered below, answers the list while this one is still running, and
            // then Ok closes the box.
            parameterWidget(box, "TABLELIST")->doEditDialog(&box);
            clickOk(box);
        });
        expectModal([](QDialog &tables) {
            click(button(tables, "Select all"));
            clickOk(tables);
        });
        ASSERT_TRUE(dialog->showSettingsBox());
        EXPECT_EQ(dialog->idList(), "\"main roads\",parks");
    }
}

TEST(FormatPromptSettings, TheDirectionIsHandedToWhoeverListsTheTables)
{
    installFormat("DB", "DATABASE",
                  "[reader settings]\nGUI OPTIONAL FEATURE_TYPES TABLELIST $[DATASET] Tables:\nGUI "
                  "OPTIONAL TEXT VUX_DIRECTION Direction:\n");
    const PromptDialog dialog(
        {.format = "DB", .directives = {"VUX_DIRECTION", "SOURCE"}, .isSource = true});
    // The direction was given as a directive and must be passed on to whoever lists the tables.
    EXPECT_EQ(dialog->databaseConnectionMacros(false),
              (QStringList{"VUX_DIRECTION", "SOURCE", "_MERGE_SCHEMAS", "YES"}));

    // Here VUX_DIRECTION is the value of LAST and not a name. A search that ignored the pairs
    // would find it and hand on a direction that nobody set.
    installFormat("OUT", "DATABASE",
                  "[writer settings]\nGUI OPTIONAL FEATURE_TYPES TABLELIST $[DATASET] Tables:\nGUI "
                  "OPTIONAL TEXT LAST Last:\n");
    const PromptDialog writer(
        {.format = "OUT", .directives = {"LAST", "VUX_DIRECTION"}, .isSource = false});
    EXPECT_EQ(writer->databaseConnectionMacros(false), (QStringList{"_MERGE_SCHEMAS", "YES"}));
}

TEST(FormatPromptSettings, AControllerMayBringItsOwnDialog)
{
    struct Controller : QVUXController
    {
        QDialog *createSettingsDialog(const QString &, QVUXFormatPrompt *prompt) override
        {
            // Built on the controller's own view. The object name lets the test tell this dialog
            // from the standard one.
            auto *dialog = new QVUXQueryDialog(view(), prompt);
            dialog->setObjectName("own");
            return dialog;
        }
    };
    // Ties the controller to the name OWN, which the format installed next asks for with GUI
    // CONTROLLER. Being static, the registration outlives this test.
    static QVUXControllerFactoryImp<Controller> registration("OWN");
    installFormat("OWN", "FILE", "[reader settings]\nGUI CONTROLLER OWN\nGUI TEXT NAME Name:\n");
    const PromptDialog dialog({.format = "OWN"});
    // NAME has no value yet, so Ok stays off until the box below has been filled in and accepted.
    EXPECT_FALSE(dialog.ok->isEnabled());
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
        EXPECT_EQ(box.objectName(), "own");
        typeValue(parameterWidget(box, "NAME"), "x");
        clickOk(box);
    });
    EXPECT_TRUE(dialog->showSettingsBox());
    EXPECT_TRUE(dialog.ok->isEnabled());
    // Once the box is closed, no query view may be left among the children of the prompt's dialog.
    EXPECT_FALSE(dialog.findChild<QVUXQueryView *>());
}

TEST(FormatPromptSettings, AListIsReadThroughTheReaderPromptThatItNames)
{
    // The list has no dataset of its own. It names SOURCE through VUX_READER_PROMPT and takes
    // format and dataset from that prompt.
    const FormDialog form({"GUI READERPROMPT SOURCE Source",
                           "GUI FEATURE_TYPES TYPES ,VUX_READER_PROMPT,SOURCE Types:"});
    auto *prompt = child<QVUXFormatPrompt>(form.dialog);
    prompt->setFormat("GEOPACKAGE");
    prompt->setDatasetWithMacros(writeCity("my city.gpkg"));
    expectModal([](QDialog &types) {
        click(button(types, "Select all"));
        clickOk(types);
    });
    form.widget("TYPES")->doEditDialog(nullptr);
    // The value of the list parameter is separated by spaces, unlike idList() of a prompt, which
    // uses commas.
    EXPECT_EQ(form.value("TYPES"), "\"main roads\" parks");
}
