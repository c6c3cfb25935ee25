#include "support/ChildProcess.h"
#include "support/ConnectionFixtures.h"
#include "support/TestSupport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <csignal>
#include <thread>

using namespace vuxtest;
using testing::HasSubstr;
using Kind = VUX_NamedConnectionType;
using Key = QVUXNamedConnectionMgr::Key;

namespace {

const NamedValues kSecret{{"HOST", ""}, {"PASSWORD", R"(m4rker 'it"s' é)"}};

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

QString dataFile(const QString &name)
{
    return QDir(QVUXUserAppDataDirectory()).filePath(name);
}

NamedValues parametersOf(const QString &name)
{
    const auto connection = narrowTo<IVUXDatabaseConnection>(manager().getNamedConnection(name));
    return connection ? connection->getParameters() : NamedValues();
}

/// Forgets the keys, as a new process would not have them.
void reopen(const QHash<QString, QString> &keyValues = {})
{
    manager().setNamedConnectionDatabase({}, keyValues);
}

std::string failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const WebServiceException &error) {
        return std::to_string(error.number()) + ' ' + error.what();
    }
    return {};
}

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

} // namespace

TEST(ConnectionStore, KeepsSecretsSealedInPrivateFiles)
{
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

    const auto connection = manager().getNamedConnection("Old");
    connection->setName("Taken");
    EXPECT_THAT(failureOf([&] { manager().updateNamedConnection(*connection); }),
                HasSubstr("929016"));
    EXPECT_EQ(manager().getNamedConnections(), QStringList({"Old", "Taken"}));

    connection->setOwner({});
    manager().updateNamedConnection(*connection);
    EXPECT_EQ(manager().getNamedConnections(), QStringList{"Taken"});
    EXPECT_EQ(parametersOf("Taken"), NamedValues()) << "the user's own goes first";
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

    const auto child = oauthService("Child");
    child->setClientSecret("own");
    manager().saveWebService(*child, "Child");
    const auto base = oauthService("Base");
    base->setClientId("new id");
    base->setName("Renamed");
    manager().saveWebService(*base, "Base");

    EXPECT_EQ(oauthService("Grandchild")->getClientId(), "new id");
    EXPECT_EQ(oauthService("Grandchild")->getClientSecret(), "own");
    EXPECT_EQ(manager().getDerivedWebServices({"Renamed"}), QStringList({"Child", "Grandchild"}));
    EXPECT_EQ(manager().getNamedConnectionsByService("Renamed"), QStringList{"Of base"});

    base->setBaseServiceName("Grandchild");
    EXPECT_THAT(failureOf([&] { manager().saveWebService(*base, "Renamed"); }),
                HasSubstr("based on itself"));
    EXPECT_THAT(failureOf([] { saveOAuthService("Child"); }), HasSubstr("929012"));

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
    QDir().mkpath(scratchPath("shared"));
    QVUXSettingsMgr::setValue("Settings/Named Connection Directory", scratchPath("shared"));
    QVUXSettingsMgr::setValue("Settings/Named Connection Key Values",
                              QString("PRIVATE_KEY_FILE," + scratchPath("keys/mine")));
    saveDatabaseConnection("Shared", "SQLite");
    EXPECT_TRUE(QFile::exists(scratchPath("keys/mine")));
    EXPECT_TRUE(manager().showVisibilityOptions());

    QSignalSpy switched(&manager(), &QVUXNamedConnectionMgr::dbChanged);
    reopen();
    EXPECT_EQ(switched.size(), 1);
    EXPECT_EQ(manager().getNamedConnections(), QStringList());
    EXPECT_FALSE(manager().showVisibilityOptions());

    manager().setNamedConnectionDatabase(scratchPath("absent"), {});
    EXPECT_THAT(failureOf([] { manager().getNamedConnectionsByService("any"); }),
                HasSubstr("absent"));
}

TEST(ConnectionStore, ANewKeyReplacesTheOldAndNeedsItsPassword)
{
    saveDatabaseConnection("Parcels", "PostgreSQL", kSecret);
    saveOAuthService("Maps");
    const QByteArray oldKey = readFile(dataFile("vux_privateKey.jceks"));
    const QString password = QVUXProtectPassword("open sesame");
    manager().regenerateEncryptionKey(Key::Private, password);
    manager().regenerateEncryptionKey(Key::Public, {});

    reopen();
    EXPECT_EQ(oauthService("Maps")->getClientSecret(), "m4rker");
    EXPECT_THAT(failureOf([] { parametersOf("Parcels"); }), HasSubstr("password is wrong"));
    reopen({{"PRIVATE_KEY_FILE_PASSWORD", password}});
    EXPECT_EQ(parametersOf("Parcels"), kSecret);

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
    EXPECT_EQ(readFile(path), rubbish);
}

TEST(ConnectionStore, ProcessesAndThreadsThatWriteAtOnceLoseNothing)
{
    constexpr int kEach = 5;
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
    const pid_t first = forkChild([&] { return write("first").empty(); });
    const pid_t second = forkChild([&] { return write("second").empty(); });
    std::thread thread([&] { EXPECT_EQ(write("thread"), ""); });
    EXPECT_EQ(write("main"), "");
    thread.join();
    EXPECT_EQ(exitStatusOf(first), 0);
    EXPECT_EQ(exitStatusOf(second), 0);

    reopen();
    EXPECT_EQ(manager().getNamedConnections().size(), 4 * kEach);
    for (const QString &name : manager().getNamedConnections())
        EXPECT_EQ(parametersOf(name), kSecret) << name;
}

TEST(ConnectionStore, AProcessKilledWhileChangingTheKeyLosesNothing)
{
    saveDatabaseConnection("Parcels", "PostgreSQL", kSecret);
    const QString journal = dataFile("vux_connections.sqlite-journal");
    for (int round = 0; round < 12; ++round) {
        const pid_t writer = forkChild([] {
            while (failureOf([] { manager().regenerateEncryptionKey(Key::Private, {}); }).empty()) {
            }
            return false;
        });
        // Strike in turn while a transaction is open, and just after it, before the key is in
        // place.
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(journal); }));
        for (const QDeadlineTimer limit(1000);
             round % 2 && QFile::exists(journal) && !limit.hasExpired();) {
        }
        kill(writer, SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(exitStatusOf(writer)));

        reopen();
        ASSERT_EQ(parametersOf("Parcels"), kSecret);
    }
}
