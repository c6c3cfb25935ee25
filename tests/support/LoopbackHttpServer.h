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

    struct Response
    {
        int status = 200;
        QByteArray body = {};
        QHash<QByteArray, QByteArray> headers = {};
    };

    /// Runs on the server's thread.
    using Handler = std::function<Response(const Request &)>;

    explicit LoopbackHttpServer(Security security = Security::Plain);
    ~LoopbackHttpServer();

    QString url(const QString &path = {}) const;

    void route(const QString &path, const Response &response);
    void routeTo(const QString &path, const Handler &handler);
    /// The requests so far, all or those of one path.
    QVector<Request> requests(const QString &path = {}) const;

private:
    void serve(QTcpSocket *socket);
    Response answer(const Request &request);

    const Security security_;
    QThread thread_;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QHash<QString, Handler> handlers_;
    QVector<Request> requests_;
};

/// A loopback port that nothing listens on at this moment.
quint16 unusedLoopbackPort();

} // namespace vuxtest
