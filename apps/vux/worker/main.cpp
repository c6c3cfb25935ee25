#include "vux/gdal/GdalLog.h"
#include "vux/gdal/OwnDrivers.h"
#include "vux/worker/RequestServer.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VUX_WORKER_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VUX_WORKER_UNDER_ASAN)
/// The worker bounds its own memory while it reads a tile, and relies on an allocation past the
/// bound failing as it does in a release build, rather than ending the process.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif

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

/// Fills \a bytes from the standard input; false at its end.
bool readExactly(QByteArray &bytes)
{
    for (qsizetype got = 0; got < bytes.size();) {
        const ssize_t n = read(STDIN_FILENO, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

/// Answers requests until the standard input ends. What the drivers keep open between requests
/// (a workbook's parsed parts) serves the later ones.
int serveSession(QFile &output, vuxgdal::GdalLog &log)
{
    vuxgdal::registerDrivers();
    QByteArray size(4, '\0');
    while (readExactly(size)) {
        const quint32 length = qFromBigEndian<quint32>(size.constData());
        if (length > vuxworker::kMaxSessionRequest) {
            log.error("The request is too long.");
            return EXIT_FAILURE;
        }
        QByteArray bytes(qsizetype(length), '\0');
        if (!readExactly(bytes))
            return EXIT_FAILURE;
        bool complete = false;
        if (const auto request = vuxworker::decodeRequest(bytes)) {
            try {
                vuxworker::RequestServer(*request, output, log).serve();
                complete = true;
            } catch (const std::exception &error) {
                log.error(QString::fromUtf8(error.what()));
            }
        } else {
            log.error("The request is damaged.");
        }
        const QJsonObject end{{vuxworker::kEnd, complete}};
        output.write(QJsonDocument(end).toJson(QJsonDocument::Compact) + '\n');
        if (!output.flush())
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv)
{
    const bool isSession = argc > 1 && qstrcmp(argv[1], vuxworker::kSessionArgument) == 0;
    // A worker that waits for a silent source must not outlive a host that was killed. A session
    // outlives the thread that started it, which this signal would follow: it ends with its input.
    if (!isSession)
        prctl(PR_SET_PDEATHSIG, SIGKILL);

    // Whatever the user's locale, the drivers read, write and compare names as under C; nothing
    // here has set another, and nothing may (file names are UTF-8 whatever the locale).
    std::setlocale(LC_ALL, "C");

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
    if (isSession)
        return serveSession(output, log);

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
