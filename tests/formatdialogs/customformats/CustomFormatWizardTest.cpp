/*
 * Creates, edits and imports custom formats through the wizard, the gallery and the manager, then
 * checks the definitions in the formats folder and what the engine makes of them. Helpers take the
 * wizard past the source pages and enter a name, while the tests supply the steps in between. A
 * small shell script can stand in for Loomhall and record the arguments it is started with.
 * Several tests also check that the working files in the temporary folder are gone once the wizard
 * has closed.
 */
#include "../PromptActions.h"
#include "formatdialogs/customformats/QVUXCustomFormatManager.h"
#include "formatdialogs/customformats/QVUXCustomFormatWizard.h"
#include "formatdialogs/customformats/pages/AttributesCustomFormat.h"
#include "formatdialogs/formats/QVUXFormatGallery.h"
#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "platform/formats/CustomFormats.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/EngineRuns.h"

#include "platform/core/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>

#include <sys/stat.h>

using namespace vuxtest;
using testing::Contains;
using testing::Eq;
using testing::IsEmpty;
using Gallery = QVUXFormatGallery;

namespace {

QString writeStops()
{
    return writeFile("my stops.csv", "name,lon,lat\nElm,1,1\n");
}

void chooseSource(QVUXCustomFormatWizard &wizard, const QString &format, const QString &dataset)
{
    // The steps depend on this order: the format page is incomplete until a format is set, and
    // only then does the dataset page follow. The wizard is left on that page with the dataset
    // typed, so the caller has to go on with next().
    next(wizard);
    EXPECT_FALSE(wizard.currentPage()->isComplete());
    wizard.getSourcePrompt()->setFormat(format);
    // Setting a format may hide widgets, and the keyboard focus must not stay on a hidden one.
    EXPECT_TRUE(!QApplication::focusWidget() || QApplication::focusWidget()->isVisible());
    next(wizard);
    typeDatasets(wizard.getSourcePrompt(), {dataset});
}

// If the name is refused the wizard stays on this page, so the function can be called again with
// other values.
void enterName(QWizard &wizard, const QString &shortName, const QString &description)
{
    typeText(child<QLineEdit>(wizard, "ShortName"), shortName);
    typeText(child<QLineEdit>(wizard, "Description"), description);
    next(wizard);
}

QStringList workingFiles()
{
    // Takes in the control files and the parameter files that the wizard works with, found by the
    // start of their names.
    return QDir(QVUXTempDir()).entryList({"vux_controlFile*", "vux-parameters*"});
}

/// Makes a home folder whose Loomhall writes its arguments into the file that is returned.
QString installLoomhall()
{
    // Read before VUX_HOME is pointed at the new folder further down.
    const QDir realHome(QVUXVuxHome());
    const QString record = scratchPath("loomhall-arguments");
    const QByteArray path = QFile::encodeName(record);
    // The arguments go into a file ending in "~" that is then renamed. A test waiting for the
    // final name therefore never reads a half-written list.
    writeProgram("home/loomhall",
                 "printf '%s\\n' \"$@\" > '" + path + "~'; mv '" + path + "~' '" + path + "'");
    // The rest of the real home is linked in, so the engine keeps working. QFile::link() does not
    // replace an existing file, so the script written above wins over an entry of the same name.
    for (const QString &entry : realHome.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(realHome.filePath(entry), scratchPath("home/" + entry));
    qputenv("VUX_HOME", QFile::encodeName(scratchPath("home")));
    return record;
}

QStringList takeArguments(const QString &record)
{
    // The program runs in a process of its own, so its record may appear a little later.
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(record); }));
    const QString text = QFile::decodeName(readFile(record));
    // Removed so that the next call waits for a new start of the program and does not read the old
    // arguments.
    QFile::remove(record);
    return text.trimmed().split('\n');
}

