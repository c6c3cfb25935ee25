#pragma once

#include "platform/connections/network/WebReply.h"
#include "vuxplatform_export.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

/// One web request whose answer is read as it arrives and never held past a bound: Qt keeps at
/// most kReadBufferSize of it at a time, no compression is asked for (so what is counted is what
/// the caller gets), and the request ends the moment the answer passes maxBytes or the deadline.
///
/// The answer goes into body(), or, when a consumer is given, to it piece by piece:
///
///     BoundedReply reply({.url = address}, {.maxBytes = 8 << 20, .timeoutMs = 30'000});
///     connect(&reply, &BoundedReply::finished, &loop, &QEventLoop::quit);
///     ...
///     if (reply.end() == BoundedReply::End::TooLarge) ...
class VUXPLATFORM_EXPORT BoundedReply : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kReadBufferSize = 256 * 1024;

    enum class End {
        Running,
        Done,
        /// The answer, announced or received, passed maxBytes.
        TooLarge,
        /// The deadline passed, or the transfer stalled past the request's own transfer timeout.
        TimedOut,
        /// abort() was called.
        Cancelled,
        /// The consumer refused a piece.
        Refused,
        /// The network or the server failed; errorString() says how.
        Failed
    };

    struct Limits
    {
        qint64 maxBytes = 0;
        /// For the whole request; 0 for none.
        int timeoutMs = 0;
    };

    /// Takes one piece of the answer; false ends the request as Refused.
    using Consumer = std::function<bool(const QByteArray &piece)>;

    BoundedReply(network::Request request, Limits limits, Consumer consumer = {},
                 QObject *parent = nullptr);
    ~BoundedReply() override;

    /// Ends the request as Cancelled, unless it has ended already.
    void abort();
    bool isFinished() const { return end_ != End::Running; }
    End end() const { return end_; }

    /// The answer, when no consumer takes it: whole when Done, what came when Failed (such as an
    /// error page), otherwise empty.
    const QByteArray &body() const { return body_; }
    /// Bytes received so far.
    qint64 received() const { return received_; }
    qint64 maxBytes() const { return limits_.maxBytes; }
    int httpStatus() const { return reply_.httpStatus(); }
    QUrl url() const { return reply_.url(); }
    QByteArray rawHeader(const QByteArray &name) const { return reply_.rawHeader(name); }
    /// The network's explanation of a Failed end.
    QString errorString() const { return reply_.errorString(); }

signals:
    void progress(qint64 received, qint64 total);
    /// Once, from the event loop, whatever the end.
    void finished();

private:
    void take();
    void stop(End end);
    void networkFinished();

    const Limits limits_;
    const Consumer consumer_;
    WebReply reply_;
    QTimer deadline_;
    QByteArray body_;
    qint64 received_ = 0;
    End end_ = End::Running;
    /// Set while stop() aborts, so that the network's own end is not taken for another.
    End stopping_ = End::Running;
};
