#include "vux/gdal/GdalLog.h"
#include "vux/gdal/OwnDrivers.h"
#include "vux/worker/RequestServer.h"

#include <QFileInfo>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

/// Keeps the real standard output for the answer, and sends what libraries print to the log.
int takeStandardOutput()
{
    const int descriptor = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return descriptor;
}

/// Parameter files take the platform library, which only the engine beside this program loads.
/// Returns only on failure.
void becomeEngine(char **argv)
{
    const QString folder = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path();
    execv(QFile::encodeName(folder + "/vux").constData(), argv);
}

} // namespace

int main(int argc, char **argv)
{
    // A worker that waits for a silent source must not outlive a host that was killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);

    vuxgdal::GdalLog log(stderr);
    if (argc > 1 && qstrcmp(argv[1], "PARAMETER_FILE") == 0) {
        becomeEngine(argv);
        log.error("Unable to start the engine: " + qt_error_string());
        return EXIT_FAILURE;
    }

    QFile input;
    QFile output;
    input.open(STDIN_FILENO, QIODevice::ReadOnly);
    output.open(takeStandardOutput(), QIODevice::WriteOnly);

    const auto request = vuxworker::decodeRequest(input.readAll());
    if (!request) {
        log.error("The standard input holds no request. The dialog library starts this program.");
        return EXIT_FAILURE;
    }

    try {
        vuxgdal::registerDrivers();
        vuxworker::RequestServer(*request, output, log).serve();
    } catch (const std::exception &error) {
        log.error(QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
    return output.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
}
