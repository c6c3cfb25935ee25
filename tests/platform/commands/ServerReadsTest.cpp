/*
 * Reads from servers that the tests start themselves: a scratch PostgreSQL, loopback HTTP servers
 * and sockets that accept a connection but never answer. Connections are saved with the named
 * connection manager first, and a read then refers to them by name in its settings or dataset. The
 * tests check what is read, which credentials arrive at which server, and that passwords stay out
 * of logs and process listings. Reads stuck on a silent server are aborted from the callback that
 * finish runs while it waits.
 */
#include "Reading.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/connections/objects/IVUXWebService.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/Qapt.h"
#include "support/ConnectionFixtures.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchPostgres.h"

#include <QTcpServer>

using namespace vuxtest;
using List = QStringList;

namespace {

/// Saves a connection to the token service, and returns the settings that sign a read in with it.
List signInWithToken(const QString &service)
{
    // The service must already be saved under the given name, since the result of getWebService is
    // dereferenced at once.
    auto *manager = QVUXNamedConnectionMgr::instance();
    const auto connection = narrowTo<IVUXTokenConnection>(
        manager->createNamedConnection(*manager->getWebService(service)));
    connection->setName("My Maps");
    connection->setParameters({{"USER", "ann"}, {"PASSWORD", "s3cret"}});
    // The settings returned below mention the connection by name alone, so it has to be stored
    // before a read uses them.
    manager->updateNamedConnection(*connection);
    // The whole sign-in is the value of one setting, so its own names and values are encoded into
    // a single comma-separated string.
    return {"NETWORK_AUTHENTICATION", QVUXListToQaptEncodedPartsString(
                                          {"AUTH_INFO_GROUP", "YES", "AUTH_METHOD",
                                           "Named Web Connection", "NAMED_CONNECTION", "My Maps"},
                                          ",")};
}

TEST(ServerReads, PostGisIsReadThroughEmbeddedAndSavedConnections)
{
    const ScratchPostgres server;
    // Table notes has no geometry and is absent from the default list. The park's geometry is
    // null, yet its row must still be read.
    server.run(
        "CREATE EXTENSION postgis; CREATE TABLE parks (name text, shape geometry(Point, 4326));"
        "INSERT INTO parks VALUES ('Elm', NULL); CREATE TABLE notes (text text)");
    // The password is left out so that the right one and a wrong one can each be added below.
    const List login{"HOST",      server.kHost, "PORT", QString::number(server.port()),
                     "USER_NAME", server.kUser};
    saveDatabaseConnection("City Hall", "PostgreSQL",
                           {{"HOST", server.kHost},
                            {"PORT", QString::number(server.port())},
                            {"DATASET", server.kDatabase},
                            {"USER_NAME", server.kUser},
                            {"PASSWORD", server.kPassword}});

    EXPECT_EQ(featureTypes("POSTGIS", server.kDatabase,
                           login + List{"PASSWORD", QVUXProtectPassword(server.kPassword)}),
              List("parks"));
    EXPECT_EQ(column("name", "POSTGIS", "City Hall", {"NAMED_CONNECTION", "City Hall"}),
              List("Elm"));
    // From here on NAMED_CONNECTION is omitted: the dataset's name is enough to find the saved
    // connection.
    EXPECT_TRUE(featureTypes("POSTGIS", "City Hall", {"LIST_ALL_TABLES", "YES"}).contains("notes"));
    // The second schema is created only now because the listing above expects parks alone.
    server.run("CREATE SCHEMA old; CREATE TABLE old.ponds (shape geometry(Point, 4326))");
    EXPECT_EQ(featureTypes("POSTGIS", "City Hall", {"SCHEMAS", "old"}), List("ponds"));
    // A condition that matches no row gives an empty result, not a failure; column checks the
    // status.
    EXPECT_EQ(
        column("name", "POSTGIS", "City Hall", {"TABLELIST", "parks", "WHERE_CLAUSE", "false"}),
        List());
    EXPECT_TRUE(failureOf("POSTGIS", "Town Hall").contains("no connection named 'Town Hall'"));

    // Unquoted, the tail of this password would lead to another port.
    const QString log = failureOf(
        "POSTGIS", server.kDatabase,
        login + List{"PASSWORD", "wr0ng' port=1&port=1 tables=x", "+VUX_DEBUG", "BADNEWS"});
    // This is the database server's own answer, so the login reached the right port. Had "port=1"
    // been taken as a parameter, there would have been no server to reject the password.
    EXPECT_TRUE(log.contains("password authentication failed")) << log;
    EXPECT_FALSE(log.contains("wr0ng")) << log;
}

TEST(ServerReads, ASavedSqliteConnectionNamesItsFile)
{
    // The file name contains a space, which the path has to survive on its way through the
    // connection.
    saveDatabaseConnection("Local", "SQLite",
                           {{"DATASET", QVUXPathJoiner({writeCity("my city.sqlite")})}});
    // "Local" is the name of the connection; the path of the file appears nowhere in the read's
    // settings.
    EXPECT_EQ(featureTypes("SQLITE3", "Local", {"NAMED_CONNECTION", "Local"}),
              List({"parks", "main roads"}));
}

TEST(ServerReads, AWebFeatureServiceGetsTheVersionAndTheCredentials)
{
    LoopbackHttpServer server;
    server.route("/wfs", {.body = R"(<WFS_Capabilities version="1.1.0"><FeatureTypeList>
        <FeatureType><Name>parks</Name><DefaultSRS>EPSG:4326</DefaultSRS></FeatureType></FeatureTypeList></WFS_Capabilities>)"});
    // NAMED_CONNECTION is present with an empty value, hence the two commas in a row. The password
    // goes in protected form and contains a space, so a value cut short would show in the header.
    const QString authenticator =
        "AUTH_INFO_GROUP,YES,AUTH_METHOD,Basic,NAMED_CONNECTION,,AUTH_USERNAME,ann,AUTH_PASSWORD,"
        + QVUXProtectPassword("s3 cret");

    EXPECT_EQ(featureTypes("WFS", server.url("/wfs"),
                           {"WFS_VERSION", "1.1.0", "NETWORK_AUTHENTICATION", authenticator}),
              List("parks"));
    // Looking at the first request shows that the credentials are sent straight away, without
    // waiting for the server to ask.
    const auto request = server.requests("/wfs").value(0);
    EXPECT_EQ(request.queryValue("VERSION"), "1.1.0");
    EXPECT_EQ(request.headers["authorization"], "Basic " + QByteArray("ann:s3 cret").toBase64());
}

TEST(ServerReads, AUserNameAndPasswordGoOnlyToTheServersAllowedForTheirConnection)
{
    constexpr char kCapabilities[] = R"(<WFS_Capabilities version="1.1.0"><FeatureTypeList>
        <FeatureType><Name>parks</Name><DefaultSRS>EPSG:4326</DefaultSRS></FeatureType></FeatureTypeList></WFS_Capabilities>)";
    // Both servers are on the loopback address and differ only in their port, so the port must
    // count when origins are compared.
    LoopbackHttpServer allowed;
    LoopbackHttpServer other;
    allowed.route("/wfs", {.body = kCapabilities});
    // The redirect needs the other server's address, so that server has to exist by now.
    allowed.route("/moved", {.status = 302, .headers = {{"location", other.url("/wfs").toUtf8()}}});
    other.route("/wfs", {.body = kCapabilities});

    auto *manager = QVUXNamedConnectionMgr::instance();
    const auto connection = narrowTo<IVUXBasicConnection>(manager->createNamedConnection(
        VUX_NamedConnectionType::HttpAuthentication, "HTTP Authentication"));
    connection->setName("Maps");
    connection->setUserName("ann");
    connection->setPassword(QVUXProtectPassword("m4rker"));
    // This single origin is what separates the two servers in the checks below.
    connection->allowOrigin(IVUXBasicConnection::originOf(QUrl(allowed.url())));
    manager->updateNamedConnection(*connection);
    const List signIn{
        "WFS_VERSION", "1.1.0", "NETWORK_AUTHENTICATION",
        QVUXListToQaptEncodedPartsString({"AUTH_INFO_GROUP", "YES", "AUTH_METHOD",
                                          "Named Web Connection", "NAMED_CONNECTION", "Maps"},
                                         ",")};

    EXPECT_EQ(featureTypes("WFS", allowed.url("/wfs"), signIn), List("parks"));
    EXPECT_EQ(allowed.requests("/wfs").value(0).headers["authorization"],
              "Basic " + QByteArray("ann:m4rker").toBase64());
    // A password kept as typed goes as typed, whatever it begins with.
    connection->setPassword("vux_decrypt(abc)");
    manager->updateNamedConnection(*connection);
    EXPECT_EQ(featureTypes("WFS", allowed.url("/wfs"), signIn), List("parks"));
    // The server still holds the requests of the previous read, so the newest one is taken.
    EXPECT_EQ(allowed.requests("/wfs").last().headers["authorization"],
              "Basic " + QByteArray("ann:vux_decrypt(abc)").toBase64());
    // Puts back the protected password, because the log is searched for "m4rker" at the end.
    connection->setPassword(QVUXProtectPassword("m4rker"));
    manager->updateNamedConnection(*connection);

    const QString log = failureOf("WFS", other.url("/wfs"), signIn);
    EXPECT_TRUE(log.contains("The user name and password of the web connection 'Maps' were not "
                             "sent to 127.0.0.1"))
        << log;
    EXPECT_TRUE(log.contains("browse " + IVUXBasicConnection::originOf(QUrl(other.url()))
                             + " with the connection"))
        << log;
    // The read has to fail before anything is sent. This must stand ahead of the redirect below,
    // which does reach the other server.
    EXPECT_TRUE(other.requests().isEmpty());
    // The servers above use plain http too, but on the loopback address. For a host elsewhere the
    // log names the missing encryption.
    EXPECT_TRUE(failureOf("WFS", "http://maps.example/wfs", signIn).contains("not encrypted"));

    // Along a redirect to another port the read goes on, but not the password.
    finish(makeRead<QVUXReadAllSchemaCommand>("WFS", allowed.url("/moved"), signIn));
    // The outcome of the redirected read is left open; what matters is that it got to the second
    // server. Without this check the loop could pass over an empty list and prove nothing.
    ASSERT_FALSE(other.requests().isEmpty());
    for (const auto &request : other.requests())
        EXPECT_FALSE(request.headers.contains("authorization")) << request.url.toString();
    EXPECT_FALSE(log.contains("m4rker"));
}

TEST(ServerReads, AWebConnectionSuppliesItsToken)
{
    LoopbackHttpServer server;
    server.route("/parks.json", {.body = readFile(writeParks())});
    // Has to come before signInWithToken, which looks up the service "Maps".
    serveTokenService(server, "Maps", "s3cret");

    EXPECT_EQ(featureTypes("GEOJSON", server.url("/parks.json"), signInWithToken("Maps")),
              List("parks"));
    // Only the token is looked for, which leaves the rest of the header free.
    EXPECT_TRUE(server.requests("/parks.json").value(0).headers["authorization"].contains("t0ken"));
}

TEST(ServerReads, AReadThatWaitsForItsTokenCanBeAborted)
{
    // The system completes the connection for a listening socket, but nobody takes it up, so the
    // token request hangs until the abort.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    IVUXTokenService service;
    service.setName("Maps");
    service.setTokenRequestUrl(QString("http://127.0.0.1:%1/").arg(silent.serverPort()));
    QVUXNamedConnectionMgr::instance()->saveWebService(service);

    // The dataset is a local file, so the token is the one thing this read waits for from a
    // server.
    const auto command =
        makeRead<QVUXReadAllSchemaCommand>("GEOJSON", writeParks(), signInWithToken("Maps"));
    const auto abortOnceConnected = [&] {
        // A failed ASSERT returns from the enclosing function, which must return void. Here it
        // leaves the lambda alone, and the abort is skipped.
        ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }));
        command->abort();
    };
    EXPECT_EQ(finish(command, abortOnceConnected), kStatusAborted);
    // An abort is not reported as an error: the log stays as empty as makeRead created it.
    EXPECT_EQ(logOf(command), "");
}

