/*
 * Runs a web file system module in a Python child process and exchanges one JSON object a line
 * with it. createInstance() checks the name and calls start(), which blocks until the child
 * reports that it is ready; after that the signals of process_ do the work. spawn() writes a task
 * and notes it in pending_, and taskComplete brings its result. A reply, the time limit or the end
 * of the process takes the task out of pending_, and whichever comes first keeps the others quiet.
 * Passwords sent to the child are kept in secrets_, so that masked() can blank them in error
 * texts.
 */
#include "platform/connections/browser/QVUXPythonModule.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>

const QString QVUXPythonModule::kTaskErrorMessage = QStringLiteral("ERROR_MESSAGE");
const QString QVUXPythonModule::kTaskErrorDetails = QStringLiteral("ERROR_DETAILS");
const QString QVUXPythonModule::kTaskErrorMessageNumber = QStringLiteral("ERROR_MESSAGE_NUMBER");
const QString QVUXPythonModule::kTaskErrorMessageParameters =
    QStringLiteral("ERROR_MESSAGE_PARAMETERS");
const QString QVUXPythonModule::kTaskSignInOrigin = QStringLiteral("SIGN_IN_ORIGIN");
const QString QVUXPythonModule::kInterpreterSetting = QStringLiteral("WebFileSystems/Python");
const QString QVUXPythonModule::kTaskTimeLimitSetting =
    QStringLiteral("WebFileSystems/TaskTimeLimitSeconds");

namespace {

// Applies twice in start(): once to launching the interpreter and once more to waiting for the
// module's first line.
constexpr int kStartMilliseconds = 10000;
constexpr int kDefaultTaskSeconds = 120;
constexpr qsizetype kKeptErrorOutput = 8 * 1024;
const QString kMask = QStringLiteral("********");

// The name becomes part of a file path, and the pattern lets neither a slash nor a dot through.
// The name "runner" is refused because runner.py is the script that start() launches for every
// module.
bool isModuleName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_]+$"));
    return pattern.match(name).hasMatch() && name != QLatin1String("runner")
           && name != QLatin1String("listing");
}

QString methodName(HttpAuthenticationMethod method)
{
    switch (method) {
    case HttpAuthenticationMethod::Basic:
        return QStringLiteral("basic");
    case HttpAuthenticationMethod::Digest:
        return QStringLiteral("digest");
    default:
        return QStringLiteral("any");
    }
}

/// Only what python needs; nothing of the host's environment reaches a module.
QProcessEnvironment childEnvironment()
{
    const QProcessEnvironment host = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment environment;
    for (const char *key : {"PATH", "HOME", "LANG", "TMPDIR", "SSL_CERT_FILE", "SSL_CERT_DIR"}) {
        const QString name = QString::fromLatin1(key);
        // A variable that the host lacks stays unset rather than becoming an empty one.
        if (host.contains(name))
            environment.insert(name, host.value(name));
    }
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    return environment;
}

// A failure travels as an ordinary result map, so receivers of taskComplete tell it by the
// kTaskErrorMessage key.
QVariantMap errorResult(const QString &message, const QString &details = {})
{
    return {{QVUXPythonModule::kTaskErrorMessage, message},
            {QVUXPythonModule::kTaskErrorDetails, details}};
}

} // namespace

QVUXPythonModule::QVUXPythonModule()
    : process_(this)
{
    process_.setProcessEnvironment(childEnvironment());
}

