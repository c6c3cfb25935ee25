#include "Bench.h"

#include "platform/core/Application.h"
#include "support/ScratchEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <limits>
#include <map>

namespace bench {

namespace {

int missedLimits = 0;

std::map<QString, void (*)()> &benchmarks()
{
    static std::map<QString, void (*)()> all;
    return all;
}

} // namespace

double time(const std::function<void()> &work, int runs)
{
    double shortest = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        shortest = std::min(shortest, double(timer.nsecsElapsed()) / 1e6);
    }
    return shortest;
}

void ratio(const QString &what, double measured, double baseline, double limit, const QString &unit)
{
    const bool missed = measured / baseline > limit;
    missedLimits += missed;
    std::printf("  %-58s %9.2f / %9.2f %-2s = %5.2f (at most %g)%s\n", qPrintable(what), measured,
                baseline, qPrintable(unit), measured / baseline, limit, missed ? "  MISSED" : "");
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
    const vuxtest::ScratchEnvironment environment;
    const QApplication application(argc, argv);
    initQApp(false);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        if (!message.startsWith("This plugin does not support"))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    const QStringList wanted = QApplication::arguments().mid(1);
    for (const auto &[name, run] : bench::benchmarks()) {
        if (wanted.isEmpty() || wanted.contains(name)) {
            std::printf("%s\n", qPrintable(name));
            run();
        }
    }
    return bench::missedLimits == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
