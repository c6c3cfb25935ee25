#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QUrl>
#include <QVector>

#include <functional>

class QTcpSocket;

namespace vuxtest {

/// An HTTP server on a free loopback port. It has a thread of its own, so it also answers callers
/// that block, and child processes. Unknown paths get 404.
///
///     LoopbackHttpServer server;
///     server.route("/token", {.body = R"({"token": "abc"})"});
///     fetch(server.url("/token"));
///     EXPECT_EQ(server.requests().first().method, "POST");
class LoopbackHttpServer
{
public:
    enum class Security { Plain, SelfSignedTls };

    struct Request
    {
        QByteArray method;
        QUrl url;
        QHash<QByteArray, QByteArray> headers; ///< By lower-case name.
        QByteArray body;

        QString queryValue(const QString &name) const;
        /// A field of a form-encoded body.
        QString formValue(const QString &name) const;
    };

    /// The piece of an answer that follows the @p sent bytes before it; empty at its end.
    using Stream = std::function<QByteArray(qint64 sent)>;

    struct Response
    {
        int status = 200;
        QByteArray body = {};
        QHash<QByteArray, QByteArray> headers = {};
        /// Sent in place of the body, piece by piece as the client reads, so that an answer of
        /// any size, or one that never ends, costs the server nothing. It has no Content-Length
        /// unless the headers give one: the connection's end is the answer's.
        Stream stream = {};
        /// Takes the request and never answers.
        bool silent = false;
    };

    /// An answer of @p size bytes of @p fill, or an endless one for a negative size.
    static Stream streamOf(qint64 size, char fill = 'x');
    /// gzip that inflates to @p inflated bytes of zeros, sent as such whatever the client asked
    /// for (a thousand times smaller than that); a negative size never ends. With headers().
    static Response gzipBomb(qint64 inflated);

    /// Runs on the server's thread.
    using Handler = std::function<Response(const Request &)>;

    explicit LoopbackHttpServer(Security security = Security::Plain);
    ~LoopbackHttpServer();

    QString url(const QString &path = {}) const;

    void route(const QString &path, const Response &response);
    void routeTo(const QString &path, const Handler &handler);
    /// The requests so far, all or those of one path.
    QVector<Request> requests(const QString &path = {}) const;
    /// How many connections have ended, by the client or the server.
    int closedConnections() const;

private:
    void serve(QTcpSocket *socket);
    Response answer(const Request &request);

    const Security security_;
    QThread thread_;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QHash<QString, Handler> handlers_;
    QVector<Request> requests_;
    int closed_ = 0;
};

/// A loopback port that nothing listens on at this moment.
quint16 unusedLoopbackPort();

} // namespace vuxtest
