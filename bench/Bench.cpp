#include "Bench.h"

#include "platform/core/Application.h"
#include "support/ScratchEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>

#include <malloc.h>
#include <sys/resource.h>

#include <valgrind/callgrind.h>

namespace bench {

namespace {

int missedLimits = 0;

std::map<QString, void (*)()> &benchmarks()
{
    static std::map<QString, void (*)()> all;
    return all;
}

QString runningBenchmark;

constexpr auto kCountedKey = "VUX_BENCH_COUNTED_KEY";

/// Callgrind counts from the entry to this function to its return, and nowhere else.
[[gnu::noinline]] void counted(const std::function<void()> &work)
{
    work();
    asm volatile("" ::: "memory");
}

} // namespace

double peakMegabytes(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/bench_peak",
                  QStringList{program} + arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput().trimmed().toDouble() / 1024;
}

double instructions(const QString &key, const std::function<void()> &work)
{
    // In the counting run: run only the wanted work, then leave, which writes out the counts.
    if (qEnvironmentVariableIsSet(kCountedKey)) {
        if (qEnvironmentVariable(kCountedKey) != key)
            return 1;
        counted(work);
        std::fflush(stdout);
        std::_Exit(EXIT_SUCCESS);
    }

    const QTemporaryDir folder;
    const QString counts = folder.filePath("callgrind.out");
    QProcess valgrind;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kCountedKey), key);
    valgrind.setProcessEnvironment(environment);
    valgrind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    valgrind.start("valgrind", {"--tool=callgrind", "-q", "--callgrind-out-file=" + counts,
                                "--collect-atstart=no", "--toggle-collect=*bench::*counted*",
                                QApplication::applicationFilePath(), runningBenchmark});
    if (!valgrind.waitForFinished(-1) || valgrind.exitCode() != 0)
        qFatal("counting the instructions of %s failed", qPrintable(key));
    valgrind.readAllStandardOutput();

    QFile file(counts);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("callgrind wrote no counts for %s", qPrintable(key));
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("totals:") || line.startsWith("summary:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toDouble() / 1e6;
    }
    qFatal("callgrind counted nothing for %s", qPrintable(key));
}

namespace {

bool counting = false;

/// What the counting run of one work left in \a folder: callgrind writes a file at each step's
/// start and end, and one as the program ends.
Count countIn(const QString &folder, const QString &key)
{
    Count count;
    const QDir files(folder);
    for (const QString &name : files.entryList({"callgrind.out*"}, QDir::Files)) {
        QFile file(files.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("callgrind's counts of %s cannot be read", qPrintable(key));
        bool step = false;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line == "desc: Trigger: Client Request: step")
                step = true;
            if (line.startsWith("totals:")) {
                const double part = line.mid(7).trimmed().toDouble() / 1e6;
                count.total += part;
                if (step)
                    count.costliestStep = std::max(count.costliestStep, part);
            }
        }
    }
    if (count.total <= 0)
        qFatal("callgrind counted nothing for %s", qPrintable(key));
    return count;
}

} // namespace

