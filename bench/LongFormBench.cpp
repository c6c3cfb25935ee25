// What a long form costs once it is on the screen, against the hand-written dialog of the same
// rows: each interaction starts from the form as it was first painted.

#include "Bench.h"
#include "prompt/Interactions.h"

#include "api/ParameterPrompt.h"

#include <QApplication>

#include <algorithm>
#include <utility>

namespace {

using sample::Interaction;

constexpr int kFew = 1000;
constexpr int kMany = 10'000;

void prompt(int rows)
{
    QString text = sample::definition(rows);
    parameterPrompt(text, false, false, false, 0, nullptr, nullptr);
}

void handWritten(int rows)
{
    sample::runHandWrittenForValues(rows);
}

/// The processor time of one interaction with the dialog that \a open shows, from the form as it
/// was first painted; OK counts until the values are back.
double timeOf(Interaction interaction, void (*open)(int), int rows)
{
    double start = 0;
    double end = 0;
    const sample::OnFirstPaint act([&](QDialog &dialog) {
        start = bench::now();
        sample::interact(dialog, interaction, bench::now);
        end = bench::now();
    });
    open(rows);
    if (interaction == Interaction::Ok)
        end = bench::now();
    return end - start;
}

/// The shortest times of the interaction with the form and with the hand-written dialog, taken in
/// turns so that both meet the same load.
std::pair<double, double> timesOf(Interaction interaction, int rows, int runs)
{
    std::pair<double, double> least{1e300, 1e300};
    for (int run = 0; run < runs; ++run) {
        least.first = std::min(
            least.first, bench::shortest([&] { return timeOf(interaction, prompt, rows); }, 1));
        least.second =
            std::min(least.second,
                     bench::shortest([&] { return timeOf(interaction, handWritten, rows); }, 1));
    }
    return least;
}

/// The bounds of the three figures of an interaction. The goals are 1.5 times the hand-written
/// dialog and 12 times for 10 times the rows; each bound lies within 1.5 times what was measured
/// when it was set, or at the goal.
struct Bounds
{
    bench::Limit few;
    bench::Limit many;
    bench::Limit growth;
};

/// Both sizes against the hand-written dialog, and how the cost grows from one to the other. The
/// short interactions take the least of more runs at 10,000 rows, whose memory traffic a busy
/// machine slows most.
void compare(Interaction interaction, const Bounds &bounds, int runsOfMany = 5)
{
    const auto [few, fewHandWritten] = timesOf(interaction, kFew, 5);
    bench::ratio("1,000 rows / hand-written", few, fewHandWritten, bounds.few);
    const auto [many, manyHandWritten] = timesOf(interaction, kMany, runsOfMany);
    bench::ratio("10,000 rows / hand-written", many, manyHandWritten, bounds.many);
    bench::ratio("10,000 rows / 1,000 rows", many, few, bounds.growth);
}

/// The peak memory, in megabytes, of a process that shows the rows, does what \a action says
/// ("ok" or "page") and ends.
double peakMemory(const QString &program, int rows, const QString &action)
{
    return bench::peakMegabytes(QApplication::applicationDirPath() + '/' + program,
                                {QString::number(rows), action});
}

} // namespace

VUX_BENCHMARK(longFormOk)
{
    compare(Interaction::Ok, {{1.5, 0.48}, {1.5, 0.4}, 12}, 7);
}

VUX_BENCHMARK(longFormPaging)
{
    // Each row gets its widget as it comes into sight, which the hand-written dialog paid for
    // before its first paint: at 1,000 rows that alone costs more than paging through it there.
    compare(Interaction::PageToEnd, {{1.5, 4.3}, {1.5, 2.6}, {12, 24}}, 3);
}

// At 10,000 rows the hand-written dialog's own times swing by a factor of three on a busy machine
// (its 200 wheel notches took 300 to 900 ms, its paging 2.3 to 5.7 s), so the bounds at that size
// are what such a machine was seen to give, not what a quiet one measures.
VUX_BENCHMARK(longFormWheel)
{
    compare(Interaction::Wheel, {{1.5, 8}, {1.5, 2.5}, {12, 1.65}});
}

VUX_BENCHMARK(longFormTab)
{
    compare(Interaction::Tab, {{1.5, 3.5}, {1.5, 2.5}, {12, 1.6}});
}

VUX_BENCHMARK(longFormEnd)
{
    compare(Interaction::End, {{1.5, 11.6}, {1.5, 4.2}, {12, 2.1}});
}

VUX_BENCHMARK(longFormMemory)
{
    // After paging every row has a widget, and ours weigh more than the hand-written dialog's
    // plain Qt ones: a line edit with its value menu and validators against a line edit.
    const std::pair<const char *, bench::Limit> actions[] = {{"ok", {1.3, 0.81}},
                                                             {"page", {1.3, 3.1}}};
    for (const auto &[action, limit] : actions) {
        const QString name = QLatin1String(action);
        bench::ratio(QString("10,000 rows after %1 / hand-written").arg(name),
                     peakMemory("bench_longform_prompting", kMany, name),
                     peakMemory("bench_longform_handwritten", kMany, name), limit, "MB");
    }
}
