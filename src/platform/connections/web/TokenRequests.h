#pragma once

// What is sent to each kind of web service to obtain tokens, and how its replies are read.
// The readers throw WebServiceException for a reply without a token.

#include "platform/connections/web/HttpPost.h"
#include "platform/connections/web/WebEncoding.h"

#include <QDateTime>

class IVUXOAuthV1WebService;
class IVUXOAuthV2WebService;
class IVUXTokenService;

struct Tokens
{
    QString token;
    QString secret = {};
    QString refreshToken = {};
    QDateTime expiry = {}; ///< Invalid for a token that lasts.
};

/// A connection's parameters by name, as the user typed them.
TextByName tokenServiceValues(const IVUXTokenService &service, const NamedValues &parameters);
HttpRequest tokenServiceRequest(const IVUXTokenService &service, const NamedValues &parameters);
Tokens readTokenServiceReply(const IVUXTokenService &service, const QByteArray &reply);

HttpRequest oauth2CodeRequest(const IVUXOAuthV2WebService &service, const QString &code,
                              const QString &redirectUri, const QString &codeVerifier);
/// `clientId` is the client that the refresh token was issued to; empty for the current one.
HttpRequest oauth2RefreshRequest(const IVUXOAuthV2WebService &service, const QString &clientId,
                                 const QString &refreshToken);
Tokens readOAuth2Reply(const QByteArray &reply);

/// A request signed with HMAC-SHA1, carrying `parameters` beside the common oauth_ ones.
HttpRequest oauth1Request(const IVUXOAuthV1WebService &service, const QString &url,
                          const NamedValues &parameters, const QString &tokenSecret = {});
Tokens readOAuth1Reply(const QByteArray &reply);
