/*
 * Runs the whole sign-in of web services against loopback servers: token requests, OAuth 2 with a
 * browser redirect, and OAuth 1 signatures. A test usually registers a service through a serve
 * function, changes its stored definition if need be, and then asks a connection for its
 * authorization header. The servers record what they receive, so the tests judge both the result
 * and what was sent, or not sent, to whom. The OAuth tests create a fake browser before the
 * dialog, since showing the dialog opens the sign-in page.
 */
#include "support/ConnectionFixtures.h"
#include "support/TestSupport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/QVUXOAuthDialog.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXNamedConnectionImportData.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/connections/objects/IVUXTokenService.h"

#include <QJsonDocument>
#include <QLabel>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace vuxtest;
using testing::HasSubstr;
using testing::Not;
using Kind = VUX_NamedConnectionType;

namespace {

// Each part breaks under a different mistake: the quotes in JSON, the ampersand and plus in a form
// or query, [USER] if inserted values are searched for placeholders again, and %41 if it is
// decoded once too often and becomes A. The word m4rker is what the failure test looks for in
// messages.
constexpr char kPassword[] = R"(m4rker "x"&user=[USER]+%41)";

class WebAuthorization : public testing::Test
{
protected:
    template<typename Service>
    std::unique_ptr<Service> service() const
    {
        return narrowTo<Service>(manager.getWebService("Service"));
    }

    // Loads the definition, applies the change and saves it under the same name, so connections
    // that a test creates afterwards work with the changed service.
    template<typename Service>
    void changeService(const std::function<void(Service &)> &change)
    {
        const auto changed = service<Service>();
        change(*changed);
        manager.saveWebService(*changed, "Service");
    }

    // The connection is named but not stored. A test that needs it in the store has to pass it to
    // updateNamedConnection itself.
    std::unique_ptr<IVUXTokenConnection> tokenConnection(const QString &password = kPassword) const
    {
        auto connection =
            narrowTo<IVUXTokenConnection>(manager.createNamedConnection(Kind::Token, "Service"));
        connection->setName("Mine");
        connection->setParameters({{"USER", "ann"}, {"PASSWORD", password}});
        return connection;
    }

    // Turns success and failure into one string, so that a test can match either. Only
    // WebServiceException is caught; an exception of another type leaves the function and fails
    // the test.
    template<typename Connection>
    static std::string outcomeOf(Connection &connection)
    {
        try {
            return connection.getAuthorizationHeader().value.toStdString();
        } catch (const WebServiceException &error) {
            return error.what();
        }
    }

    static bool statusComesToSay(const QDialog &dialog, const QString &text)
    {
        return waitUntil([&] { return child<QLabel>(dialog, "status")->text().contains(text); });
    }

