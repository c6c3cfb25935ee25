// What a long form costs once it is on the screen, against the hand-written dialog of the same
// rows, opened at the same size: each interaction starts from the form as it was first painted.
// A bigger window paints more rows on each page, notch and key, which would say nothing of how
// either dialog makes and shows its rows.
//
// The interactions count instructions. Timed, the hand-written dialog of 10,000 rows swung
// threefold on a busy machine, as it executes the same instructions each time but at a pace that
// depends on what else runs: Qt visits each of its 22,000 widgets on every paint, a walk through
// tens of megabytes that the processor's shared cache holds only while other programs leave it
// room. At 1,000 rows, where it stays in the cache, times and counts give nearly the same ratios.

#include "Bench.h"
#include "prompt/Interactions.h"

#include "api/ParameterPrompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

using sample::Interaction;

constexpr int kFew = 1000;
constexpr int kMany = 10'000;
constexpr int kMost = 100'000;

enum class Dialog { Form, HandWritten };

void openForm(int rows)
{
    QString text = sample::definition(rows);
    parameterPrompt(text, false, false, false, 0, nullptr, nullptr);
}

/// The size at which the form of the rows first shows, where the hand-written dialog opens too.
QSize formSize(int rows)
{
    static std::map<int, QSize> sizes;
    auto found = sizes.find(rows);
    if (found == sizes.end()) {
        QSize size;
        {
            const sample::OnFirstPaint measure(
                [&size](QDialog &painted) { size = painted.size(); });
            openForm(rows);
        }
        found = sizes.emplace(rows, size).first;
    }
    return found->second;
}

