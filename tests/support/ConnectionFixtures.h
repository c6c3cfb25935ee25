#pragma once

#include "LoopbackHttpServer.h"

#include "platform/connections/ConnectionTypes.h"

#include <QNetworkAccessManager>
#include <QObject>

namespace vuxtest {

/// Saves a database connection of the current user.
void saveDatabaseConnection(const QString &name, const QString &family,
                            const NamedValues &parameters = {});

// Each saves a web service whose endpoints are on `server`, and teaches the server to answer them.

/// Parameters USER and PASSWORD. "/token" grants the token "t0ken" to `password` and refuses
/// others.
void serveTokenService(LoopbackHttpServer &server, const QString &name, const QString &password);
/// "/authorize" consents at once. "/token" grants "access-1" for the code and "access-2" on a
/// refresh.
void serveOAuth2Service(LoopbackHttpServer &server, const QString &name);
/// "/request", "/authorize" and "/access", which grants "access-token" with "access-secret".
void serveOAuth1Service(LoopbackHttpServer &server, const QString &name);

/// Stands in for the system browser while it lives.
class FakeBrowser : public QObject
{
    Q_OBJECT

public:
    enum class Mode { LoadsPages, OnlyRecords };

    explicit FakeBrowser(Mode mode = Mode::LoadsPages);
    ~FakeBrowser() override;

    QList<QUrl> openedUrls() const { return openedUrls_; }
    /// Loads a page, following its redirects, and waits for the end: the page's text, or
    /// without one the network's reason.
    std::string visit(const QUrl &url);

private slots:
    void open(const QUrl &url);

private:
    QNetworkReply *load(const QUrl &url);

    const Mode mode_;
    QNetworkAccessManager network_;
    QList<QUrl> openedUrls_;
};

} // namespace vuxtest
