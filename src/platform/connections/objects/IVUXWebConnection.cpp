#include "platform/connections/objects/IVUXWebConnection.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"

#include <QDateTime>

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
