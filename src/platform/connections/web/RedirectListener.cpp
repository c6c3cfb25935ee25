#include "platform/connections/web/RedirectListener.h"

#include "platform/connections/WebServiceException.h"

RedirectListener::RedirectListener(const QString &redirectUri)
    : uri_(redirectUri.isEmpty() ? QString("http://127.0.0.1/") : redirectUri)
{
    QString error;
    const network::Module *module = network::module(&error);
    if (!module)
        throw WebServiceException(WebServiceException::RequestFailed, error);

    QUrl url(uri_);
    const QString address = url.host() == "localhost" ? QString("127.0.0.1") : url.host();
    if (url.scheme() != "http" || !module->isLoopbackAddress(address)) {
        throw WebServiceException(WebServiceException::InvalidDefinition,
                                  tr("The web service redirects to '%1'. Signing in needs an "
                                     "address on this computer, such as "
                                     "http://127.0.0.1:8080/.")
                                      .arg(uri_));
    }

    server_ = module->listen(address, quint16(url.port(0)), refusal(), *this);
    if (!server_) {
        throw WebServiceException(
            WebServiceException::RequestFailed,
            tr("Unable to listen at '%1': another program may be using the port.").arg(uri_));
    }
    if (url.port(0) == 0) {
        url.setPort(server_->port());
        uri_ = url.toString(QUrl::FullyEncoded);
    }
}

QString RedirectListener::refusal()
{
    return tr("Signing in failed: this page does not answer a sign-in that the application is "
              "waiting for. You can close it.");
}

void RedirectListener::answer(const QString &text)
{
    server_->setAnswer(text);
}

void RedirectListener::close()
{
    server_->close();
}

void RedirectListener::listenerReceived(const QVariantMap &items)
{
    // Whatever no receiver takes for genuine is refused.
    server_->setAnswer(refusal());
    TextByName query;
    for (auto item = items.begin(); item != items.end(); ++item)
        query.insert(item.key(), decodeFormValue(item->toString()));
    emit received(query);
}
