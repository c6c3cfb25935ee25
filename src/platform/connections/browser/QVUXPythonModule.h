#pragma once

#include "platform/connections/browser/ModuleReplies.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <memory>

/// One running web file system module: a child python3 that runs the module's tasks.
///
/// The child speaks JSON lines on its standard input and output (docs/web-file-systems.md).
/// A task's result arrives through `taskComplete`, never inside `spawn`; when the child dies,
/// every task still in flight completes with an error.
///
///     auto module = QVUXPythonModule::createInstance("webdav", arguments);
///     connect(module.get(), &QVUXPythonModule::taskComplete, this, &Dlg::onResult);
///     module->spawn("getContainerContents", taskArguments, containerId);
class VUXPLATFORM_EXPORT QVUXPythonModule : public QObject
{
    Q_OBJECT

public:
    enum class Status { Running = 1, Failed = 2, Stopped = 3 };

    /// The keys of a task result that reports an error.
    static const QString kTaskErrorMessage;
    static const QString kTaskErrorDetails;
    static const QString kTaskErrorMessageNumber;
    static const QString kTaskErrorMessageParameters;
    /// Present in an error result when a task held a sign-in back from an origin that its
    /// connection has not been allowed to go to: that origin, "scheme://host:port".
    static const QString kTaskSignInOrigin;

    /// The setting that names the interpreter; "/usr/bin/python3" when unset.
    static const QString kInterpreterSetting;
    /// The setting of the seconds after which a task that has not answered fails; 120 when unset.
    static const QString kTaskTimeLimitSetting;

    /// Null when the name is not a module name or the module folder has no such module. A
    /// module that does not start gives an instance whose status is `Failed`.
    static std::shared_ptr<QVUXPythonModule> createInstance(const QString &moduleName,
                                                            const QVariant &arguments);
    /// The folder that modules load from, in the home folder.
    static QString moduleFolder();

    ~QVUXPythonModule() override;

    Status status() const { return status_; }
    /// Why the module failed to start: a JSON array [message, details, number, parameters], or
    /// plain text when the child did not run.
    QString lastError() const { return lastError_; }

    /// Starts a task; the task id names its result. The status is that of the module.
    Status spawn(const QString &functionName, const QVariant &arguments, const QString &taskId);

signals:
    void taskComplete(QVariant result, QString taskId);

private:
    QVUXPythonModule();

    bool start(const QString &moduleName, const QVariant &arguments);
    bool writeLine(const QJsonObject &line);
    void readReplies();
    void readErrorOutput();
    void onFinished();
    void failPendingTasks(const QString &message);
    void completeLater(const QVariant &result, const QString &taskId);
    QJsonObject credentialsFor(const QVariant &arguments);
    QString masked(QString text) const;

    QProcess process_;
    Status status_ = Status::Stopped;
    QString lastError_;
    ModuleReplies replies_;
    QByteArray errorOutput_;
    /// Each task's serial, so that the time limit of an earlier task of the same id is not
    /// taken for a later one's.
    QHash<QString, quint64> pending_;
    quint64 lastSerial_ = 0;
    int taskTimeLimitMilliseconds_ = 0;
    QStringList secrets_;
};
