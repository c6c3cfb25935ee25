#include "platform/commands/WorkerProcess.h"

#include "platform/commands/QVUXCommand.h"
#include "platform/commands/WorkerProtocol.h"
#include "platform/core/Paths.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>

VUX_Status WorkerProcess::run(const vuxworker::Request &request, const QVUXCommand &command)
{
    QEventLoop loop;
    connect(&command, &QVUXCommand::abortRequested, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    connect(&process_, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop,
            &QEventLoop::quit);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &WorkerProcess::readRecords);
    connect(&process_, &QProcess::readyReadStandardError, this, &WorkerProcess::readLog);

    process_.start(QVUXVuxHome() + "vuxworker", QStringList());
    if (!process_.waitForStarted()) {
        emit lineLogged(
            tr("ERROR: Unable to start '%1': %2").arg(process_.program(), process_.errorString()));
        return kStatusFailure;
    }
    process_.write(encodeRequest(request));
    process_.closeWriteChannel();
    if (!command.isAborted() && process_.state() != QProcess::NotRunning)
        loop.exec();

    if (command.isAborted()) {
        process_.disconnect(this);
        process_.kill();
        process_.waitForFinished();
        return kStatusAborted;
    }
    return outcome();
}

void WorkerProcess::readRecords()
{
    while (process_.canReadLine()) {
        const QJsonDocument record = QJsonDocument::fromJson(process_.readLine());
        if (record.isObject())
            emit recordRead(record.object());
        else
            answerIsDamaged_ = true;
    }
}

void WorkerProcess::readLog()
{
    QByteArrayList lines = (unfinishedLogLine_ + process_.readAllStandardError()).split('\n');
    unfinishedLogLine_ = lines.takeLast();
    for (const QByteArray &line : qAsConst(lines))
        emit lineLogged(QString::fromUtf8(line));
}

VUX_Status WorkerProcess::outcome()
{
    readRecords();
    readLog();
    if (!unfinishedLogLine_.isEmpty())
        emit lineLogged(QString::fromUtf8(unfinishedLogLine_));

    if (process_.exitStatus() == QProcess::CrashExit)
        emit lineLogged(tr("ERROR: The worker process ended unexpectedly."));
    else if (answerIsDamaged_ || process_.bytesAvailable() > 0)
        emit lineLogged(tr("ERROR: The answer of the worker process is damaged."));
    else if (process_.exitCode() == 0)
        return kStatusSuccess;
    return kStatusFailure;
}
