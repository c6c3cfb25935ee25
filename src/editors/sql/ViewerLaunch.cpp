#include "editors/sql/ViewerLaunch.h"

#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/inotify.h>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

const QString kTableList = QStringLiteral("TABLELIST");
/// A secrets file is named "vux_viewer_<host's process id>_XXXXXX.json".
constexpr char kSecretsPrefix[] = "vux_viewer_";

bool isRunning(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

/// Watches one secrets file until it has been read or its viewer has ended, then removes it.
class SecretsWatch : public QObject
{
public:
    SecretsWatch(const QString &file, qint64 viewer)
        : QObject(QCoreApplication::instance())
        , file_(file)
        , viewer_(viewer)
        , inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // A read ends with a close that wrote nothing; the host's own write ended before.
        if (inotify_ >= 0
            && ::inotify_add_watch(inotify_, QFile::encodeName(file).constData(),
                                   IN_CLOSE_NOWRITE | IN_DELETE_SELF | IN_MOVE_SELF)
                   >= 0) {
            notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
            connect(notifier_, &QSocketNotifier::activated, this, &SecretsWatch::finish);
        }
        constexpr int kPollInterval = 200;
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (!isRunning(viewer_) || !QFile::exists(file_))
                finish();
        });
        poll_.start(kPollInterval);
    }

    ~SecretsWatch() override
    {
        QFile::remove(file_);
        if (inotify_ >= 0)
            ::close(inotify_);
    }

private:
    void finish()
    {
        poll_.stop();
        if (notifier_)
            notifier_->setEnabled(false);
        QFile::remove(file_);
        deleteLater();
    }

    QString file_;
    qint64 viewer_;
    int inotify_;
    QSocketNotifier *notifier_ = nullptr;
    QTimer poll_;
};

bool isPassword(const QString &name)
{
    return name.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive);
}

/// Whether TABLELIST stands at a name position of @p settings.
bool namesTableList(const QStringList &settings)
{
    for (int i = 0; i < settings.size(); i += 2) {
        if (settings[i] == kTableList)
            return true;
    }
    return false;
}

} // namespace

std::optional<ViewerLaunch> viewerLaunch(const QString &format, const QString &dataset,
                                         const QHash<QString, QString> &parameters,
                                         const QStringList &tables)
{
    QStringList settings = QVUXDictToStringList(parameters);
    QJsonObject secrets;
    for (int i = 0; i + 1 < settings.size(); i += 2) {
        if (!isPassword(settings[i]) || settings[i + 1].isEmpty())
            continue;
        secrets.insert(settings[i], QVUXRSADecrypt(settings[i + 1]));
        settings[i + 1] = "vux_secret(" + settings[i] + ')';
    }
    if (!namesTableList(settings))
        settings << kTableList << QVUXListToSdfString(tables, " ");

    ViewerLaunch launch;
    launch.arguments << QStringLiteral("--single-application")
                     << QStringLiteral("--skip-source-prompt-if-valid") << QStringLiteral("-p")
                     << QStringLiteral("__lmh_run_with_full_inspection__=yes")
                     << QStringLiteral("-f") << format << dataset << QStringLiteral("-p")
                     << "RUNTIME_MACROS=" + QVUXListToSdfString(settings, ",");
    if (secrets.isEmpty())
        return launch;

    // The temporary file is made readable by its owner alone, in a folder that is the user's.
    qvux::TemporaryFile file(
        QString("%1%2_XXXXXX.json").arg(kSecretsPrefix).arg(QCoreApplication::applicationPid()));
    file.setAutoRemove(false);
    if (!file.open() || file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact)) < 0
        || !file.flush()) {
        file.remove();
        return std::nullopt;
    }
    launch.secretsFile = file.fileName();
    launch.arguments << "--secrets-file=" + launch.secretsFile;
    return launch;
}

void removeSecretsOnceRead(const QString &secretsFile, qint64 viewer)
{
    if (secretsFile.isEmpty())
        return;
    if (!QCoreApplication::instance()) {
        QFile::remove(secretsFile);
        return;
    }
    new SecretsWatch(secretsFile, viewer);
}

void removeSecretsOfEndedHosts()
{
    const QDir folder(QVUXTempDir());
    static const QRegularExpression name(QString("^%1(\\d+)_").arg(kSecretsPrefix));
    for (const QString &file :
         folder.entryList({QString(kSecretsPrefix) + "*.json"}, QDir::Files | QDir::Hidden)) {
        // A file of no host's process id is of an older version, which never removed it.
        const QRegularExpressionMatch match = name.match(file);
        const qint64 host = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        if (host != QCoreApplication::applicationPid() && !isRunning(host))
            QFile::remove(folder.absoluteFilePath(file));
    }
}
