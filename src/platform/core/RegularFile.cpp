/*
 * Opens the path once and puts every check to that open descriptor, so the file that is examined
 * is the file that is read, even if the path comes to name another.
 */
#include "platform/core/RegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvux {

RegularFileContents readRegularFile(const QString &path, qint64 maxSize)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {.problem = RegularFileProblem::Unopenable, .reason = qt_error_string(errno)};
    QFile file;
    // From here on the QFile closes the descriptor on every return; only when it fails to take it
    // over must that be done by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return {.problem = RegularFileProblem::Unopenable, .reason = file.errorString()};
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return {.problem = RegularFileProblem::NotAFile};
    if (status.st_size > maxSize)
        return {.problem = RegularFileProblem::TooLarge};
    // The file may grow between the look and the read.
    QByteArray contents = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {.problem = RegularFileProblem::Unopenable, .reason = file.errorString()};
    // The extra byte asked for shows growth: with a bound of 10, a file grown to 12 yields 11
    // bytes and is refused, not cut short.
    if (contents.size() > maxSize)
        return {.problem = RegularFileProblem::TooLarge};
    return {.bytes = std::move(contents)};
}

} // namespace qvux
