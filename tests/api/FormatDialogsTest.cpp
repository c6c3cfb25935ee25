/*
 * Runs the reader, writer and translation dialogs as a host does: strings go in, a prepared answer
 * works the modal dialog, and the same strings are checked afterwards. Host keeps those strings
 * between calls, so asking twice shows whether a result can be fed back unchanged. An answer has
 * to be registered before the call that opens its dialog, since that call blocks until the dialog
 * closes. The dialogs also remember the last choice within the process, so several tests rely on
 * the order of their steps, and two run in a process of their own.
 */
#include "api/FormatDialogs.h"

#include "formatdialogs/prompt/PromptFixture.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/readerwriter/QVUXFormatDialog.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/QVUXString.h"
#include "support/ConnectionFixtures.h"
#include "support/Datasets.h"
#include "support/FormTestSupport.h"
#include "util/QuotedLists.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using namespace vuxtest;
using testing::Contains;
using testing::Not;

namespace {

/// A host that keeps one reader or writer, and hands it back on every call.
struct Host
{
    Host(const QString &format, const QString &dataset, const QString &directives = {})
        : format(format)
        , dataset(dataset)
        , directives(directives)
    {}

    // format and dataset are passed twice, as starting values and as places for the answer, so the
    // next call opens on what this one returned. A forceFormat of "@" shows the settings alone.
    int askForReader(const char *forceFormat = nullptr)
    {
        return showSourceDialog(format, dataset, title, format, metafile, dataset, coordSys,
                                directives, metaMacros, ids, forceFormat, 0);
    }
    // ids is not passed here, so it keeps whatever value it had.
    int askForWriter()
    {
        return showDestDialog(format, dataset, title, format, metafile, dataset, coordSys,
                              directives, metaMacros, nullptr, 0);
    }
    // The directives are one flat quoted list of names and values in turn: in "A,1" the name A has
    // the value 1.
    QString directive(const QString &name) const
    {
        return QVUXGetDirectiveValue(QVUXSplitQuotedList(directives.toQString()), name);
    }

    QVUXString format, dataset, directives, title, metafile, coordSys, metaMacros, ids;
};

void expectDialog(const std::function<void(QVUXFormatDialog &)> &answer)
{
    expectModal<QVUXFormatDialog>(answer);
}

void typeDataset(const QVUXFormatPrompt *prompt, const QString &text)
{
    typeValue(prompt->datasetStack()->currentParameter(), text);
}

QComboBox *schemaList(const QDialog &dialog)
{
    return child<QComboBox>(dialog, "writerSchema");
}

} // namespace

