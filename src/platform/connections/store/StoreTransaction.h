#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "platform/connections/network/NetworkModule.h"
#include "platform/core/Crypto.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QVariant>

#include <functional>
#include <map>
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
    /// One entry looked up by the store's index, for callers that would otherwise read them all.
    std::optional<StoreEntry> service(const QString &name) { return named(true, name, {}); }
    std::optional<StoreEntry> connection(const QString &name, const QString &owner)
    {
        return named(false, name, owner);
    }
    QJsonObject fields(const StoreEntry &entry);

    /// Adds the entry, or replaces the one with its identifier.
    void put(const StoreEntry &entry, const QJsonObject &fields);
    void setParent(const StoreEntry &entry, const QString &parent);
    void remove(const StoreEntry &entry);

    /// Undoes what @p work wrote if it throws, and passes the exception on; what it wrote
    /// otherwise waits for commit() like the rest. Calls may nest.
    void atomically(const std::function<void()> &work);

    void commit();
    /// Seals all entries of `owner` with a new key.
    void commitWithNewKey(const QString &owner, const QString &encryptedPassword);

private:
    using Rows = network::SqlDatabase::Rows;

    void open();
    void checkIntegrity();
    void resealUnboundEntries();
    Rows run(const QString &statement, const QVariantList &values = {});
    [[noreturn]] void fail(const QString &reason) const;

    QVector<StoreEntry> entries(bool services);
    std::optional<StoreEntry> named(bool isService, const QString &name, const QString &owner);
    StoreEntry entryFrom(const QVariantList &row, bool isService) const;
    qvux::crypto::Key keyFor(const QString &owner);
    void write(const StoreEntry &entry, const QJsonObject &fields, const qvux::crypto::Key &key);

    const std::shared_ptr<ConnectionStore> store_;
    const Mode mode_;
    /// Closing it rolls back what was not committed.
    std::unique_ptr<network::SqlDatabase> database_;
    /// An import writes thousands of entries of one owner; its key is found once.
    std::map<QString, qvux::crypto::Key> keys_;
};
