#pragma once

#include "vuxplatform_export.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVector>

/// The hub's web services, read from its listing and downloaded as export files.
/// docs/connections.md describes the protocol.
///
///     const HubListing listing = HubClient(hub).listWebServices();
///     if (HubClient(hub).download(listing.services[0].downloadUrl, path, &error)) ...
class VUXPLATFORM_EXPORT HubClient
{
    Q_DECLARE_TR_FUNCTIONS(HubClient)

public:
    struct Service
    {
        QString name;
        QUrl downloadUrl;
        QString description;
        QString connectionDescription;
    };
    struct Listing
    {
        QVector<Service> services;
        /// Why the listing ended early; empty when it is whole.
        QString problem;
    };

    static constexpr int kPageSize = 100;
    static constexpr int kMaxPages = 50;
    static constexpr int kListingTimeMs = 10'000;
    static constexpr qint64 kMaxPageSize = 1024 * 1024;
    static constexpr int kDownloadTimeMs = 30'000;
    static constexpr qint64 kMaxDownloadSize = 8 * 1024 * 1024;

    /// The hub of the setting "Web Addresses/Hub"; none when that is empty.
    HubClient();
    explicit HubClient(const QUrl &hub);

    bool hasHub() const { return hub_.isValid() && !hub_.isEmpty(); }
    QUrl hub() const { return hub_; }

    /// Blocks for at most kListingTimeMs in all; what came before a failure is kept.
    Listing listWebServices() const;
    /// Writes the file at @p path, owner-only. Only http and https addresses of the hub's own
    /// scheme, host and port are fetched.
    bool download(const QUrl &url, const QString &path, QString *error) const;
    /// The hub's page that lists its web connections.
    QUrl webConnectionsPage() const;

private:
    const QUrl hub_;
};
