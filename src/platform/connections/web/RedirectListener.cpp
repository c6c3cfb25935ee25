#include "platform/connections/web/RedirectListener.h"

#include "platform/connections/WebServiceException.h"

#include <QHostAddress>
#include <QOAuthHttpServerReplyHandler>

RedirectListener::RedirectListener(const QString &redirectUri)
    : uri_(redirectUri.isEmpty() ? QString("http://127.0.0.1/") : redirectUri)
{
    QUrl url(uri_);
    const QHostAddress address = url.host() == "localhost" ? QHostAddress(QHostAddress::LocalHost)
                                                           : QHostAddress(url.host());
    if (url.scheme() != "http" || !address.isLoopback()) {
        throw WebServiceException(WebServiceException::InvalidDefinition,
                                  tr("The web service redirects to '%1'. Signing in needs an "
                                     "address on this computer, such as "
                                     "http://127.0.0.1:8080/.")
                                      .arg(uri_));
    }

    auto *server = new QOAuthHttpServerReplyHandler(address, quint16(url.port(0)), this);
    if (!server->isListening()) {
        throw WebServiceException(
            WebServiceException::RequestFailed,
            tr("Unable to listen at '%1': another program may be using the port.").arg(uri_));
    }
    if (url.port(0) == 0) {
        url.setPort(server->port());
        uri_ = url.toString(QUrl::FullyEncoded);
    }

    server->setCallbackText(tr("You can close this page and return to the application."));
    connect(server, &QOAuthHttpServerReplyHandler::callbackReceived, this,
            [this](const QVariantMap &items) {
                TextByName query;
                for (auto item = items.begin(); item != items.end(); ++item)
                    query.insert(item.key(), decodeFormValue(item->toString()));
                emit received(query);
            });
}