/// Lets the form end what it goes on doing by itself once painted: it validates the values of its
/// pending rows in short turns, as many as the clock allows between events, which would make each
/// count different. A timer that repeats, or a chain of them that goes on for minutes, is not such
/// work. OK is counted without, as it validates what remains at once.
void letTimersRunOut(QDialog &dialog)
{
    const auto busy = [&dialog] {
        const QList<QTimer *> timers = dialog.findChildren<QTimer *>();
        return std::any_of(timers.begin(), timers.end(), [](const QTimer *timer) {
            return timer->isActive() && timer->isSingleShot();
        });
    };
    QElapsedTimer waited;
    waited.start();
    while (busy()) {
        if (waited.elapsed() > 120'000) {
            qWarning("the dialog's timers go on: what they do counts as the interaction's");
            return;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

/// Under an X server the window becomes active a moment after its first paint, and later still
/// under callgrind; Tab needs the focus that comes with it.
void waitUntilActive(QDialog &dialog)
{
    QElapsedTimer waited;
    waited.start();
    while (!dialog.isActiveWindow()) {
        if (waited.elapsed() > 120'000)
            qFatal("the dialog never became the active window");
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

/// Counts one interaction with the dialog, from the form as it was first painted; OK counts until
/// the values are back and the dialog is gone.
void count(Interaction interaction, Dialog dialog, int rows)
{
    const QSize size = dialog == Dialog::HandWritten ? formSize(rows) : QSize();
    const sample::OnFirstPaint act([interaction](QDialog &painted) {
        if (interaction != Interaction::Ok) {
            waitUntilActive(painted);
            letTimersRunOut(painted);
        }
        bench::startCounting();
        sample::interact(painted, interaction, {bench::startStep, bench::endStep});
        if (interaction != Interaction::Ok)
            bench::stopCounting();
    });
    if (dialog == Dialog::HandWritten)
        sample::runHandWrittenForValues(rows, size);
    else
        openForm(rows);
    bench::stopCounting();
}

/// What an interaction may reach. The goals are 1.5 times the hand-written dialog, 12 times for 10
/// times the rows, 3 times the hand-written dialog's costliest step, and at 100,000 rows 1.5 times
/// ten times the hand-written dialog of 10,000; where a figure sits far below its goal, its bound
/// lies within 1.5 times what was measured when it was set.
struct Bounds
{
    bench::Limit few;
    bench::Limit many;
    bench::Limit growth;
    /// The costliest page, notch or key press at 10,000 rows, for an interaction of several.
    std::optional<bench::Limit> costliestStep;
    /// 100,000 rows, for an interaction that takes a bench run's time there.
    std::optional<bench::Limit> most;
};

void compare(Interaction interaction, const Bounds &bounds)
{
    std::vector<bench::Counted> works;
    const auto add = [&](const char *name, Dialog dialog, int rows) {
        works.push_back({QString("%1 %2").arg(QLatin1String(name)).arg(rows),
                         [=] { count(interaction, dialog, rows); }});
    };
    add("form", Dialog::Form, kFew);
    add("hand-written", Dialog::HandWritten, kFew);
    add("form", Dialog::Form, kMany);
    add("hand-written", Dialog::HandWritten, kMany);
    if (bounds.most)
        add("form", Dialog::Form, kMost);
    const std::vector<bench::Count> counts = bench::instructions(works);
    const bench::Count &few = counts[0];
    const bench::Count &many = counts[2];
    const bench::Count &manyHandWritten = counts[3];

    bench::ratio("1,000 rows / hand-written", few.total, counts[1].total, bounds.few, "MI");
    bench::ratio("10,000 rows / hand-written", many.total, manyHandWritten.total, bounds.many,
                 "MI");
    bench::ratio("10,000 rows / 1,000 rows", many.total, few.total, bounds.growth, "MI");
    if (bounds.costliestStep) {
        bench::ratio("costliest step at 10,000 rows / hand-written's", many.costliestStep,
                     manyHandWritten.costliestStep, *bounds.costliestStep, "MI");
    }
    if (bounds.most) {
        bench::ratio("100,000 rows / 10 x hand-written 10,000", counts[4].total,
                     10 * manyHandWritten.total, *bounds.most, "MI");
    }
}

/// The peak memory, in megabytes, of a process that shows the rows at the form's size, does what
/// \a action says ("ok" or "page") and ends.
double peakMemory(const QString &program, int rows, const QString &action)
{
    const QSize size = formSize(rows);
    return bench::peakMegabytes(QApplication::applicationDirPath() + '/' + program,
                                {QString::number(rows), action, QString::number(size.width()),
                                 QString::number(size.height())});
}

/// The peak memory, in megabytes, of a process that shows the rows, at its first paint.
double memoryAtFirstPaint(const QString &program, int rows)
{
    QProcess process;
    process.start(QApplication::applicationDirPath() + '/' + program, {QString::number(rows)});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput().trimmed().toDouble() / 1024;
}

} // namespace

VUX_BENCHMARK(longFormOk)
{
    compare(Interaction::Ok, {{1.5, 0.33}, {1.5, 0.21}, {12, 9.3}, {}, {{1.5, 0.2}}});
}

VUX_BENCHMARK(longFormPaging)
{
    // Each row gets its widget as it comes into sight, which the hand-written dialog paid for
    // before its first paint: at 1,000 rows that alone costs more than paging through it there.
    // Through 100,000 rows paging lasts over a minute, and under callgrind most of an hour.
    compare(Interaction::PageToEnd, {{1.5, 3.4}, {1.5, 2.4}, 12, {3}, {}});
}

VUX_BENCHMARK(longFormWheel)
{
    compare(Interaction::Wheel, {1.5, {1.5, 0.89}, {12, 1.5}, {3}, {{1.5, 0.09}}});
}

VUX_BENCHMARK(longFormTab)
{
    compare(Interaction::Tab, {1.5, {1.5, 0.56}, {12, 1.5}, {{3, 1.5}}, {{1.5, 0.057}}});
}

VUX_BENCHMARK(longFormEnd)
{
    compare(Interaction::End, {1.5, {1.5, 1.08}, {12, 1.5}, {}, {{1.5, 0.11}}});
}

VUX_BENCHMARK(longFormMemory)
{
    // After paging every row has a widget, and ours weigh more than the hand-written dialog's
    // plain Qt ones: a line edit with its value menu and validators against a line edit.
    const std::pair<const char *, bench::Limit> actions[] = {{"ok", {1.3, 0.66}},
                                                             {"page", {1.3, 2.5}}};
    for (const auto &[action, limit] : actions) {
        const QString name = QLatin1String(action);
        bench::ratio(QString("10,000 rows after %1 / hand-written").arg(name),
                     peakMemory("bench_longform_prompting", kMany, name),
                     peakMemory("bench_longform_handwritten", kMany, name), limit, "MB");
    }
    bench::ratio("100,000 rows at first paint / hand-written 10,000",
                 memoryAtFirstPaint("bench_prompting", kMost),
                 memoryAtFirstPaint("bench_handwritten", kMany), 1.5, "MB");
}
