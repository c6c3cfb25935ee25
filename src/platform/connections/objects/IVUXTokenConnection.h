#pragma once

#include "platform/connections/objects/IVUXWebConnection.h"

/// The values of a token service's parameters, and the token last obtained with them.
class VUXPLATFORM_EXPORT IVUXTokenConnection : public IVUXWebConnection
{
public:
    VUX_NamedConnectionType getType() const override { return VUX_NamedConnectionType::Token; }

    NamedValues getParameters() const { return pairs("parameters"); }
    void setParameters(const NamedValues &values) { setPairs("parameters", values); }

    QString getToken() const { return text("token"); }
    void setToken(const QString &value) { setField("token", value); }
    void clearTokenExpiry();

    /// Requests a token first when there is none or it has expired, which blocks.
    AuthorizationHeader getAuthorizationHeader();
};
