#pragma once

#include "platform/connections/objects/IVUXWebConnection.h"

/// The token credentials that an OAuth 1.0 sign-in yielded.
class VUXPLATFORM_EXPORT IVUXOAuthV1Connection : public IVUXWebConnection
{
public:
    VUX_NamedConnectionType getType() const override { return VUX_NamedConnectionType::OAuthV1; }

    QString getToken() const { return text("token"); }
    QString getTokenSecret() const { return text("tokenSecret"); }
    void setTokens(const QString &token, const QString &secret)
    {
        setField("token", token);
        setField("tokenSecret", secret);
    }
};
