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

/// Whether the process runs still: one that has ended but is not yet reaped (a zombie, where a
/// subreaper has not come to it yet) has ended.
bool isRunning(qint64 pid)
{
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
        return false;
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "pid (name) state ...": the name may hold blanks and parentheses, the state follows the last.
    const QByteArray line = stat.readAll();
    const int end = int(line.lastIndexOf(')'));
    return end < 0 || end + 2 >= line.size() || line.at(end + 2) != 'Z';
}

/// Watches one secrets file until it has been read or its viewer has ended, then removes it.
class SecretsWatch : public QObject
{
public:
    explicit SecretsWatch(const QString &file)
        : QObject(QCoreApplication::instance())
        , file_(file)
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
    }

    /// From now on the file goes when the viewer ends, if no one has read it before.
    void follow(qint64 viewer)
    {
        viewer_ = viewer;
        constexpr int kPollInterval = 200;
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (!isRunning(viewer_) || !QFile::exists(file_))
                finish();
        });
        poll_.start(kPollInterval);
    }

    void finish()
    {
        poll_.stop();
        if (notifier_)
            notifier_->setEnabled(false);
        QFile::remove(file_);
        deleteLater();
    }

    ~SecretsWatch() override
    {
        QFile::remove(file_);
        if (inotify_ >= 0)
            ::close(inotify_);
    }

private:
    QString file_;
    qint64 viewer_ = 0;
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

bool startRemovingSecrets(const QString &secretsFile,
                          const std::function<std::optional<qint64>()> &start)
{
    if (secretsFile.isEmpty())
        return start().has_value();
    // The watch stands before the viewer starts, so that no read of the file can come before it.
    auto *watch = QCoreApplication::instance() ? new SecretsWatch(secretsFile) : nullptr;
    const std::optional<qint64> viewer = start();
    if (!viewer || !watch) {
        if (watch)
            watch->finish();
        else
            QFile::remove(secretsFile);
        return viewer.has_value();
    }
    watch->follow(*viewer);
    return true;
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
