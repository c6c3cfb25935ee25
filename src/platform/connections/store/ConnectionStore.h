#pragma once

#include "platform/connections/store/KeyFile.h"

#include <QByteArray>
#include <QHash>

#include <atomic>
#include <memory>

/// Where connections are kept: the database file and the two keys. StoreTransaction opens it.
class ConnectionStore
{
public:
    /// An empty directory stands for the user's data folder.
    ConnectionStore(const QString &directory, const QHash<QString, QString> &keyValues);

    static std::shared_ptr<ConnectionStore> fromSettings();

    QString databasePath() const;
    bool isInUserFolder() const;
    /// The public key for the empty owner, else the private one.
    KeyFile &keyFileFor(const QString &owner) { return owner.isEmpty() ? publicKey_ : privateKey_; }

    /// Whether this process has bound every entry of an older store to its row. Only older
    /// versions write unbound entries, so one pass a process is enough.
    bool hasBoundEntries() const { return boundEntries_; }
    void setBoundEntries() { boundEntries_ = true; }

    /// Whether the full integrity check has passed since this store was opened and no use of it
    /// has failed since: it reads every entry, so it runs once, and again after a failure, rather
    /// than whenever another process has written.
    bool isKnownSound() const { return knownSound_; }
    void setKnownSound(bool sound) { knownSound_ = sound; }

private:
    const QString directory_;
    KeyFile publicKey_;
    KeyFile privateKey_;
    std::atomic<bool> boundEntries_ = false;
    std::atomic<bool> knownSound_ = false;
};
