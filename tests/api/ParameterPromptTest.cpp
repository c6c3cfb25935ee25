/*
 * Drives the parameter prompt from definition text to result, through files, strings and the
 * runPrompt helper. A definition goes in, a handler registered beforehand fills in and closes the
 * dialog, and the same file or string then holds names and values on alternating lines.
 * Cancelling, or failing to read or write, must return Cancelled and leave the input as it was.
 * Prompts with nothing to ask run without a handler, since no dialog is due.
 */
#include "api/ParameterPrompt.h"

#include "paramform/containers/QVUXParameterGroup.h"

#include "platform/core/QVUXString.h"
#include "support/FormTestSupport.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vuxtest;
using namespace ui::param;

namespace {

// The three names differ in what the prompt functions may drop: HIDDEN has a value but no GUI
// line, NAME has both, and NOTE is optional and has no value yet.
constexpr char kDefinition[] = "DEFAULT_MACRO HIDDEN kept\n"
                               "DEFAULT_MACRO NAME roads\n"
                               "GUI TEXT NAME Name:\n"
                               "GUI OPTIONAL TEXT NOTE Note:\n";

// Returns the path as file system bytes, the form the prompt functions take. The accented letter
// in the name makes these tests cover paths outside ASCII too. Call it again before a second
// prompt, as an accepted prompt replaces the definition.
QByteArray definitionFile(const QByteArray &contents = kDefinition)
{
    return QFile::encodeName(writeFile("définition.txt", contents));
}

QByteArray contentsOf(const QByteArray &path)
{
    return readFile(QFile::decodeName(path));
}

// Has to run before the prompt it answers, once for each prompt.
void expectNoteTyped(const QString &note)
{
    expectModal<QVUXQueryDialog>([note](QVUXQueryDialog &dialog) {
        typeValue(parameterWidget(dialog, "NOTE"), note);
        clickOk(dialog);
    });
}

} // namespace

TEST(ParameterPrompt, GroupsNestedThousandsDeepAreLaidOutAtTheDeepestLevel)
{
    // Group i contains only group i + 1, so G0 holds G1 and so on to G4999, which holds the text
    // parameter G5000.
    constexpr int kDepth = 5000;
    QString definition;
    for (int i = 0; i < kDepth; ++i)
        definition += QString("GUI GROUP G%1 G%2 Level %1\n").arg(i).arg(i + 1);
    definition += QString("GUI TEXT G%1 Leaf:").arg(kDepth);
    QVUXString text(definition);

    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        // Counted from G0, G31 is the 32nd box and the last one drawn. The leaf must appear inside
        // it, while G32 and the groups below it stay invisible.
        const auto *deepest = qobject_cast<QVUXParameterGroup *>(dialog.parameterNamed("G31"));
        QVUXParameter *leaf = dialog.parameterNamed(QString("G%1").arg(kDepth));
        ASSERT_TRUE(deepest && leaf);
        EXPECT_TRUE(leaf->isVisible());
        EXPECT_TRUE(deepest->isAncestorOf(leaf));
        EXPECT_FALSE(dialog.parameterNamed("G32")->isVisible());
        int shownBoxes = 0;
        for (const QVUXParameterGroup *group : dialog.findChildren<QVUXParameterGroup *>())
            shownBoxes += group->isVisible();
        EXPECT_EQ(shownBoxes, QVUXParameterGroup::kDeepestNesting);
        typeValue(leaf, "deep");
        clickOk(dialog);
    });
    EXPECT_EQ(parameterPromptFromString(text, 0, nullptr, nullptr), PromptResult::Accepted);
    // The value typed into the leaf must still come back under its own name, although its direct
    // group has no visible box.
    EXPECT_TRUE(text.toQString().endsWith(QString("G%1\ndeep").arg(kDepth)));
    EXPECT_TRUE(loggedText().contains("Groups are nested 5000 deep; those deeper than 32 are laid "
                                      "out at depth 32."));
}

