/*
 * Drives the connection store through the one shared QVUXNamedConnectionMgr and checks both what
 * the manager returns and what it leaves on disk. The helpers save and read entries through the
 * manager, while a second SQLite connection or a plain file write changes the store behind its
 * back. Many tests save, call reopen() so that keys held in memory cannot hide a problem, and then
 * read the entries back. Expected failures are compared as text, which failureOf() makes from the
 * exception. The later tests cover damage, swapped secrets, older seals, concurrent writers and a
 * process killed in mid-change.
 */
#include "support/ChildProcess.h"
#include "support/ConnectionFixtures.h"
#include "support/TestSupport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/core/Crypto.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <csignal>
#include <sys/stat.h>
#include <thread>

using namespace vuxtest;
using testing::HasSubstr;
using Kind = VUX_NamedConnectionType;
using Key = QVUXNamedConnectionMgr::Key;

namespace {

// The password mixes both kinds of quote, spaces and a non-ASCII letter, so a round trip also
// exercises quoting and encoding. Its first word is plain ASCII and can be searched for in the raw
// bytes of the files.
const NamedValues kSecret{{"HOST", ""}, {"PASSWORD", R"(m4rker 'it"s' é)"}};

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

QString dataFile(const QString &name)
{
    return QDir(QVUXUserAppDataDirectory()).filePath(name);
}

// An empty result is ambiguous: either the lookup and narrowing gave no database connection, or
// the connection has no parameters. A secret that cannot be opened shows up as an exception
// instead, which passes through to failureOf().
NamedValues parametersOf(const QString &name)
{
    const auto connection = narrowTo<IVUXDatabaseConnection>(manager().getNamedConnection(name));
    return connection ? connection->getParameters() : NamedValues();
}

/// Forgets the keys, as a new process would not have them.
void reopen(const QHash<QString, QString> &keyValues = {})
{
    // The empty directory selects the default store, and the key values replace those of the call
    // before. A key file or password set for one step therefore does not last beyond the next
    // plain reopen().
    manager().setNamedConnectionDatabase({}, keyValues);
}

// Returns the error number, a space and the message, or an empty string on success. As the number
// is always there, a failure can never look like a success, even with an empty message. Only
// WebServiceException is turned into text; another exception type goes on to the test framework.
std::string failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const WebServiceException &error) {
        return std::to_string(error.number()) + ' ' + error.what();
    }
    return {};
}

// Saves without a former name, which makes this an insertion: a name already in use is refused
// with 929012. Changing an existing service needs the second argument of saveWebService.
void saveOAuthService(const QString &name)
{
    IVUXOAuthV2WebService service;
    service.setName(name);
    service.setClientId("id");
    service.setClientSecret("m4rker");
    manager().saveWebService(service);
}

std::unique_ptr<IVUXOAuthV2WebService> oauthService(const QString &name)
{
    return narrowTo<IVUXOAuthV2WebService>(manager().getWebService(name));
}

// Starts from the loaded base, so the new service has the same type and values; a service derived
// from a token service can be narrowed to one again.
void deriveService(const QString &name, const QString &base)
{
    const auto service = manager().getWebService(base);
    service->setBaseServiceName(base);
    service->setName(name);
    manager().saveWebService(*service);
}

void saveWebConnection(const QString &name, const QString &service)
{
    const auto connection = manager().createNamedConnection(Kind::OAuthV2, service);
    connection->setName(name);
    manager().updateNamedConnection(*connection);
}

/// What a user sees of every connection, secrets included.
QStringList everyConnection()
{
    QStringList seen;
    for (const QString &name : manager().getNamedConnections()) {
        // The connection is fetched here for owner and family and again by parametersOf(). One
        // secret that fails to open throws out of the loop, so the caller gets the full list or an
        // exception, not a shortened list.
        const auto connection =
            narrowTo<IVUXDatabaseConnection>(manager().getNamedConnection(name));
        seen << name + " | " + (connection ? connection->getOwner() : "?") + " | "
                    + (connection ? connection->getFamily() : "?");
        for (const auto &[key, value] : parametersOf(name))
            seen.last() += " | " + key + '=' + value;
    }
    return seen;
}

/// Runs SQL on the store as another program would.
void onStore(const std::function<void(QSqlDatabase &)> &change)
{
    {
        // The handle lives in a scope of its own because Qt requires that no QSqlDatabase object
        // still refers to a connection when removeDatabase() is called.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(dataFile("vux_connections.sqlite"));
        ASSERT_TRUE(other.open());
        change(other);
    }
    QSqlDatabase::removeDatabase("other");
}

// Exchanges only the sealed column, so names, owners and identifiers stay with their rows. Calling
// it a second time with the same names restores the first state, provided nothing was resealed in
// between.
void swapSecretsOf(const QString &first, const QString &second)
{
    onStore([&](QSqlDatabase &store) {
        const auto sealedOf = [&store](const QString &name) {
            QSqlQuery row(store);
            row.prepare("SELECT sealed_fields FROM entries WHERE name = ?");
            row.addBindValue(name);
            EXPECT_TRUE(row.exec() && row.next());
            return row.value(0).toByteArray();
        };
        // Both values are read before either row is written. Otherwise the first update would
        // overwrite the value that the second one needs.
        const QByteArray firstSealed = sealedOf(first);
        const QByteArray secondSealed = sealedOf(second);
        for (const auto &[name, sealed] : {std::pair{first, secondSealed}, {second, firstSealed}}) {
            QSqlQuery update(store);
            update.prepare("UPDATE entries SET sealed_fields = ? WHERE name = ?");
            update.addBindValue(sealed);
            update.addBindValue(name);
            EXPECT_TRUE(update.exec());
        }
    });
}

} // namespace

