#pragma once

#include "platform/connections/objects/IVUXWebConnection.h"

/// A user name and password for an HTTP authentication service.
class VUXPLATFORM_EXPORT IVUXBasicConnection : public IVUXWebConnection
{
public:
    VUX_NamedConnectionType getType() const override
    {
        return VUX_NamedConnectionType::HttpAuthentication;
    }

    QString getUserName() const { return text("userName"); }
    void setUserName(const QString &value) { setField("userName", value); }
    QString getPassword() const { return text("password"); }
    void setPassword(const QString &value) { setField("password", value); }

    HttpAuthenticationMethod getAuthenticationMethod() const
    {
        return HttpAuthenticationMethod(
            field("method").toInt(int(HttpAuthenticationMethod::Deferred)));
    }
    void setAuthenticationMethod(HttpAuthenticationMethod method)
    {
        setField("method", int(method));
    }
};
