#pragma once

#include "platform/connections/store/KeyFile.h"

#include <QHash>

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

private:
    const QString directory_;
    KeyFile publicKey_;
    KeyFile privateKey_;
};
