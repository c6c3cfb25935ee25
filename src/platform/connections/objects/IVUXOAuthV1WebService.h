#pragma once

#include "platform/connections/objects/IVUXWebService.h"

class RedirectListener;

/// The temporary credentials of one OAuth 1.0 sign-in.
struct OAuthRequestToken
{
    QString token;
    QString secret;
    bool verifySslCerts = true;
    /// Holds the port that the service was told to send the browser back to.
    std::shared_ptr<RedirectListener> listener;
};

/// A web service whose users sign in through OAuth 1.0a.
class VUXPLATFORM_EXPORT IVUXOAuthV1WebService : public IVUXWebService
{
public:
    VUX_NamedConnectionType getType() const override { return VUX_NamedConnectionType::OAuthV1; }

    QString getConsumerKey() const { return text("consumerKey"); }
    void setConsumerKey(const QString &value) { setField("consumerKey", value); }
    QString getConsumerSecret() const { return text("consumerSecret"); }
    void setConsumerSecret(const QString &value) { setField("consumerSecret", value); }

    /// An http address on the loopback interface. Without a port, or when empty, a free port is
    /// used.
    QString getCallbackUrl() const { return text("callbackUrl"); }
    void setCallbackUrl(const QString &value) { setField("callbackUrl", value); }
    QString getRequestTokenUrl() const { return text("requestTokenUrl"); }
    void setRequestTokenUrl(const QString &value) { setField("requestTokenUrl", value); }
    QString getAuthorizationUrl() const { return text("authorizationUrl"); }
    void setAuthorizationUrl(const QString &value) { setField("authorizationUrl", value); }
    QString getAccessTokenUrl() const { return text("accessTokenUrl"); }
    void setAccessTokenUrl(const QString &value) { setField("accessTokenUrl", value); }

    /// Asks the service for the temporary credentials that QVUXOAuthDialog starts from.
    OAuthRequestToken requestToken(bool verifySslCerts) const;
};
