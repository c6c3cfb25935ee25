#include "Bench.h"
#include "prompt/SampleDialogs.h"

#include "api/ParameterPrompt.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

/// One run of \a program, and its peak memory in megabytes, which it prints itself. It is spawned
/// without a copy of this program's pages.
double peakOfProcess(const QString &program)
{
    QByteArray path = QFile::encodeName(QApplication::applicationDirPath() + '/' + program);
    std::array<int, 2> output{};
    if (pipe2(output.data(), O_CLOEXEC) != 0)
        qFatal("no pipe for %s", qPrintable(program));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::array<char *, 2> arguments{path.data(), nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, path.constData(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0)
        qFatal("%s could not be started", qPrintable(program));

    QByteArray printed;
    std::array<char, 256> buffer{};
    for (ssize_t read = 0; (read = ::read(output[0], buffer.data(), buffer.size())) != 0;) {
        if (read > 0)
            printed.append(buffer.data(), int(read));
        else if (errno != EINTR)
            qFatal("reading what %s printed failed", qPrintable(program));
    }
    close(output[0]);

    int status = 0;
    while (waitpid(child, &status, 0) != child) {
        if (errno != EINTR)
            qFatal("waiting for %s failed", qPrintable(program));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS)
        qFatal("%s failed", qPrintable(program));
    return printed.trimmed().toDouble() / 1024;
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
                 instructionsToFirstPaint("hand-written 1000", sample::runHandWritten, 1000),
                 {1.5, 0.35}, "MI");
    bench::ratio("1,000 rows / 100 rows", thousand, hundred, {12, 2}, "MI");
}

/// Counted, as the hand-written dialog's time swings twofold with the load, and the two counts
/// run at once.
VUX_BENCHMARK(longForm)
{
    const auto untilPainted = [](void (*open)(int)) {
        return [open] {
            bench::startCounting();
            const sample::OnFirstPaint stop([](QDialog &) { bench::stopCounting(); });
            open(10'000);
        };
    };
    const std::vector<bench::Count> counts = bench::instructions(
        {{"form", untilPainted(prompt)}, {"hand-written", untilPainted(sample::runHandWritten)}});
    bench::ratio("10,000 rows / hand-written", counts[0].total, counts[1].total, {1.5, 0.1}, "MI");
}

VUX_BENCHMARK(secondOpening)
{
    bench::ratio("1,000 rows again / hand-written again",
                 instructionsToSecondPaint("again 1000", prompt, 1000),
                 instructionsToSecondPaint("hand-written again 1000", sample::runHandWritten, 1000),
                 {1.3, 0.23}, "MI");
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
    // The first runs bring both programs and their libraries into the file cache, and write what a
    // first start leaves for later ones, such as the font cache. The peak memory is the second
    // run's, which each program prints itself.
    peakOfProcess("bench_prompting");
    peakOfProcess("bench_handwritten");
    const double prompting = peakOfProcess("bench_prompting");
    const double handWritten = peakOfProcess("bench_handwritten");
    // Counted, as a process's start swings by a tenth or more with the load. Our two libraries are
    // the only ones that the prompting process loads beyond the hand-written one's: Qt Network,
    // NetworkAuth and SQL wait in the network module. Of the 10 million instructions more, about a
    // third is the loader binding our libraries' symbols (the prompter alone fills 11,800 slots of
    // its tables with Qt's functions), and the rest our start and the form's own work, most of it
    // Qt's first use of fonts, which the hand-written program pays too.
    const QString folder = QApplication::applicationDirPath() + '/';
    const std::vector<double> counts = bench::programInstructions(
        {{folder + "bench_prompting", {}}, {folder + "bench_handwritten", {}}});
    bench::ratio("instructions for 10 rows / hand-written", counts[0], counts[1], 1.3, "MI");
    bench::ratio("peak memory / hand-written", prompting, handWritten, 1.3, "MB");
}
