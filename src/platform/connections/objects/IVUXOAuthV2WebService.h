#pragma once

#include "platform/connections/objects/IVUXBearerService.h"

/// A web service whose users sign in through the authorization code flow of OAuth 2.0.
class VUXPLATFORM_EXPORT IVUXOAuthV2WebService : public IVUXBearerService
{
public:
    /// A client that the service was once registered as. Connections made under a deprecated one
    /// still refresh their tokens with it.
    struct PriorClient
    {
        enum class State { Deprecated = 0, Deleted = 1 };

        QString id;
        QString secret;
        State state = State::Deprecated;
    };

    VUX_NamedConnectionType getType() const override { return VUX_NamedConnectionType::OAuthV2; }

    QString getClientId() const { return text("clientId"); }
    void setClientId(const QString &value) { setField("clientId", value); }
    QString getClientSecret() const { return text("clientSecret"); }
    void setClientSecret(const QString &value) { setField("clientSecret", value); }
    bool isClientSecretRequired() const { return field("clientSecretRequired").toBool(true); }
    void setClientSecretRequired(bool on) { setField("clientSecretRequired", on); }
    QVector<PriorClient> getPriorClients() const;
    void setPriorClients(const QVector<PriorClient> &clients);

    /// An http address on the loopback interface. Without a port, or when empty, a free port is
    /// used.
    QString getRedirectUri() const { return text("redirectUri"); }
    void setRedirectUri(const QString &value) { setField("redirectUri", value); }
    QString getAuthorizationUrl() const { return text("authorizationUrl"); }
    void setAuthorizationUrl(const QString &value) { setField("authorizationUrl", value); }
    QString getUserAgent() const { return text("userAgent"); }
    void setUserAgent(const QString &value) { setField("userAgent", value); }

    QString getTokenUrl() const { return text("tokenUrl"); }
    void setTokenUrl(const QString &value) { setField("tokenUrl", value); }
    NamedValues getTokenRequestHeaders() const { return pairs("tokenRequestHeaders"); }
    void setTokenRequestHeaders(const NamedValues &values)
    {
        setPairs("tokenRequestHeaders", values);
    }

    QString getRefreshUrl() const { return text("refreshUrl"); }
    void setRefreshUrl(const QString &value) { setField("refreshUrl", value); }
    /// The body of a refresh request, with [CLIENT_ID], [CLIENT_SECRET] and [REFRESH_TOKEN] to
    /// fill.
    QString getRefreshTokenParameters() const { return text("refreshTokenParameters"); }
    void setRefreshTokenParameters(const QString &value)
    {
        setField("refreshTokenParameters", value);
    }
    NamedValues getRefreshRequestHeaders() const { return pairs("refreshRequestHeaders"); }
    void setRefreshRequestHeaders(const NamedValues &values)
    {
        setPairs("refreshRequestHeaders", values);
    }
};
