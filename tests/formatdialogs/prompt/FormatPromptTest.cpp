/*
 * Exercises the format prompt the way a user and a calling program do: a test builds a
 * PromptDialog, picks a format or enters datasets, then checks the format, dataset text, complaint
 * or OK button that results. On a PromptDialog, the arrow reaches the prompt itself, while the dot
 * reaches the dialog around it and its helpers. Formats that a test invents are installed before
 * the dialog that uses them is built. The last choice outlives a dialog within the process, so a
 * test that depends on an untouched prompt runs in a process of its own.
 */
#include "PromptFixture.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "formatdialogs/prompt/QVUXFormatPromptValidator.h"
#include "formatdialogs/prompt/QVUXXlatePromptHelper.h"
#include "paramwidgets/paths/QVUXParameterMultiPath.h"
#include "platform/core/Qapt.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace vuxtest;

namespace {

// Tries the format and reads it back: one that the prompt does not admit never becomes its format,
// so the comparison fails. This changes the selection even though the dialog is const.
bool offers(const PromptDialog &dialog, const QString &format)
{
    dialog->formatPicker()->setFormat(format);
    return dialog->format() == format;
}

} // namespace

TEST(FormatPrompt, GuessesTheFormatFromATypedPathAndAccepts)
{
    const QString path = writeFile("my data/Straße.csv", "a\n1\n");
    PromptDialog dialog;
    QSignalSpy fileDir(dialog.prompt, &QVUXFormatPrompt::formatIsFileDir);
    EXPECT_FALSE(dialog.ok->isEnabled());
    EXPECT_FALSE(dialog->settingsButton()->isEnabled());
    screenshot(dialog);

    // The field needs the focus first, so that Tab leaves it as it would for a user who has
    // finished typing.
    dialog.page()->setFocus();
    typeValue(dialog.page(), path);
    QTest::keyClick(dialog.page()->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(dialog->format(), "CSV2");
    EXPECT_EQ(dialog->dataset(), path);
    // QList::value yields a default for a missing index, so an absent signal fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(fileDir.value(0).value(0), true);
    EXPECT_TRUE(dialog->settingsButton()->isEnabled());

    // A guess only fills a gap: with CSV2 already chosen, a path ending in .shp changes nothing.
    dialog->guessFormat("other.shp");
    EXPECT_EQ(dialog->format(), "CSV2");
    // OK is enabled with a delay, and a click on a disabled button does nothing, so the test stops
    // here if the wait fails.
    ASSERT_TRUE(waitUntil([&] { return dialog.ok->isEnabled(); }));
    screenshot(dialog);
    click(dialog.ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The force string is a list separated by bars that admits just its members. A leading $ turns it
// round, so "$CSV2|GML" refuses GML and admits SHAPEFILE. With "@^GEOPACKAGE" the format is
// already set and only the settings box is wanted.
TEST(FormatPrompt, ForceFormatStringLimitsTheChoice)
{
    const PromptDialog two({.forceFormat = "CSV2|GML"});
    EXPECT_TRUE(offers(two, "GML"));
    EXPECT_FALSE(offers(two, "SHAPEFILE"));

    const PromptDialog allBut({.forceFormat = "$CSV2|GML"});
    EXPECT_FALSE(offers(allBut, "GML"));
    EXPECT_TRUE(offers(allBut, "SHAPEFILE"));
    EXPECT_FALSE(allBut->showSettingsBoxOnly());

    const PromptDialog one({.forceFormat = "@^GEOPACKAGE"});
    EXPECT_EQ(one->format(), "GEOPACKAGE");
    EXPECT_TRUE(one->showSettingsBoxOnly());
    // The handler must be in place before showSettingsBox, which opens the modal box it is to
    // inspect.
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
        EXPECT_TRUE(parameterWidget(box, "USE_SEARCH_ENVELOPE")->isHidden());
    });
    one->showSettingsBox();
}

TEST(FormatPrompt, AnotherFormatKeepsTheDatasetsAndClearsTheCoordinateSystem)
{
    // The prompts open on what was chosen last in the process, and this test needs a first one.
    if (ranInAProcessOfItsOwn())
        return;
    // One name has a space and the other a comma, so plain joining would blur where a path ends;
    // QVUXPathJoiner keeps the two apart.
    const QString paths = QVUXPathJoiner({"/data/a b.json", "/data/c,d.json"});
    const PromptDialog dialog;
    dialog->setCoordSys("EPSG:4326");
    dialog->setDatasets(paths);
    // Going from no format to a first one keeps a coordinate system that was set beforehand; the
    // change from SHAPEFILE to GEOJSON below is what clears it.
    dialog->formatPicker()->setFormat("SHAPEFILE");
    EXPECT_EQ(dialog->coordSys(), "EPSG:4326");
    EXPECT_TRUE(dialog.page()->parameter()->configString().contains("*.zip"));

    dialog->formatPicker()->setFormat("GEOJSON");
    EXPECT_EQ(dialog.pageName(), "fileurl");
    EXPECT_EQ(dialog->datasets(), paths);
    EXPECT_EQ(dialog->coordSys(), "");

    // File paths mean nothing to a database format, so this change drops the datasets that the
    // move between two file formats kept.
    dialog->formatPicker()->setFormat("POSTGIS");
    EXPECT_EQ(dialog->datasets(), "");
}

TEST(FormatPrompt, AFormatWithFilesBesideItsOwnFetchesThemFromTheWebToo)
{
    const PromptDialog dialog;
    const std::pair<QString, bool> cases[] = {
        {"SHAPEFILE", true}, {"GEOJSON", false}, {"MAPINFO", true}, {"CSV2", false}};
    for (const auto &[format, sidecars] : cases) {
        dialog->formatPicker()->setFormat(format);
        // The cast gives null if the page is of another kind, and the assertion then ends the test
        // before the pointer is used.
        auto *paths = dynamic_cast<QVUXParameterMultiPath *>(dialog.page());
        ASSERT_TRUE(paths) << format;
        EXPECT_EQ(paths->downloadSidecars(), sidecars) << format;
    }
}

// The way back does not restore the original path. For GEOPACKAGE, "x.gpkg" becomes
// "<basename>x.gpkg", and switching off leaves just the folder with a trailing slash. CSV2 writes
// to a folder, so its template is the folder plus "<basename>".
TEST(FormatPrompt, SeparateDestinationTurnsThePathIntoATemplateAndBack)
{
    const QString folder = scratchPath("out dir");
    QDir().mkpath(folder);
    const struct
    {
        QString format, path, page, separate, back;
    } cases[] = {
        {"CSV2", folder, "separate_dir", folder + "/<basename>", folder + '/'},
        {"GEOPACKAGE", folder + "/x.gpkg", "separate_file", folder + "/<basename>x.gpkg",
         folder + '/'},
    };
    for (const auto &c : cases) {
        const PromptDialog dialog({.format = c.format, .isSource = false});
        dialog->setDatasetWithMacros(c.path);
        dialog->setSeparateDestination(true);
        EXPECT_EQ(dialog.pageName(), c.page);
        EXPECT_EQ(dialog->dataset(), c.separate);
        dialog->setSeparateDestination(false);
        EXPECT_EQ(dialog->dataset(), c.back);
    }
}

// An empty complaint stands for a valid prompt. Among several source files, the missing one is
// named, while a wildcard, a web address and a zip archive pass. For writers the kind of path
// matters: CSV2 wants a folder and rejects an existing file, GML wants a file and rejects a
// folder, and a GML path that does not exist yet is fine.
TEST(FormatPrompt, SaysWhatIsWrongWithTheDataset)
{
    // The dataset type decides what is asked for: DIRONLY a folder, ODBC a data source. FM0 is
    // installed as FILE, yet its complaint speaks of a source file or data source.
    installFormat("TILES", "DIRONLY");
    installFormat("DSN", "ODBC");
    installFormat("FM0", "FILE");
    const QString file = writeFile("a b.csv", "x\n");
    const QString other = writeFile("c.csv", "x\n");
    const QString folder = scratchPath();
    const QString missing = scratchPath("gone.csv");
    const struct
    {
        bool isSource;
        QString format;
        QStringList paths;
        QString complaint;
    } cases[] = {
        {true, "", {}, "Please select a reader."},
        {true, "NO_SUCH", {file}, "Please select a reader."},
        {true, "CSV2", {}, "Please choose a source file."},
        {true, "CSV2", {file, other}, ""},
        {true, "CSV2", {file, missing}, "The source file \"" + missing + "\" is not valid."},
        {true, "CSV2", {folder + "/*.csv", "https://h.example/a.csv", "a.zip"}, ""},
        {true, "TILES", {}, "Please select a reader folder."},
        {true, "TILES", {missing}, "The reader folder \"" + missing + "\" is not valid."},
        {true, "TILES", {folder}, ""},
        {true, "DSN", {}, "Please choose a source data source."},
        {true, "DSN", {"no dsn"}, "The source data source \"no dsn\" does not exist."},
        {true, "WFS", {}, "Please choose a source data source."},
        {true, "FM0", {"x"}, "The Tarnwell source file or data source \"x\" does not exist."},
        {true, "POSTGIS", {}, "Please verify that the reader parameters are correct."},
        {false, "", {}, "Please select a writer."},
        {false, "CSV2", {}, "A writer must be specified."},
        {false, "CSV2", {file}, "The writer must be a valid folder - \"" + file + "\" is a file."},
        {false,
         "GML",
         {folder},
         "The writer must have a valid file name - \"" + folder + "\" is a folder."},
        {false, "GML", {missing}, ""},
        {false, "NULL", {}, ""},
    };
    for (const auto &c : cases) {
        const PromptDialog dialog({.format = c.format, .isSource = c.isSource});
        dialog->setDatasets(QVUXPathJoiner(c.paths));
        EXPECT_EQ(dialog.complaint(), c.complaint) << c.format;
    }
}

TEST(FormatPrompt, AWritersPathKeepsItsCommasTypedOrHandedBack)
{
    // The name holds a quote, a comma and a space, which a list of paths would treat specially. A
    // writer has a single path, so it must come back unsplit and without added quoting.
    const QString path = scratchPath("12\" pipes, old");
    for (const QString &format : QStringList{"GML", "CSV2"}) {
        const PromptDialog dialog({.format = format, .isSource = false});
        typeValue(dialog.page(), path);
        EXPECT_EQ(dialog->dataset(), path);
        dialog->setDatasetWithMacros(path);
        EXPECT_EQ(dialog->dataset(), path);
    }
}

TEST(FormatPrompt, ARefusalKeepsTheDialogAndItsEntries)
{
    PromptDialog dialog({.format = "CSV2"});
    dialog->setDatasets("/no/such.csv");
    // The message is announced before acceptIfValid, the call that raises it.
    expectMessage("is not valid");
    dialog->acceptIfValid();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog->dataset(), "/no/such.csv");
}

