#pragma once

#include "platform/connections/store/KeyFile.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>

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

    /// What tells one state of the database file from another: its identity, size and time of
    /// change. Empty when there is no file.
    QByteArray fileState() const;
    /// Whether the file is as this process last found it sound, or left it.
    bool isKnownSound(const QByteArray &state) const;
    void setKnownSound(const QByteArray &state);

private:
    const QString directory_;
    KeyFile publicKey_;
    KeyFile privateKey_;
    std::atomic<bool> boundEntries_ = false;
    mutable QMutex soundStateMutex_;
    QByteArray soundState_;
};
