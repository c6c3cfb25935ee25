#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>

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
    host.start(QCoreApplication::applicationDirPath() + "/../vuxhost", arguments);
    EXPECT_TRUE(host.waitForFinished());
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

TEST(Vuxhost, SaysWhatIsWrong)
{
    const std::pair<QStringList, QByteArray> cases[] = {
        {{"no-such-command"}, "prompt FILE"},
        {{"prompt"}, "prompt FILE"},
        {{"--loud", "prompt", "a"}, "loud"},
        {{"prompt", scratchPath("missing.txt")}, "cannot read"},
        {{"--screenshot", scratchPath("a.png"), "prompt", writeFile("empty.txt", "")},
         "no picture"},
    };
    for (const auto &[arguments, message] : cases) {
        const HostRun run = runHost(arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(message)) << run.errors.constData();
    }
}

TEST(Vuxhost, TakesAPictureOfTheDialog)
{
    const QString picture = scratchPath("dark.png");
    EXPECT_EQ(
        runHost({"--dark", "--screenshot", picture, "prompt", sourcePath("examples/prompt.txt")})
            .exitCode,
        0);
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_LT(image.pixelColor(1, 1).lightness(), 128);
}