TEST(ConnectionStore, KeepsSecretsSealedInPrivateFiles)
{
    // A connection and a service are both saved because their secrets are sealed with different
    // keys, private and public. That accounts for the three files expected below: the store and
    // two key files.
    saveDatabaseConnection("Parcels", "PostgreSQL", kSecret);
    saveOAuthService("Maps");
    reopen();
    EXPECT_EQ(parametersOf("Parcels"), kSecret);

    const QFileInfoList files = QDir(QVUXUserAppDataDirectory()).entryInfoList(QDir::Files);
    EXPECT_EQ(files.size(), 3);
    for (const QFileInfo &file : files) {
        EXPECT_FALSE(readFile(file.filePath()).contains("m4rker")) << file.fileName();
        EXPECT_FALSE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther)) << file.fileName();
    }
}

TEST(ConnectionStore, TheIdentifierCarriesAConnectionThroughRenamesAndOwners)
{
    QSignalSpy changed(&manager(), &QVUXNamedConnectionMgr::connectionChanged);
    saveDatabaseConnection("Old", "PostgreSQL", kSecret);
    saveDatabaseConnection("Taken", "SQLite");

    // The object carries its identifier, so an update finds the same row under a new name instead
    // of adding another. The rename to "Taken" is refused while both connections have the same
    // owner, and both rows must survive the refusal.
    const auto connection = manager().getNamedConnection("Old");
    connection->setName("Taken");
    EXPECT_THAT(failureOf([&] { manager().updateNamedConnection(*connection); }),
                HasSubstr("929016"));
    EXPECT_EQ(manager().getNamedConnections(), QStringList({"Old", "Taken"}));

    // Names need to be unique only within one owner. Without an owner the connection may also be
    // called "Taken"; the list then shows that name once, and a lookup finds the user's own row.
    connection->setOwner({});
    manager().updateNamedConnection(*connection);
    EXPECT_EQ(manager().getNamedConnections(), QStringList{"Taken"});
    EXPECT_EQ(parametersOf("Taken"), NamedValues()) << "the user's own goes first";
    // Deletion names the owner too, so only the user's own row goes and the ownerless one, with
    // its secret, becomes visible under the same name.
    manager().deleteNamedConnection("Taken", manager().getDefaultOwner());
    EXPECT_EQ(parametersOf("Taken"), kSecret);
    EXPECT_EQ(changed.size(), 3);

    connection->setOwner("someone else");
    manager().updateNamedConnection(*connection);
    EXPECT_EQ(manager().getNamedConnections(), QStringList());
}

