#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

/// \file
/// Benchmarks compare two timings of one run, or two instruction counts, so that they mean the same
/// on any machine. A count suits work whose pace depends on what else the machine runs, such as a
/// walk through more memory than the processor's cache holds beside other programs.
///
///     VUX_BENCHMARK(parsing)
///     {
///         bench::ratio("10,000 lines / 1,000", bench::time(big), bench::time(small), 12);
///     }
///
/// They run offscreen, with scratch HOME, XDG and TMPDIR folders.
namespace bench {

/// Samples last at least this long, so that a timer's grain and a busy machine's scheduling stay
/// small beside them.
constexpr double kShortestSampleMilliseconds = 50;

/// The processor time that this process and the children that it waited for have used, in
/// milliseconds. Unlike the wall clock it leaves out the time for which other programs held the
/// processor.
double now();
/// The processor time of one run of \a work, which need not repeat; for a single event.
double once(const std::function<void()> &work);
/// The time of one repetition of \a work, which must leave things as it found them: the shortest
/// of \a runs samples, each of which repeats the work until it lasts kShortestSampleMilliseconds.
double time(const std::function<void()> &work, int runs = 7);
/// The same for work that times itself: \a measure does it once and returns its milliseconds.
double shortest(const std::function<double()> &measure, int runs = 7);
/// The shortest times of one repetition of \a first and of \a second, run in turns so that both
/// meet whatever else the machine runs at the time: of \a runs samples each, each of which repeats
/// its work until it lasts kShortestSampleMilliseconds.
std::pair<double, double> inTurns(const std::function<void()> &first,
                                  const std::function<void()> &second, int runs);
/// The instructions, in millions, that one run of \a work executes, for a figure whose time
/// depends on what else the machine runs. This program runs its benchmark again under callgrind,
/// which counts only inside this call; \a key tells the calls of one benchmark apart.
double instructions(const QString &key, const std::function<void()> &work);

/// A work whose instructions are counted, and the key that tells it apart from the other works of
/// its benchmark.
struct Counted
{
    QString key;
    std::function<void()> work;
};

/// What a work counted, in millions of instructions: all of it, and its costliest step.
struct Count
{
    double total = 0;
    double costliestStep = 0;
};

/// The instructions of each work, which says itself what counts: from startCounting() to
/// stopCounting(), and within that each step from startStep() to endStep(). Whatever it does
/// before, such as opening a dialog, runs at little more than its own speed. Each work runs under
/// callgrind in a run of this program of its own, offscreen up to three at once, which leaves each
/// count as it is.
std::vector<Count> instructions(const std::vector<Counted> &works);
void startCounting();
void stopCounting();
void startStep();
void endStep();

/// A program to run, with its arguments.
struct Program
{
    QString path;
    QStringList arguments;
};

/// The instructions, in millions, that each program executes from its start to its end, with the
/// programs that it starts, for programs whose time depends on what else the machine runs. Each
/// runs to its end under callgrind, which must succeed, up to three at once, which leaves each
/// count as it is. What the kernel does for them, such as mapping their libraries, is left out.
std::vector<double> programInstructions(const std::vector<Program> &programs);

/// Runs a program to its end, which must succeed, and returns its peak resident memory in
/// megabytes.
double peakMegabytes(const QString &program, const QStringList &arguments);

/// What a figure may reach: its goal, and a bound near what it measures. For a figure far below
/// its goal the bound is tighter, so that a regression shows long before the goal is missed; for
/// one that does not reach its goal yet, the bound keeps it from getting worse, and the report
/// says so.
///
///     bench::ratio("1,000 rows / hand-written", thousand, handWritten, {1.5, 0.35}, "MI");
struct Limit
{
    Limit(double goal) // NOLINT(google-explicit-constructor): a bare goal is the common case
        : goal(goal)
        , held(goal)
    {}
    Limit(double goal, double held)
        : goal(goal)
        , held(held)
    {}

    double goal;
    double held;
};

/// Reports \a measured / \a baseline. The program fails if that exceeds the held bound.
void ratio(const QString &what, double measured, double baseline, Limit limit,
           const QString &unit = "ms");

bool add(const char *name, void (*benchmark)());

} // namespace bench

#define VUX_BENCHMARK(name)                                                                        \
    static void name##Benchmark();                                                                 \
    [[maybe_unused]] static const bool name##Added = bench::add(#name, name##Benchmark);           \
    static void name##Benchmark()
