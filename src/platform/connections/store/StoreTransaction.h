#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "platform/connections/network/NetworkModule.h"
#include "platform/core/Crypto.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QVariant>

#include <memory>
#include <optional>

class ConnectionStore;

/// What the store keeps in clear of a service or connection; all else is sealed.
struct StoreEntry
{
    QString identifier = {};
    bool isService = false;
    QString name = {};
    QString owner = {}; ///< Empty for what is public, as every service is.
    VUX_NamedConnectionType kind = {};
    QString parent = {}; ///< A service's base; a connection's service or database family.
};

/// One SQLite transaction on a store, which is made if it does not exist. Without commit() nothing
/// changes. Each has a database connection of its own, so any thread may start one. The database
/// is the network module's (NetworkModule.h), whose absence fails the first transaction.
/// Failures throw WebServiceException.
class StoreTransaction
{
    Q_DECLARE_TR_FUNCTIONS(StoreTransaction)

public:
    /// A writer locks out other writers from the start, so what it has read stays true.
    enum class Mode { Read, Write };

    StoreTransaction(std::shared_ptr<ConnectionStore> store, Mode mode);
    Q_DISABLE_COPY_MOVE(StoreTransaction)

    QVector<StoreEntry> services() { return entries(true); }
    QVector<StoreEntry> connections() { return entries(false); }
    /// The connection of that name and owner, found by the store's index.
    std::optional<StoreEntry> connectionNamed(const QString &name, const QString &owner);
    QJsonObject fields(const StoreEntry &entry);

    /// Adds the entry, or replaces the one with its identifier.
    void put(const StoreEntry &entry, const QJsonObject &fields);
    void setParent(const StoreEntry &entry, const QString &parent);
    void remove(const StoreEntry &entry);

    void commit();
    /// Seals all entries of `owner` with a new key.
    void commitWithNewKey(const QString &owner, const QString &encryptedPassword);

private:
    using Rows = network::SqlDatabase::Rows;

    void open();
    void checkIntegrity();
    void resealUnboundEntries();
    void rememberOwnCommit(const QByteArray &before);
    Rows run(const QString &statement, const QVariantList &values = {});
    [[noreturn]] void fail(const QString &reason) const;

    QVector<StoreEntry> entries(bool services);
    QVector<StoreEntry> entriesOf(const Rows &rows, bool services) const;
    qvux::crypto::Key keyFor(const QString &owner);
    void write(const StoreEntry &entry, const QJsonObject &fields, const qvux::crypto::Key &key);

    const std::shared_ptr<ConnectionStore> store_;
    const Mode mode_;
    /// The file as the integrity check found it.
    QByteArray checkedState_;
    /// Closing it rolls back what was not committed.
    std::unique_ptr<network::SqlDatabase> database_;
};
