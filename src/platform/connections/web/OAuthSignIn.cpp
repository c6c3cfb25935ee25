#include "platform/connections/web/OAuthSignIn.h"

#include "platform/connections/WebServiceException.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/web/RedirectListener.h"

#include <QCryptographicHash>

namespace {

/// The authorization code flow, with a proof key so that the code is of no use to anyone else.
class OAuth2SignIn : public OAuthSignIn
{
public:
    explicit OAuth2SignIn(const IVUXOAuthV2WebService &service)
        : service_(service)
    {
        setVerifySslCerts(service.getVerifySslCerts());
    }

private:
    RedirectListener &listener() override
    {
        if (!listener_) {
            listener_ = std::make_unique<RedirectListener>(service_.getRedirectUri());
            redirectUri_ = listener_->uri();
        }
        return *listener_;
    }

    void endListening() override
    {
        // Closed at once; destroyed later, since this may run within its own signal.
        if (listener_) {
            listener_->close();
            listener_.release()->deleteLater();
        }
    }

    QUrl signInPage() override
    {
        const QByteArray challenge =
            QCryptographicHash::hash(codeVerifier_.toLatin1(), QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        return withQueryItems(service_.getAuthorizationUrl(),
                              {{"response_type", "code"},
                               {"redirect_uri", listener().uri()},
                               {"client_id", service_.getClientId()},
                               {"state", state_},
                               {"code_challenge", QString::fromLatin1(challenge)},
                               {"code_challenge_method", "S256"}});
    }

    bool answersThisSignIn(const TextByName &query) const override
    {
        return query.value("state") == state_;
    }
    QString codeIn(const TextByName &query) const override { return query.value("code"); }
    Tokens readTokens(const QByteArray &reply) const override { return readOAuth2Reply(reply); }

    HttpRequest exchangeRequest(const QString &code) override
    {
        return oauth2CodeRequest(service_, code, redirectUri_, codeVerifier_);
    }

    const IVUXOAuthV2WebService service_;
    const QString state_ = randomUrlSafeText();
    const QString codeVerifier_ = randomUrlSafeText();
    /// Listens from the first sign-in page until the sign-in ends, and again if the user asks for
    /// another page.
    std::unique_ptr<RedirectListener> listener_;
    /// Where the code that the service sent was sent to.
    QString redirectUri_;
};

class OAuth1SignIn : public OAuthSignIn
{
public:
    OAuth1SignIn(const IVUXOAuthV1WebService &service, const OAuthRequestToken &request)
        : service_(service)
        , request_(request)
    {
        setVerifySslCerts(request.verifySslCerts);
    }

private:
    RedirectListener &listener() override { return *request_.listener; }
    // The request token names this listener's address, so it is not made again.
    void endListening() override { request_.listener->close(); }
    QUrl signInPage() override
    {
        return withQueryItems(service_.getAuthorizationUrl(), {{"oauth_token", request_.token}});
    }
    bool answersThisSignIn(const TextByName &query) const override
    {
        return query.value("oauth_token") == request_.token;
    }
    QString codeIn(const TextByName &query) const override { return query.value("oauth_verifier"); }
    Tokens readTokens(const QByteArray &reply) const override { return readOAuth1Reply(reply); }

    HttpRequest exchangeRequest(const QString &code) override
    {
        return oauth1Request(service_, service_.getAccessTokenUrl(),
                             {{"oauth_token", request_.token}, {"oauth_verifier", code}},
                             request_.secret);
    }

    const IVUXOAuthV1WebService service_;
    const OAuthRequestToken request_;
};

} // namespace

std::unique_ptr<OAuthSignIn> OAuthSignIn::create(const IVUXOAuthV2WebService &service)
{
    return std::make_unique<OAuth2SignIn>(service);
}

std::unique_ptr<OAuthSignIn> OAuthSignIn::create(const IVUXOAuthV1WebService &service,
                                                 const OAuthRequestToken &requestToken)
{
    return std::make_unique<OAuth1SignIn>(service, requestToken);
}

QUrl OAuthSignIn::begin()
{
    const QUrl page = signInPage();
    requireWebUrl(page);
    connect(&listener(), &RedirectListener::received, this, &OAuthSignIn::handleRedirect,
            Qt::UniqueConnection);
    waiting_ = true;
    return page;
}

void OAuthSignIn::cancel()
{
    waiting_ = false;
    exchange_.reset();
    endListening();
}

void OAuthSignIn::handleRedirect(const TextByName &query)
{
    // What is not taken here is answered as a failure by the listener.
    if (!waiting_ || !answersThisSignIn(query))
        return;
    waiting_ = false;

    code_ = codeIn(query);
    if (code_.isEmpty()) {
        const QString reason =
            query.value("error_description", query.value("error", query.value("oauth_problem")));
        listener().answer(tr("Signing in failed: the web service did not grant access. You can "
                             "close this page and return to the application."));
        emit failed(tr("The web service did not grant access. %1").arg(reason).trimmed());
        return;
    }

    listener().answer(tr("You can close this page and return to the application."));
    emit redirected();
    try {
        HttpRequest request = exchangeRequest(code_);
        request.verifySslCerts = verifySslCerts_;
        exchange_ = std::make_unique<HttpPost>(request);
        // Queued, because finishing may end the sign-in and with it the request.
        connect(exchange_.get(), &HttpPost::finished, this, &OAuthSignIn::finishExchange,
                Qt::QueuedConnection);
    } catch (const WebServiceException &error) {
        emit failed(error.message());
    }
}

void OAuthSignIn::finishExchange()
{
    const std::unique_ptr<HttpPost> exchange = std::move(exchange_);
    if (!exchange)
        return;
    try {
        tokens_ = readTokens(exchange->reply());
    } catch (const WebServiceException &error) {
        emit failed(error.message());
        return;
    }
    endListening();
    emit succeeded();
}