TEST(FormatDialogs, ReaderComesBackAsItWasChosen)
{
    // The dialog opens on what was last chosen in the process, and this test needs it to open on
    // nothing.
    if (ranInAProcessOfItsOwn())
        return;
    // The names hold commas, spaces and letters outside ASCII, so a mistake in quoting or encoding
    // would change the path that comes back.
    const QString first = writeFile("my data/Ünï, one.csv", "a\n1\n");
    const QString second = writeFile("my data/two, too.csv", "a\n2\n");
    const QString both = QVUXPathJoiner({first, second});

    Host host({}, {});
    expectDialog([&](QVUXFormatDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Specify Data Source");
        // With neither a format nor a dataset there is nothing to accept yet.
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        QVUXFormatPrompt *prompt = dialog.formatPrompt();
        prompt->setFormat("CSV2");
        prompt->setDatasets(both);
        prompt->setCoordSys("EPSG:4326");
        // The settings open on top of the format dialog, so their answer must be in place before
        // showSettingsBox is called.
        expectModal<QVUXQueryDialog>([](QVUXQueryDialog &settings) {
            // The comma and the quotes are what the directive list itself uses, so this value
            // survives only if it is quoted on the way out and unquoted on the way back.
            typeValue(parameterWidget(settings, "X_FIELD"), "east, \"x\"");
            clickOk(settings);
        });
        prompt->showSettingsBox();
        clickOk(dialog);
    });
    ASSERT_EQ(host.askForReader(), 1);
    // dataset names only the first of the two files, yet the next dialog must show both again.
    EXPECT_EQ(host.dataset.toQString(), first);
    EXPECT_EQ(host.metafile.toQString(), "CSV2");
    EXPECT_EQ(host.directive("X_FIELD"), "east, \"x\"");
    EXPECT_THAT(QVUXSplitQuotedList(host.metaMacros.toQString()),
                Contains(QString("SourceX_FIELD")));
    EXPECT_THAT(getVUXRecent(QVUXCore::kRecentSrcFormatsRegKey), Contains(QString("CSV2")));

    // Kept to compare: accepting the dialog again without an edit must return exactly the same
    // directives, or each reopening would alter the reader a little.
    const QString directives = host.directives.toQString();
    expectDialog([&](QVUXFormatDialog &dialog) {
        EXPECT_EQ(dialog.formatPrompt()->datasets(), both);
        clickOk(dialog);
    });
    ASSERT_EQ(host.askForReader(), 1);
    EXPECT_EQ(host.directives.toQString(), directives);
    EXPECT_EQ(host.coordSys.toQString(), "EPSG:4326");

    // This answer presses no button, and the call then returns 0 as for a cancelled dialog. The
    // fresh host brings no format or dataset, so the dialog shows the choice accepted last, but
    // none of it may reach the host's strings.
    expectDialog([&](QVUXFormatDialog &dialog) {
        EXPECT_EQ(dialog.formatPrompt()->format(), "CSV2");
        EXPECT_EQ(dialog.formatPrompt()->datasets(), both);
        EXPECT_EQ(dialog.formatPrompt()->coordSys(), "EPSG:4326");
    });
    Host fresh({}, {}, "A,1");
    EXPECT_EQ(fresh.askForReader(), 0);
    EXPECT_EQ(fresh.format.toQString(), "");
    EXPECT_EQ(fresh.directives.toQString(), "A,1");
}

TEST(FormatDialogs, ConnectionsComeBackSavedOrEmbedded)
{
    saveDatabaseConnection("City, main", "PostgreSQL");
    // In the first case the dataset is the name of a saved connection; in the second the
    // directives carry the connection's values themselves.
    const std::pair<QString, QString> cases[] = {
        {"City, main", "NAMED_CONNECTION,\"City, main\",TABLELIST,parks"},
        {"city db", "HOST,db.example,USER_NAME,ann,TABLELIST,parks"},
    };
    for (const auto &[dataset, directives] : cases) {
        Host host("POSTGIS", dataset, directives);
        // The second round starts from the output of the first, so a value that is quoted once too
        // often or lost shows up there.
        for (int round = 0; round < 2; ++round) {
            expectDialog(clickOk);
            ASSERT_EQ(host.askForReader(), 1) << dataset;
            EXPECT_EQ(host.dataset.toQString(), dataset);
            // Compares the first directive by name and value: for "City, main" that is
            // NAMED_CONNECTION and the text without its quotes.
            EXPECT_EQ(host.directive(directives.section(u',', 0, 0)),
                      QVUXSplitQuotedList(directives).at(1));
            EXPECT_EQ(host.ids.toQString(), "parks");
        }
    }
}

TEST(FormatDialogs, AUrlComesBackWithItsCommas)
{
    // A dataset can be a list of files, but the commas in this query must not split the address
    // into several.
    const QString url = "https://maps.example/parks.geojson?bbox=1,2,3,4";
    Host host("GEOJSON", url);
    expectDialog(clickOk);
    ASSERT_EQ(host.askForReader(), 1);
    EXPECT_EQ(host.dataset.toQString(), url);
}

TEST(FormatDialogs, OtherDirectivesLeaveTheLastConnectionSaved)
{
    saveDatabaseConnection("City", "PostgreSQL");
    expectDialog(clickOk);
    // Accepting this writer makes City the connection that the next dialog remembers.
    ASSERT_EQ(Host("POSTGIS", "City", "NAMED_CONNECTION,City").askForWriter(), 1);

    // Without a format the dialog falls back on the writer accepted last. SCHEMA says nothing
    // about a connection, so the remembered one must stay.
    Host host({}, {}, "SCHEMA,town");
    expectDialog(clickOk);
    ASSERT_EQ(host.askForWriter(), 1);
    EXPECT_EQ(host.directive("NAMED_CONNECTION"), "City");
}

