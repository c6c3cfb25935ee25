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

/// Holds every column in clear, so that the integrity check finds any of them changed.
constexpr char kClearColumnsIndex[] = R"(
    CREATE INDEX IF NOT EXISTS entries_in_clear
        ON entries (identifier, is_service, name, owner, kind, parent, key_id))";

const QStringList kColumns = {"identifier", "is_service", "name",   "owner",
                              "kind",       "parent",     "key_id", "sealed_fields"};

/// Marks fields sealed together with their row's identity. Those of older stores lack it.
constexpr char kBoundSealMark[] = "VXB1";
constexpr qsizetype kBoundSealMarkSize = sizeof(kBoundSealMark) - 1;

/// What a sealed text is bound to, so that it cannot be served under another row. A rename, and a
/// new parent, leave it as it is.
QByteArray rowIdentity(const QString &identifier, const QString &owner, int kind)
{
    return (identifier + '\n' + owner + '\n' + QString::number(kind)).toUtf8();
}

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
    , mode_(mode)
{
    open();
    checkIntegrity();
    run("PRAGMA secure_delete = ON");
    run(kSchema);
    run(kClearColumnsIndex);
    run(mode == Mode::Write ? QString("BEGIN IMMEDIATE") : QString("BEGIN"));
}

QJsonObject StoreTransaction::fields(const StoreEntry &entry)
{
    QSqlQuery row = run("SELECT owner, kind, sealed_fields FROM entries WHERE identifier = ?",
                        {entry.identifier});
    std::optional<QByteArray> json;
    if (row.next()) {
        const QString owner = row.value(0).toString();
        const QByteArray sealed = row.value(2).toByteArray();
        const Key key = keyFor(owner);
        json = sealed.startsWith(kBoundSealMark)
                   ? key.open(sealed.mid(kBoundSealMarkSize),
                              rowIdentity(entry.identifier, owner, row.value(1).toInt()))
                   : key.open(sealed);
    }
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
    if (mode_ == Mode::Write)
        resealUnboundEntries();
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

/// A damaged store is reported, and nothing is written to it. The check compares each index with
/// the table, so that a changed name or owner does not pass for another connection.
void StoreTransaction::checkIntegrity()
{
    QSqlQuery verdict = run("PRAGMA integrity_check");
    if (!verdict.next() || verdict.value(0).toString() != "ok")
        fail(tr("the store is damaged"));

    QStringList columns;
    for (QSqlQuery info = run("PRAGMA table_info(entries)"); info.next();)
        columns.append(info.value("name").toString());
    QSqlQuery objects = run("SELECT count(*) FROM sqlite_master");
    const bool isNew = objects.next() && objects.value(0).toInt() == 0;
    if (columns != kColumns && !(columns.isEmpty() && isNew))
        fail(tr("the store is damaged"));
}

/// Stores written before entries were bound to their rows get bound on their next write.
void StoreTransaction::resealUnboundEntries()
{
    QSqlQuery rows = run("SELECT identifier, owner, kind, key_id, sealed_fields FROM entries "
                         "WHERE substr(sealed_fields, 1, ?) != ?",
                         {kBoundSealMarkSize, QByteArray(kBoundSealMark)});
    QVector<std::pair<QString, QByteArray>> resealed;
    while (rows.next()) {
        const QString identifier = rows.value(0).toString();
        const QString owner = rows.value(1).toString();
        const Key key = store_->keyFileFor(owner).key(rows.value(3).toString());
        // What cannot be opened stays as it is, to be reported when it is read.
        if (const std::optional<QByteArray> plain = key.open(rows.value(4).toByteArray()))
            resealed.append(
                {identifier,
                 kBoundSealMark
                     + key.seal(*plain, rowIdentity(identifier, owner, rows.value(2).toInt()))});
    }
    for (const auto &[identifier, sealed] : std::as_const(resealed))
        run("UPDATE entries SET sealed_fields = ? WHERE identifier = ?", {sealed, identifier});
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
    const QByteArray sealed =
        kBoundSealMark
        + key.seal(QJsonDocument(fields).toJson(QJsonDocument::Compact),
                   rowIdentity(entry.identifier, entry.owner, int(entry.kind)));
    run("INSERT INTO entries VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {entry.identifier, entry.isService, entry.name, entry.owner, int(entry.kind), entry.parent,
         KeyFile::idOf(key), sealed});
}
