#include "platform/connections/objects/IVUXTokenConnection.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/connections/web/TokenRequests.h"

namespace {
constexpr char kDefaultHeaderFormat[] = "Authorization: token=[TOKEN]";
} // namespace

void IVUXTokenConnection::clearTokenExpiry()
{
    setExpiry({});
}

AuthorizationHeader IVUXTokenConnection::getAuthorizationHeader()
{
    if (getParameters().contains({vuxserver::kUseWindowsCredentials, "yes"})) {
        throw WebServiceException(
            WebServiceException::NotSupported,
            QVUXNamedConnectionMgr::tr(
                "Signing in with Windows credentials is not supported on this system."));
    }

    const auto service = requireService<IVUXTokenService>();
    if (service->isTokenGenerationEnabled() && (getToken().isEmpty() || hasExpired())) {
        HttpRequest request = tokenServiceRequest(*service, getParameters());
        requireSignInAllowed(request.url);
        request.verifySslCerts = getVerifySslCerts(*service);
        const Tokens tokens = readTokenServiceReply(*service, HttpPost::send(request));
        setToken(tokens.token);
        setExpiry(tokens.expiry);
        storeTokens({"token"});
    }

    TextByName values = tokenServiceValues(*service, getParameters());
    if (!getToken().isEmpty())
        values.insert("TOKEN", getToken());
    const QString format = service->getHeaderFormat().isEmpty() ? QString(kDefaultHeaderFormat)
                                                                : service->getHeaderFormat();
    return {format.section(':', 0, 0).trimmed(),
            fillTemplate(format.section(':', 1).trimmed(), values, TemplateKind::Header)};
}