TEST(CustomFormatWizard, ANewFormatShowsInTheGalleryAndReadsWithItsFixedSettings)
{
    Gallery gallery(Gallery::Mode::Readers, Gallery::ButtonMode::CustomFormats);
    show(gallery);
    expectModal<QVUXCustomFormatWizard>([](QVUXCustomFormatWizard &wizard) {
        chooseSource(wizard, "CSV2", writeStops());
        // The X and Y fields are set here but not published later, which makes them fixed settings
        // of the new format.
        expectModal<QVUXQueryDialog>([](QVUXQueryDialog &settings) {
            typeValue(parameterWidget(settings, "X_FIELD"), "lon");
            typeValue(parameterWidget(settings, "Y_FIELD"), "lat");
            clickOk(settings);
        });
        click(button(wizard, "Parameters..."));
        next(wizard);
        // Only this parameter is published, so it alone of those checked below stays visible in
        // the prompt.
        child<QVUXSelectionWidget>(wizard)->setSelection({"Scan for Types:"});
        next(wizard);

        // "gml" clashes with an existing format in spite of its case, the second entry reuses the
        // description of another format, and "../x" would lead out of the formats folder.
        const QStringList refusals[] = {{"gml", "New", "using this short name"},
                                        {"STOPS", "CSV (Comma Separated Value)", "description"},
                                        {"../x", "New", "one word"}};
        for (const QStringList &refusal : refusals) {
            expectMessage(refusal[2]);
            enterName(wizard, refusal[0], refusal[1]);
        }
        enterName(wizard, "Stops", "Bus Stops");
        expectMessage("is ready to use");
        next(wizard);
    });
    click(button(gallery, "New..."));
    screenshot(gallery);
    // The name was typed as "Stops" and is stored in capitals.
    EXPECT_THAT(gallery.getValidFormats(), Contains(QString("STOPS")));
    EXPECT_THAT(workingFiles(), IsEmpty());

    child<QTableView>(gallery)->selectRow(gallery.getValidFormats().indexOf("STOPS"));
    expectMessage("not available");
    click(button(gallery, "Edit"));

    QVUXFormatPrompt prompt("STOPS", {}, {}, true);
    EXPECT_TRUE(prompt.settingsBoxQuery()->parameterByName("SCAN_TYPES")->isVisible());
    EXPECT_FALSE(prompt.settingsBoxQuery()->parameterByName("X_FIELD")->isVisible());

    const QString output = scratchPath("out.geojson");
    const QString mappingFile = scratchPath("stops.vux");
    // Another file with the same columns, and no settings are given. The point (2, 3) can only
    // come out if the stored X and Y fields are applied.
    runEngine({"Generate", "STOPS", "GEOJSON", writeFile("b.csv", "name,lon,lat\nOak,2,3\n"),
               mappingFile});
    const ProgramRun run = runEngine({mappingFile, "--DestDataset", output});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(featureDump(output).contains("POINT (2 3)"));
}