TEST(FormatDialogs, MissingDatasetKeepsTheDialogAndItsEntries)
{
    // The format is left empty and has to come from the .geojson ending. ODD is a name without a
    // value, which must not upset the reading of the directives.
    Host host({}, scratchPath("not there.geojson"), "ODD");
    // Only the part after the bar becomes the window title.
    host.title = QVUXString("Source|Add a Reader");
    expectDialog([](QVUXFormatDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add a Reader");
        EXPECT_EQ(dialog.formatPrompt()->format(), "GEOJSON");
        expectMessage("not there.geojson");
        clickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());

        // The file appears while the dialog is still open, so the second OK succeeds with the
        // entry left as it was.
        writeParks("not there.geojson");
        clickOk(dialog);
    });
    EXPECT_EQ(host.askForReader(), 1);
}

TEST(FormatDialogs, SkipsThePromptWhenAskedTo)
{
    // No answer is prepared, so a dialog must not open. The table list is unquoted in two steps:
    // the directive's value is a "b c", and splitting that gives a and b c.
    Host host("GEOJSON", writeParks(), "SKIP_PROMPT_IF_VALID,YES,TABLELIST,\"a \"\"b c\"\"\"");
    EXPECT_EQ(host.askForReader(), 1);
    EXPECT_EQ(QVUXSplitQuotedList(host.ids.toQString()), QStringList({"a", "b c"}));

    // The prompt is skipped only for valid input; this format is unknown, so the dialog opens and
    // cancelling it gives 0.
    expectDialog(clickCancel);
    EXPECT_EQ(Host("UNHEARD", "a.unheard", "SKIP_PROMPT_IF_VALID,YES").askForReader(), 0);
}

TEST(FormatDialogs, ShowsOrValidatesTheSettingsAlone)
{
    Host host("CSV2", writeFile("a.csv", "a\n"));
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &settings) {
        typeValue(parameterWidget(settings, "Y_FIELD"), "north");
        clickOk(settings);
    });
    // With "@" the settings dialog opens directly, so no answer for a format dialog is needed.
    EXPECT_EQ(host.askForReader("@"), 1);
    EXPECT_EQ(host.directive("Y_FIELD"), "north");

    Host good("POSTGIS", "city", "HOST,h,USER_NAME,ann");
    EXPECT_TRUE(validateSettingsBox(good.format, good.dataset, good.directives, "@", false, 0));
    // The port is not a number, so validation fails, yet the directives still come back filled in,
    // with geom as the geometry column.
    Host bad("POSTGIS", "city", "HOST,h,USER_NAME,ann,PORT,many");
    EXPECT_FALSE(validateSettingsBox(bad.format, bad.dataset, bad.directives, "@", false, 0));
    EXPECT_EQ(bad.directive("GEOMETRY_COLUMN"), "geom");
}

TEST(FormatDialogs, ReaderWorkflowIsReportedAndRemembered)
{
    // The second pass depends on the first: it must open on the merged type accepted there, and
    // then chooses individual types so that both directions are covered.
    for (const bool first : {true, false}) {
        Host host("GEOJSON", writeParks(), "SHOW_DYNAMIC_CHECKBOX,Yes");
        expectDialog([&](QVUXFormatDialog &dialog) {
            EXPECT_EQ(dialog.dynamicSchema(), !first);
            click(button(dialog, first ? QString("Single Merged Feature Type")
                                       : QString("Individual Feature Types")));
            clickOk(dialog);
        });
        ASSERT_EQ(host.askForReader(), 1);
        // Comparing the two booleans also checks that the directive is not "yes" after individual
        // types were chosen.
        EXPECT_EQ(host.directive("DYNAMIC_WORKFLOW") == "yes", first);
    }
}

