#include "platform/connections/objects/IVUXWebConnection.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenService.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUrl>

namespace {
/// A token this close to its end might run out before the call that carries it arrives.
constexpr int kExpiryMarginSeconds = 30;
} // namespace

std::unique_ptr<IVUXWebService> IVUXWebConnection::getWebService() const
{
    return QVUXNamedConnectionMgr::instance()->getWebService(getWebServiceName());
}

bool IVUXWebConnection::getVerifySslCerts() const
{
    const std::unique_ptr<IVUXWebService> service = getWebService();
    return service ? getVerifySslCerts(*service) : field("verifySslCerts").toBool(true);
}

bool IVUXWebConnection::getVerifySslCerts(const IVUXWebService &service) const
{
    return field("verifySslCerts").toBool(service.getVerifySslCerts());
}

bool IVUXWebConnection::hasExpired() const
{
    const QDateTime expiry = QDateTime::fromString(text("expiry"), Qt::ISODate);
    return expiry.isValid()
           && QDateTime::currentDateTimeUtc().secsTo(expiry) < kExpiryMarginSeconds;
}

void IVUXWebConnection::setExpiry(const QDateTime &expiry)
{
    setField("expiry", expiry.toUTC().toString(Qt::ISODate));
}

void IVUXWebConnection::storeTokens(const QStringList &keys) const
{
    if (getIdentifier().isEmpty())
        return;
    QJsonObject fields{{"expiry", field("expiry")}};
    for (const QString &key : keys)
        fields[key] = field(key);
    QVUXNamedConnectionMgr::instance()->storeFields(getIdentifier(), fields);
}

void IVUXWebConnection::throwMissingService() const
{
    throw WebServiceException(WebServiceException::InvalidDefinition,
                              QVUXNamedConnectionMgr::tr("The web service '%1' does not exist.")
                                  .arg(getWebServiceName()));
}

std::optional<QStringList> IVUXWebConnection::getSignInOrigins() const
{
    const QJsonValue origins = field("signInOrigins");
    if (!origins.isArray())
        return std::nullopt;
    return origins.toVariant().toStringList();
}

QStringList IVUXWebConnection::signInAddressesOf(const IVUXWebService &service)
{
    QStringList addresses;
    if (const auto *token = dynamic_cast<const IVUXTokenService *>(&service))
        addresses << token->getTokenRequestUrl();
    else if (const auto *oauth2 = dynamic_cast<const IVUXOAuthV2WebService *>(&service))
        addresses << oauth2->getAuthorizationUrl() << oauth2->getTokenUrl()
                  << oauth2->getRefreshUrl();
    else if (const auto *oauth1 = dynamic_cast<const IVUXOAuthV1WebService *>(&service))
        addresses << oauth1->getRequestTokenUrl() << oauth1->getAuthorizationUrl()
                  << oauth1->getAccessTokenUrl();
    addresses.removeAll(QString());
    return addresses;
}

QStringList IVUXWebConnection::signInOriginsOf(const IVUXWebService &service)
{
    QStringList origins;
    for (const QString &address : signInAddressesOf(service)) {
        const QString origin = IVUXBasicConnection::originOf(QUrl(address));
        // "[SERVER]/token" takes its server from the connection, which an import does not change.
        origins << (origin.isEmpty() ? address.section('/', 0, 0) : origin);
    }
    origins.removeDuplicates();
    return origins;
}

void IVUXWebConnection::requireSignInAllowed(const QUrl &url) const
{
    const std::optional<QStringList> allowed = getSignInOrigins();
    const QString origin = IVUXBasicConnection::originOf(url);
    if (!allowed || allowed->contains(origin))
        return;
    throw WebServiceException(
        WebServiceException::SignInNotAllowed,
        QVUXNamedConnectionMgr::tr(
            "The sign-in of the web connection '%1' was not sent to %2: an import has moved the "
            "sign-in of its web service '%3' there, and this connection has not been allowed to "
            "go there. To allow it, edit the connection under Web Connections, accept it and "
            "answer Yes to the question.")
            .arg(getName(), origin.isEmpty() ? url.toString(QUrl::RemoveUserInfo) : origin,
                 getWebServiceName()));
}