TEST(CustomFormatWizard, LoomhallGetsNewAndEditedDefinitions)
{
    const QString record = installLoomhall();
    expectModal<QVUXCustomFormatWizard>([](QVUXCustomFormatWizard &wizard) {
        chooseSource(wizard, "CSV2", writeStops());
        next(wizard);
        child<QVUXSelectionWidget>(wizard)->setSelectAll(true);
        next(wizard);
        enterName(wizard, "STOPS", "Bus Stops");
        next(wizard);
    });
    EXPECT_TRUE(QVUXCustomFormatManager::instance()->createCustomFormat(nullptr));
    const QStringList arguments = takeArguments(record);
    // The first argument is the path of a temporary definition that cannot be foretold, so it is
    // left out here and read below.
    EXPECT_THAT(arguments.mid(1),
                Eq(QStringList{"-FORCE_OPEN", "-OPEN-TEMP", "-OPEN-AS-VXS", "STOPS"}));
    const QByteArray definition = readFile(arguments[0]);
    EXPECT_TRUE(
        definition.contains("\n#! SOURCE_PARAMETER AUTO_PUBLISH CSV2_IN_FEATURE_TYPE_NAME "));
    EXPECT_TRUE(
        definition.endsWith("\nGUI IGNORE \nVXS_FORMATNAME STOPS\nVXS_LONGNAME Bus Stops\n"));

    const QString saved = writeFile(getFormatsDir().filePath("stops.vxs"), definition);
    // The file was added behind the model's back, so the list of formats has to be read again
    // before the gallery opens.
    QVUXFormatModel::updateFormats();
    Gallery gallery(Gallery::Mode::Readers, Gallery::ButtonMode::CustomFormats);
    show(gallery);
    EXPECT_FALSE(button(gallery, "Edit")->isEnabled());
    child<QTableView>(gallery)->selectRow(gallery.getValidFormats().indexOf("STOPS"));
    click(button(gallery, "Edit"));
    // A saved definition is opened under its own path, without the options for a temporary one.
    EXPECT_THAT(takeArguments(record), Eq(QStringList{saved, "-FORCE_OPEN"}));
}

TEST(CustomFormatWizard, UnreadableDataIsReportedAndLeavesNothingBehind)
{
    // The first round gives up after the error, the second goes on to Finish. Both have to end
    // without a format and without files left over.
    for (const bool finish : {false, true}) {
        expectModal<QVUXCustomFormatWizard>([&](QVUXCustomFormatWizard &wizard) {
            chooseSource(wizard, "GEOJSON", writeFile("broken.geojson", "{"));
            expectMessage("An error occur while processing the source data.");
            next(wizard);
            EXPECT_FALSE(child<QVUXSelectionWidget>(wizard)->isEnabled());
            // Proves that working files exist while the wizard is open; otherwise finding none at
            // the end would mean little.
            EXPECT_EQ(workingFiles().size(), 2);
            if (!finish)
                return;
            next(wizard);
            enterName(wizard, "BROKEN", {});
            expectMessage("was not saved");
            next(wizard);
            // The failed save keeps the wizard open, so it has to be cancelled for
            // createCustomFormat() to return.
            EXPECT_TRUE(wizard.isVisible());
            click(wizard.button(QWizard::CancelButton));
        });
        EXPECT_FALSE(QVUXCustomFormatManager::instance()->createCustomFormat(nullptr));
        EXPECT_THAT(workingFiles(), IsEmpty());
        EXPECT_THAT(getFormatsDir().entryList(QDir::Files), IsEmpty());
    }
}

/// Replaces the formats folder by one that nobody can write into, even an administrator.
class UnwritableFormatsFolder
{
public:
    UnwritableFormatsFolder()
        : path_(getFormatsDir().path())
    {
        QDir(path_).removeRecursively();
        // The path still leads to a folder, but /proc accepts no new files, not even from root.
        QFile::link("/proc/self", path_);
    }
    ~UnwritableFormatsFolder()
    {
        // Removes the link and not what it points to. The call after it is there for its side
        // effect: it makes the folder again for the code that follows.
        QFile::remove(path_);
        getFormatsDir();
    }
    Q_DISABLE_COPY_MOVE(UnwritableFormatsFolder)

private:
    // Kept from before the swap, so that the destructor can remove the link without asking for the
    // folder first.
    const QString path_;
};