TEST(FormatDialogs, UpdatingAReaderNeedsAChoice)
{
    const QString update = "SHOW_DYNAMIC_CHECKBOX,yes,_VUX_UPDATE_DATASET_,yes";
    Host host("GEOJSON", writeParks(), update + ",HELP,lmh_format_prompt_update_reader_writer");
    expectDialog([](QVUXFormatDialog &dialog) {
        EXPECT_EQ(dialog.helpContexts().last().second, "Update a Reader");
        // Neither kind of update is chosen beforehand, so OK stays disabled until one is clicked.
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        click(button(dialog, "Update Reader"));
        // The later click replaces the earlier one, so the feature types are updated as well.
        click(button(dialog, "Update Reader and Feature Types"));
        clickOk(dialog);
    });
    ASSERT_EQ(host.askForReader(), 1);
    EXPECT_EQ(host.directive("UPDATE_FEATURE_TYPES"), "yes");

    // With updating of feature types ruled out, one choice remains. OK then works without a click,
    // and the directive comes back as "no".
    host.directives = QVUXString(update + ",_VUX_UPDATE_FEATURE_TYPES_,no");
    expectDialog([](QVUXFormatDialog &dialog) {
        EXPECT_FALSE(button(dialog, "Update Reader and Feature Types")->isEnabled());
        clickOk(dialog);
    });
    ASSERT_EQ(host.askForReader(), 1);
    EXPECT_EQ(host.directive("UPDATE_FEATURE_TYPES"), "no");
}

TEST(FormatDialogs, WriterSchemaChoices)
{
    // Two formats made for this test: one brings its own schema and has no definitions to fill in,
    // the other asks for import as its default.
    installFormat("FIXED", "FILE", "CANNED_SCHEMA a,b\nWRITER_USES_DEF No\n");
    installFormat("IMPORTS", "FILE", "WRITER_ADD_FEATURE_TYPE_DEFAULT import\n");

    // In sequence: each dialog starts from what the one before it chose.
    const struct
    {
        // offeredFirst is the entry shown on opening, picked the one then chosen, or empty to
        // accept the offer, and mode the action expected in the directives.
        QString format, moreDirectives, offeredFirst, picked, mode;
        bool ignoresCannedSchema = false;
    } steps[] = {
        {"GML", "", "Automatic...", "Dynamic (Advanced)", "dynamic"},
        {"GML", "", "Dynamic (Advanced)", "", "dynamic"},
        {"ACAD", "", "Writer supplies starting schema...", "", "read_as_source"},
        {"GML", ",READER_FEATURE_TYPES,yes", "Copy from Reader...", "", "copy_from_reader"},
        {"ACAD", "", "Writer supplies starting schema...", "Manual...", "manual", true},
        {"GML", "", "Manual...", "", "manual"},
        {"IMPORTS", "", "Import from Dataset...", "", "import"},
        {"FIXED", "", "Writer supplies starting schema...", "", "none"},
        {"GML", ",_VUX_UPDATE_DATASET_,yes", "Update Writer Dataset", "", "none"},
    };
    // Dynamic, picked in the first step, is offered again in the second. ACAD puts its own schema
    // first all the same, and Manual, picked there in the fifth step, is what GML opens on in the
    // sixth. Reordering the steps would change the expected offers.
    for (const auto &step : steps) {
        Host host(step.format, scratchPath("out"),
                  "SHOW_DYNAMIC_CHECKBOX,yes" + step.moreDirectives);
        expectDialog([&](QVUXFormatDialog &dialog) {
            EXPECT_EQ(schemaList(dialog)->currentText(), step.offeredFirst);
            if (!step.picked.isEmpty())
                schemaList(dialog)->setCurrentText(step.picked);
            clickOk(dialog);
        });
        ASSERT_EQ(host.askForWriter(), 1);
        EXPECT_EQ(host.directive("ADD_WRITER_NEXT_ACTION"), step.mode);
        EXPECT_EQ(host.directive("DYNAMIC_WORKFLOW") == "yes", step.mode == "dynamic");
        // Set only where the format offered its own schema and the user picked Manual instead, as
        // in the fifth step.
        EXPECT_EQ(host.directive("ADD_WRITER_IGNORE_CANNED_SCHEMA") == "yes",
                  step.ignoresCannedSchema);
    }
}