TEST(ConnectionStore, DerivedServicesFollowTheirBase)
{
    saveOAuthService("Base");
    deriveService("Child", "Base");
    deriveService("Grandchild", "Child");
    saveWebConnection("Of base", "Base");
    saveWebConnection("Of child", "Child");

    // The second argument is the name under which the service is stored now, so these saves are
    // updates. Child gets a secret of its own, while Base changes both its id and its name.
    const auto child = oauthService("Child");
    child->setClientSecret("own");
    manager().saveWebService(*child, "Child");
    const auto base = oauthService("Base");
    base->setClientId("new id");
    base->setName("Renamed");
    manager().saveWebService(*base, "Base");

    // Values are resolved along the whole chain: Grandchild takes the id from Renamed, two levels
    // up, and the secret from Child, the nearest service that sets one.
    EXPECT_EQ(oauthService("Grandchild")->getClientId(), "new id");
    EXPECT_EQ(oauthService("Grandchild")->getClientSecret(), "own");
    // Derived services are listed at all depths, but connections only for the named service
    // itself, so "Of child" is absent.
    EXPECT_EQ(manager().getDerivedWebServices({"Renamed"}), QStringList({"Child", "Grandchild"}));
    EXPECT_EQ(manager().getNamedConnectionsByService("Renamed"), QStringList{"Of base"});

    // This would close the ring Renamed, Grandchild, Child, Renamed, in which resolving an
    // inherited value would never end.
    base->setBaseServiceName("Grandchild");
    EXPECT_THAT(failureOf([&] { manager().saveWebService(*base, "Renamed"); }),
                HasSubstr("based on itself"));
    EXPECT_THAT(failureOf([] { saveOAuthService("Child"); }), HasSubstr("929012"));

    // Deleting a service takes its own connections with it but keeps the services derived from it.
    // Child loses its base, yet the id once inherited from there must still reach Grandchild.
    manager().deleteWebService("Renamed");
    EXPECT_EQ(manager().getNamedConnections(), QStringList{"Of child"});
    EXPECT_FALSE(oauthService("Child")->hasBaseService());
    EXPECT_EQ(oauthService("Grandchild")->getClientId(), "new id");
}

TEST(ConnectionStore, BuiltInServicesCanOnlyBeDerivedFrom)
{
    const auto server = manager().getWebService("Vux Server");
    ASSERT_TRUE(server && server->isReadOnly());
    EXPECT_THAT(failureOf([&] { manager().saveWebService(*server, "Vux Server"); }),
                HasSubstr("cannot be changed"));
    EXPECT_THAT(failureOf([] { saveOAuthService("Vux Server"); }), HasSubstr("929012"));

    // Deriving passes on settings such as token generation, but not the read-only state; otherwise
    // a built-in service could not serve as a starting point.
    deriveService("Ours", "Vux Server");
    const auto ours = narrowTo<IVUXTokenService>(manager().getWebService("Ours"));
    EXPECT_FALSE(ours->isReadOnly());
    EXPECT_TRUE(ours->isTokenGenerationEnabled());
    EXPECT_FALSE(manager()
                     .getWebServices(QVUXNamedConnectionMgr::WebServiceFilter::NotDerived)
                     .contains("Ours"));
}

TEST(ConnectionStore, OpensWhereTheSettingsSayAndCanBeSwitched)
{
    // The settings choose the store as the manager is first used.
    if (ranInAProcessOfItsOwn())
        return;
    QDir().mkpath(scratchPath("shared"));
    QVUXSettingsMgr::setValue("Settings/Named Connection Directory", scratchPath("shared"));
    // The setting holds a key name and its value in one string, separated by a comma. The first
    // save creates the key file at that path.
    QVUXSettingsMgr::setValue("Settings/Named Connection Key Values",
                              QString("PRIVATE_KEY_FILE," + scratchPath("keys/mine")));
    saveDatabaseConnection("Shared", "SQLite");
    EXPECT_TRUE(QFile::exists(scratchPath("keys/mine")));
    EXPECT_TRUE(manager().showVisibilityOptions());

    QSignalSpy switched(&manager(), &QVUXNamedConnectionMgr::dbChanged);
    // This leaves the shared folder for the default store, so "Shared" is no longer listed. The
    // signal must come exactly once for the switch.
    reopen();
    EXPECT_EQ(switched.size(), 1);
    EXPECT_EQ(manager().getNamedConnections(), QStringList());
    EXPECT_FALSE(manager().showVisibilityOptions());

    // A folder named before anything was saved in it is made.
    manager().setNamedConnectionDatabase(scratchPath("absent/store"), {});
    saveDatabaseConnection("Fresh", "SQLite");
    EXPECT_TRUE(QFile::exists(scratchPath("absent/store/vux_connections.sqlite")));
    EXPECT_EQ(manager().getNamedConnections(), QStringList{"Fresh"});
}

