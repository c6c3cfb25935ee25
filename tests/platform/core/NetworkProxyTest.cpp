/*
 * Checks how the proxy for a request is chosen from the stored settings and that requests really
 * pass through it with the right login. The first test sends a request to a small proxy on this
 * machine, which challenges it and records what it serves. The second only asks which proxy the
 * settings yield, rewriting both settings stores for each case.
 */
#include "platform/connections/network/WebReply.h"
#include "platform/core/NetworkProxyQt.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "support/TestSupport.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace vuxtest;

namespace {

/// An HTTP proxy on loopback that asks for a Basic login and answers every request itself.
class LoopbackProxy : public QObject
{
public:
    explicit LoopbackProxy(QByteArray expectedLogin)
        : expectedLogin_("Basic " + expectedLogin.toBase64())
    {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left.
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }

    quint16 port() const { return server_.serverPort(); }
    /// The request lines that reached the proxy with the right login.
    QList<QByteArray> served;

private:
    void read(QTcpSocket *socket)
    {
        // A request may arrive in pieces, so the bytes are gathered for each socket until the
        // blank line that ends the headers.
        QByteArray &request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray head = request.left(request.indexOf("\r\n\r\n"));
        // The connection stays open after a 407, and the repeated request may come on the same
        // socket, so it must start from an empty buffer. The head was copied out before this.
        request.clear();
        const QList<QByteArray> lines = head.split('\n');
        bool authorised = false;
        for (const QByteArray &line : lines) {
            // Header names are compared without regard to case, the login exactly. Trimming also
            // removes the \r that splitting at \n leaves behind.
            if (line.trimmed().toLower().startsWith("proxy-authorization:"))
                authorised = line.mid(line.indexOf(':') + 1).trimmed() == expectedLogin_;
        }
        if (authorised) {
            // Only requests with the right login are noted, so the first one, which is answered
            // with 407, does not show in the list.
            served.append(lines.first().trimmed());
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
        } else {
            socket->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                          "Proxy-Authenticate: Basic realm=\"test\"\r\n"
                          "Content-Length: 0\r\n\r\n");
        }
        socket->flush();
    }

    QByteArray expectedLogin_;
    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> pending_;
};

void writeLoomhallSetting(const QString &key, const QVariant &value)
{
    QVUXSettingsMgr::getLoomhallSettings()->setValue(key, value);
}

// The seven fields are joined by bare commas without quoting. The password "pw,1" holds a comma
// itself, so its protected form must not contain one, or the entry would split in the wrong place.
QString entry(const QString &source, const QString &proxy, const QString &port, bool login)
{
    return QStringList({source, proxy, port, QLatin1String(login ? "true" : "false"), "ann",
                        QVUXProtectPassword("pw,1"), "Basic"})
        .join(',');
}

} // namespace

TEST(NetworkProxy, RequestsGoThroughTheMappedProxyWithItsLogin)
{
    LoopbackProxy proxy("ann:pw,1");
    writeLoomhallSetting("Custom Proxy Map", entry("http://maps.example/tiles", "http://127.0.0.1",
                                                   QString::number(proxy.port()), true));

    const QUrl url("http://maps.example/tiles/3/1/2.png");
    WebReply reply({.url = url});
    ASSERT_TRUE(waitUntil([&] { return reply.isFinished(); }));
    EXPECT_EQ(reply.failure(), network::Failure::None) << reply.errorString();
    EXPECT_EQ(reply.readAll(), "ok");
    // A client sends a proxy the whole URL in the request line, not just the path. The one entry
    // shows that the request was served once.
    EXPECT_EQ(proxy.served, QList<QByteArray>({"GET " + url.toEncoded() + " HTTP/1.1"}));

    // A host's own manager is given the same proxy.
    QNetworkAccessManager hosts;
    QVUXSetNetworkProxy(hosts, url);
    EXPECT_EQ(hosts.proxy(),
              QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.port(), "ann", "pw,1"));
}

TEST(NetworkProxy, ChoosesByTheSettings)
{
    // Two entries in one map: the first names a proxy on port 3128, the second has an empty proxy,
    // for which no proxy is expected.
    const QString map = entry("http://maps.example/tiles", "http://cache.example", "3128", false)
                        + ',' + entry("https://direct.example", "", "0", false);
    // An entry must match whole path segments, so "/tilesets" does not fall under "/tiles". The
    // scheme must match too: https is not covered by the http entry.
    const struct
    {
        bool forAllUsers;
        QString url;
        network::Proxy::Kind kind;
        QString host;
    } cases[] = {
        {false, "http://maps.example/tiles/1.png", network::Proxy::Kind::Http, "cache.example"},
        {false, "http://maps.example/tilesets", network::Proxy::Kind::None, {}},
        {false, "https://maps.example/tiles/1.png", network::Proxy::Kind::None, {}},
        {false, "https://DIRECT.example/x", network::Proxy::Kind::None, {}},
        {true, "http://maps.example/tiles/1.png", network::Proxy::Kind::Http, "cache.example"},
    };
    for (const auto &item : cases) {
        auto loomhall = QVUXSettingsMgr::getLoomhallSettings();
        auto product = QVUXSettingsMgr::getVUXSettings();
        // Both stores are emptied, so that a map written by an earlier case cannot answer for this
        // one.
        loomhall->clear();
        product->clear();
        product->setValue("Use HKLM", item.forAllUsers);
        (item.forAllUsers ? product : loomhall)
            ->setValue(
                QLatin1String(item.forAllUsers ? "Proxy/Custom Proxy Map" : "Custom Proxy Map"),
                map);
        // Writes the values out, so that other settings objects can read them.
        loomhall->sync();
        product->sync();
        const network::Proxy proxy = QVUXConfiguredProxy(QUrl(item.url));
        EXPECT_EQ(proxy.kind, item.kind) << item.url;
        EXPECT_EQ(proxy.host, item.host) << item.url;
        // entry() writes a user and a password even when its login flag is false, so an empty
        // password here shows that the flag is obeyed.
        if (item.kind == network::Proxy::Kind::Http) {
            EXPECT_EQ(proxy.port, 3128);
            // No login unless the entry asks for one.
            EXPECT_TRUE(proxy.password.isEmpty());
        }
    }
}
