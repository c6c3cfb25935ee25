#include "platform/core/QVUXSettings.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

/// An exclusive flock on a file beside the settings file, held while it lives. Every process and
/// thread opens the file for itself, so that each takes its turn.
class WriterLock
{
public:
    explicit WriterLock(const QString &settingsFile)
    {
        QDir().mkpath(QFileInfo(settingsFile).absolutePath());
        descriptor_ = ::open(QFile::encodeName(settingsFile + ".writer").constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        while (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~WriterLock()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Q_DISABLE_COPY_MOVE(WriterLock)

private:
    int descriptor_ = -1;
};

bool isAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

/// Under the writer lock no live writer of ours holds QSettings' lock file, so one that is empty
/// or names a dead process was left by a writer that died.
void clearAbandonedLockFile(const QString &settingsFile)
{
    QFile lock(settingsFile + ".lock");
    if (!lock.open(QIODevice::ReadOnly))
        return;
    bool isNumber = false;
    const qint64 holder = lock.readLine().trimmed().toLongLong(&isNumber);
    lock.close();
    if (!isNumber || !isAlive(holder))
        lock.remove();
}

} // namespace

QVUXSettings::QVUXSettings(const QString &organization, const QString &application)
    : QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application)
{}

QVUXSettings::~QVUXSettings()
{
    sync();
}

bool QVUXSettings::sync()
{
    return sync(*this);
}

bool QVUXSettings::sync(QSettings &settings)
{
    const WriterLock lock(settings.fileName());
    clearAbandonedLockFile(settings.fileName());
    settings.QSettings::sync();
    return settings.status() == QSettings::NoError;
}

bool QVUXSettings::event(QEvent *event)
{
    // QSettings writes its changes from the event loop; here they go through the lock as well.
    if (event->type() == QEvent::UpdateRequest) {
        sync();
        return true;
    }
    return QSettings::event(event);
}