TEST(ConnectionStore, AKeyFileThatIsNotARegularFileFailsAtOnce)
{
    // Opening a FIFO for reading blocks until a writer appears, and /dev/zero never reaches an
    // end, so the kind of file has to be settled before any read. The device is reached through a
    // link, which means that the target's kind counts, not the link's.
    const QString fifo = scratchPath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = scratchPath("zeros");
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    const QString large = writeFile("large", QByteArray(4096, 'k'));
    for (const auto &[path, expected] : {std::pair{fifo, "is not a file"},
                                         {device, "is not a file"},
                                         {scratchPath(), "is not a file"},
                                         {large, "too large"}}) {
        // The switch stands outside failureOf() and must succeed; the bad key file is reported
        // only when a save needs the key. The check after the loop shows that no refused save left
        // a row behind.
        reopen({{"PRIVATE_KEY_FILE", path}});
        EXPECT_THAT(failureOf([] { saveDatabaseConnection("Parcels", "SQLite", kSecret); }),
                    HasSubstr(expected))
            << path.toStdString();
    }
    reopen();
    EXPECT_EQ(manager().getNamedConnections(), QStringList());
}

TEST(ConnectionStore, ANewKeyReplacesTheOldAndNeedsItsPassword)
{
    saveDatabaseConnection("Parcels", "PostgreSQL", kSecret);
    saveOAuthService("Maps");
    const QByteArray oldKey = readFile(dataFile("vux_privateKey.jceks"));
    // The same protected string is used to make the key and later to open it. Only the private key
    // gets a password.
    const QString password = QVUXProtectPassword("open sesame");
    manager().regenerateEncryptionKey(Key::Private, password);
    manager().regenerateEncryptionKey(Key::Public, {});

    // With the keys forgotten, the service still opens because the public key has no password,
    // while the connection's secret needs the one set above.
    reopen();
    EXPECT_EQ(oauthService("Maps")->getClientSecret(), "m4rker");
    EXPECT_THAT(failureOf([] { parametersOf("Parcels"); }), HasSubstr("password is wrong"));
    reopen({{"PRIVATE_KEY_FILE_PASSWORD", password}});
    EXPECT_EQ(parametersOf("Parcels"), kSecret);

    // Puts back the key from before the change, although the store is now sealed with the new one.
    // Even a save without a secret must be refused, or the store would end up with rows under two
    // different keys.
    writeFile(dataFile("vux_privateKey.jceks"), oldKey);
    reopen();
    EXPECT_THAT(failureOf([] { saveDatabaseConnection("More", "SQLite"); }),
                HasSubstr("another key"));
}

TEST(ConnectionStore, ALockedOrDamagedStoreIsReportedAndLeftAlone)
{
    saveDatabaseConnection("Parcels", "PostgreSQL", kSecret);
    const QString path = dataFile("vux_connections.sqlite");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        other.exec("UPDATE entries SET sealed_fields = zeroblob(80)");
        EXPECT_THAT(failureOf([] { parametersOf("Parcels"); }), HasSubstr("'Parcels' is damaged"));
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything. It is held
        // until the connection is removed below, which rolls the open transaction back.
        other.exec("BEGIN IMMEDIATE");
        EXPECT_THAT(failureOf([] { saveDatabaseConnection("More", "SQLite"); }),
                    HasSubstr("locked"));
    }
    QSqlDatabase::removeDatabase("other");
    EXPECT_EQ(manager().getNamedConnections(), QStringList{"Parcels"});

    const QByteArray rubbish(4096, 'x');
    writeFile(path, rubbish);
    EXPECT_THAT(failureOf([] { saveDatabaseConnection("More", "SQLite"); }),
                HasSubstr("not a database"));
    // The unreadable file must be neither replaced by a new store nor written to, as its bytes may
    // be all that is left to recover from.
    EXPECT_EQ(readFile(path), rubbish);
}

