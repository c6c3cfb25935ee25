#pragma once

#include "platform/connections/objects/IVUXWebService.h"

/// A web service that takes a user name and password through HTTP authentication.
class VUXPLATFORM_EXPORT IVUXBasicService : public IVUXWebService
{
public:
    VUX_NamedConnectionType getType() const override
    {
        return VUX_NamedConnectionType::HttpAuthentication;
    }

    HttpAuthenticationMethod getAuthenticationMethod() const
    {
        return HttpAuthenticationMethod(
            field("method").toInt(int(HttpAuthenticationMethod::Basic)));
    }
    void setAuthenticationMethod(HttpAuthenticationMethod method)
    {
        setField("method", int(method));
    }
};
