#pragma once

#include "LoopbackHttpServer.h"

#include <QJsonObject>
#include <QMap>
#include <QStringList>

namespace vuxtest {

/// A Vux Server on a free loopback port, as docs/server.md describes it: it signs in one account,
/// hands out tokens and keeps repositories and web services while it lives.
///
///     LoopbackVuxServer server;
///     server.addRepository("Roads", {"Main.vxw", "Lanes.vxs"});
///     ConnectionPage page(nullptr, false);
///     ... type server.url(), LoopbackVuxServer::kUser and kPassword ...
class LoopbackVuxServer
{
public:
    static constexpr char kUser[] = "author";
    static constexpr char kPassword[] = "pa&ss word";

    LoopbackVuxServer();

    QString url() const { return http_.url(); }
    LoopbackHttpServer &http() { return http_; }

    void addRepository(const QString &name, const QStringList &items);
    void addWebService(const QString &name);

    QStringList repositories() const;
    /// The last upload of that name; empty when there was none.
    QJsonObject uploadedWebService(const QString &name) const;
    /// How many requests came without a valid token where one was needed.
    int refusedRequests() const;
    /// The path of a repository's item listing, for routes of a test's own.
    static QString itemsPath(const QString &repository);

private:
    using Response = LoopbackHttpServer::Response;
    using Request = LoopbackHttpServer::Request;

    bool isSignedIn(const Request &request) const;
    Response signIn(const Request &request);
    Response repositoriesCall(const Request &request);
    Response webServicesCall(const Request &request);
    void routeItems(const QString &repository);

    LoopbackHttpServer http_;
    mutable QMutex mutex_;
    QStringList tokens_;
    QMap<QString, QStringList> repositories_;
    QMap<QString, QJsonObject> webServices_;
    int refused_ = 0;
};

} // namespace vuxtest
