/*
 * Starts the host as a separate process and judges it from outside, by its exit code, its two
 * output streams and the pictures it writes. runHost() waits for the end without a limit, so these
 * cases have to finish without a user.
 */
#include "support/Datasets.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <sys/stat.h>

using namespace vuxtest;

namespace {

struct HostRun
{
    int exitCode;
    QByteArray output;
    QByteArray errors;
};

HostRun runHost(const QStringList &arguments)
{
    QProcess host;
    // The path is taken from the test program's own folder, so the working directory does not
    // matter.
    host.start(QCoreApplication::applicationDirPath() + "/../vuxhost", arguments);
    EXPECT_TRUE(host.waitForFinished(-1));
    // A crash would also leave some exit code, so a normal end is checked apart from the code.
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    return {host.exitCode(), host.readAllStandardOutput(), host.readAllStandardError()};
}

} // namespace

TEST(Vuxhost, PrintsTheResultAndLeavesTheFileAlone)
{
    const QString file = writeFile("form.txt", "DEFAULT_MACRO A 1\n");
    const HostRun run = runHost({"prompt", file});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "A\n1\n");
    EXPECT_EQ(readFile(file), "DEFAULT_MACRO A 1\n");
}

// Read in the encoding that the file declares, and NUL bytes and all.
TEST(Vuxhost, PromptsInTheDeclaredEncodingAndKeepsEveryByte)
{
    // Byte DF is the sharp s in ISO 8859-1, and the output must hold it in UTF-8 as C3 9F. The
    // literals are split because the e that follows would otherwise be read as part of the hex
    // escape. The second case gives its lengths, 20 and 6, since a plain literal would end at the
    // NUL.
    const struct
    {
        QByteArray file, output;
    } cases[] = {
        {"#! ENCODING iso-8859-1\nDEFAULT_MACRO A Stra\xdf"
         "e\n",
         "A\nStra\xc3\x9f"
         "e\n"},
        {QByteArray("DEFAULT_MACRO A a\0b\n", 20), QByteArray("A\na\0b\n", 6)},
    };
    for (const auto &each : cases) {
        const QString file = scratchPath("declared.txt");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(each.file);
        out.close();
        const HostRun run = runHost({"prompt", file});
        EXPECT_EQ(run.exitCode, 0) << run.errors.constData();
        // Compared as hex so that a failure shows NUL and non-ASCII bytes legibly.
        EXPECT_EQ(run.output.toHex(), each.output.toHex());
    }
}

TEST(Vuxhost, SaysWhatIsWrong)
{
    // Opening a pipe that has no writer blocks, and /dev/zero has no end. The host must refuse
    // both by their kind before reading, or runHost() would not return.
    const QString fifo = scratchPath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The text is a part of what goes to the error stream. The two Latin files fail because DF
    // opens a two-byte sequence in UTF-8 and the e or n after it cannot continue one.
    const std::pair<QStringList, QByteArray> cases[] = {
        {{"no-such-command"}, "prompt FILE"},
        {{"prompt"}, "prompt FILE"},
        {{"--loud", "prompt", "a"}, "loud"},
        {{"prompt", scratchPath("missing.txt")}, "cannot read"},
        {{"--screenshot", scratchPath("a.png"), "prompt", writeFile("empty.txt", "")},
         "no picture"},
        {{"options", "toolbar"}, "PAGE and EXCLUDED are numbers"},
        {{"server-wizard", "https://vux.example", "upload"}, "MODE is publish, download or select"},
        {{"prompt", writeFile("none.txt", "\n")}, "none.txt defines no parameters"},
        {{"edit", writeFile("latin.txt", "Stra\xdf"
                                         "en\n")},
         "line 1 of"},
        {{"prompt", writeFile("latin-prompt.txt", "DEFAULT_MACRO A Stra\xdf"
                                                  "e\n")},
         "line 1 of"},
        {{"edit", "/dev/zero"}, "not a regular file"},
        {{"prompt", "/dev/zero"}, "not a regular file"},
        {{"prompt", fifo}, "not a regular file"},
        {{"edit", scratchPath("")}, "not a regular file"},
    };
    for (const auto &[arguments, message] : cases) {
        const HostRun run = runHost(arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(message)) << run.errors.constData();
    }
}

