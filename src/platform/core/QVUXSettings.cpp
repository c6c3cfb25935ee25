#include "platform/core/QVUXSettings.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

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

/// The file that QSettings gives a store of ours: an INI file in a folder named after the
/// organization, under the user's configuration folder.
QString userIniFile(const QString &organization, const QString &application)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/'
           + organization + '/' + application + ".ini";
}

} // namespace

/// An exclusive flock on a file beside the settings file, held while it lives, taken before a
/// dead writer's lock file is cleared. Every process and thread opens the file for itself, so that
/// each takes its turn.
class QVUXSettings::WriterLock
{
public:
    explicit WriterLock(const QString &settingsFile)
    {
        QDir().mkpath(QFileInfo(settingsFile).absolutePath());
        descriptor_ = ::open(QFile::encodeName(settingsFile + ".writer").constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        while (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
        }
        clearAbandonedLockFile(settingsFile);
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

// QSettings shares what a process has read and changed of a file among all its objects of that
// file, and a new object begins by syncing: it writes the changes that another object, on any
// thread, has made and not yet synced. So it is made under the writer lock too.
QVUXSettings::QVUXSettings(const QString &organization, const QString &application)
    : QVUXSettings(organization, application, WriterLock(userIniFile(organization, application)))
{}

QVUXSettings::QVUXSettings(const QString &organization, const QString &application,
                           const WriterLock &)
    : QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application)
{
    Q_ASSERT(fileName() == userIniFile(organization, application));
}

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
    return syncLocked(settings);
}

bool QVUXSettings::update(const std::function<void(QSettings &)> &change)
{
    const WriterLock lock(fileName());
    // Reads what other writers stored since this object last did.
    QSettings::sync();
    change(*this);
    return syncLocked(*this);
}

bool QVUXSettings::syncLocked(QSettings &settings)
{
    if (settings.status() == QSettings::NoError) {
        settings.QSettings::sync();
        return settings.status() == QSettings::NoError;
    }
    // A QSettings keeps the first error for good, so after one failure its status tells nothing
    // of this save. The changes of a file are shared by all its objects in a process, and a new
    // object writes them as it is made: its status is this save's.
    const QSettings fresh(settings.fileName(), settings.format());
    settings.QSettings::sync();
    return fresh.status() == QSettings::NoError;
}

bool QVUXSettings::store(QSettings &settings, const QString &key, const QVariant &value)
{
    const QVariant before = settings.value(key);
    const auto put = [&settings, &key](const QVariant &v) {
        if (v.isValid())
            settings.setValue(key, v);
        else
            settings.remove(key);
    };
    put(value);
    if (sync(settings))
        return true;
    put(before);
    return false;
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
