#include "LoopbackVuxServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace vuxtest {
namespace {

LoopbackHttpServer::Response answer(const QJsonObject &response, int status = 200)
{
    return {.status = status,
            .body = QJsonDocument(QJsonObject{{"serviceResponse", response}}).toJson(),
            .headers = {{"Content-Type", "application/json"}}};
}

LoopbackHttpServer::Response error(int status, const QString &message)
{
    return {.status = status,
            .body =
                QJsonDocument(QJsonObject{{"error", QJsonObject{{"message", message}}}}).toJson(),
            .headers = {{"Content-Type", "application/json"}}};
}

QJsonArray named(const QStringList &names)
{
    QJsonArray array;
    for (const QString &name : names)
        array.append(QJsonObject{{"name", name}});
    return array;
}

} // namespace

LoopbackVuxServer::LoopbackVuxServer()
{
    http_.routeTo("/api/info", [](const Request &) {
        return answer({{"name", "Loopback"}, {"version", "2026.1"}});
    });
    http_.routeTo("/api/token", [this](const Request &request) { return signIn(request); });
    http_.routeTo("/api/repositories",
                  [this](const Request &request) { return repositoriesCall(request); });
    http_.routeTo("/api/webservices",
                  [this](const Request &request) { return webServicesCall(request); });
}

QString LoopbackVuxServer::itemsPath(const QString &repository)
{
    // As the server reads the path of a request.
    return QUrl("http://127.0.0.1/api/repositories/"
                + QString::fromLatin1(QUrl::toPercentEncoding(repository)) + "/items")
        .path();
}

void LoopbackVuxServer::addRepository(const QString &name, const QStringList &items)
{
    {
        const QMutexLocker lock(&mutex_);
        repositories_.insert(name, items);
    }
    routeItems(name);
}

void LoopbackVuxServer::addWebService(const QString &name)
{
    const QMutexLocker lock(&mutex_);
    webServices_.insert(name, {{"name", name}});
}

QStringList LoopbackVuxServer::repositories() const
{
    const QMutexLocker lock(&mutex_);
    return repositories_.keys();
}

QJsonObject LoopbackVuxServer::uploadedWebService(const QString &name) const
{
    const QMutexLocker lock(&mutex_);
    return webServices_.value(name);
}

int LoopbackVuxServer::refusedRequests() const
{
    const QMutexLocker lock(&mutex_);
    return refused_;
}

bool LoopbackVuxServer::isSignedIn(const Request &request) const
{
    const QByteArray header = request.headers.value("authorization");
    const QMutexLocker lock(&mutex_);
    return header.startsWith("token=") && tokens_.contains(QString::fromUtf8(header.mid(6)));
}

LoopbackHttpServer::Response LoopbackVuxServer::signIn(const Request &request)
{
    if (request.method != "POST")
        return error(405, "Use POST.");
    if (request.formValue("user") != kUser || request.formValue("password") != kPassword)
        return error(401, "Wrong user name or password.");
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QMutexLocker lock(&mutex_);
    tokens_.append(token);
    return answer({{"token", token}, {"expiresIn", 3600}});
}

LoopbackHttpServer::Response LoopbackVuxServer::repositoriesCall(const Request &request)
{
    if (!isSignedIn(request)) {
        const QMutexLocker lock(&mutex_);
        ++refused_;
        return error(401, "Sign in first.");
    }
    if (request.method == "GET")
        return answer({{"repositories", named(repositories())}});

    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString name = body["name"].toString();
    if (name.isEmpty())
        return error(400, "A repository needs a name.");
    {
        const QMutexLocker lock(&mutex_);
        if (repositories_.contains(name))
            return error(409, QString("The repository '%1' exists already.").arg(name));
        repositories_.insert(name, {});
    }
    routeItems(name);
    return answer({{"name", name}}, 201);
}

void LoopbackVuxServer::routeItems(const QString &repository)
{
    http_.routeTo(itemsPath(repository), [this, repository](const Request &request) {
        if (!isSignedIn(request))
            return error(401, "Sign in first.");
        const QMutexLocker lock(&mutex_);
        return answer({{"items", named(repositories_.value(repository))}});
    });
}

LoopbackHttpServer::Response LoopbackVuxServer::webServicesCall(const Request &request)
{
    if (!isSignedIn(request)) {
        const QMutexLocker lock(&mutex_);
        ++refused_;
        return error(401, "Sign in first.");
    }
    const QMutexLocker lock(&mutex_);
    if (request.method == "GET")
        return answer({{"webservices", named(webServices_.keys())}});

    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString name = body["name"].toString();
    if (webServices_.contains(name) && body["action"].toString() != "overwrite")
        return error(409, QString("The web service '%1' exists already.").arg(name));
    webServices_.insert(name, body);
    return answer({{"name", name}}, 201);
}

} // namespace vuxtest
