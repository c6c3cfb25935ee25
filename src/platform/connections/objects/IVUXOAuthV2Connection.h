#pragma once

#include "platform/connections/objects/IVUXWebConnection.h"

class IVUXOAuthV2WebService;

/// The tokens that an OAuth 2.0 sign-in yielded.
class VUXPLATFORM_EXPORT IVUXOAuthV2Connection : public IVUXWebConnection
{
public:
    VUX_NamedConnectionType getType() const override { return VUX_NamedConnectionType::OAuthV2; }

    QString getAccessToken() const { return text("accessToken"); }
    /// An invalid `expiry` means that the token lasts.
    void setAccessToken(const QString &token, const QDateTime &expiry);
    QString getRefreshToken() const { return text("refreshToken"); }
    void setRefreshToken(const QString &value) { setField("refreshToken", value); }
    /// Ties the tokens just set to the client that the service is now registered as.
    void applyTokens();

    /// Refreshes the access token first when it is missing or has expired, which blocks.
    AuthorizationHeader getAuthorizationHeader();

private:
    friend class QVUXNamedConnectionMgr;

    void refresh(const IVUXOAuthV2WebService &service);
};