TEST(ParameterPrompt, ReadsAFileInTheEncodingThatItDeclares)
{
    // The literal is split after the escape because the next letter, e, is a hexadecimal digit and
    // would otherwise be read as part of it.
    const QByteArray definition = "DEFAULT_MACRO NAME Stra\xdf"
                                  "en\nGUI TEXT NAME Name:\n";
    // The result is written in the local 8-bit encoding, whatever the file's was.
    const QByteArray readable[] = {
        "#! ENCODING ISO-8859-1\n" + definition,
        "\xef\xbb\xbf" + QString::fromLatin1(definition).toUtf8(),
    };
    // The first file names its encoding in a header line, the second starts with a UTF-8 byte
    // order mark. Both must show the same name in the dialog.
    for (const QByteArray &contents : readable) {
        const QByteArray path = definitionFile(contents);
        expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
            EXPECT_EQ(parameterWidget(dialog, "NAME")->lineEdit()->text(), QString("Straßen"));
            clickOk(dialog);
        });
        EXPECT_EQ(parameterPromptFromFile(path, 0, nullptr), PromptResult::Accepted);
        EXPECT_EQ(contentsOf(path), "NAME\nStraßen");
    }
}

TEST(ParameterPrompt, AFileThatIsNotValidInItsEncodingIsLeftAsItIs)
{
    // Without a header the text is read as UTF-8. In the first case a lead byte is followed by a
    // plain letter, in the last the file ends in the middle of a three-byte character. Lines are
    // counted from 1, and %1 takes the path.
    const std::pair<QByteArray, QString> invalid[] = {
        {"GUI TEXT A A:\nDEFAULT_MACRO A Stra\xdf"
         "en\n",
         "Line 2 of \"%1\" is not valid UTF-8 text."},
        {"#! ENCODING NO-SUCH-CODE\nGUI TEXT A A:\n",
         "Line 1 of \"%1\" is not valid NO-SUCH-CODE text."},
        {"GUI TEXT A A:\nDEFAULT_MACRO A \xe2\x82", "Line 2 of \"%1\" is not valid UTF-8 text."},
    };
    for (const auto &[contents, message] : invalid) {
        const QByteArray path = definitionFile(contents);
        expectMessage(message.arg(QFile::decodeName(path)));
        EXPECT_EQ(parameterPromptFromFile(path, 0, nullptr), PromptResult::Cancelled);
        EXPECT_EQ(contentsOf(path), contents);
    }
}

TEST(ParameterPrompt, ReplacesTheFileByTheValues)
{
    const QByteArray path = definitionFile();
    expectNoteTyped("größer");
    EXPECT_EQ(parameterPromptFromFile(path, 0, nullptr), PromptResult::Accepted);
    // Values come in the order of the definition, each name on a line above its value, with no
    // line break at the end. HIDDEN is included although the dialog has no field for it.
    EXPECT_EQ(contentsOf(path), "HIDDEN\nkept\nNAME\nroads\nNOTE\ngrößer");
}

TEST(ParameterPrompt, DropsMacrosOrFilledParametersWhenAsked)
{
    QByteArray path = definitionFile();
    expectNoteTyped("a");
    EXPECT_EQ(parameterPromptGUIOnlyFromFile(path, 0, nullptr), PromptResult::Accepted);
    // HIDDEN goes because no GUI line asks for it; NAME stays with its default.
    EXPECT_EQ(contentsOf(path), "NAME\nroads\nNOTE\na");

    path = definitionFile();
    expectNoteTyped("b");
    EXPECT_EQ(promptMissingParameters(path, 0), PromptResult::Accepted);
    // NAME already has a value, so only NOTE counts as missing, and only NOTE is written.
    EXPECT_EQ(contentsOf(path), "NOTE\nb");
}

TEST(ParameterPrompt, ShowsNothingWhenThereIsNothingToAsk)
{
    // No handler is registered here because no dialog may open, yet the file is still turned into
    // its values.
    QByteArray path = definitionFile("DEFAULT_MACRO A 1");
    EXPECT_EQ(parameterPromptFromFile(path, 0, nullptr), PromptResult::NothingToPrompt);
    EXPECT_EQ(contentsOf(path), "A\n1");

    path = definitionFile("DEFAULT_MACRO A 1\nGUI TEXT A A:");
    EXPECT_EQ(promptMissingParameters(path, 0), PromptResult::NothingToPrompt);
    // The only parameter is already filled, so the result is empty and so is the file. The next
    // call then reads that empty file and again finds nothing to ask.
    EXPECT_EQ(contentsOf(path), "");
    EXPECT_EQ(parameterPromptFromFile(path, 0, nullptr), PromptResult::NothingToPrompt);

    // A controller line takes no value in this test but still opens a dialog, so the answer is
    // Accepted and not NothingToPrompt.
    expectModal(clickOk);
    EXPECT_EQ(runPrompt({"GUI CONTROLLER any"}).code, PromptResult::Accepted);
}