namespace {

/// Runs callgrind with each of \a runs as its arguments, writing its counts into a scratch folder
/// of the run's own, under the name \a counts, and passes that folder to \a take once the run is
/// over. A run that fails stops the benchmark; \a what names it.
void runCallgrind(const std::vector<QStringList> &runs, const QString &counts,
                  const std::function<QProcessEnvironment(size_t)> &environmentOf,
                  const std::function<void(size_t, const QString &)> &take,
                  const std::function<QString(size_t)> &what)
{
    // Counts do not depend on the load, so the runs may share the machine with each other; but on
    // a display server their windows would take the focus from each other.
    const size_t atOnce = QApplication::platformName() == "offscreen" ? 3 : 1;
    struct Run
    {
        size_t index;
        std::unique_ptr<QTemporaryDir> folder;
        std::unique_ptr<QProcess> valgrind;
    };
    std::vector<Run> running;
    size_t next = 0;
    while (next < runs.size() || !running.empty()) {
        while (running.size() < atOnce && next < runs.size()) {
            Run run{next, std::make_unique<QTemporaryDir>(), std::make_unique<QProcess>()};
            run.valgrind->setProcessEnvironment(environmentOf(next));
            // What a run says on its error output shows only when it fails.
            run.valgrind->setStandardOutputFile(QProcess::nullDevice());
            run.valgrind->start("valgrind",
                                QStringList{"--tool=callgrind", "-q",
                                            "--callgrind-out-file=" + run.folder->filePath(counts)}
                                    + runs[next]);
            running.push_back(std::move(run));
            ++next;
        }
        for (auto run = running.begin(); run != running.end();) {
            if (!run->valgrind->waitForFinished(100)
                && run->valgrind->state() != QProcess::NotRunning) {
                ++run;
                continue;
            }
            if (run->valgrind->exitStatus() != QProcess::NormalExit
                || run->valgrind->exitCode() != 0)
                qFatal("counting the instructions of %s failed: %s", qPrintable(what(run->index)),
                       run->valgrind->readAllStandardError().constData());
            take(run->index, run->folder->path());
            run = running.erase(run);
        }
    }
}

} // namespace

std::vector<Count> instructions(const std::vector<Counted> &works)
{
    // In a counting run: do only the wanted work, then leave, which writes out the last counts.
    if (qEnvironmentVariableIsSet(kCountedKey)) {
        const QString key = qEnvironmentVariable(kCountedKey);
        for (const Counted &counted : works) {
            if (counted.key == key) {
                counted.work();
                stopCounting();
                std::fflush(stdout);
                std::_Exit(EXIT_SUCCESS);
            }
        }
        return std::vector<Count>(works.size(), Count{1, 1});
    }

    const std::vector<QStringList> runs(works.size(),
                                        {"--instr-atstart=no", "--collect-atstart=no",
                                         QApplication::applicationFilePath(), runningBenchmark});
    std::vector<Count> counts(works.size());
    runCallgrind(
        runs, "callgrind.out",
        [&works](size_t work) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QLatin1String(kCountedKey), works[work].key);
            return environment;
        },
        [&](size_t work, const QString &folder) {
            counts[work] = countIn(folder, works[work].key);
        },
        [&works](size_t work) { return works[work].key; });
    return counts;
}

std::vector<double> programInstructions(const std::vector<Program> &programs)
{
    // Each process that a program starts writes a file of its own.
    std::vector<QStringList> runs;
    for (const Program &program : programs)
        runs.push_back(QStringList{"--trace-children=yes", program.path} + program.arguments);
    std::vector<double> counts(programs.size());
    runCallgrind(
        runs, "callgrind.out.%p", [](size_t) { return QProcessEnvironment::systemEnvironment(); },
        [&](size_t program, const QString &folder) {
            counts[program] = countIn(folder, programs[program].path).total;
        },
        [&programs](size_t program) { return programs[program].path; });
    return counts;
}

void startCounting()
{
    if (!counting) {
        counting = true;
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
    }
}

void stopCounting()
{
    if (counting) {
        counting = false;
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_STOP_INSTRUMENTATION;
    }
}

void startStep()
{
    CALLGRIND_DUMP_STATS_AT("between steps");
}

void endStep()
{
    CALLGRIND_DUMP_STATS_AT("step");
}

double now()
{
    timespec self{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &self);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto milliseconds = [](const timeval &time) {
        return double(time.tv_sec) * 1000 + double(time.tv_usec) / 1000;
    };
    return double(self.tv_sec) * 1000 + double(self.tv_nsec) / 1e6 + milliseconds(children.ru_utime)
           + milliseconds(children.ru_stime);
}

double once(const std::function<void()> &work)
{
    const double start = now();
    work();
    return now() - start;
}