QVUXPythonModule::~QVUXPythonModule()
{
    // Without this, the process ending during the wait below would call onFinished() on an object
    // that is being destroyed.
    disconnect(&process_, nullptr, this, nullptr);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

QString QVUXPythonModule::moduleFolder()
{
    return QDir(QVUXVuxHome()).filePath(QStringLiteral("webfilesystems"));
}

// Null only when the name is refused or has no .py file in the folder. A module that failed to
// start is still returned, with status_ at Failed and the reason in lastError_.
std::shared_ptr<QVUXPythonModule> QVUXPythonModule::createInstance(const QString &moduleName,
                                                                   const QVariant &arguments)
{
    const QDir folder(moduleFolder());
    if (!isModuleName(moduleName) || !QFileInfo(folder.filePath(moduleName + ".py")).isFile())
        return {};
    std::shared_ptr<QVUXPythonModule> module(new QVUXPythonModule);
    module->start(moduleName, arguments);
    return module;
}

bool QVUXPythonModule::start(const QString &moduleName, const QVariant &arguments)
{
    // Holds for both early returns below; only a module that has reported ready gets to Running.
    status_ = Status::Failed;
    // A limit that is zero, negative or not a number falls back to the default: 0 gives 120
    // seconds, kept as 120000 milliseconds.
    const int seconds = QVUXSettingsMgr::value(kTaskTimeLimitSetting, kDefaultTaskSeconds).toInt();
    taskTimeLimitMilliseconds_ = (seconds > 0 ? seconds : kDefaultTaskSeconds) * 1000;
    const QString python =
        QVUXSettingsMgr::value(kInterpreterSetting, QStringLiteral("/usr/bin/python3")).toString();
    // Python's -I option isolates the interpreter: neither the script's folder nor the user's site
    // packages are put on the module search path.
    process_.start(python, {"-I", QDir(moduleFolder()).filePath("runner.py")});
    if (!process_.waitForStarted(kStartMilliseconds)) {
        lastError_ = tr("The Python interpreter '%1' cannot be started: %2")
                         .arg(python, process_.errorString());
        return false;
    }

    // Fetched before any output is read, so that secrets_ already knows the password when an error
    // text below is masked.
    const QJsonObject credentials = credentialsFor(arguments);
    writeLine({{"module", moduleName},
               {"args", QJsonValue::fromVariant(arguments)},
               {"credentials", credentials}});

    QDeadlineTimer deadline(kStartMilliseconds);
    std::optional<QJsonObject> first;
    // next() comes first in the condition, so a line that has been read still counts if the child
    // has exited or the time has run out meanwhile.
    while (!(first = replies_.next()) && !deadline.hasExpired()
           && process_.state() == QProcess::Running) {
        if (process_.waitForReadyRead(int(deadline.remainingTime())))
            replies_.append(process_.readAllStandardOutput());
    }
    // A timeout, an early exit and a line that is no JSON object all give an empty reply here, and
    // so count as not ready.
    const QJsonObject reply = first.value_or(QJsonObject());
    if (!reply.value("ready").toBool()) {
        errorOutput_ += process_.readAllStandardError();
        // The child's own "failed" array is passed on as JSON text; otherwise an array is built
        // here from a message, the masked error output, a number and a list of parameters.
        if (reply.value("failed").isArray()) {
            lastError_ = masked(QString::fromUtf8(
                QJsonDocument(reply.value("failed").toArray()).toJson(QJsonDocument::Compact)));
        } else {
            const QByteArray text =
                QJsonDocument(
                    QJsonArray{tr("The web file system module '%1' did not start.").arg(moduleName),
                               masked(QString::fromUtf8(errorOutput_)), -1, QJsonArray{}})
                    .toJson(QJsonDocument::Compact);
            lastError_ = QString::fromUtf8(text);
        }
        process_.kill();
        process_.waitForFinished(1000);
        return false;
    }

    status_ = Status::Running;
    // Connected only now, so that readReplies() could not take the first line away from the loop
    // above, nor onFinished() run for a failed start.
    connect(&process_, &QProcess::readyReadStandardOutput, this, &QVUXPythonModule::readReplies);
    connect(&process_, &QProcess::readyReadStandardError, this, &QVUXPythonModule::readErrorOutput);
    connect(&process_, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &QVUXPythonModule::onFinished);
    // Replies that came in together with the ready line may raise no further signal, so they are
    // read once the event loop runs. The buffer still holds the consumed ready line too, which
    // next() then drops.
    if (replies_.hasPartialLine())
        QTimer::singleShot(0, this, &QVUXPythonModule::readReplies);
    return true;
}

QVUXPythonModule::Status QVUXPythonModule::spawn(const QString &functionName,
                                                 const QVariant &arguments, const QString &taskId)
{
    if (status_ != Status::Running) {
        // Queued, so that the caller sees spawn() return before the task is reported.
        completeLater(errorResult(tr("The web file system module is not running.")), taskId);
        return status_;
    }
    const QJsonObject credentials = credentialsFor(arguments);
    // The serial tells apart tasks that use the same identifier in turn. If "a" ran as 4, was
    // answered and runs again as 5, the timer of 4 finds 5 in pending_ and leaves the new task
    // alone.
    const quint64 serial = ++lastSerial_;
    pending_.insert(taskId, serial);
    // A module that never answers must not leave its folder loading for good.
    QTimer::singleShot(taskTimeLimitMilliseconds_, this, [this, taskId, serial] {
        if (pending_.value(taskId) != serial)
            return;
        pending_.remove(taskId);
        emit taskComplete(errorResult(tr("The web file system module did not answer within %1 "
                                         "seconds.")
                                          .arg(taskTimeLimitMilliseconds_ / 1000)),
                          taskId);
    });
    writeLine({{"task", taskId},
               {"function", functionName},
               {"args", QJsonValue::fromVariant(arguments)},
               {"credentials", credentials}});
    return status_;
}

bool QVUXPythonModule::writeLine(const QJsonObject &line)
{
    // Compact JSON escapes line breaks inside strings, so the one added here is the only one and
    // ends the message.
    QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact);
    text += '\n';
    return process_.write(text) == text.size();
}