TEST(ParameterPrompt, CancellingChangesNothing)
{
    const QByteArray path = definitionFile();
    expectModal(clickCancel);
    EXPECT_EQ(parameterPromptFromFile(path, 0, nullptr), PromptResult::Cancelled);
    EXPECT_EQ(contentsOf(path), kDefinition);

    // The string variant must leave both of its outputs alone, the text and the results structure.
    QVUXString text{QString(kDefinition)};
    ParameterPromptResults results;
    expectModal(clickCancel);
    EXPECT_EQ(parameterPromptFromString(text, 0, nullptr, &results), PromptResult::Cancelled);
    EXPECT_EQ(text.toQString(), kDefinition);
    EXPECT_TRUE(results.values.isEmpty());
}

TEST(ParameterPrompt, FailsOnAFileThatCannotBeRead)
{
    const QString path = scratchPath("missing.txt");
    EXPECT_EQ(parameterPromptFromFile(QFile::encodeName(path), 0, nullptr),
              PromptResult::Cancelled);
    // A failed read must not create the file as a side effect. A null path gives the same answer
    // as a missing file.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(parameterPromptFromFile(nullptr, 0, nullptr), PromptResult::Cancelled);
}

TEST(ParameterPrompt, APipeADeviceAFolderOrAHugeFileIsRefusedAtOnce)
{
    // Opening a pipe that has no writer blocks, and /dev/zero never ends, so a prompt that simply
    // read these paths would hang the test. The kind of file has to be found out before reading.
    const QString fifo = scratchPath("definition.fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = scratchPath("definition.folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString huge = scratchPath("huge.txt");
    {
        // Setting the length is enough to pass the limit by 1 MB; no content needs to be written.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(65 * 1024 * 1024));
    }
    const struct
    {
        QString path;
        QString message;
    } cases[] = {{fifo, "is not a file but a folder, a device or a pipe"},
                 {"/dev/zero", "is not a file but a folder, a device or a pipe"},
                 {folder, "is not a file but a folder, a device or a pipe"},
                 {huge, "is larger than 64 MB"}};
    for (const auto &[path, message] : cases) {
        expectMessage(message);
        EXPECT_EQ(parameterPromptFromFile(QFile::encodeName(path), 0, nullptr),
                  PromptResult::Cancelled)
            << path.toStdString();
    }
    // A refused file must not be cut short either.
    EXPECT_EQ(QFileInfo(huge).size(), 65 * 1024 * 1024);
}

TEST(ParameterPrompt, AFailedWriteIsReportedAndLeavesTheDefinition)
{
    const QByteArray definition = "DEFAULT_MACRO NAME a value that does not fit";
    const QByteArray path = definitionFile(definition);

    // Files may now grow to 8 bytes only, and the result, the name and its value, is longer, so
    // the write fails partway. By default SIGXFSZ ends the process; when it is ignored, the write
    // returns an error instead. Only the soft limit is lowered, because an ordinary process could
    // not raise the hard one again.
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    const rlimit tiny{8, original.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const int code = parameterPromptFromFile(path, 0, nullptr);
    // The limit holds for the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &original);

    EXPECT_EQ(code, PromptResult::Cancelled);
    EXPECT_EQ(contentsOf(path), definition);
}

TEST(ParameterPrompt, TheFileKeepsItsModeAndLinks)
{
    // The prompt is given the symbolic link, and the result is read through the hard link. That
    // works only if the existing file is written in place: a new file renamed over the old one
    // would leave the hard link with the old contents.
    const QByteArray path = definitionFile("DEFAULT_MACRO A 1");
    const QByteArray hardLink = path + ".hard";
    const QByteArray softLink = path + ".soft";
    ASSERT_EQ(link(path, hardLink), 0);
    ASSERT_EQ(symlink(path, softLink), 0);
    QFile file(QFile::decodeName(path));
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions mode = file.permissions();

    EXPECT_EQ(parameterPromptFromFile(softLink, 0, nullptr), PromptResult::NothingToPrompt);
    EXPECT_EQ(contentsOf(hardLink), "A\n1");
    EXPECT_EQ(file.permissions(), mode);
}

TEST(ParameterPrompt, OffersNextOnlyForTheExactLine)
{
    // Returns the code after the named button is clicked, so a button that is not there shows up
    // too.
    const auto promptWith = [](const QString &line, const QString &buttonText) {
        expectModal([buttonText](QDialog &dialog) { click(button(dialog, buttonText)); });
        return runPrompt({"GUI OPTIONAL TEXT A A:", "GUI OPTIONAL TEXT B B:", line}).code;
    };
    EXPECT_EQ(promptWith("GUI MORE", "Next"), PromptResult::Next);
    EXPECT_EQ(promptWith("GUI MORE", "Cancel"), PromptResult::Cancelled);
    // One trailing carriage return makes the line a different one, and the dialog offers OK
    // instead of Next.
    EXPECT_EQ(promptWith("GUI MORE\r", "OK"), PromptResult::Accepted);
}

TEST(ParameterPrompt, ASoleParameterOpensItsOwnEditDialog)
{
    // INNER belongs to the set and not to the form, yet it is found in the dialog that opens
    // first: there is no outer prompt to click through. GUI MORE has no effect here, as the code
    // is Accepted and not Next.
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        typeValue(parameterWidget(dialog, "INNER"), "x");
        clickOk(dialog);
    });
    const PromptOutcome outcome =
        runPrompt({"GUI MULTIPARAMETER SET \"GUI TEXT INNER Inner:\" Set", "GUI MORE"});
    EXPECT_EQ(outcome.code, PromptResult::Accepted);
    EXPECT_EQ(outcome.text, "SET\nINNER,x");
}