    // The manager is the one instance of the process, whereas each test gets a server of its own
    // with an empty request log.
    QVUXNamedConnectionMgr &manager = *QVUXNamedConnectionMgr::instance();
    LoopbackHttpServer server;
};

// Serves as the handler for expectModal: exec() blocks its caller, so the waiting has to happen
// while the dialog runs.
void waitUntilClosed(QDialog &dialog)
{
    EXPECT_TRUE(waitUntil([&] { return !dialog.isVisible(); }));
}

/// Whether the request's signature is the one that RFC 5849 prescribes.
bool isSignedWith(const LoopbackHttpServer::Request &request, const QByteArray &key)
{
    // QMap iterates in key order, and the signature's base string needs its parameters sorted.
    QMap<QString, QString> fields;
    const QString header = QString::fromUtf8(request.headers["authorization"]);
    for (auto matches = QRegularExpression(R"re((\w+)="([^"]*)")re").globalMatch(header);
         matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        fields.insert(match.captured(1), match.captured(2));
    }
    // take() also removes the signature from the fields, because a signature cannot cover itself.
    // Unlike the other values, it is decoded here, to be compared with the Base64 text computed
    // below.
    const QByteArray signature =
        QByteArray::fromPercentEncoding(fields.take("oauth_signature").toUtf8());
    QStringList items;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        items << field.key() + '=' + field.value();
    // The field values are still percent-encoded from the header and are encoded once more as part
    // of the joined list. A value sent as a%2Fb thus enters the base string as a%252Fb.
    const QByteArray base = "POST&" + QUrl::toPercentEncoding(request.url.toString()) + '&'
                            + QUrl::toPercentEncoding(items.join('&'));
    return QMessageAuthenticationCode::hash(base, key, QCryptographicHash::Sha1).toBase64()
           == signature;
}

} // namespace

TEST_F(WebAuthorization, ATokenIsRequestedOnceAndKeptWithTheStoredConnection)
{
    serveTokenService(server, "Service", kPassword);
    const auto connection = tokenConnection();
    manager.updateNamedConnection(*connection);
    // Renamed only in memory. The token still has to reach the stored connection, so it cannot be
    // filed under the name that this object carries now.
    connection->setName("An unsaved name");

    EXPECT_EQ(outcomeOf(*connection), "token=t0ken");
    EXPECT_EQ(outcomeOf(*narrowTo<IVUXTokenConnection>(manager.getNamedConnection("Mine"))),
              "token=t0ken");
    // Two headers were asked for, but one request was made: the second object, loaded from the
    // store, found the token there. The assertion is fatal because the next line reads the first
    // request.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].formValue("user"), "ann");
}

TEST_F(WebAuthorization, AnImportThatMovesTheSignInHoldsTheStoredSecretsBack)
{
    serveTokenService(server, "Service", kPassword);
    manager.updateNamedConnection(*tokenConnection());
    LoopbackHttpServer elsewhere;
    // Registered under another name, so that this server answers at /token while "Service" still
    // points to the first one.
    serveTokenService(elsewhere, "Moved", kPassword);
    const QString path =
        manager.exportWebServices({"Service"}, {}, true, scratchPath("service.xml"));
    const QByteArray exported = readFile(path);
    const auto write = [&](const QByteArray &xml) {
        return manager.readExportFile(writeFile("moved.xml", xml), {});
    };

    // The same address again moves nothing.
    const auto same = write(exported);
    EXPECT_TRUE(same->signInMove("Service").connections.isEmpty());

    // Only the token address in the exported text changes, so the import differs from the stored
    // service in where it signs in and in nothing else.
    const auto data = write(QByteArray(exported).replace(server.url("/token").toUtf8(),
                                                         elsewhere.url("/token").toUtf8()));
    // Asked before the import, since it compares the file with the stored service. It names the
    // connections affected and the origins before and after.
    const auto move = data->signInMove("Service");
    EXPECT_EQ(move.connections, QStringList{"Mine"});
    EXPECT_EQ(move.oldOrigins, QStringList{IVUXBasicConnection::originOf(QUrl(server.url("/")))});
    EXPECT_EQ(move.newOrigins,
              QStringList{IVUXBasicConnection::originOf(QUrl(elsewhere.url("/")))});
    EXPECT_EQ(service<IVUXTokenService>()->getTokenRequestUrl(), server.url("/token"))
        << "asking changed nothing";

    data->importWebService("Service", true);
    auto stored = narrowTo<IVUXTokenConnection>(manager.getNamedConnection("Mine"));
    // The import itself succeeds; it is the use of the connection that fails, before any request
    // reaches the new server.
    EXPECT_THAT(outcomeOf(*stored), AllOf(HasSubstr("was not sent to http://127.0.0.1:"),
                                          HasSubstr("has not been allowed")));
    EXPECT_TRUE(elsewhere.requests().isEmpty());

    // Once the user has allowed it, it goes there.
    stored->clearSignInOrigins();
    // Saved and loaded again, so that the permission is shown to last in the store and not just in
    // this object.
    manager.updateNamedConnection(*stored);
    stored = narrowTo<IVUXTokenConnection>(manager.getNamedConnection("Mine"));
    EXPECT_EQ(outcomeOf(*stored), "token=t0ken");
    EXPECT_EQ(elsewhere.requests().size(), 1);
}

TEST_F(WebAuthorization, AnImportThatMovesTheSignInHoldsBackOtherUsersConnectionsToo)
{
    // Two users share a store, and each seals their own connections with a key of their own.
    const QString shared = scratchPath("shared");
    // Switches the manager to the same store with another key file. What follows each call runs as
    // that user.
    const auto become = [&](const QString &user) {
        manager.setNamedConnectionDatabase(shared,
                                           {{"PRIVATE_KEY_FILE", scratchPath(user + ".key")}});
    };
    become("bob");
    serveTokenService(server, "Service", kPassword);
    auto bobs = tokenConnection();
    bobs->setName("Bob's");
    bobs->setOwner("bob");
    manager.updateNamedConnection(*bobs);

    become("me");
    LoopbackHttpServer elsewhere;
    serveTokenService(elsewhere, "Moved", kPassword);
    // Exported once, before any import, so that every later import reads the same bytes.
    const QByteArray moved =
        readFile(manager.exportWebServices({"Service"}, {}, true, scratchPath("service.xml")))
            .replace(server.url("/token").toUtf8(), elsewhere.url("/token").toUtf8());
    const auto importMoved = [&] {
        const auto data = manager.readExportFile(writeFile("moved.xml", moved), {});
        data->importWebService("Service", true);
        return data->signInMove("Service");
    };
    // Bob's connection is listed although its secrets are sealed with a key that the current user
    // does not use.
    EXPECT_EQ(manager.readExportFile(writeFile("moved.xml", moved), {})
                  ->signInMove("Service")
                  .connections,
              QStringList{"Bob's"});
    importMoved();
    // Importing it again, or exporting it, neither lifts the hold nor tells of it.
    importMoved();
    // An export by one user must not reveal, through the identifier, that another user's
    // connection is on hold.
    EXPECT_FALSE(
        readFile(manager.exportWebServices({"Service"}, {}, true, scratchPath("again.xml")))
            .contains(bobs->getIdentifier().toUtf8()));

    become("bob");
    // The owner is named explicitly, because the connection was stored as Bob's.
    auto stored =
        narrowTo<IVUXTokenConnection>(manager.getNamedConnection("Bob's", QString("bob")));
    EXPECT_THAT(outcomeOf(*stored), HasSubstr("has not been allowed"));
    EXPECT_TRUE(elsewhere.requests().isEmpty());

    // Once Bob has allowed it, it goes there.
    stored->clearSignInOrigins();
    manager.updateNamedConnection(*stored);
    stored = narrowTo<IVUXTokenConnection>(manager.getNamedConnection("Bob's", QString("bob")));
    EXPECT_EQ(outcomeOf(*stored), "token=t0ken");
    EXPECT_EQ(elsewhere.requests().size(), 1);
}

TEST_F(WebAuthorization, ValuesAreEscapedForWhereTheyStand)
{
    serveTokenService(server, "Service", {});
    // The same placeholder stands in a query, in a JSON string and in a header. The first needs
    // percent-encoding, the second JSON escapes, and the third takes the value unchanged, so one
    // common escape would spoil at least two of them.
    changeService<IVUXTokenService>([&](IVUXTokenService &service) {
        service.setTokenRequestUrl(server.url("/token?p=[PASSWORD]"));
        service.setTokenRequestData(R"({"scopes": ["[PASSWORD]"]})");
        service.setRequestHeaders({{"X-Secret", "[PASSWORD]"}});
    });
    EXPECT_EQ(outcomeOf(*tokenConnection()), "token=t0ken");

    const LoopbackHttpServer::Request request = server.requests().value(0);
    // The values are compared after decoding, as a real service would read them.
    EXPECT_EQ(request.queryValue("p"), kPassword);
    EXPECT_EQ(QJsonDocument::fromJson(request.body)["scopes"][0].toString(), kPassword);
    EXPECT_EQ(request.headers["content-type"], "application/json");
    EXPECT_EQ(request.headers["x-secret"], kPassword);
    // Sent as it is, this value would end its own header line and start a second header, X-Admin.
    // It has to be refused, not escaped.
    EXPECT_THAT(outcomeOf(*tokenConnection("a\r\nX-Admin: 1")), HasSubstr("line break"));
}

TEST_F(WebAuthorization, EachExpiryFormatDecidesWhetherTheTokenIsUsedAgain)
{
    using Expiry = IVUXTokenService::ExpiryFormat;
    const Expiry seconds{Expiry::Kind::Seconds, {}};
    const Expiry timestamp{Expiry::Kind::Timestamp, {}};
    // Each case asks the same connection twice, and requests counts what the server saw: 1 means
    // that the token was used again, 2 that it was not kept. The timestamp 4102444800 is the start
    // of 2100 in UTC and lasts. 1500000000000 is too large for seconds and is read as
    // milliseconds, which gives July 2017, so that token has already expired.
    const struct
    {
        Expiry format;
        QByteArray value;
        std::string outcome;
        int requests;
    } cases[] = {
        {seconds, "1", "token=t", 2},
        {seconds, "86400.5", "token=t", 1},
        {timestamp, "4102444800", "token=t", 1},
        {{Expiry::Kind::Date, "%Y-%m-%d %H:%M:%S"}, R"("2100-01-01 00:00:00")", "token=t", 1},
        // A token that has expired on arrival, or whose expiry no clock can reach, is
        // refused rather than fetched again at every use or taken as lasting.
        {seconds, "-5", "before it arrived", 2},
        {timestamp, "1500000000000", "expired at 2017-07-14T02:40:00Z", 2},
        {{Expiry::Kind::Date, "%d.%m.%Y"}, R"("24.12.2001")", "before it arrived", 2},
        {seconds, "1e30", "out of range", 2},
        {timestamp, "1e30", "out of range", 2},
        {{Expiry::Kind::Date, "%Y"}, R"("99999")", "out of range", 2}};

    serveTokenService(server, "Service", kPassword);
    for (const auto &each : cases) {
        changeService<IVUXTokenService>(
            [&](IVUXTokenService &service) { service.setExpiryTimeFormat(each.format); });
        // The value goes into the JSON without quotes of its own, so the date cases bring theirs
        // and the numbers stay numbers.
        server.route("/token", {.body = R"({"serviceResponse": {"token": "t", "expiresIn": )"
                                        + each.value + "}}"});
        // The server's log grows over all cases, so only the difference belongs to this one.
        const int before = server.requests().size();
        const auto connection = tokenConnection();
        EXPECT_THAT(outcomeOf(*connection), HasSubstr(each.outcome)) << each.value.constData();
        EXPECT_THAT(outcomeOf(*connection), HasSubstr(each.outcome)) << each.value.constData();
        EXPECT_EQ(server.requests().size() - before, each.requests) << each.value.constData();
    }
}

TEST_F(WebAuthorization, ATokenTooLongForAHeaderIsRefused)
{
    serveTokenService(server, "Service", kPassword);
    // The test fixes two points: 100000 characters are refused with their count in the message,
    // and exactly 16384 still pass. A lower limit would break the second half.
    const QByteArray huge(100'000, 'a');
    server.route("/token", {.body = R"({"serviceResponse": {"token": ")" + huge + R"("}})"});
    EXPECT_THAT(outcomeOf(*tokenConnection()),
                HasSubstr("'serviceResponse.token' is 100000 characters long"));
    server.route("/token",
                 {.body = R"({"serviceResponse": {"token": ")" + huge.left(16384) + R"("}})"});
    EXPECT_EQ(outcomeOf(*tokenConnection()), "token=" + huge.left(16384).toStdString());
}

TEST_F(WebAuthorization, FailuresGiveTheReasonButNoSecret)
{
    // The service expects a different password, so the first case is turned down by the server
    // itself. The expected text has *** where the password would otherwise show.
    serveTokenService(server, "Service", "another");
    LoopbackHttpServer elsewhere;
    server.route("/garbled", {.body = "<html>"});
    // Status 307 asks the client to repeat the same method and body at the new address. Following
    // it would hand the password to another server, which is why that server's log must stay empty
    // at the end.
    server.route("/moved",
                 {.status = 307, .headers = {{"Location", elsewhere.url("/token").toUtf8()}}});
    const QList<QPair<QString, std::string>> cases{
        {server.url("/token?p=[PASSWORD]"), "403. Bad password ***"},
        {server.url("/garbled"), "no usable 'serviceResponse.token'"},
        {server.url("/moved"), "127.0.0.1"},
        {"http://127.0.0.1:1/?p=[PASSWORD]", "Connection refused"},
        {"file:///etc/passwd", "not a valid http"}};

    for (const auto &each : cases) {
        changeService<IVUXTokenService>(
            [&](IVUXTokenService &service) { service.setTokenRequestUrl(each.first); });
        EXPECT_THAT(outcomeOf(*tokenConnection()),
                    AllOf(HasSubstr(each.second), Not(HasSubstr("m4rker"))));
    }
    EXPECT_TRUE(elsewhere.requests().isEmpty());

    const auto windows = tokenConnection();
    windows->setParameters({{vuxserver::kUseWindowsCredentials, "yes"}});
    EXPECT_THAT(outcomeOf(*windows), HasSubstr("not supported"));
}

TEST_F(WebAuthorization, CertificatesAreVerifiedUnlessTheConnectionSaysOtherwise)
{
    LoopbackHttpServer secure(LoopbackHttpServer::Security::SelfSignedTls);
    serveTokenService(secure, "Service", kPassword);
    const auto connection = tokenConnection();
    EXPECT_THAT(outcomeOf(*connection), HasSubstr("SSL"));
    // The failure comes during the TLS handshake, so no request, and with it no password, has been
    // sent.
    EXPECT_TRUE(secure.requests().isEmpty());

    // Only this flag differs between the two attempts; the certificate is the same.
    connection->setVerifySslCerts(false);
    EXPECT_EQ(outcomeOf(*connection), "token=t0ken");
}

TEST_F(WebAuthorization, OAuth2SignsInThroughTheBrowserAndRefreshesWithItsOwnClient)
{
    serveOAuth2Service(server, "Service");
    const FakeBrowser browser;
    QVUXOAuthDialog dialog(*service<IVUXOAuthV2WebService>());
    // Has to be set up before exec(), which does not return until the dialog has closed.
    expectModal(waitUntilClosed);
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);

    const LoopbackHttpServer::Request page = server.requests("/authorize").value(0);
    const LoopbackHttpServer::Request exchange = server.requests("/token").value(0);
    EXPECT_EQ(page.queryValue("scope"), "maps");
    // OAuth 2 requires the exchange to repeat the redirect address that the authorization page was
    // given.
    EXPECT_EQ(exchange.formValue("redirect_uri"), page.queryValue("redirect_uri"));
    EXPECT_EQ(exchange.formValue("client_secret"), "client secret");
    // PKCE: the page receives the SHA-256 of the verifier in Base64url form, and the exchange
    // receives the verifier itself. Hashing the one and decoding the other must give the same 32
    // bytes.
    EXPECT_EQ(QCryptographicHash::hash(exchange.formValue("code_verifier").toUtf8(),
                                       QCryptographicHash::Sha256),
              QByteArray::fromBase64(page.queryValue("code_challenge").toUtf8(),
                                     QByteArray::Base64UrlEncoding));

    const auto connection =
        narrowTo<IVUXOAuthV2Connection>(manager.createNamedConnection(Kind::OAuthV2, "Service"));
    dialog.updateConnectionWithDlgValues(*connection);
    EXPECT_EQ(outcomeOf(*connection), "Bearer access-1");

    // The old id and secret are read into the prior clients before the new id is set. In the
    // reverse order the list would hold "successor", and the client that obtained the refresh
    // token would be lost.
    changeService<IVUXOAuthV2WebService>([](IVUXOAuthV2WebService &service) {
        service.setPriorClients({{service.getClientId(), service.getClientSecret()}});
        service.setClientId("successor");
    });
    // A token that expires now cannot be used again, so the next header forces a refresh.
    connection->setAccessToken("stale", QDateTime::currentDateTime());
    EXPECT_EQ(outcomeOf(*connection), "Bearer access-2");
    // A refresh token belongs to the client it was issued to, so the refresh goes out as "client"
    // although the service now names another.
    EXPECT_EQ(server.requests("/token").last().formValue("client_id"), "client");
    EXPECT_EQ(connection->getRefreshToken(), "refresh-1");
}

TEST_F(WebAuthorization, OAuth2IgnoresAForgedRedirectAndShowsARefusal)
{
    serveOAuth2Service(server, "Service");
    // This browser opens nothing by itself; the test plays the user through visit() and decides
    // what each redirect carries.
    FakeBrowser browser(FakeBrowser::Mode::OnlyRecords);
    QVUXOAuthDialog dialog(*service<IVUXOAuthV2WebService>());
    show(dialog);
    screenshot(dialog);
    const QUrlQuery page(browser.openedUrls().value(0));
    // The redirect address is percent-encoded inside the page's query and has to be decoded before
    // it can be visited.
    const QString redirect = page.queryItemValue("redirect_uri", QUrl::FullyDecoded);
    const QString genuine = redirect + "?state=" + page.queryItemValue("state");

    // A wrong state is turned away, yet the dialog keeps listening: the genuine redirect that
    // follows is still answered.
    EXPECT_THAT(browser.visit(QUrl(redirect + "?code=planted&state=guess")),
                HasSubstr("Signing in failed"));
    EXPECT_THAT(browser.visit(QUrl(genuine + "&error=access_denied&error_description=Not+today")),
                HasSubstr("did not grant access"));
    EXPECT_TRUE(statusComesToSay(dialog, "Not today"));
    // Neither the forged code nor the refusal may lead to a token request.
    EXPECT_TRUE(server.requests().isEmpty());

    click(button(dialog, "Open Browser"));
    // The page is answered before the exchange has finished. It therefore tells the user to close
    // it, while the service's refusal of the code appears only in the dialog.
    EXPECT_THAT(browser.visit(QUrl(genuine + "&code=stale")),
                AllOf(HasSubstr("You can close this page"), Not(HasSubstr("failed"))));
    EXPECT_TRUE(statusComesToSay(dialog, "invalid_grant"));
    EXPECT_TRUE(dialog.isVisible());
    // A sign-in takes one code. A second one with the right state is turned away, so the token
    // address sees a single request in the whole test.
    EXPECT_THAT(browser.visit(QUrl(genuine + "&code=again")), HasSubstr("Signing in failed"));

    // Cancel ends the listening at once, before the dialog is gone.
    dialog.reject();
    EXPECT_THAT(browser.visit(QUrl(genuine + "&code=late")), HasSubstr("refused"));
    EXPECT_EQ(server.requests("/token").size(), 1);
}

TEST_F(WebAuthorization, TheListenerClosesWhenTheSignInSucceeds)
{
    serveOAuth2Service(server, "Service");
    FakeBrowser browser(FakeBrowser::Mode::OnlyRecords);
    QVUXOAuthDialog dialog(*service<IVUXOAuthV2WebService>());
    show(dialog);
    const QUrlQuery page(browser.openedUrls().value(0));
    const QString genuine = page.queryItemValue("redirect_uri", QUrl::FullyDecoded)
                            + "?state=" + page.queryItemValue("state");
    // The code arrives encoded and stands for 4/code+1, so it covers a slash and a plus sign on
    // the way through the redirect.
    EXPECT_THAT(browser.visit(QUrl(genuine + "&code=4%2Fcode%2B1")),
                HasSubstr("You can close this page"));
    waitUntilClosed(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog object still exists here, so it is the success, not the destructor, that has
    // closed the port.
    EXPECT_THAT(browser.visit(QUrl(genuine + "&code=4%2Fcode%2B1")), HasSubstr("refused"));
}

TEST_F(WebAuthorization, OAuth2ListensOnLoopbackOnly)
{
    serveOAuth2Service(server, "Service");
    const FakeBrowser browser;
    const auto definition = service<IVUXOAuthV2WebService>();
    // The first address would listen on all network interfaces and is refused for that. The second
    // is a loopback address, but the test's own server already holds its port.
    for (const auto &[uri, reason] : NamedValues{{"http://0.0.0.0:8080/", "on this computer"},
                                                 {server.url("/"), "using the port"}}) {
        definition->setRedirectUri(uri);
        QVUXOAuthDialog dialog(*definition);
        show(dialog);
        EXPECT_TRUE(statusComesToSay(dialog, reason));
    }
    // With no listener to receive the redirect, the sign-in page must not be opened at all.
    EXPECT_TRUE(browser.openedUrls().isEmpty());
}

TEST_F(WebAuthorization, OAuth1SignsBothRequests)
{
    serveOAuth1Service(server, "Service");
    const FakeBrowser browser;
    const auto definition = service<IVUXOAuthV1WebService>();
    // The request token is fetched before the dialog exists, as the page that the user approves is
    // opened for that token.
    QVUXOAuthDialog dialog(*definition, definition->requestToken(true));
    expectModal(waitUntilClosed);
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);

    EXPECT_EQ(dialog.token(), "access-token");
    EXPECT_EQ(dialog.tokenSecret(), "access-secret");
    // The key joins the consumer secret and the token secret with an ampersand, each
    // percent-encoded, so the one inside the consumer secret becomes %26 and cannot be taken for
    // the separator. The first request has no token yet, and its key ends at the separator.
    EXPECT_TRUE(isSignedWith(server.requests("/request").value(0), "consumer%26secret&"));
    EXPECT_TRUE(
        isSignedWith(server.requests("/access").value(0), "consumer%26secret&request%20secret"));
    // The verifier comes back with the browser's redirect, and the access request has to carry it
    // on.
    EXPECT_TRUE(server.requests("/access").value(0).headers["authorization"].contains(
        "oauth_verifier=\"verified\""));
}
