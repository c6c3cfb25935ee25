/*
 * Masks each line it accepts, keeps it in a bounded list and hands it to the connected receivers,
 * or else to Qt's logging.
 */
#include "platform/core/QVUXLogManager.h"

#include "platform/core/Passwords.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QLoggingCategory>
#include <QMetaMethod>

namespace {
// With this threshold, info lines are discarded unless logging rules enable them.
Q_LOGGING_CATEGORY(lcVux, "vux", QtWarningMsg)
constexpr int kRecentLineCount = 2000;
} // namespace

QVUXLogManager::QVUXLogManager()
{
    // Lets a queued connection carry the level to a receiver in another thread.
    qRegisterMetaType<QVUXLogLevel>();
}

QVUXLogManager *QVUXLogManager::instance()
{
    static QVUXLogManager manager;
    return &manager;
}

void QVUXLogManager::log(QVUXLogLevel level, const QString &text)
{
    // A dropped line does not enter recentLines_ either.
    if (level == QVUXLogLevel::Debug && !isDebugEnabled())
        return;

    const QString line = QVUXHideVUXDecrypt(text);
    {
        // The lock ends before the signal is emitted, so a slot may log or call recentLines()
        // without deadlock.
        const QMutexLocker lock(&mutex_);
        if (recentLines_.size() == kRecentLineCount)
            recentLines_.removeFirst();
        recentLines_.append(line);
    }

    if (isSignalConnected(QMetaMethod::fromSignal(&QVUXLogManager::lineLogged)))
        emit lineLogged(level, line);
    else if (level >= QVUXLogLevel::Warning)
        qCWarning(lcVux).noquote() << line;
    else
        qCInfo(lcVux).noquote() << line;
}

bool QVUXLogManager::isDebugEnabled() const
{
    return QVUXSettingsMgr::GetLogDebugInformation();
}

QString QVUXLogManager::indentation() const
{
    return "    ";
}

QStringList QVUXLogManager::recentLines() const
{
    const QMutexLocker lock(&mutex_);
    return recentLines_;
}

void QVUXLogManager::forgetRecentLines()
{
    const QMutexLocker lock(&mutex_);
    recentLines_.clear();
}