TEST(ParameterPrompt, ReportsValuesPortsAndTheNewParametersInUse)
{
    using Direction = model::Form::PortDirection;
    TestContext context;
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        // Two parameters are created while the dialog is open, but only USED is referred to, by
        // the value typed into NOTE. SPARE must therefore be missing from the results.
        dialog.query()->addCreatedParameter({.type = "TEXT", .name = "USED"});
        dialog.query()->addCreatedParameter({.type = "TEXT", .name = "SPARE"});
        dialog.query()->setRenamedPorts(Direction::Output, {{"Old", "New"}});
        typeValue(parameterWidget(dialog, "NOTE"), "$(USED)");
        clickOk(dialog);
    });

    QVUXString text{QString(kDefinition)};
    // The structure starts out filled to show how the fields are treated: values are merged, so
    // OTHER survives next to NAME, while the port names are replaced, so the old input entry
    // disappears when the dialog has none.
    ParameterPromptResults results{.values = {{"OTHER", "stays"}},
                                   .renamedInputPorts = {{"a", "b"}}};
    ASSERT_EQ(parameterPromptFromString(text, 0, &context, &results), PromptResult::Accepted);

    EXPECT_TRUE(text.toQString().endsWith("NOTE\n$(USED)"));
    EXPECT_EQ(results.values.value("OTHER"), "stays");
    EXPECT_EQ(results.values.value("NAME"), "roads");
    ASSERT_EQ(results.createdParameters.size(), 1);
    EXPECT_EQ(results.createdParameters.first().name, "USED");
    EXPECT_TRUE(results.renamedInputPorts.isEmpty());
    EXPECT_EQ(results.renamedOutputPorts.value("Old"), "New");
}

TEST(ParameterPrompt, SurvivesTheHostsWindowBeingDestroyed)
{
    // Allocated on the heap because the handler destroys it while the dialog is open. Sending the
    // deferred delete event by hand makes that happen inside the handler and not at some later
    // turn of the event loop.
    auto *host = new QWidget;
    expectModal([host](QDialog &) {
        host->deleteLater();
        QCoreApplication::sendPostedEvents(host, QEvent::DeferredDelete);
    });
    QString text = kDefinition;
    EXPECT_EQ(parameterPrompt(text, false, false, false, host->winId(), nullptr, nullptr),
              PromptResult::Cancelled);
}

TEST(ParameterPrompt, AcceptingTheExampleKeepsItsValues)
{
    const QStringList lines =
        QString::fromUtf8(readFile(sourcePath("examples/prompt.txt"))).split('\n');
    expectModal(clickOk);
    const PromptOutcome outcome = runPrompt(lines);
    ASSERT_EQ(outcome.code, PromptResult::Accepted);

    // The expected values come from parsing the same lines without a dialog, with QUALITY as the
    // one exception. The loop goes through the expected names, so extra names in the outcome would
    // not fail the test.
    model::Form::Values expected = model::Form(lines).toDict();
    expected["QUALITY"] = "<Unused>";
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(outcome.values.value(it.key()), it.value()) << it.key();
}