TEST(FormatDialogs, WriterSchemaListFollowsTheFormat)
{
    // The dialog opens on what was last chosen in the process, and this test needs it to open on
    // nothing.
    if (ranInAProcessOfItsOwn())
        return;
    expectDialog([](QVUXFormatDialog &dialog) {
        // The choices depend on the format, so the list is disabled until there is one.
        EXPECT_FALSE(schemaList(dialog)->isEnabled());
        dialog.formatPrompt()->setFormat("GEOPACKAGE");
        EXPECT_TRUE(schemaList(dialog)->isEnabled());
        EXPECT_EQ(child<QLabel>(dialog, "SchemaChoicesLabel")->text(), "Table Definition:");
        EXPECT_EQ(dialog.helpContexts().first().second, "Writer Overview");
    });
    Host({}, {}, "SHOW_DYNAMIC_CHECKBOX,yes").askForWriter();

    // Here the format is not set by hand but follows from the .gpkg ending, and the choice must
    // still be ready when the dialog opens.
    expectDialog([](QVUXFormatDialog &dialog) {
        EXPECT_EQ(dialog.addFeatureTypeOption(), WriterSchemaChoice::Automatic);
    });
    Host({}, scratchPath("guessed.gpkg"), "SHOW_DYNAMIC_CHECKBOX,yes").askForWriter();
}

TEST(FormatDialogs, TranslationRefusesToOverwriteItsSource)
{
    const QString source = writeParks("my parks.geojson");
    const QString target = scratchPath("Ünï, out.geojson");
    Host reader({}, {});
    Host writer({}, {});
    // Reader and writer start with the same format and path, so the dialog opens in the very state
    // it has to refuse.
    const auto ask = [&] {
        // The call receives pointers into this array, so it has to live until the call returns.
        const QByteArray path = source.toLocal8Bit();
        return showTranslateDialog("GEOJSON", path.data(), "GEOJSON", path.data(), "Translate",
                                   nullptr, nullptr, reader.format, reader.dataset, reader.metafile,
                                   reader.coordSys, reader.directives, reader.metaMacros,
                                   reader.ids, writer.format, writer.dataset, writer.metafile,
                                   writer.coordSys, writer.directives, writer.metaMacros, 0);
    };

    expectModal(clickCancel);
    EXPECT_EQ(ask(), 0);
    EXPECT_EQ(reader.format.toQString(), "");

    expectModal([&](QDialog &dialog) {
        // One message is expected for each refused click, so the expectation is repeated before
        // the second OK.
        expectMessage("The writer and reader cannot be the same.");
        clickOk(dialog);
        // The same file under another spelling: the "./" makes the texts differ, so comparing the
        // strings alone would let it through.
        typeDataset(child<QVUXFormatPrompt>(dialog, "destprompt"),
                    QVUXJoinQuotedList({scratchPath("./my parks.geojson")}));
        expectMessage("The writer and reader cannot be the same.");
        clickOk(dialog);
        typeDataset(child<QVUXFormatPrompt>(dialog, "destprompt"), QVUXJoinQuotedList({target}));
        clickOk(dialog);
    });
    EXPECT_EQ(ask(), 1);
    EXPECT_EQ(reader.dataset.toQString(), source);
    EXPECT_EQ(writer.dataset.toQString(), target);
    // The merge setting belongs to the reader, so it must be among its directives and must not
    // spill over into the writer's.
    EXPECT_EQ(reader.directive("_MERGE_SCHEMAS").isEmpty(), false);
    EXPECT_THAT(QVUXSplitQuotedList(writer.directives.toQString()),
                Not(Contains(QString("_MERGE_SCHEMAS"))));
}

TEST(FormatDialogs, GuessesOnlyKnownExtensions)
{
    // The preset text shows that a failed guess returns 0 without touching the output.
    QVUXString format("kept");
    EXPECT_EQ(guessFormat(QVUXString("/data/a.unheard"), format), 0);
    EXPECT_EQ(format.toQString(), "kept");
    EXPECT_EQ(guessFormat(QVUXString("/data/a b.shp"), format), 1);
    EXPECT_EQ(format.toQString(), "SHAPEFILE");
}
