#pragma once

#include "platform/commands/Status.h"

#include <QProcess>

class QJsonObject;
class QVUXCommand;

namespace vuxworker {
struct Request;
}

/// One run of the worker on behalf of a command, from that command's thread.
class WorkerProcess : public QObject
{
    Q_OBJECT

public:
    /// Returns once the worker is gone: it has answered, failed or died, or \a command was aborted.
    VUX_Status run(const vuxworker::Request &request, const QVUXCommand &command);

signals:
    void recordRead(const QJsonObject &record);
    void lineLogged(const QString &line);

private:
    void readRecords();
    void readLog();
    VUX_Status outcome();

    QProcess process_;
    QByteArray unfinishedLogLine_;
    bool answerIsDamaged_ = false;
};