TEST(Vuxhost, GuessesFormatsAndValidatesSettings)
{
    const struct
    {
        QStringList arguments;
        bool succeeds;
        // Sought in the output if the command should succeed and in the errors if it should fail,
        // so a message on the wrong stream does not pass.
        QByteArray says;
    } cases[] = {
        {{"guess-format", "/data/a b.shp"}, true, "SHAPEFILE\n"},
        {{"guess-format", "a.unheard"}, false, "No reader"},
        {{"validate-settings", "reader", "CSV2", "a.csv", "X_FIELD,Öst"}, true, "X_FIELD,Öst"},
        {{"validate-settings", "writer", "POSTGIS", "city", "USER_NAME,ann,PORT,many"},
         false,
         "not valid"},
        {{"validate-settings", "reader", "UNHEARD"}, false, "not valid"},
        {{"validate-settings", "both", "CSV2"}, false, "either"},
    };
    for (const auto &[arguments, succeeds, says] : cases) {
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.exitCode == 0, succeeds) << arguments.join(u' ');
        EXPECT_TRUE((succeeds ? run.output : run.errors).contains(says)) << arguments.join(u' ');
    }
}

TEST(Vuxhost, PrintsTheReaderOrWriter)
{
    // Holds a space, a comma and letters beyond ASCII, which must all come through the argument
    // and back out in UTF-8.
    const QString path = writeFile("my data/Ünï, one.geojson", "{}");
    for (const QString &command : QStringList{"source", "dest"}) {
        const HostRun run = runHost({command, "GEOJSON", path, "SKIP_PROMPT_IF_VALID,YES"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.output.contains("dataset: " + path.toUtf8() + '\n')) << command;
    }
    // These commands get no preset answer, so a picture is asked for, after which the host ends by
    // itself.
    EXPECT_EQ(runHost({"--screenshot", scratchPath("both.png"), "source-and-dest"}).exitCode, 0);
    EXPECT_EQ(runHost({"--screenshot", scratchPath("options.png"), "options", "2"}).exitCode, 0);
    EXPECT_EQ(
        runHost({"--screenshot", scratchPath("server.png"), "server-wizard", "https://vux.example"})
            .exitCode,
        0);
    EXPECT_FALSE(QImage(scratchPath("options.png")).isNull());
}

TEST(Vuxhost, TakesAPictureOfTheDialog)
{
    const QString picture = scratchPath("dark.png");
    EXPECT_EQ(
        runHost({"--dark", "--screenshot", picture, "prompt", sourcePath("examples/prompt.txt")})
            .exitCode,
        0);
    const QImage image(picture);
    // Ends the test here, since a null image has no pixel to read.
    ASSERT_FALSE(image.isNull());
    // A pixel at the corner shows the dialog's background. Lightness runs from 0 to 255, so below
    // 128 is the darker half.
    EXPECT_LT(image.pixelColor(1, 1).lightness(), 128);
}

TEST(Vuxhost, ShowsTheFeatureTypeOfADataset)
{
    const QString parks = writeParks();
    const QString picture = scratchPath("feature-type.png");
    const HostRun shown =
        runHost({"--screenshot", picture, "feature-type-properties", "GEOJSON", parks, "parks"});
    EXPECT_FALSE(QImage(picture).isNull()) << shown.errors.constData();

    // No picture is asked for: the command has to fail before a dialog opens, as nobody would
    // close it.
    const HostRun missing =
        runHost({"feature-type-properties", "GEOJSON", parks, "no such feature type"});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.errors.contains("cannot read the feature type"))
        << missing.errors.constData();
}
