#include "Bench.h"
#include "prompt/SampleDialogs.h"

#include "api/ParameterPrompt.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kRuns = 7;

void prompt(int rows)
{
    QString text = sample::definition(rows);
    parameterPrompt(text, false, false, false, 0, nullptr, nullptr);
}

/// From the call to the first paint; closing the dialog is left out.
double timeToFirstPaint(void (*open)(int), int rows)
{
    return bench::shortest(
        [&] {
            const double start = bench::now();
            double painted = start;
            const sample::OnFirstPaint stop([&](QDialog &) { painted = bench::now(); });
            open(rows);
            return painted - start;
        },
        kRuns);
}

/// For a hundred characters, each typed and painted.
double timeOfTyping(int rows)
{
    double milliseconds = 0;
    const sample::OnFirstPaint type([&](QDialog &dialog) {
        auto *field = dialog.findChild<QLineEdit *>("P0");
        milliseconds = bench::time([field] {
            field->selectAll();
            for (int key = 0; key < 100; ++key) {
                QTest::keyClick(field, 'a');
                QApplication::processEvents();
            }
        });
    });
    prompt(rows);
    return milliseconds;
}

struct ProcessCost
{
    double milliseconds;
    double megabytes;
};

ProcessCost costOfProcess(const QString &program)
{
    ProcessCost cost{};
    cost.milliseconds = bench::time([&] {
        QProcess process;
        process.start(QApplication::applicationDirPath() + '/' + program, QStringList());
        if (!process.waitForFinished() || process.exitCode() != EXIT_SUCCESS)
            qFatal("%s failed", qPrintable(program));
        cost.megabytes = process.readAllStandardOutput().trimmed().toDouble() / 1024;
    });
    return cost;
}

} // namespace

VUX_BENCHMARK(firstPaint)
{
    const double hundred = timeToFirstPaint(prompt, 100);
    const double thousand = timeToFirstPaint(prompt, 1000);
    bench::ratio("100 rows / hand-written", hundred, timeToFirstPaint(sample::runHandWritten, 100),
                 3);
    bench::ratio("1,000 rows / hand-written", thousand,
                 timeToFirstPaint(sample::runHandWritten, 1000), 3);
    bench::ratio("1,000 rows / 100 rows", thousand, hundred, 12);
}

VUX_BENCHMARK(keystroke)
{
    bench::ratio("100 keys in 1,000 rows / in 10 rows", timeOfTyping(1000), timeOfTyping(10), 2);
}

VUX_BENCHMARK(wholeProcess)
{
    const ProcessCost prompting = costOfProcess("bench_prompting");
    const ProcessCost handWritten = costOfProcess("bench_handwritten");
    bench::ratio("time for 10 rows / hand-written", prompting.milliseconds,
                 handWritten.milliseconds, 2);
    bench::ratio("peak memory / hand-written", prompting.megabytes, handWritten.megabytes, 2, "MB");
}
