/*
 * Writes workspaces, command files and Tcl scripts to a scratch folder, runs the engine program on
 * them and judges it by exit code, log and the files it leaves. The helpers build texts whose
 * sizes are tied to the line numbers and counts in the expected messages, so neither can change
 * alone. Several tests also run an accepted neighbour of the refused input, so that a limit cannot
 * pass by refusing everything.
 */
#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vuxtest;

/// Files from someone else: what they can make the engine do is bounded, text is refused rather
/// than changed, and a script's exit ends the script alone.
namespace {

// Requires exit code 1 exactly, so a crash or another failure code does not pass for a refusal.
testing::AssertionResult failsWith(const ProgramRun &run, const QString &reason)
{
    return testing::AssertionResult(run.exitCode == 1 && run.log.contains(reason)) << run.log;
}

/// A workspace of a few lines whose macros each double the one before.
QByteArray doublingMacros(int count)
{
    QByteArray text = "DEFAULT_MACRO M0 " + QByteArray(32, 'x') + '\n';
    for (int i = 1; i <= count; ++i)
        text += QString("DEFAULT_MACRO M%1 $(M%2)$(M%2)\n").arg(i).arg(i - 1).toUtf8();
    return text + QString("READER_TYPE $(M%1)\n").arg(count).toUtf8();
}

/// Files of which each includes the next ten times.
QString includeFanOut(int files)
{
    for (int i = 0; i < files; ++i) {
        QByteArray text;
        for (int j = 0; j < 10; ++j)
            text += QString("INCLUDE fan%1.vux\n").arg(i + 1).toUtf8();
        writeFile(QString("fan%1.vux").arg(i), text);
    }
    writeFile(QString("fan%1.vux").arg(files), "MACRO x y\n");
    return scratchPath("fan0.vux");
}

/// Files of which each includes the next once.
QString includeChain(int files)
{
    // With 33 files it is chain32 that asks for the 33rd level, one past the limit.
    for (int i = 0; i < files; ++i)
        writeFile(QString("chain%1.vux").arg(i),
                  QString("INCLUDE chain%1.vux\n").arg(i + 1).toUtf8());
    writeFile(QString("chain%1.vux").arg(files), "MACRO x y\n");
    return scratchPath("chain0.vux");
}

/// A translation whose destination is named on its third line.
QByteArray workspaceWritingTo(const QByteArray &destination, const QByteArray &encoding = {})
{
    const QByteArray head = encoding.isEmpty() ? QByteArray() : "#! ENCODING " + encoding + '\n';
    return head + "READER_TYPE GEOPACKAGE\nGEOPACKAGE_DATASET " + writeCity().toUtf8()
           + "\nWRITER_TYPE GEOJSON\nGEOJSON_DATASET " + scratchPath().toUtf8() + '/' + destination
           + '\n';
}

/// Commands in files run from the root folder, so the files name each other by absolute paths.
QString writeCommands(const QString &name, const QString &text)
{
    return writeFile(name, text.arg(scratchPath()).toUtf8());
}

TEST(EngineFiles, FilesThatAskForTooMuchFailAtOnceNamingTheFileAndLine)
{
    // Three calls, because a refusal that ended only the inner file would let the outer one go on
    // and log a second error.
    const QString self =
        writeCommands("self.cmd", "COMMAND_FILE %1/self.cmd\nCOMMAND_FILE %1/self.cmd\n"
                                  "COMMAND_FILE %1/self.cmd\n");
    const QString outer = writeCommands("outer.cmd", "COMMAND_FILE %1/inner.cmd\n"
                                                     "COMMAND_FILE %1/inner.cmd\n");
    const QString inner =
        writeCommands("inner.cmd", "# calls the outer one\nCOMMAND_FILE %1/outer.cmd\n");
    // An ordinary error would be swallowed by catch and the script would reach its puts, so ran-on
    // in the log means the refusal was caught.
    const QString script = writeCommands("again.tcl", "catch {vux %1/again.tcl}\n"
                                                      "catch {vux %1/again.tcl}\nputs ran-on");
    const QString parameters = writeCommands("p.txt", "PARAMETER_FILE %1/p.txt");
    const QString doubling = writeFile("double.vux", doublingMacros(40));
    const QString long_ = writeFile("long.vux", "MACRO A " + QByteArray(2 << 20, 'a') + '\n');
    const QString big = writeFile("big.vux", "MACRO A a\n");
    QFile(big).resize(kMaximumEngineFileSize + 1);
    const struct
    {
        QStringList command;
        QString reason;
    } cases[] = {
        {{doubling},
         "In '" + doubling + "', line 17: Its macros would expand to more than 1048576 characters"},
        {{long_}, "In '" + long_ + "', line 1: The macro 'A' would hold 2097152 characters"},
        {{big}, "Unable to read the file '" + big + "'. It is larger than 64 MB."},
        {{includeFanOut(8)}, ".vux', line 7: More than 1000 files are included"},
        {{includeChain(33)},
         "chain32.vux', line 1: Including '" + scratchPath("chain33.vux")
             + "' would nest includes more than 32 deep"},
        {{"COMMAND_FILE", self}, "In '" + self + "', line 1: '" + self + "' is running already"},
        {{"COMMAND_FILE", outer}, "In '" + inner + "', line 2: '" + outer + "' is running already"},
        {{"PARAMETER_FILE", parameters}, "line 1: '" + parameters + "' is running already"},
        {{script}, "In '" + script + "': '" + script + "' is running already"},
    };
    for (const auto &[command, reason] : cases) {
        const ProgramRun run = runEngine(command);
        EXPECT_TRUE(failsWith(run, reason)) << command.join(' ');
        // One message, and nothing after it: the batch ends.
        EXPECT_EQ(run.log.count("ERROR"), 1) << run.log;
        EXPECT_FALSE(run.log.contains("ran-on")) << run.log;
    }

    // Without an end of its own, a script ends when the batch has run its most commands.
    const QString loop = writeFile("loop.tcl", "while 1 {catch {vux PARAMETER_FILE /dev/null}}\n"
                                               "puts ran-on\n");
    // The calls do not nest, so only their number can stop the loop, and catch must not hold that
    // refusal back.
    const ProgramRun run = runEngine({loop});
    EXPECT_TRUE(failsWith(run, "In '" + loop + "': The batch would run more than 100000 commands"))
        << run.log.right(300);
    EXPECT_FALSE(run.log.contains("ran-on"));
}

TEST(EngineFiles, SixteenCommandFilesMayCallEachOtherAndASeventeenthIsRefused)
{
    // Each file runs the next, and the innermost a translation.
    const QString work = writeFile("deep.vux", workspaceWritingTo("deep.geojson"));
    // Builds from the innermost file outwards: each file holds the line made before it, and line
    // then becomes the command that runs that file. For chain(2), chain2-2.cmd holds the path of
    // deep.vux and chain2-1.cmd runs chain2-2.cmd. The path of the outermost file is returned
    // without its COMMAND_FILE, which the caller passes separately.
    const auto chain = [&](int files) {
        QString line = work;
        for (int i = files; i >= 1; --i) {
            line = "COMMAND_FILE "
                   + writeFile(QString("chain%1-%2.cmd").arg(files).arg(i), line.toUtf8() + '\n');
        }
        return line.section(' ', 1);
    };
    EXPECT_EQ(runEngine({"COMMAND_FILE", chain(16)}).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(scratchPath("deep.geojson")));

    const QString innermost = scratchPath("chain17-17.cmd");
    EXPECT_TRUE(failsWith(runEngine({"COMMAND_FILE", chain(17)}),
                          "'" + innermost + "' would be the 17th command file"));
}

TEST(EngineFiles, TextThatIsNotValidInItsEncodingIsRefusedWithItsLine)
{
    // The byte FF occurs nowhere in UTF-8, and C3 needs a continuation byte after it, which a
    // bracket is not. The remaining cases are refused for the encoding they declare, whatever
    // their text holds.
    const struct
    {
        QByteArray text;
        QString reason;
    } cases[] = {
        {workspaceWritingTo("\xFF.geojson"), "Line 4 is not valid UTF-8 text"},
        {workspaceWritingTo("\xC3(.geojson", "UTF-8"), "Line 5 is not valid UTF-8 text"},
        {"#! ENCODING UTF-7\n# a comment +AAo-WRITER_TYPE GEOJSON\n"
             + workspaceWritingTo("a.geojson"),
         "It is in UTF-7, an encoding in which ASCII bytes"},
        {"#! ENCODING UTF-16\n" + workspaceWritingTo("b.geojson"), "It is in UTF-16"},
        {"#! ENCODING ISO-2022-JP\nREADER_TYPE \x1B$B$\"\x1B(B\n", "It is in ISO-2022-JP"},
        {"#! ENCODING KLINGON\n", "The encoding 'KLINGON' that it declares is not known"},
    };
    int count = 0;
    for (const auto &[text, reason] : cases) {
        const QString file = writeFile(QString("encoded%1.vux").arg(++count), text);
        EXPECT_TRUE(
            failsWith(runEngine({file}), "Unable to read the file '" + file + "'. " + reason))
            << text.toStdString();
    }
    // No refused workspace may have written its destination. This check has to precede the Latin-1
    // case, which does write a .geojson file.
    EXPECT_EQ(QDir(scratchPath()).entryList({"*.geojson"}, QDir::Files), QStringList());

    // An encoding in which ASCII stays ASCII is read as it says.
    const QString latin =
        writeFile("latin.vux", workspaceWritingTo("\xE9t\xE9.geojson", "ISO-8859-1"));
    EXPECT_EQ(runEngine({latin}).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(scratchPath(QString::fromUtf8("été.geojson"))));
}

TEST(EngineFiles, ExitEndsTheScriptFromEveryInterpreterItMakes)
{
    // The scripts reach exit through a child, the hidden command of a safe interpreter, a
    // grandchild inside catch, and an alias. The codes all differ, so the one that comes out shows
    // which exit ended the script.
    const struct
    {
        QByteArray script;
        int exitCode;
    } cases[] = {
        {"interp create c\nc eval {exit 9}", 9},
        {"interp create -safe c\ninterp invokehidden c exit 8", 8},
        {"interp create c\nc eval {interp create d; d eval {catch {exit 7}; puts caught}}", 7},
        {"interp create c\ninterp alias {} leave c exit\ncatch {leave 5}", 5},
    };
    QString batch;
    int count = 0;
    for (const auto &[script, exitCode] : cases) {
        const QString file =
            writeFile(QString("exit%1.tcl").arg(++count), script + "\nputs ran-on\n");
        const ProgramRun run = runEngine({file});
        EXPECT_EQ(run.exitCode, exitCode) << script.toStdString() << run.log;
        EXPECT_FALSE(run.log.contains("ran-on")) << run.log;
        batch += file + '\n';
    }
    // The rest of a batch runs on.
    batch += writeFile("last.tcl", "puts last-of-the-batch\n") + '\n';
    // The same four scripts now run as one batch, where each non-zero exit counts as one failed
    // command and last.tcl still has its turn.
    const ProgramRun run = runEngine({"COMMAND_FILE", writeFile("batch.cmd", batch.toUtf8())});
    EXPECT_TRUE(failsWith(run, "Commands of the batch that failed: 4."));
    EXPECT_TRUE(run.log.contains("last-of-the-batch")) << run.log;
}

TEST(EngineFiles, GenerateWritesValuesThatReadBackAsGivenOrRefusesThem)
{
    const QString city = writeCity();
    // With outputFile set, the engine writes a workspace instead of translating, so the name is
    // read back only when that workspace is run.
    const auto generate = [&](const QString &destination, const QString &workspace) {
        QVUXGenerateRequest request;
        request.source = {"GEOPACKAGE", {city}, {}, {}};
        request.destination = {"GEOJSON", {scratchPath(destination)}, {}, {}};
        request.outputFile = scratchPath(workspace);
        return runEngine({"PARAMETER_FILE", QVUXGenerateControlFile(request)});
    };
    // Quotes, separators, hashes and Tcl brackets have to come through unchanged. In the dollar
    // name no $ stands directly before a bracket, so it holds no macro reference.
    const QString kept[] = {
        " leading blank.geojson",
        "trailing blank .geojson",
        R"(a "quoted" name.geojson)",
        "comma,and;semicolon.geojson",
        "#hash.geojson",
        "[puts x].geojson",
        QString::fromUtf8("Ümlaut ß.geojson"),
        "dollar$ and $ (paren).geojson",
        "vux_decrypt(x).geojson",
    };
    int count = 0;
    for (const QString &name : kept) {
        const QString workspace = QString("kept%1.vxw").arg(++count);
        ASSERT_EQ(generate("out/" + name, workspace).exitCode, 0) << name;
        const ProgramRun run = runEngine({scratchPath(workspace)});
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(QDir(scratchPath("out")).entryList(QDir::Files), QStringList(name));
        // The listing above expects one file, so each round has to start with an empty folder.
        QDir(scratchPath("out")).removeRecursively();
    }

    const QString refused[] = {"$(SourceDataset).geojson", "$(VUX_MF_DIR)b.geojson",
                               "a $(GEOPACKAGE_IN_TABLELIST) b.geojson"};
    for (const QString &name : refused) {
        const ProgramRun run = generate(name, "refused.vxw");
        EXPECT_TRUE(failsWith(run, "\"$(\" would there begin a reference to a macro")) << run.log;
        EXPECT_FALSE(QFileInfo::exists(scratchPath("refused.vxw")));
    }
}

} // namespace
