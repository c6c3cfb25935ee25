/*
 * Saves database connections and web services through the connection manager, and gives the
 * services a loopback server to talk to. Each serve function installs the routes first and then
 * saves a service whose URLs point at the same server, so a sign-in can run from request to token
 * on one machine. FakeBrowser closes the loop for OAuth: it receives the http addresses handed to
 * QDesktopServices and loads them, and the server's redirect then leads to the callback address
 * the client gave.
 */
#include "ConnectionFixtures.h"

#include "TestSupport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenService.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>

namespace vuxtest {
namespace {

using Request = LoopbackHttpServer::Request;
using Response = LoopbackHttpServer::Response;

// The address goes into the header as it stands, so callers must have percent-encoded its query
// values.
Response redirectTo(const QString &url)
{
    return {.status = 302, .headers = {{"Location", url.toUtf8()}}};
}

} // namespace

void saveDatabaseConnection(const QString &name, const QString &family,
                            const NamedValues &parameters)
{
    auto *manager = QVUXNamedConnectionMgr::instance();
    const auto connection = narrowTo<IVUXDatabaseConnection>(
        manager->createNamedConnection(VUX_NamedConnectionType::Database, family));
    connection->setName(name);
    connection->addParameters(parameters);
    // Comes last, so that the manager is given the connection with its name and parameters set.
    manager->updateNamedConnection(*connection);
}

void serveTokenService(LoopbackHttpServer &server, const QString &name, const QString &password)
{
    // The password is captured by value, since the handler is called after this function has
    // returned.
    server.routeTo("/token", [password](const Request &request) -> Response {
        if (request.formValue("password") == password)
            return {.body = R"({"serviceResponse": {"token": "t0ken", "expiresIn": 3600}})"};
        // The refusal repeats the password that arrived, which shows a test what was really sent.
        // Building it as a JSON object escapes any quotes in it.
        const QJsonObject refusal{{"message", "Bad password " + request.formValue("password")}};
        return {.status = 403, .body = QJsonDocument(refusal).toJson()};
    });

    IVUXTokenService service;
    service.setName(name);
    service.addParameter("USER", "GUI STRING USER User");
    service.addParameter("PASSWORD", "GUI PASSWORD PASSWORD Password");
    service.setTokenRequestUrl(server.url("/token"));
    // The bracketed names are those of the two parameters above, and the form names are the ones
    // the handler reads.
    service.setTokenRequestData("user=[USER]&password=[PASSWORD]");
    // The dots lead through nested objects: "serviceResponse" and then "token" reaches "t0ken" in
    // the handler's answer.
    service.setTokenObjectKey("serviceResponse.token");
    service.setExpiryTimeObjectKey("serviceResponse.expiresIn");
    QVUXNamedConnectionMgr::instance()->saveWebService(service);
}

void serveOAuth2Service(LoopbackHttpServer &server, const QString &name)
{
    // The code travels encoded: 4%2Fcode%2B1 stands for "4/code+1", which the token route compares
    // after decoding. A client that mishandles the slash or the plus sign is answered with 400.
    // The state goes back as it was received.
    server.routeTo("/authorize", [](const Request &request) {
        return redirectTo(request.queryValue("redirect_uri")
                          + "?code=4%2Fcode%2B1&state=" + request.queryValue("state"));
    });
    server.routeTo("/token", [](const Request &request) -> Response {
        if (request.formValue("code") == "4/code+1")
            return {
                .body =
                    R"({"access_token": "access-1", "refresh_token": "refresh-1", "expires_in": 3600})"};
        // Here the lifetime is a string, whereas the first grant gives a number, so a client meets
        // both forms. No new refresh token comes with it.
        if (request.formValue("refresh_token") == "refresh-1")
            return {.body = R"({"access_token": "access-2", "expires_in": "3600"})"};
        return {.status = 400, .body = R"({"error": "invalid_grant"})"};
    });

    IVUXOAuthV2WebService service;
    service.setName(name);
    service.setClientId("client");
    service.setClientSecret("client secret");
    // The address already has a query, so the client's own parameters have to join it.
    service.setAuthorizationUrl(server.url("/authorize?scope=maps"));
    service.setTokenUrl(server.url("/token"));
    QVUXNamedConnectionMgr::instance()->saveWebService(service);
}

void serveOAuth1Service(LoopbackHttpServer &server, const QString &name)
{
    server.route("/request",
                 {.body = "oauth_token=request-token&oauth_token_secret=request%20secret"});
    // The callback address is not in this request. It came earlier in the Authorization header of
    // "/request", so that route must have been called before, and the latest call counts.
    server.routeTo("/authorize", [&server](const Request &request) {
        const QString header =
            QString::fromUtf8(server.requests("/request").last().headers["authorization"]);
        const QString callback =
            QRegularExpression(R"re(oauth_callback="([^"]*)")re").match(header).captured(1);
        return redirectTo(QUrl::fromPercentEncoding(callback.toUtf8())
                          + "?oauth_verifier=verified&oauth_token="
                          + request.queryValue("oauth_token"));
    });
    server.route("/access", {.body = "oauth_token=access-token&oauth_token_secret=access-secret"});

    IVUXOAuthV1WebService service;
    service.setName(name);
    service.setConsumerKey("consumer");
    // OAuth 1 joins the two secrets with '&' to form the signing key, so this one works only if it
    // is percent-encoded first.
    service.setConsumerSecret("consumer&secret");
    service.setRequestTokenUrl(server.url("/request"));
    service.setAuthorizationUrl(server.url("/authorize"));
    service.setAccessTokenUrl(server.url("/access"));
    QVUXNamedConnectionMgr::instance()->saveWebService(service);
}

FakeBrowser::FakeBrowser(Mode mode)
    : mode_(mode)
{
    // The authorize routes answer with 302, and this policy makes the load go on to the callback
    // address.
    network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // The handler is registered for the whole process and calls the slot by its name, so "open"
    // must remain a slot with that name. A second FakeBrowser would take over from the first.
    QDesktopServices::setUrlHandler("http", this, "open");
}

FakeBrowser::~FakeBrowser()
{
    // Without this QDesktopServices would keep pointing at a destroyed object.
    QDesktopServices::unsetUrlHandler("http");
}

std::string FakeBrowser::visit(const QUrl &url)
{
    QNetworkReply *reply = load(url);
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
    const QByteArray page = reply->readAll();
    return page.isEmpty() ? reply->errorString().toStdString() : page.toStdString();
}

// The address is recorded in both modes. Loading only starts here and finishes in the event loop,
// so the code that opened the page is not held up.
void FakeBrowser::open(const QUrl &url)
{
    openedUrls_ << url;
    if (mode_ == Mode::LoadsPages)
        load(url);
}

QNetworkReply *FakeBrowser::load(const QUrl &url)
{
    return network_.get(QNetworkRequest(url));
}

} // namespace vuxtest