std::pair<double, double> inTurns(const std::function<void()> &first,
                                  const std::function<void()> &second, int runs)
{
    // The first turn also finds how many repetitions make each sample long enough.
    const auto repetitionsOf = [](const std::function<void()> &work, double *least) {
        int repetitions = 1;
        double sample = once(work);
        while (sample < kShortestSampleMilliseconds) {
            if (sample <= 0)
                qFatal("%s measured no time", qPrintable(runningBenchmark));
            const double each = std::max(sample / repetitions, 1e-3);
            repetitions =
                std::max(repetitions + 1, int(std::ceil(kShortestSampleMilliseconds / each)));
            sample = 0;
            for (int repetition = 0; repetition < repetitions; ++repetition)
                sample += once(work);
        }
        *least = sample / repetitions;
        return repetitions;
    };
    const auto sampleOf = [](const std::function<void()> &work, int repetitions) {
        double sample = 0;
        for (int repetition = 0; repetition < repetitions; ++repetition)
            sample += once(work);
        return sample / repetitions;
    };

    std::pair<double, double> times;
    const int firstRepetitions = repetitionsOf(first, &times.first);
    const int secondRepetitions = repetitionsOf(second, &times.second);
    for (int run = 1; run < runs; ++run) {
        times.first = std::min(times.first, sampleOf(first, firstRepetitions));
        times.second = std::min(times.second, sampleOf(second, secondRepetitions));
    }
    return times;
}

double time(const std::function<void()> &work, int runs)
{
    return shortest([&work] { return once(work); }, runs);
}

double shortest(const std::function<double()> &measure, int runs)
{
    // The first sample also finds how many repetitions make one long enough.
    int repetitions = 1;
    double sample = measure();
    while (sample < kShortestSampleMilliseconds) {
        if (sample <= 0)
            qFatal("%s measured no time", qPrintable(runningBenchmark));
        const double each = std::max(sample / repetitions, 1e-3);
        repetitions = std::max(repetitions + 1, int(std::ceil(kShortestSampleMilliseconds / each)));
        sample = 0;
        for (int repetition = 0; repetition < repetitions; ++repetition)
            sample += measure();
    }

    double least = sample / repetitions;
    for (int run = 1; run < runs; ++run) {
        sample = 0;
        for (int repetition = 0; repetition < repetitions; ++repetition)
            sample += measure();
        least = std::min(least, sample / repetitions);
    }
    return least;
}

void ratio(const QString &what, double measured, double baseline, Limit limit, const QString &unit)
{
    const bool missed = measured / baseline > limit.held;
    missedLimits += missed;
    QString bounds = QString("at most %1").arg(limit.held);
    if (limit.held < limit.goal)
        bounds += QString(", goal %1").arg(limit.goal);
    else if (measured / baseline > limit.goal)
        bounds += QString(", goal %1 not reached").arg(limit.goal);
    // A small ratio, such as a share of a whole, keeps three figures.
    const double shown = measured / baseline;
    std::printf(
        "  %-58s %9.2f / %9.2f %-2s = %5s (%s)%s\n", qPrintable(what), measured, baseline,
        qPrintable(unit),
        qPrintable(shown < 0.1 ? QString::number(shown, 'g', 2) : QString::number(shown, 'f', 2)),
        qPrintable(bounds), missed ? "  MISSED" : "");
    std::fflush(stdout);
}

bool add(const char *name, void (*benchmark)())
{
    return benchmarks().emplace(QLatin1String(name), benchmark).second;
}

} // namespace bench

/// Runs the benchmarks named on the command line, or all of them.
int main(int argc, char **argv)
{
    // Blocks of up to 32 MB come from the heap, which keeps what is freed. Otherwise whether a
    // sample pays for fresh pages depends on what ran before it in this process.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // The platform plugin may be chosen, to measure under an X server too.
    const QByteArray platform = qgetenv("VUX_BENCH_PLATFORM");
    const vuxtest::ScratchEnvironment environment;
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    const QApplication application(argc, argv);
    initQApp(false);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        if (!message.startsWith("This plugin does not support"))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    const QStringList wanted = QApplication::arguments().mid(1);
    for (const auto &[name, run] : bench::benchmarks()) {
        if (wanted.isEmpty() || wanted.contains(name)) {
            bench::runningBenchmark = name;
            std::printf("%s\n", qPrintable(name));
            run();
        }
    }
    return bench::missedLimits == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
