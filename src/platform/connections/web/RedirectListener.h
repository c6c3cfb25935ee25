#pragma once

#include "platform/connections/network/NetworkModule.h"
#include "platform/connections/web/WebEncoding.h"

#include <QObject>

#include <memory>

/// Receives the browser on the loopback interface when a service sends it back after a sign-in.
class RedirectListener : public QObject, private network::ListenerEvents
{
    Q_OBJECT

public:
    /// Throws WebServiceException when `redirectUri` is not on this machine or its port is taken,
    /// or when the network module cannot be loaded.
    explicit RedirectListener(const QString &redirectUri);

    /// The address to give the service: the configured one, with the port in use if it named none.
    QString uri() const { return uri_; }

    /// The page that the browser is shown for the redirect being received: a receiver of
    /// received() that takes it for genuine says so. Any other redirect is told that it failed.
    void answer(const QString &text);
    /// Stops listening at once.
    void close();

signals:
    /// Anything on this machine can cause this: the receiver must check that `query` is genuine.
    void received(const TextByName &query);

private:
    static QString refusal();
    void listenerReceived(const QVariantMap &items) override;

    QString uri_;
    std::unique_ptr<network::Listener> server_;
};