TEST(FormatPrompt, AFormatWithoutSettingsEnablesOk)
{
    // Without extra lines the format file declares no settings, so OK is enabled with no wait and
    // there is no box to show.
    installFormat("BARE", "FILE");
    const PromptDialog dialog({.format = "BARE"});
    EXPECT_TRUE(dialog.ok->isEnabled());
    EXPECT_FALSE(dialog->settingsButton()->isEnabled());
    EXPECT_FALSE(dialog->showSettingsBox());
    // The directives are a flat run of names and values, so both order and empty values count:
    // COORDSYS and IDLIST appear even when they have nothing to say.
    EXPECT_EQ(dialog->directives(),
              (QStringList{"RUNTIME_MACROS", "_MERGE_SCHEMAS,YES", "META_MACROS", "", "METAFILE",
                           "BARE", "COORDSYS", "", "IDLIST", ""}));
}

TEST(FormatPrompt, ANestedReaderFollowsTheDataset)
{
    installFormat("WRAPPER", "FILE",
                  "[reader settings]\nGUI NO_WIDGET OPTIONAL READERPROMPT INNER\n");
    const PromptDialog dialog({.format = "WRAPPER"});
    // Two assignments show that the nested value is replaced, not just filled once. The comma in
    // the second path has to be encoded, because the nested value itself separates its parts with
    // commas.
    dialog->setDatasets("/first");
    dialog->setDatasets("/sec,ond");
    EXPECT_EQ(dialog.setting("INNER")->value(), "DATASET," + QVUXQaptEncode("/sec,ond"));
}

