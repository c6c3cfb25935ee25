#include "vux/engine/writing/DestinationLock.h"

#include "platform/core/Paths.h"
#include "vux/engine/EngineError.h"
#include "vux/engine/writing/StagedFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vuxengine {
namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

std::chrono::milliseconds DestinationLock::wait()
{
    bool isNumber = false;
    const double seconds = qEnvironmentVariable("VUX_DESTINATION_WAIT").toDouble(&isNumber);
    return std::chrono::milliseconds(isNumber && seconds >= 0 ? qint64(seconds * 1000) : 60000);
}

DestinationLock::DestinationLock(const QString &destination)
{
    const QFileInfo target(QDir::cleanPath(QFileInfo(destination).absoluteFilePath()));
    const QString folder = target.path();
    refuseLinksOnTheWay(folder);
    if (!QFileInfo(folder).isDir()) {
        const bool existed = QFileInfo::exists(folder);
        if (existed || !QDir().mkpath(folder))
            throw EngineError(QString("Unable to create the folder '%1'.").arg(folder));
        madeFolder_ = folder;
    }
    // The same destination, however it is spelt, has the same lock. The locks lie in a folder of
    // their own, which no purge of temporary files sweeps.
    const QString locks = QVUXTempDir() + "/locks";
    if (QVUXTempDir().isEmpty()
        || (mkdir(QFile::encodeName(locks).constData(), S_IRWXU) != 0 && errno != EEXIST)) {
        throw EngineError(QString("Unable to lock '%1': there is no temporary folder that is the "
                                  "user's alone.")
                              .arg(target.filePath()));
    }
    const QString identity = QFileInfo(folder).canonicalFilePath() + '/' + target.fileName();
    path_ = locks + '/'
            + QString::fromLatin1(
                QCryptographicHash::hash(QFile::encodeName(identity), QCryptographicHash::Sha1)
                    .toHex());
    const QByteArray lockName = QFile::encodeName(path_);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait();
    for (;;) {
        // Only the user's own file will do: a link is not followed.
        descriptor_ = ::open(lockName.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor_ < 0) {
            throw EngineError(
                QString("Unable to lock '%1': %2").arg(target.filePath(), systemError()));
        }
        if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
            // The run before may have removed the file after this one opened it; a lock on a file
            // of no name keeps nobody out.
            struct stat held = {}, named = {};
            if (fstat(descriptor_, &held) == 0 && stat(lockName.constData(), &named) == 0
                && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return;
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            const QString reason = systemError();
            ::close(std::exchange(descriptor_, -1));
            throw EngineError(QString("Unable to lock '%1': %2").arg(target.filePath(), reason));
        }
        ::close(std::exchange(descriptor_, -1));
        if (Clock::now() >= deadline) {
            throw EngineError(
                QString("Unable to write '%1': another run is writing it. Try again when it has "
                        "finished.")
                    .arg(target.filePath()));
        }
        QThread::msleep(20);
    }
}

DestinationLock::~DestinationLock()
{
    if (descriptor_ >= 0) {
        // Removed while held, so that a run that waits finds that its file has gone.
        ::unlink(QFile::encodeName(path_).constData());
        ::close(descriptor_);
    }
    if (!madeFolder_.isEmpty())
        QDir().rmdir(madeFolder_);
}

} // namespace vuxengine
