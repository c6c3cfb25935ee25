#pragma once

#include "platform/connections/objects/IVUXWebService.h"

/// What OAuth 2.0 and token services share: where the access token goes in a call of their API.
class VUXPLATFORM_EXPORT IVUXBearerService : public IVUXWebService
{
public:
    bool isTokenInHeader() const { return field("tokenInHeader").toBool(true); }
    void setTokenInHeader(bool on) { setField("tokenInHeader", on); }
    bool isTokenInQueryString() const { return field("tokenInQueryString").toBool(false); }
    void setTokenInQueryString(bool on) { setField("tokenInQueryString", on); }

    /// The key of the query item that carries the token.
    QString getTokenItemKey() const { return text("tokenItemKey"); }
    void setTokenItemKey(const QString &value) { setField("tokenItemKey", value); }
};
