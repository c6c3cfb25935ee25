#pragma once

#include "platform/connections/objects/IVUXNamedConnection.h"
#include "platform/connections/objects/IVUXWebService.h"

#include <optional>

class QDateTime;
class QUrl;

struct AuthorizationHeader
{
    QString name;
    QString value;
};

/// What the connections of all web services share.
class VUXPLATFORM_EXPORT IVUXWebConnection : public IVUXNamedConnection
{
public:
    QString getWebServiceName() const { return serviceOrFamily(); }
    /// Null when the service is not saved.
    std::unique_ptr<IVUXWebService> getWebService() const;

    /// The service's choice until the connection has made its own.
    bool getVerifySslCerts() const;
    /// The same for a caller that holds the service already; it reads nothing and never throws.
    bool getVerifySslCerts(const IVUXWebService &service) const;
    void setVerifySslCerts(bool verify) { setField("verifySslCerts", verify); }

    /// The origins ("scheme://host:port") that the connection's sign-in may go to, when an import
    /// has moved its service's sign-in elsewhere; empty while it may go wherever its service says.
    std::optional<QStringList> getSignInOrigins() const;
    /// Lets the sign-in go wherever the service says again.
    void clearSignInOrigins() { setField("signInOrigins", QJsonValue()); }
    /// The sign-in addresses of @p service: where its connections' secrets and sign-ins go.
    static QStringList signInAddressesOf(const IVUXWebService &service);
    /// Their origins; an address that begins with a placeholder stands for itself.
    static QStringList signInOriginsOf(const IVUXWebService &service);

protected:
    template<typename Service>
    std::unique_ptr<Service> requireService() const
    {
        auto service = narrowTo<Service>(getWebService());
        if (!service)
            throwMissingService();
        return service;
    }

    /// Throws unless the connection's sign-in may go to @p url.
    void requireSignInAllowed(const QUrl &url) const;

    /// Whether the token is past the expiry it came with, or about to be.
    bool hasExpired() const;
    void setExpiry(const QDateTime &expiry);
    /// Writes the named fields and the expiry to the stored connection, if there is one.
    void storeTokens(const QStringList &keys) const;

private:
    [[noreturn]] void throwMissingService() const;
};
