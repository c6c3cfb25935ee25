#pragma once

#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/web/TokenRequests.h"
#include "platform/connections/web/WebEncoding.h"

#include <QObject>

#include <memory>

/// One sign-in through the browser, without any window: waits for the service's redirect, checks
/// that it answers this very sign-in, and trades the code it brings for tokens.
class OAuthSignIn : public QObject
{
    Q_OBJECT

public:
    static std::unique_ptr<OAuthSignIn> create(const IVUXOAuthV2WebService &service);
    static std::unique_ptr<OAuthSignIn> create(const IVUXOAuthV1WebService &service,
                                               const OAuthRequestToken &requestToken);

    void setVerifySslCerts(bool verify) { verifySslCerts_ = verify; }

    /// Starts waiting, and gives the page where the user signs in. Throws WebServiceException.
    QUrl begin();
    /// Ends the sign-in, and stops listening for the browser.
    void cancel();

    QString code() const { return code_; }
    const Tokens &tokens() const { return tokens_; }

signals:
    void redirected();
    void succeeded();
    void failed(const QString &reason);

private:
    virtual RedirectListener &listener() = 0;
    /// Once the sign-in has ended, nothing on this machine may reach it any more.
    virtual void endListening() = 0;
    virtual QUrl signInPage() = 0;
    virtual bool answersThisSignIn(const TextByName &query) const = 0;
    virtual QString codeIn(const TextByName &query) const = 0;
    virtual HttpRequest exchangeRequest(const QString &code) = 0;
    virtual Tokens readTokens(const QByteArray &reply) const = 0;

    void handleRedirect(const TextByName &query);
    void finishExchange();

    bool verifySslCerts_ = true;
    bool waiting_ = false;
    std::unique_ptr<HttpPost> exchange_;
    QString code_;
    Tokens tokens_;
};
