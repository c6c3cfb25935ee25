#include "Bench.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>

namespace {

/// The peak resident memory, in megabytes, of a process that shows a form of @p rows and closes it.
double peakMemory(const QString &program, int rows)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + '/' + program, {QString::number(rows)});
    if (!process.waitForFinished() || process.exitCode() != EXIT_SUCCESS)
        qFatal("%s failed", qPrintable(program));
    return process.readAllStandardOutput().trimmed().toDouble() / 1024;
}

} // namespace

VUX_BENCHMARK(processMemory)
{
    constexpr int kRows = 1000;
    // Loading the libraries costs some 5 MB more than loading Qt's widgets; the rows cost less than
    // the hand-written ones, as those below the first screen have no widgets yet.
    bench::ratio("peak memory for 1,000 rows / hand-written", peakMemory("bench_prompting", kRows),
                 peakMemory("bench_handwritten", kRows), 1.2, "MB");
}
