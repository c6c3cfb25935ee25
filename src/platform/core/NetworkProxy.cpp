#include "platform/core/NetworkProxy.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

void QVUXSetNetworkProxy(QNetworkAccessManager &manager, const QUrl &url)
{
    const auto proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    manager.setProxy(proxies.value(0, QNetworkProxy::NoProxy));
}
