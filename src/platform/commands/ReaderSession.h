#pragma once

#include "platform/commands/DatasetAccess.h"
#include "platform/commands/Status.h"

#include <QMutex>
#include <QUuid>

#include <functional>
#include <memory>

class QJsonObject;
class QVUXCommand;

namespace vuxworker {
struct Request;
}

/// A worker that stays, so that a reader opened once serves later reads by its identifier: the
/// worker keeps the dataset's parsed parts, and every read reuses the settings it was opened with.
/// Reads of one reader run one after another. The worker ends when the reader is closed, or with
/// the host, whose end closes its standard input.
/// A worker that has died fails the read that meets its end; the next read starts another.
class ReaderSession
{
public:
    using RecordSink = std::function<void(const QJsonObject &)>;
    using LogSink = std::function<void(const QString &)>;

    /// Starts a worker for \a access under a new identifier. Throws std::runtime_error.
    static std::shared_ptr<ReaderSession> open(const DatasetAccess &access);
    /// Null when no reader of that identifier is open.
    static std::shared_ptr<ReaderSession> find(const QUuid &id);
    /// Ends the worker once its current read is over. An unknown identifier is ignored.
    static void close(const QUuid &id);

    ~ReaderSession();
    ReaderSession(const ReaderSession &) = delete;
    ReaderSession &operator=(const ReaderSession &) = delete;

    QUuid id() const { return id_; }
    /// The reader's settings as it was opened.
    const DatasetAccess &access() const { return access_; }

    /// Runs one request on the calling thread. Returns when the answer is complete, the worker has
    /// died, or \a command was aborted; the rest of an aborted answer is passed over by the next
    /// read.
    VUX_Status run(const vuxworker::Request &request, const QVUXCommand &command,
                   const RecordSink &takeRecord, const LogSink &log);

private:
    explicit ReaderSession(const DatasetAccess &access);

    /// Starts a worker; pid_ stays negative when it cannot be started.
    void start();
    /// Ends the worker and closes its pipes.
    void stop();

    bool lock(const QVUXCommand &command);
    /// Reads until the end record; false when the worker died or \a command was aborted.
    bool readAnswer(const QVUXCommand &command, const RecordSink &takeRecord, const LogSink &log,
                    bool *complete);
    void readLog(const LogSink &log, bool all);
    bool writeAll(const QByteArray &bytes);

    const QUuid id_ = QUuid::createUuid();
    const DatasetAccess access_;
    QMutex mutex_;
    int pid_ = -1;
    int input_ = -1;  ///< the worker's standard input
    int output_ = -1; ///< its answers
    int errors_ = -1; ///< its log
    QByteArray pendingOutput_;
    QByteArray pendingLog_;
    bool answerPending_ = false; ///< an aborted read's answer is still coming
    bool dead_ = false;
};
