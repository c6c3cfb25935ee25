#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>

using namespace vuxtest;

/// \file
/// The memory that reading a very long line of text takes.

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kIsSanitized = true;
#elif defined(__has_feature)
constexpr bool kIsSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kIsSanitized = false;
#endif

/// The engine's peak resident memory in kB, as GNU time gives it, for reading \a file's points.
qint64 peakOfReading(const QString &file)
{
    QVUXGenerateRequest request;
    request.source = {"POINTCLOUDXYZ", {file}, {}, {}};
    request.destination = {"NULL", {scratchPath("null")}, {}, {}};
    const QString control = QVUXGenerateControlFile(request);
    EXPECT_FALSE(control.isEmpty());
    const ProgramRun run =
        runProgram("/usr/bin/time",
                   {"-f", "peak memory: %M kB", "--", QVUXEnginePath(), "PARAMETER_FILE", control});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const QRegularExpressionMatch peak =
        QRegularExpression(R"(peak memory: (\d+) kB)").match(run.log);
    EXPECT_TRUE(peak.hasMatch()) << run.log;
    return peak.captured(1).toLongLong();
}

// A point whose last value is a text of 24 MB: the reader holds the line only a few times over,
// where it once held it seven times. The bound leaves a wide margin above the reader's own need.
TEST(XyzReader, ALongLineTakesASmallMultipleOfItsLengthInMemory)
{
    constexpr qint64 kLineBytes = 24 << 20;
    const QString small = writeFile("short.xyz", "1 2 3 a\n4 5 6 b\n");
    QFile file(scratchPath("long.xyz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1 2 3 ");
    file.write(QByteArray(kLineBytes, 'a'));
    file.write("\n4 5 6 b\n");
    file.close();

    const qint64 base = peakOfReading(small);
    const qint64 peak = peakOfReading(file.fileName());
    if (kIsSanitized)
        GTEST_SKIP() << "The sanitizers' own memory hides the reader's.";
    EXPECT_LT((peak - base) * 1024, 5 * kLineBytes) << peak << " kB against " << base << " kB";
}

} // namespace