void QVUXPythonModule::readReplies()
{
    replies_.append(process_.readAllStandardOutput());
    while (const std::optional<QJsonObject> reply = replies_.next()) {
        const QString taskId = reply->value("task").toString();
        // Drops replies that name no task or one no longer pending, such as an answer after the
        // time limit. The task leaves pending_ before the signal goes out, so a receiver may spawn
        // again under the same identifier.
        if (!reply->contains("task") || !pending_.remove(taskId))
            continue;
        const QJsonValue result = reply->value("result");
        emit taskComplete(result.isObject() ? result.toVariant()
                                            : QVariant(errorResult(tr("The web file system module "
                                                                      "gave no result."))),
                          taskId);
    }
    if (replies_.overflowed()) {
        // A fresh object clears the overflow flag, which would otherwise fail the tasks again at
        // the next read.
        replies_ = {};
        failPendingTasks(tr("The web file system module sent more than the dialogs accept."));
        process_.kill();
    }
}

void QVUXPythonModule::readErrorOutput()
{
    errorOutput_ += process_.readAllStandardError();
    // Keeps the last 8192 bytes, because onFinished() quotes the final line.
    if (errorOutput_.size() > kKeptErrorOutput)
        errorOutput_ = errorOutput_.right(kKeptErrorOutput);
}

void QVUXPythonModule::onFinished()
{
    // Replies written just before the exit still complete their tasks; what remains in pending_
    // after that has failed.
    readReplies();
    readErrorOutput();
    status_ = Status::Stopped;
    // Its last line of error output says why, as a module that dies at every start shows.
    const QStringList lines =
        masked(QString::fromUtf8(errorOutput_)).split('\n', Qt::SkipEmptyParts);
    failPendingTasks(
        lines.isEmpty() ? tr("The web file system module stopped.")
                        : tr("The web file system module stopped: %1").arg(lines.last().trimmed()));
}

void QVUXPythonModule::failPendingTasks(const QString &message)
{
    const QString details = masked(QString::fromUtf8(errorOutput_));
    // Emptying pending_ first makes the timers of these tasks find nothing when they fire.
    const QHash<QString, quint64> pending = std::exchange(pending_, {});
    for (auto task = pending.begin(); task != pending.end(); ++task)
        completeLater(errorResult(message, details), task.key());
}

void QVUXPythonModule::completeLater(const QVariant &result, const QString &taskId)
{
    QMetaObject::invokeMethod(
        this, [this, result, taskId] { emit taskComplete(result, taskId); }, Qt::QueuedConnection);
}

/// The sign-in of the named connection in "CONNECTION", which the child gets only on its
/// standard input, with the origins it may go to.
QJsonObject QVUXPythonModule::credentialsFor(const QVariant &arguments)
{
    // Without a connection name, or when the connection is missing, not a basic one or unreadable,
    // the result is an empty object, and the callers send their message without a sign-in.
    const QString name = arguments.toMap().value("CONNECTION").toString();
    if (name.isEmpty())
        return {};
    try {
        auto *manager = QVUXNamedConnectionMgr::instance();
        const auto connection = manager->getNamedConnection(name);
        const auto *basic = dynamic_cast<const IVUXBasicConnection *>(connection.get());
        if (!basic)
            return {};
        HttpAuthenticationMethod method = basic->getAuthenticationMethod();
        // A deferred method is looked up in the connection's service. If that gives none,
        // methodName() turns it into "any".
        if (method == HttpAuthenticationMethod::Deferred) {
            const auto service = manager->getWebService(basic->getWebServiceName());
            if (const auto *basicService = dynamic_cast<const IVUXBasicService *>(service.get()))
                method = basicService->getAuthenticationMethod();
        }
        const QString password = QVUXStoredPasswordText(basic->getPassword());
        // Passwords of earlier tasks stay listed, since later output may still repeat them. An
        // empty one is left out because replacing an empty string would put the mask between all
        // characters.
        if (!password.isEmpty() && !secrets_.contains(password))
            secrets_ << password;
        return {{"user", basic->getUserName()},
                {"password", password},
                {"method", methodName(method)},
                {"origins", QJsonArray::fromStringList(basic->getAllowedOrigins())},
                {"verify", basic->getVerifySslCerts()}};
    } catch (const WebServiceException &) {
        return {};
    }
}

QString QVUXPythonModule::masked(QString text) const
{
    for (const QString &secret : secrets_)
        text.replace(secret, kMask);
    return text;
}
