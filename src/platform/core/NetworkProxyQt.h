#pragma once

#include "platform/core/NetworkProxy.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

/// \file
/// The proxy settings for code that links Qt Network itself, such as a host's own requests. The
/// library does not: it sends its requests through the network module (WebReply.h).

/// \a proxy as Qt Network describes it.
inline QNetworkProxy QVUXToNetworkProxy(const network::Proxy &proxy)
{
    static constexpr QNetworkProxy::ProxyType kTypes[] = {
        QNetworkProxy::NoProxy,   QNetworkProxy::DefaultProxy,     QNetworkProxy::Socks5Proxy,
        QNetworkProxy::HttpProxy, QNetworkProxy::HttpCachingProxy, QNetworkProxy::FtpCachingProxy};
    return QNetworkProxy(kTypes[int(proxy.kind)], proxy.host, proxy.port, proxy.user,
                         proxy.password);
}

/// Has \a manager use the proxy that the settings choose for \a url.
inline void QVUXSetNetworkProxy(QNetworkAccessManager &manager, const QUrl &url)
{
    manager.setProxy(QVUXToNetworkProxy(QVUXConfiguredProxy(url)));
}
