#pragma once

#include "platform/connections/web/WebEncoding.h"

#include <QObject>

/// Receives the browser on the loopback interface when a service sends it back after a sign-in.
class RedirectListener : public QObject
{
    Q_OBJECT

public:
    /// Throws WebServiceException when `redirectUri` is not on this machine or its port is taken.
    explicit RedirectListener(const QString &redirectUri);

    /// The address to give the service: the configured one, with the port in use if it named none.
    QString uri() const { return uri_; }

signals:
    /// Anything on this machine can cause this: the receiver must check that `query` is genuine.
    void received(const TextByName &query);

private:
    QString uri_;
};