TEST(FormatPrompt, ValidatorFollowsThePromptWhileItLives)
{
    // Declared outside the block so that it outlives the dialog, which destroys the prompt as its
    // child. Afterwards validate must not touch the dead prompt, and it reports valid.
    QVUXFormatPromptValidator validator;
    {
        const PromptDialog dialog;
        validator.setFormatPrompt(dialog.prompt);
        validator.validate();
        EXPECT_EQ(validator.message(), "Please select a reader.");
    }
    validator.validate();
    EXPECT_TRUE(validator.isValid());
}

TEST(FormatPrompt, TranslationRefusesToOverwriteAnyOfItsSources)
{
    const QString second = writeFile("my data/b.gpkg", "x");
    PromptDialog dialog({.format = "GEOPACKAGE"});
    dialog->setDatasets(QVUXPathJoiner({writeFile("a.gpkg", "x"), second}));
    // The dialog is the parent of both objects and deletes them.
    auto *writer = new QVUXFormatPrompt("GML", {}, {}, false, {}, &dialog);
    auto *helper = new QVUXXlatePromptHelper(dialog.prompt, writer, &dialog);

    // The clash is with the second of two sources, so a comparison with the first alone would miss
    // it.
    writer->setDatasetWithMacros(second);
    expectMessage("The writer and reader cannot be the same.");
    helper->acceptIfValid();
    EXPECT_TRUE(dialog.isVisible());

    writer->setDatasetWithMacros(scratchPath("out.gml"));
    helper->acceptIfValid();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(FormatPrompt, OffersTheOdbcDataSources)
{
    // Set before the dialog is built, so that its list of data sources can come from this file.
    qputenv("ODBCINI", QFile::encodeName(writeFile("odbc.ini", "[Town Plan]\nDriver=none\n")));
    installFormat("DSN", "ODBC");
    const PromptDialog dialog({.format = "DSN"});
    const auto *combo = child<QComboBox>(*dialog.page());
    EXPECT_GE(combo->findText("Town Plan"), 0);
    // Typed in lower case on purpose: "town plan" must be accepted for the entry "Town Plan", and
    // either spelling may come back.
    typeValue(dialog.page(), "town plan");
    EXPECT_EQ(dialog.complaint(), "");
    EXPECT_EQ(dialog->dataset().toLower(), "town plan");
    EXPECT_FALSE(dialog.macros().contains("_EXTRA_DATASETS"));
}

TEST(FormatPrompt, TheCorvaleHostKeepsItsCoordinateSystemAndOneSideOfATranslation)
{
    // With these directives the change from CSV2 to GML leaves a coordinate system in place, where
    // an ordinary prompt clears it.
    PromptDialog dialog(
        {.format = "CSV2",
         .directives = {"CORVALE_RUNNING_INSTANCE", "0", "CORVALE_QT_PROMPT", "yes"}});
    auto *writer = new QVUXFormatPrompt({}, {}, {}, false, {}, &dialog);
    dialog->setCoordSys("CLAUSE");
    dialog->setFormat("GML");
    EXPECT_NE(dialog->coordSys(), "");
    // The reader already has GML here, and the writer's pick of the same format is not taken over.
    writer->formatPicker()->setFormat("GML");
    EXPECT_EQ(writer->format(), "");
}
