#include "platform/connections/objects/IVUXOAuthV2Connection.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/web/TokenRequests.h"

void IVUXOAuthV2Connection::setAccessToken(const QString &token, const QDateTime &expiry)
{
    setField("accessToken", token);
    setExpiry(expiry);
}

void IVUXOAuthV2Connection::applyTokens()
{
    const auto service = narrowTo<IVUXOAuthV2WebService>(getWebService());
    setField("clientId", service ? service->getClientId() : QString());
}

AuthorizationHeader IVUXOAuthV2Connection::getAuthorizationHeader()
{
    if (getAccessToken().isEmpty() || hasExpired())
        refresh(*requireService<IVUXOAuthV2WebService>());
    return {"Authorization", "Bearer " + getAccessToken()};
}

void IVUXOAuthV2Connection::refresh(const IVUXOAuthV2WebService &service)
{
    if (getRefreshToken().isEmpty()) {
        throw WebServiceException(
            WebServiceException::RequestFailed,
            QVUXNamedConnectionMgr::tr(
                "The authorization of '%1' has expired. Please authenticate again.")
                .arg(getName()));
    }

    HttpRequest request = oauth2RefreshRequest(service, text("clientId"), getRefreshToken());
    requireSignInAllowed(request.url);
    request.verifySslCerts = getVerifySslCerts(service);
    const Tokens tokens = readOAuth2Reply(HttpPost::send(request));
    setAccessToken(tokens.token, tokens.expiry);
    if (!tokens.refreshToken.isEmpty())
        setRefreshToken(tokens.refreshToken);
    storeTokens({"accessToken", "refreshToken"});
}
