#include "platform/connections/objects/IVUXOAuthV1WebService.h"

#include "platform/connections/web/RedirectListener.h"
#include "platform/connections/web/TokenRequests.h"

OAuthRequestToken IVUXOAuthV1WebService::requestToken(bool verifySslCerts) const
{
    const auto listener = std::make_shared<RedirectListener>(getCallbackUrl());
    HttpRequest request =
        oauth1Request(*this, getRequestTokenUrl(), {{"oauth_callback", listener->uri()}});
    request.verifySslCerts = verifySslCerts;
    const Tokens tokens = readOAuth1Reply(HttpPost::send(request));
    return {tokens.token, tokens.secret, verifySslCerts, listener};
}
