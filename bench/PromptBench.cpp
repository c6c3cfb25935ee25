#include "Bench.h"
#include "prompt/SampleDialogs.h"

#include "api/ParameterPrompt.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdlib>

#include <valgrind/callgrind.h>

namespace {

constexpr int kRuns = 7;

void prompt(int rows)
{
    QString text = sample::definition(rows);
    parameterPrompt(text, false, false, false, 0, nullptr, nullptr);
}

/// From the call to the first paint; closing the dialog is left out.
double timeToFirstPaint(void (*open)(int), int rows, int runs = kRuns)
{
    return bench::shortest(
        [&] {
            const double start = bench::now();
            double painted = start;
            const sample::OnFirstPaint stop([&](QDialog &) { painted = bench::now(); });
            open(rows);
            return painted - start;
        },
        runs);
}

/// The instructions from the call to the first paint, for forms whose time is too short to hold
/// still on a busy machine. Closing the dialog is left out.
double instructionsToFirstPaint(const QString &key, void (*open)(int), int rows)
{
    return bench::instructions(key, [&] {
        const sample::OnFirstPaint stop([](QDialog &) { CALLGRIND_TOGGLE_COLLECT; });
        open(rows);
    });
}

/// The same for opening a form again right after it was open, as a user who cancels and comes
/// back: the first opening is left out.
double instructionsToSecondPaint(const QString &key, void (*open)(int), int rows)
{
    return bench::instructions(key, [&] {
        CALLGRIND_TOGGLE_COLLECT;
        {
            const sample::OnFirstPaint stop([](QDialog &) {});
            open(rows);
        }
        CALLGRIND_TOGGLE_COLLECT;
        const sample::OnFirstPaint stop([](QDialog &) { CALLGRIND_TOGGLE_COLLECT; });
        open(rows);
    });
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

/// The processor time of one run of \a program, which bench::time starts again until a sample
/// lasts long enough; and the peak memory of one such process, the last.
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
    const double hundred = instructionsToFirstPaint("100", prompt, 100);
    const double thousand = instructionsToFirstPaint("1000", prompt, 1000);
    bench::ratio("100 rows / hand-written", hundred,
                 instructionsToFirstPaint("hand-written 100", sample::runHandWritten, 100), 1.5,
                 "MI");
    bench::ratio("1,000 rows / hand-written", thousand,
                 instructionsToFirstPaint("hand-written 1000", sample::runHandWritten, 1000), 1.5,
                 "MI");
    bench::ratio("1,000 rows / 100 rows", thousand, hundred, 12, "MI");
}

/// Timed, as the form is long enough to hold still, and counting it would take minutes.
VUX_BENCHMARK(longForm)
{
    bench::ratio("10,000 rows / hand-written", timeToFirstPaint(prompt, 10'000, 3),
                 timeToFirstPaint(sample::runHandWritten, 10'000, 3), 1.5);
}

VUX_BENCHMARK(secondOpening)
{
    bench::ratio("1,000 rows again / hand-written again",
                 instructionsToSecondPaint("again 1000", prompt, 1000),
                 instructionsToSecondPaint("hand-written again 1000", sample::runHandWritten, 1000),
                 1.3, "MI");
}

VUX_BENCHMARK(hugeForm)
{
    // One run of the form, which lasts most of a second. Only the rows of the first screen get
    // their widgets; the others wait, each for as long as nothing needs it, and one spacer stands
    // in for each run of them. What remains grows with the rows all the same: reading 100,000
    // definitions into the form takes about half the time of the whole hand-written dialog of
    // 10,000 rows, and the view still asks each definition whether its row may wait, and measures
    // each caption roughly to line the labels up.
    bench::ratio("100,000 rows / hand-written 10,000", timeToFirstPaint(prompt, 100'000, 1),
                 timeToFirstPaint(sample::runHandWritten, 10'000, 3), 1.5);
}

VUX_BENCHMARK(keystroke)
{
    bench::ratio("100 keys in 1,000 rows / in 10 rows", timeOfTyping(1000), timeOfTyping(10), 1.5);
}

VUX_BENCHMARK(wholeProcess)
{
    const ProcessCost prompting = costOfProcess("bench_prompting");
    const ProcessCost handWritten = costOfProcess("bench_handwritten");
    // Our two libraries are the only ones that the prompting process loads beyond the hand-written
    // one's: Qt Network, NetworkAuth and SQL wait in the network module. Both figures meet 1.3 on a
    // quiet machine, but neither holds it with a margin to spare beside a busy build (time up to
    // 1.31, memory 1.29). Of the 10 million instructions more, about a third is the loader binding
    // our libraries' symbols, and the rest our start and the form's own work.
    bench::ratio("time for 10 rows / hand-written", prompting.milliseconds,
                 handWritten.milliseconds, 1.7);
    bench::ratio("peak memory / hand-written", prompting.megabytes, handWritten.megabytes, 1.35,
                 "MB");
}
