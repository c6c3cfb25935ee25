#include "platform/connections/store/StoreTransaction.h"

#include "platform/connections/WebServiceException.h"
#include "platform/connections/store/ConnectionStore.h"

#include <QFile>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

using qvux::crypto::Key;

namespace {

constexpr char kConnectOptions[] = "QSQLITE_BUSY_TIMEOUT=5000";

constexpr char kSchema[] = R"(
    CREATE TABLE IF NOT EXISTS entries (
        identifier TEXT PRIMARY KEY,
        is_service INTEGER NOT NULL,
        name TEXT NOT NULL,
        owner TEXT NOT NULL,
        kind INTEGER NOT NULL,
        parent TEXT NOT NULL,
        key_id TEXT NOT NULL,
        sealed_fields BLOB NOT NULL,
        UNIQUE (is_service, name, owner)
    ))";

/// SQLite would make the file readable by all. An existing one must not be opened here: closing
/// it would release the locks that other threads hold on it.
void createPrivateFile(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0)
        ::close(descriptor);
}

} // namespace

StoreTransaction::Database::Database()
    : name(QUuid::createUuid().toString())
{
    QSqlDatabase::addDatabase("QSQLITE", name);
}

StoreTransaction::Database::~Database()
{
    QSqlDatabase::removeDatabase(name);
}

StoreTransaction::StoreTransaction(std::shared_ptr<ConnectionStore> store, Mode mode)
    : store_(std::move(store))
{
    open();
    run("PRAGMA secure_delete = ON");
    run(kSchema);
    run(mode == Mode::Write ? QString("BEGIN IMMEDIATE") : QString("BEGIN"));
}

QJsonObject StoreTransaction::fields(const StoreEntry &entry)
{
    QSqlQuery row =
        run("SELECT sealed_fields FROM entries WHERE identifier = ?", {entry.identifier});
    const std::optional<QByteArray> json =
        row.next() ? keyFor(entry.owner).open(row.value(0).toByteArray()) : std::nullopt;
    if (!json)
        fail(tr("the data of '%1' is damaged").arg(entry.name));
    return QJsonDocument::fromJson(*json).object();
}

void StoreTransaction::put(const StoreEntry &entry, const QJsonObject &fields)
{
    write(entry, fields, keyFor(entry.owner));
}

void StoreTransaction::setParent(const StoreEntry &entry, const QString &parent)
{
    run("UPDATE entries SET parent = ? WHERE identifier = ?", {parent, entry.identifier});
}

void StoreTransaction::remove(const StoreEntry &entry)
{
    run("DELETE FROM entries WHERE identifier = ?", {entry.identifier});
}

void StoreTransaction::commit()
{
    run("COMMIT");
}

void StoreTransaction::commitWithNewKey(const QString &owner, const QString &encryptedPassword)
{
    QVector<std::pair<StoreEntry, QJsonObject>> opened;
    for (const StoreEntry &entry : services() + connections()) {
        if (entry.owner == owner)
            opened.append({entry, fields(entry)});
    }

    const Key key = Key::random();
    for (const auto &[entry, fields] : std::as_const(opened))
        write(entry, fields, key);
    store_->keyFileFor(owner).replace(key, encryptedPassword, [this] { commit(); });
}

void StoreTransaction::open()
{
    createPrivateFile(store_->databasePath());
    QSqlDatabase database = QSqlDatabase::database(database_.name, false);
    database.setDatabaseName(store_->databasePath());
    database.setConnectOptions(kConnectOptions);
    if (!database.open())
        fail(database.lastError().databaseText());
}

QSqlQuery StoreTransaction::run(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(database_.name, false));
    if (!query.prepare(statement))
        fail(query.lastError().databaseText());
    // A null QString would be bound as NULL.
    for (const QVariant &value : values)
        query.addBindValue(value.isNull() ? QVariant(QString("")) : value);
    if (!query.exec())
        fail(query.lastError().databaseText());
    return query;
}

void StoreTransaction::fail(const QString &reason) const
{
    throw WebServiceException(
        WebServiceException::StoreUnavailable,
        tr("Unable to use the connection store '%1': %2.").arg(store_->databasePath(), reason));
}

QVector<StoreEntry> StoreTransaction::entries(bool services)
{
    QSqlQuery rows = run("SELECT * FROM entries WHERE is_service = ? ORDER BY name", {services});
    QVector<StoreEntry> result;
    while (rows.next()) {
        result.append({.identifier = rows.value("identifier").toString(),
                       .isService = services,
                       .name = rows.value("name").toString(),
                       .owner = rows.value("owner").toString(),
                       .kind = VUX_NamedConnectionType(rows.value("kind").toInt()),
                       .parent = rows.value("parent").toString()});
    }
    if (rows.lastError().isValid())
        fail(rows.lastError().databaseText());
    return result;
}

Key StoreTransaction::keyFor(const QString &owner)
{
    QSqlQuery row = run("SELECT key_id FROM entries WHERE owner = ? LIMIT 1", {owner});
    return store_->keyFileFor(owner).key(row.next() ? row.value(0).toString() : QString());
}

void StoreTransaction::write(const StoreEntry &entry, const QJsonObject &fields, const Key &key)
{
    remove(entry);
    run("INSERT INTO entries VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {entry.identifier, entry.isService, entry.name, entry.owner, int(entry.kind), entry.parent,
         KeyFile::idOf(key), key.seal(QJsonDocument(fields).toJson(QJsonDocument::Compact))});
}
