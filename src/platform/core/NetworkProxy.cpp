/*
 * Chooses the proxy for a request from the stored settings. QVUXConfiguredProxy selects the store,
 * lets the first map entry that covers the address decide, and otherwise may ask the network
 * module for the system's proxy. Stored passwords are decrypted only where authentication is
 * switched on.
 */
#include "platform/core/NetworkProxy.h"

#include "platform/core/Passwords.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/Strings.h"

#include <QUrl>

namespace {

// Positions within one map entry, so the order must match the stored text. The seventh field is
// not read here.
enum Field { Source, ProxyUrl, Port, AuthRequired, User, Password };

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

int defaultPort(const QUrl &url)
{
    return url.scheme().compare("https", Qt::CaseInsensitive) == 0 ? kHttpsPort : kHttpPort;
}

/// Whether a request to \a url falls under the map entry for \a source: the same scheme, host and
/// port, and a path within the entry's.
bool covers(const QUrl &source, const QUrl &url)
{
    if (!source.isValid() || source.host().isEmpty())
        return false;
    // Default ports are filled in first, so an https address without a port matches one that names
    // 443.
    if (source.scheme().compare(url.scheme(), Qt::CaseInsensitive) != 0
        || source.host().compare(url.host(), Qt::CaseInsensitive) != 0
        || source.port(defaultPort(source)) != url.port(defaultPort(url)))
        return false;
    const QString path = source.path();
    if (path.isEmpty() || path == "/")
        return true;
    // The closing slash limits the match to whole path segments: /maps covers /maps/a but not
    // /mapsets.
    const QString within = path.endsWith('/') ? path : path + '/';
    return url.path() == path || url.path().startsWith(within);
}

network::Proxy mappedProxy(const QStringList &entry)
{
    const QString address = entry[ProxyUrl];
    // An entry without a proxy address still ends the search, so the system's proxy is not tried
    // for its source.
    if (address.isEmpty())
        return {};
    const QUrl proxyUrl = QUrl::fromUserInput(address);
    bool hasPort = false;
    // A positive number in the port field wins; otherwise the proxy address's own port holds, then
    // 443 for https and 80 for other schemes.
    const int port = entry[Port].toInt(&hasPort);
    network::Proxy proxy{
        .kind = proxyUrl.scheme().startsWith("socks", Qt::CaseInsensitive)
                    ? network::Proxy::Kind::Socks5
                    : network::Proxy::Kind::Http,
        .host = proxyUrl.host(),
        .port = quint16(hasPort && port > 0 ? port : proxyUrl.port(defaultPort(proxyUrl)))};
    if (QVUXStringToBoolean(entry[AuthRequired])) {
        proxy.user = entry[User];
        proxy.password = QVUXRSADecrypt(entry[Password]);
    }
    return proxy;
}

} // namespace

bool QVUXGetUseHKLM()
{
    return QVUXSettingsMgr::GetSettingBool("Use HKLM", false);
}

QStringList QVUXSplitProxyMap(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(',');
}

int QVUXFindProxyEntry(const QStringList &fields, const QString &sourceUrl)
{
    // The result counts fields, not entries: the second entry is at 7.
    for (int first = 0; first < fields.size(); first += QVUXProxyMapFieldCount) {
        if (fields[first] == sourceUrl)
            return first;
    }
    return -1;
}

network::Proxy QVUXConfiguredProxy(const QUrl &url)
{
    const bool forAllUsers = QVUXGetUseHKLM();
    const auto store =
        forAllUsers ? QVUXSettingsMgr::getVUXSettings() : QVUXSettingsMgr::getLoomhallSettings();
    if (forAllUsers)
        store->beginGroup("Proxy");

    const QStringList map = QVUXSplitProxyMap(store->value("Custom Proxy Map").toString());
    // Entries are found by counting, and one stray comma shifts all later fields, so a map with an
    // incomplete entry is ignored as a whole.
    if (map.size() % QVUXProxyMapFieldCount == 0) {
        for (int first = 0; first < map.size(); first += QVUXProxyMapFieldCount) {
            if (covers(QUrl(map[first]), url))
                return mappedProxy(map.mid(first, QVUXProxyMapFieldCount));
        }
    }

    // Any other value, or none, means no proxy.
    if (store->value("Proxy Setting").toString() != "Use System Proxy")
        return {};
    const network::Module *module = network::module();
    if (!module)
        return {};
    network::Proxy proxy = module->systemProxy(url);
    if (proxy.kind != network::Proxy::Kind::None
        && QVUXStringToBoolean(store->value("Proxy Server Require Authentication").toString())) {
        proxy.user = store->value("Proxy Username").toString();
        proxy.password = QVUXRSADecrypt(store->value("Proxy Password").toString());
    }
    return proxy;
}