TEST(ConnectionStore, AFlippedByteIsReportedAsDamageAndLeavesTheFileAsItIs)
{
    saveDatabaseConnection("Parcels", "PostgreSQL", kSecret);
    saveDatabaseConnection("Roads", "SQLite", {{"DATASET", "/data/roads.sqlite"}});
    const QString path = dataFile("vux_connections.sqlite");
    const QByteArray original = readFile(path);
    const QStringList expected = everyConnection();
    ASSERT_EQ(expected.size(), 2);

    // Past the file's header, the zeros are mostly the unused room of pages.
    constexpr int kHeaderSize = 100;
    int reported = 0;
    // Tries one damaged byte at a time, with two permitted outcomes: either everything reads
    // exactly as before, or a failure is reported and the file keeps its damaged bytes. A wrong
    // value without an error fails the test.
    for (int i = 0; i < original.size(); ++i) {
        if (i >= kHeaderSize && original[i] == 0)
            continue;
        // Each round starts from the original, so damage does not add up. Flipping the lowest bit
        // always changes the byte, for example 0x50 to 0x51.
        QByteArray damaged = original;
        damaged[i] = char(damaged[i] ^ 0x01);
        writeFile(path, damaged);
        reopen();
        QStringList seen;
        const std::string failure = failureOf([&seen] { seen = everyConnection(); });
        if (failure.empty()) {
            ASSERT_EQ(seen, expected) << "byte " << i;
        } else {
            ++reported;
            ASSERT_EQ(readFile(path), damaged) << "byte " << i << ": " << failure;
        }
    }
    // Guards against a loop that passes only because no damage was ever noticed.
    EXPECT_GT(reported, 0);
}

TEST(ConnectionStore, ASecretMovedToAnotherRowIsDamageAndNotTheOtherConnection)
{
    saveDatabaseConnection("Parcels", "PostgreSQL", kSecret);
    saveDatabaseConnection("Roads", "PostgreSQL", {{"PASSWORD", "roads only"}});
    // Both blobs are intact and sealed with the right key; they only sit in the wrong rows. The
    // seal is bound to its row, so each must be reported as damaged rather than show the other's
    // password.
    swapSecretsOf("Parcels", "Roads");
    reopen();
    EXPECT_THAT(failureOf([] { parametersOf("Parcels"); }), HasSubstr("'Parcels' is damaged"));
    EXPECT_THAT(failureOf([] { parametersOf("Roads"); }), HasSubstr("'Roads' is damaged"));

    // A rename keeps what the secret is bound to.
    swapSecretsOf("Parcels", "Roads");
    const auto roads = manager().getNamedConnection("Roads");
    roads->setName("Streets");
    manager().updateNamedConnection(*roads);
    EXPECT_EQ(parametersOf("Streets"), (NamedValues{{"PASSWORD", "roads only"}}));
    EXPECT_EQ(parametersOf("Parcels"), kSecret);
}

