#pragma once

#include "support/LoopbackHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <archive_entry.h>

#include <optional>

typedef struct evp_pkey_st EVP_PKEY;

namespace vuxtest {

/// An Ed25519 key pair made for the test; the public half is the one the settings trust.
class HubKey
{
public:
    HubKey();
    ~HubKey();
    HubKey(const HubKey &) = delete;
    HubKey &operator=(const HubKey &) = delete;

    QByteArray sign(const QByteArray &data) const;

private:
    EVP_PKEY *key_ = nullptr;
};

struct ArchiveEntry
{
    QByteArray path;
    QByteArray contents = {};
    mode_t type = AE_IFREG;
    QByteArray linkTarget = {};
};

/// A .tar.gz archive of the entries, in order.
QByteArray packArchive(const QList<ArchiveEntry> &entries);

/// One package of the hub's index.
struct HubOffer
{
    QString name;
    QString publisher;
    QString package;
    QString version = "2.0";
    int requiredBuild = 21000;
    QStringList webFilesystems = {};
    QByteArray archive = {};
    /// The archive whose size and digest the index states, when it is not the one served.
    std::optional<QByteArray> described = {};
    /// What the index declares the archive to unpack to, if anything.
    std::optional<qint64> unpackedSize = {};
};

/// The package hub on loopback, which the settings name: a signed index of the offers, and their
/// archives at "NAME-VERSION.tar.gz".
struct TestHub
{
    LoopbackHttpServer server;
    HubKey key;

    TestHub();
    void offer(const QList<HubOffer> &offers);
};

} // namespace vuxtest
