#include "platform/connections/store/StoreTransaction.h"

#include "platform/connections/WebServiceException.h"
#include "platform/connections/store/ConnectionStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <utility>

#include <cerrno>
#include <cstdio>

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

/// The columns of a row of the table, in the order of kColumns.
enum Column { Identifier, IsService, Name, Owner, Kind, Parent };

/// Marks fields sealed together with their row's identity. Those of older stores lack it.
constexpr char kBoundSealMark[] = "VXB1";
constexpr qsizetype kBoundSealMarkSize = sizeof(kBoundSealMark) - 1;

/// What a sealed text is bound to, so that it cannot be served under another row. A rename, and a
/// new parent, leave it as it is.
QByteArray rowIdentity(const QString &identifier, const QString &owner, int kind)
{
    return (identifier + '\n' + owner + '\n' + QString::number(kind)).toUtf8();
}

/// SQLite would make the file readable by all. No descriptor of the file itself may be opened
/// here, not even of one just created: another thread can open the file through SQLite and lock it
/// before that descriptor is closed, and closing any descriptor of a file releases all the locks
/// that this process holds on it. So a private draft is made under another name, closed, and only
/// then linked in under the file's name, which fails if the file exists.
void createPrivateFile(const QString &path)
{
    const QByteArray target = QFile::encodeName(path);
    if (::access(target.constData(), F_OK) == 0)
        return;
    QByteArray draft = target + ".XXXXXX";
    const int descriptor = ::mkostemp(draft.data(), O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::close(descriptor);
    // Where the file system has no hard links, a rename that keeps an existing file does the same.
    if (::link(draft.constData(), target.constData()) != 0 && errno != EEXIST)
        ::renameat2(AT_FDCWD, draft.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    ::unlink(draft.constData());
}

} // namespace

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
    const Rows rows = run("SELECT owner, kind, sealed_fields FROM entries WHERE identifier = ?",
                          {entry.identifier});
    std::optional<QByteArray> json;
    if (!rows.values.isEmpty()) {
        const QVariantList &row = rows.values.first();
        const QString owner = row[0].toString();
        const QByteArray sealed = row[2].toByteArray();
        const Key key = keyFor(owner);
        json = sealed.startsWith(kBoundSealMark)
                   ? key.open(sealed.mid(kBoundSealMarkSize),
                              rowIdentity(entry.identifier, owner, row[1].toInt()))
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

void StoreTransaction::atomically(const std::function<void()> &work)
{
    // SQLite nests savepoints of one name, and rolls back to the innermost.
    run("SAVEPOINT atomically");
    try {
        work();
    } catch (...) {
        run("ROLLBACK TO atomically");
        run("RELEASE atomically");
        throw;
    }
    run("RELEASE atomically");
}

void StoreTransaction::commit()
{
    const bool reseals = mode_ == Mode::Write && !store_->hasBoundEntries();
    if (reseals)
        resealUnboundEntries();
    run("COMMIT");
    if (reseals)
        store_->setBoundEntries();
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
    QString error;
    const network::Module *module = network::module(&error);
    if (!module)
        fail(error);
    database_ = module->openSqlite();
    // A store folder that the settings name before anything was saved in it is made on first use.
    const QString folder = QFileInfo(store_->databasePath()).absolutePath();
    if (!QDir().mkpath(folder))
        fail(tr("the folder '%1' cannot be made").arg(folder));
    createPrivateFile(store_->databasePath());
    error = database_->open(store_->databasePath(), kConnectOptions);
    if (!error.isEmpty())
        fail(error);
}

/// A damaged store is reported, and nothing is written to it. The check compares each index with
/// the table, so that a changed name or owner does not pass for another connection.
void StoreTransaction::checkIntegrity()
{
    // All of it reads one state of the file, which another process may be creating meanwhile: a
    // table seen missing and then objects seen present would pass for damage.
    run("BEGIN");
    // Reading takes the lock under which no other process can change the file.
    const Rows objects = run("SELECT count(*) FROM sqlite_master");
    // The full check reads every entry, so it runs once for the store and again after a failure.
    // Between the checks a damaged page or sealed entry still fails where it is read.
    if (!store_->isKnownSound()) {
        const Rows verdict = run("PRAGMA integrity_check");
        if (verdict.values.isEmpty() || verdict.values.first().value(0).toString() != "ok")
            fail(tr("the store is damaged"));
    }

    // Its columns: cid, name, type, notnull, dflt_value, pk.
    constexpr int kNameOfColumn = 1;
    QStringList columns;
    for (const QVariantList &info : run("PRAGMA table_info(entries)").values)
        columns.append(info.value(kNameOfColumn).toString());
    const bool isNew = !objects.values.isEmpty() && objects.values.first().value(0).toInt() == 0;
    if (columns != kColumns && !(columns.isEmpty() && isNew))
        fail(tr("the store is damaged"));
    store_->setKnownSound(true);
    run("COMMIT");
}

/// Stores written before entries were bound to their rows get bound on their next write.
void StoreTransaction::resealUnboundEntries()
{
    const Rows rows = run("SELECT identifier, owner, kind, key_id, sealed_fields FROM entries "
                          "WHERE substr(sealed_fields, 1, ?) != ?",
                          {kBoundSealMarkSize, QByteArray(kBoundSealMark)});
    QVector<std::pair<QString, QByteArray>> resealed;
    for (const QVariantList &row : rows.values) {
        const QString identifier = row[0].toString();
        const QString owner = row[1].toString();
        const Key key = store_->keyFileFor(owner).key(row[3].toString());
        // What cannot be opened stays as it is, to be reported when it is read.
        if (const std::optional<QByteArray> plain = key.open(row[4].toByteArray()))
            resealed.append({identifier, kBoundSealMark
                                             + key.seal(*plain, rowIdentity(identifier, owner,
                                                                            row[2].toInt()))});
    }
    for (const auto &[identifier, sealed] : std::as_const(resealed))
        run("UPDATE entries SET sealed_fields = ? WHERE identifier = ?", {sealed, identifier});
}

StoreTransaction::Rows StoreTransaction::run(const QString &statement, const QVariantList &values)
{
    // A null QString would be bound as NULL.
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant &value : values)
        bound.append(value.isNull() ? QVariant(QString("")) : value);
    Rows rows;
    QString error;
    if (!database_->run(statement, bound, rows, error))
        fail(error);
    return rows;
}

void StoreTransaction::fail(const QString &reason) const
{
    store_->setKnownSound(false);
    throw WebServiceException(
        WebServiceException::StoreUnavailable,
        tr("Unable to use the connection store '%1': %2.").arg(store_->databasePath(), reason));
}

QVector<StoreEntry> StoreTransaction::entries(bool services)
{
    // The integrity check has made sure of the columns.
    const Rows rows = run("SELECT * FROM entries WHERE is_service = ? ORDER BY name", {services});
    QVector<StoreEntry> result;
    result.reserve(rows.values.size());
    for (const QVariantList &row : rows.values)
        result.append(entryFrom(row, services));
    if (!rows.error.isEmpty())
        fail(rows.error);
    return result;
}

std::optional<StoreEntry> StoreTransaction::named(bool isService, const QString &name,
                                                  const QString &owner)
{
    const Rows rows = run("SELECT * FROM entries WHERE is_service = ? AND name = ? AND owner = ?",
                          {isService, name, owner});
    if (!rows.error.isEmpty())
        fail(rows.error);
    if (rows.values.isEmpty())
        return std::nullopt;
    return entryFrom(rows.values.first(), isService);
}

StoreEntry StoreTransaction::entryFrom(const QVariantList &row, bool isService) const
{
    return {.identifier = row[Identifier].toString(),
            .isService = isService,
            .name = row[Name].toString(),
            .owner = row[Owner].toString(),
            .kind = VUX_NamedConnectionType(row[Kind].toInt()),
            .parent = row[Parent].toString()};
}

Key StoreTransaction::keyFor(const QString &owner)
{
    if (const auto known = keys_.find(owner); known != keys_.end())
        return known->second;
    const Rows rows = run("SELECT key_id FROM entries WHERE owner = ? LIMIT 1", {owner});
    const Key key = store_->keyFileFor(owner).key(
        rows.values.isEmpty() ? QString() : rows.values.first()[0].toString());
    keys_.emplace(owner, key);
    return key;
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