TEST(CustomFormatWizard, FinishesOnlyWithANameAndAFolderThatTheDefinitionCanHave)
{
    expectModal<QVUXCustomFormatWizard>([](QVUXCustomFormatWizard &wizard) {
        chooseSource(wizard, "CSV2", writeStops());
        next(wizard);
        next(wizard);
        expectMessage("too long to become the name of a file");
        // With ".vxs" the name would have 256 characters, one more than the 255 that Linux file
        // systems commonly allow.
        enterName(wizard, QString(252, 'A'), "Long");
        {
            UnwritableFormatsFolder folder;
            expectMessage("could not be saved. Files cannot be written into the folder");
            enterName(wizard, "STOPS", "Bus Stops");
        }
        // The folder is back, and the name that was refused a moment ago is now accepted.
        enterName(wizard, "STOPS", "Bus Stops");
        {
            // The folder may be lost between the page and Finish: the work stays in the wizard.
            UnwritableFormatsFolder folder;
            expectMessage("Unable to save the custom format as");
            next(wizard);
            EXPECT_TRUE(wizard.isVisible());
        }
        expectMessage("is ready to use");
        next(wizard);
    });
    EXPECT_TRUE(QVUXCustomFormatManager::instance()->createCustomFormat(nullptr));
    const QStringList saved = getFormatsDir().entryList(QDir::Files);
    ASSERT_THAT(saved, Eq(QStringList{"STOPS.vxs"}));
    // Finish was pressed twice, so this shows that the failed attempt did not leave a second name
    // line in the definition.
    EXPECT_EQ(readFile(getFormatsDir().filePath(saved[0])).count("VXS_FORMATNAME STOPS\n"), 1);
    EXPECT_THAT(workingFiles(), IsEmpty());
}

TEST(CustomFormatWizard, ListsTheCaptionsOfParametersThatHoldAValue)
{
    const QString file = writeFile("w.vxw", "GUI FILENAME SourceDataset_1 * Source:\n"
                                            "GUI GROUP A%B Both\n"
                                            "GUI TEXT A Rows, at most:\n"
                                            "GUI TEXT B Name\n");
    QVUXCustomFormatWizard wizard;
    QString captions;
    // The file name and the two texts make three; the group only holds others together and has no
    // value of its own. With the last argument true the source dataset is left out as well, which
    // gives two.
    EXPECT_EQ(wizard.parameterCaptionsFromFile(file, captions, false), 3);
    EXPECT_EQ(wizard.parameterCaptionsFromFile(file, captions, true), 2);
    // A caption that contains a comma is quoted, so the list can be taken apart again. The text
    // holds the result of the latest call alone.
    EXPECT_EQ(captions, R"("Rows, at most:",Name)");
    // A file that cannot be read gives -1, which keeps it apart from a file without parameters.
    EXPECT_EQ(wizard.parameterCaptionsFromFile(scratchPath("gone"), captions, true), -1);
}

} // namespace

TEST(CustomFormatManager, ImportsARegularFileAndRefusesAPipeOrADevice)
{
    // Reading a pipe that nobody writes to would block, and "/dev/zero" never ends. Both have to
    // be refused by their kind, before anything is read.
    const QString fifo = scratchPath("pipe.vxs");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString formats = QVUXUserAppDataDirectory() + "/formats/";
    /// Picks the file in the chooser, then sees the message if one is named.
    const auto import = [](const QString &path, const QString &message = {}) {
        // The handlers are set up in the order in which the dialogs appear: first the chooser,
        // then the message.
        expectModal<QFileDialog>([&path](QFileDialog &chooser) {
            child<QLineEdit>(chooser, "fileNameEdit")->setText(path);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the chooser's own version still runs.
            static_cast<QDialog &>(chooser).accept();
        });
        if (!message.isEmpty())
            expectMessage(message);
        return QVUXCustomFormatManager::instance()->importCustomFormats(nullptr);
    };
    for (const QString &path : {fifo, QString("/dev/zero")}) {
        EXPECT_FALSE(import(path, "Unable to import the custom formats as")) << path.toStdString();
        // The refusal must not leave an empty or partial copy in the formats folder.
        EXPECT_FALSE(QFileInfo::exists(formats + QFileInfo(path).fileName()));
    }
    EXPECT_TRUE(import(writeFile("stops.vxs", "VXS_FORMATNAME STOPS\n")));
    EXPECT_EQ(readFile(formats + "stops.vxs"), "VXS_FORMATNAME STOPS\n");
}