TEST(ServerReads, AnOversizedTokenReplyFailsTheRead)
{
    LoopbackHttpServer server;
    serveTokenService(server, "Maps", "s3cret");
    // Set after serveTokenService so that it takes the place of the normal reply: 4 * 1024 * 1024
    // spaces, or 4 MiB.
    server.route("/token", {.body = QByteArray(4 * 1024 * 1024, ' ')});
    EXPECT_TRUE(failureOf("GEOJSON", writeParks(), signInWithToken("Maps")).contains("too long"));
}

TEST(ServerReads, AFileIsReadFromAnAddressWhosePasswordStaysOutOfTheLog)
{
    LoopbackHttpServer server;
    server.route("/parks.json", {.body = readFile(writeParks())});
    EXPECT_EQ(featureTypes("GEOJSON", server.url("/parks.json")), List("parks"));
    // No route exists for none.json, so the read fails and has a reason to mention the address.
    // The replacement puts the user name and password in front of the host.
    EXPECT_FALSE(failureOf("GEOJSON", server.url("/none.json").replace("://", "://ann:s3cret@"))
                     .contains("s3cret"));
}

TEST(ServerReads, ASilentServerCanBeAbortedAndTheWorkerShowsNoPassword)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // The part searched for below, "m4rker", ends before the space, so it would be found even if
    // the space were encoded or quoted.
    const QString authenticator =
        "AUTH_INFO_GROUP,YES,AUTH_METHOD,Basic,NAMED_CONNECTION,,AUTH_USERNAME,ann,AUTH_PASSWORD,"
        + QVUXProtectPassword("m4rker x");
    const auto command = makeRead<QVUXReadAllSchemaCommand>(
        "WFS", QString("http://127.0.0.1:%1/").arg(silent.serverPort()),
        {"NETWORK_AUTHENTICATION", authenticator});
    const auto abortOnceConnected = [&] {
        ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }));
        // The worker holds the password by now; it came through a pipe, not at its start.
        const QList<qint64> workers = workerProcesses();
        // With exactly one worker there is no doubt that the process examined belongs to this
        // read.
        ASSERT_EQ(workers.size(), 1);
        // On Linux these two files under /proc show the arguments and the environment that a
        // process was started with.
        for (const QString &start : {QString("cmdline"), QString("environ")}) {
            const QString path = QString("/proc/%1/").arg(workers.first()) + start;
            EXPECT_FALSE(readFile(path).contains("m4rker")) << start;
        }
        command->abort();
    };
    EXPECT_EQ(finish(command, abortOnceConnected), kStatusAborted);
    // The abort must also end the worker process, not just report the command as finished.
    EXPECT_TRUE(workerProcesses().isEmpty());
}

} // namespace