TEST(ConnectionStore, AStoreOfEarlierSealsOpensAndIsBoundOnItsNextWrite)
{
    saveDatabaseConnection("Parcels", "PostgreSQL", kSecret);
    saveDatabaseConnection("Roads", "PostgreSQL", {{"PASSWORD", "roads only"}});
    // As earlier versions wrote them: sealed without the row's identity, and with no mark.
    const auto key =
        qvux::crypto::Key::fromBytes(readFile(dataFile("vux_privateKey.jceks"))).value();
    // Rewrites each secret in the older form. The current form is a four-byte mark followed by
    // data sealed with the identifier, owner and kind, joined by line feeds in that order. The
    // name is not part of it, which is why a rename leaves the seal valid, whereas a change of
    // owner calls for a new one.
    onStore([&key](QSqlDatabase &store) {
        QSqlQuery rows(store);
        ASSERT_TRUE(rows.exec("SELECT identifier, owner, kind, sealed_fields FROM entries"));
        // The rows are collected first and updated afterwards, so the table is not changed while
        // the query is still stepping through it.
        QVector<std::pair<QString, QByteArray>> earlier;
        while (rows.next()) {
            const QByteArray identity = (rows.value(0).toString() + '\n' + rows.value(1).toString()
                                         + '\n' + rows.value(2).toString())
                                            .toUtf8();
            const auto plain = key.open(rows.value(3).toByteArray().mid(4), identity);
            ASSERT_TRUE(plain);
            earlier.append({rows.value(0).toString(), key.seal(*plain)});
        }
        for (const auto &[identifier, sealed] : earlier) {
            QSqlQuery update(store);
            update.prepare("UPDATE entries SET sealed_fields = ? WHERE identifier = ?");
            update.addBindValue(sealed);
            update.addBindValue(identifier);
            ASSERT_TRUE(update.exec());
        }
    });
    reopen();
    EXPECT_EQ(parametersOf("Parcels"), kSecret);
    EXPECT_EQ(parametersOf("Roads"), (NamedValues{{"PASSWORD", "roads only"}}));

    // Saving an unrelated connection must also bind the older rows. If they stayed unbound, the
    // swap that follows would go unnoticed and Parcels would open with the password of Roads.
    saveDatabaseConnection("Other", "SQLite");
    swapSecretsOf("Parcels", "Roads");
    reopen();
    EXPECT_THAT(failureOf([] { parametersOf("Parcels"); }), HasSubstr("'Parcels' is damaged"));
}

TEST(ConnectionStore, ProcessesAndThreadsThatWriteAtOnceLoseNothing)
{
    constexpr int kEach = 5;
    // Returns the message of the last failed attempt if a save does not get its turn, and an empty
    // string once all five are stored. The prefix keeps the names of the four writers apart.
    const auto write = [](const QString &prefix) {
        for (int number = 0; number < kEach; ++number) {
            const auto save = [&] {
                saveDatabaseConnection(prefix + QString::number(number), "SQLite", kSecret);
            };
            std::string failure;
            if (!succeedsInItsTurn([&] { return (failure = failureOf(save)).empty(); }))
                return failure;
        }
        return std::string();
    };
    // The processes are forked before the thread starts. A fork copies only the calling thread, so
    // a lock held by another one at that moment would stay locked in the child.
    const pid_t first = forkChild([&] { return write("first").empty(); });
    const pid_t second = forkChild([&] { return write("second").empty(); });
    std::thread thread([&] { EXPECT_EQ(write("thread"), ""); });
    EXPECT_EQ(write("main"), "");
    thread.join();
    EXPECT_EQ(exitStatusOf(first), 0);
    EXPECT_EQ(exitStatusOf(second), 0);

    reopen();
    // Two processes, the thread and the main thread save five connections each, so 20 names must
    // be listed.
    EXPECT_EQ(manager().getNamedConnections().size(), 4 * kEach);
    for (const QString &name : manager().getNamedConnections())
        EXPECT_EQ(parametersOf(name), kSecret) << name;
}

TEST(ConnectionStore, AProcessKilledWhileChangingTheKeyLosesNothing)
{
    saveDatabaseConnection("Parcels", "PostgreSQL", kSecret);
    const QString journal = dataFile("vux_connections.sqlite-journal");
    for (int round = 0; round < 12; ++round) {
        // The child changes the key again and again until a change fails. Leaving the loop is
        // therefore itself an error, and the test expects the child to have died from the signal
        // instead of exiting.
        const pid_t writer = forkChild([] {
            while (failureOf([] { manager().regenerateEncryptionKey(Key::Private, {}); }).empty()) {
            }
            return false;
        });
        // Strike in turn while a transaction is open, and just after it, before the key is in
        // place.
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(journal); }));
        // SQLite keeps the journal file while the transaction is open. In even rounds the
        // condition is false at once and the kill comes during the transaction; in odd rounds this
        // spins until the journal is gone, for at most 1000 ms, and strikes after the commit.
        for (const QDeadlineTimer limit(1000);
             round % 2 && QFile::exists(journal) && !limit.hasExpired();) {
        }
        kill(writer, SIGKILL);
        // The child's status is collected before the store is reopened, so the writer is surely
        // gone by then. Whichever key the store was left with, the secret must still open.
        EXPECT_TRUE(WIFSIGNALED(exitStatusOf(writer)));

        reopen();
        ASSERT_EQ(parametersOf("Parcels"), kSecret);
    }
}
