#include "platform/commands/SignIn.h"

#include "platform/commands/DatasetAccess.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/core/Lists.h"
#include "platform/core/NetworkProxy.h"
#include "platform/core/Passwords.h"
#include "platform/core/Qapt.h"

#include <QUrl>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

std::unique_ptr<IVUXNamedConnection> savedConnection(const QString &name)
{
    auto connection = QVUXNamedConnectionMgr::instance()->getNamedConnection(name);
    if (!connection)
        fail(QString("There is no connection named '%1'.").arg(name));
    return connection;
}

void usePassword(DatasetAccess &access, const QString &method, const QString &user,
                 const QString &clearPassword)
{
    access.httpAuthMethod = method;
    access.httpCredentials = user + ':' + clearPassword;
    access.secrets << clearPassword
                   << QString::fromLatin1(access.httpCredentials.toUtf8().toBase64());
}

void useHeader(DatasetAccess &access, const AuthorizationHeader &header)
{
    access.httpHeader = header.name + ": " + header.value;
    access.secrets << header.value;
    if (access.httpHeader.contains('\r') || access.httpHeader.contains('\n'))
        fail("The authorization header of the web connection holds a line break.");
}

QString methodName(const IVUXBasicConnection &connection)
{
    HttpAuthenticationMethod method = connection.getAuthenticationMethod();
    if (method == HttpAuthenticationMethod::Deferred) {
        if (const auto service = narrowTo<IVUXBasicService>(connection.getWebService()))
            method = service->getAuthenticationMethod();
    }
    if (method == HttpAuthenticationMethod::Digest)
        return "DIGEST";
    return method == HttpAuthenticationMethod::Ntlm ? QString("NTLM") : QString("BASIC");
}

/// An HTTP authentication connection names no server, so its password goes only to the servers
/// that the user let it go to, and over plain http only to this computer. Where a dataset names
/// no web address the password is not handed on at all.
bool checkServers(const DatasetAccess &access, const IVUXBasicConnection &connection)
{
    bool anyServer = false;
    for (const QString &dataset : access.datasets) {
        const QUrl url = IVUXBasicConnection::webAddressIn(dataset);
        if (url.isEmpty())
            continue;
        anyServer = true;
        if (url.scheme() == "http" && !IVUXBasicConnection::isLoopback(url)) {
            fail(QString("The connection to %1 is not encrypted. The user name and password of the "
                         "web connection '%2' go over http only to this computer: use an https "
                         "address.")
                     .arg(url.host(), connection.getName()));
        }
        if (!connection.allowsOrigin(url)) {
            fail(QString("The user name and password of the web connection '%1' were not sent to "
                         "%2: this connection has not been allowed to sign in there. To allow "
                         "it, accept the reader's dialog with this dataset and connection, or "
                         "browse %3 with the connection, and answer Yes to the question.")
                     .arg(connection.getName(), url.host(), IVUXBasicConnection::originOf(url)));
        }
    }
    return anyServer;
}

void useWebConnection(DatasetAccess &access, const QString &name)
{
    const auto connection = savedConnection(name);
    if (const auto *basic = dynamic_cast<IVUXBasicConnection *>(connection.get())) {
        if (checkServers(access, *basic))
            // Kept as the user typed it, whatever it begins with.
            usePassword(access, methodName(*basic), basic->getUserName(),
                        QVUXStoredPasswordText(basic->getPassword()));
    } else if (auto *token = dynamic_cast<IVUXTokenConnection *>(connection.get()))
        useHeader(access, token->getAuthorizationHeader());
    else if (auto *oauth = dynamic_cast<IVUXOAuthV2Connection *>(connection.get()))
        useHeader(access, oauth->getAuthorizationHeader());
    else
        fail(QString("A reader cannot sign in with the connection '%1'.").arg(name));
}

} // namespace

QString revealSecret(DatasetAccess &access, const QString &stored)
{
    bool ok = true;
    const QString secret = QVUXRSADecrypt(stored, &ok);
    if (!ok)
        fail("A stored password cannot be decrypted. Please enter it again.");
    access.secrets << secret;
    return secret;
}

QHash<QString, QString> savedConnectionValues(const QString &name)
{
    const auto database = narrowTo<IVUXDatabaseConnection>(savedConnection(name));
    if (!database)
        fail(QString("'%1' is not a database connection.").arg(name));
    QHash<QString, QString> values;
    for (const auto &[key, value] : database->getParameters())
        values.insert(key, value);
    return values;
}

void addNetworkAuthentication(DatasetAccess &access, const QString &authenticator)
{
    const auto values =
        QVUXNameValuePairStringListToDict(QVUXStringToQaptDecodedPartsList(authenticator, ","));
    if (!values["AUTH_INFO_GROUP"].contains("YES"))
        return;

    const QString method = values["AUTH_METHOD"].toUpper();
    if (method == "NAMED WEB CONNECTION")
        useWebConnection(access, values["NAMED_CONNECTION"]);
    else if (method == "SSO")
        access.httpAuthMethod = "NEGOTIATE";
    else
        usePassword(access, method, values["AUTH_USERNAME"],
                    revealSecret(access, values["AUTH_PASSWORD"]));
}

void addDownloadProxy(DatasetAccess &access, const QUrl &url)
{
    using Kind = network::Proxy::Kind;
    const network::Proxy proxy = QVUXConfiguredProxy(url);
    if (proxy.kind != Kind::Http && proxy.kind != Kind::Socks5)
        return;

    const QString host = proxy.host.contains(':') ? '[' + proxy.host + ']' : proxy.host;
    // socks5h lets the proxy look up the name, as a browser behind it would.
    const QString scheme = proxy.kind == Kind::Socks5 ? QString("socks5h") : QString("http");
    access.httpProxy = QString("%1://%2:%3").arg(scheme, host).arg(proxy.port);
    if (proxy.user.isEmpty())
        return;
    access.httpProxyCredentials = proxy.user + ':' + proxy.password;
    if (!proxy.password.isEmpty())
        access.secrets << proxy.password;
    access.secrets << QString::fromLatin1(access.httpProxyCredentials.toUtf8().toBase64());
}
