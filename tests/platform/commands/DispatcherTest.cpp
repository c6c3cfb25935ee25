#include "Reading.h"

#include "platform/commands/QVUXMacroCommand.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <csignal>

using namespace vuxtest;
using Schema = QVUXReadAllSchemaCommand;

namespace {

QSharedPointer<Schema> silentRead()
{
    return makeRead<Schema>(
        "GEOJSON", writeSilentDataset(QUuid::createUuid().toString(QUuid::Id128) + ".json"));
}

/// Holds a database connection open until it is aborted, as a command inside a transaction on the
/// connection store does, and then uses it once more. It knows the connection by name alone, as
/// the store does. A time limit keeps it from outlasting its test for long.
class DatabaseUser : public QVUXCommand
{
public:
    QString name() const override { return "DatabaseUser"; }
    bool isUsingTheDatabase() const { return isUsing_; }

protected:
    VUX_Status executeImp() override
    {
        const QString connection = id().toString();
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(scratchPath(connection + ".sqlite"));
        database = {};
        isUsing_ = query(connection);
        for (const QDeadlineTimer limit(5000); !isAborted() && !limit.hasExpired();)
            QThread::msleep(1);
        // Once the test has ended, this is the only way left to report a failure.
        if (!query(connection))
            qFatal("The database connection of a command was closed while the command ran");
        QSqlDatabase::removeDatabase(connection);
        return kStatusSuccess;
    }

private:
    static bool query(const QString &connection)
    {
        QSqlDatabase database = QSqlDatabase::database(connection);
        return database.isOpen() && QSqlQuery(database).exec("SELECT 1");
    }

    std::atomic<bool> isUsing_ = false;
};

void waitUntilOpening(const QVUXCommandPtr &command)
{
    ASSERT_TRUE(waitUntil([&] { return logOf(command).contains("Opening"); }));
    ASSERT_EQ(workerProcesses().size(), 1);
}

TEST(Dispatcher, KeepsADroppedCommandAliveAndSignalsOnTheGuiThread)
{
    auto command = makeRead<Schema>("GEOJSON", writeParks());
    const QWeakPointer<Schema> watch = command;
    QThread *signalThread = nullptr;
    QObject::connect(command.data(), &Schema::finished,
                     [&] { signalThread = QThread::currentThread(); });
    QVUXCommandDispatcher::instance()->postCommand(command);
    command.reset();

    ASSERT_TRUE(waitUntil([&] { return watch.isNull(); }));
    EXPECT_EQ(signalThread, qApp->thread());
}

TEST(Dispatcher, AbortEndsAReadThatNeverAnswersAndFreesItsQueue)
{
    const QUuid queue = QUuid::createUuid();
    const auto stuck = silentRead();
    const auto next = makeRead<Schema>("GEOJSON", writeParks());
    const QSignalSpy nextFinished(next.data(), &Schema::finished);
    QVUXCommandDispatcher::instance()->postCommand(stuck, queue);
    QVUXCommandDispatcher::instance()->postCommand(next, queue);
    waitUntilOpening(stuck);
    EXPECT_EQ(logOf(next), "");

    stuck->abort();
    ASSERT_TRUE(waitUntil([&] { return !nextFinished.isEmpty(); }));
    EXPECT_EQ(stuck->status(), kStatusAborted);
    EXPECT_EQ(next->status(), kStatusSuccess);
    EXPECT_TRUE(workerProcesses().isEmpty());

    const auto early = silentRead();
    EXPECT_EQ(finish(early, [&] { early->abort(); }), kStatusAborted);
}

// The test's process ends with the read still waiting; it would time out if that could hold it up.
TEST(Dispatcher, TheHostCanExitDuringARead)
{
    const auto stuck = silentRead();
    QVUXCommandDispatcher::instance()->postCommand(stuck);
    waitUntilOpening(stuck);
}

// The process ends with the commands holding database connections, which must stay open until the
// commands have been aborted and have ended.
TEST(Dispatcher, TheHostCanExitWhileCommandsUseADatabase)
{
    QVector<QSharedPointer<DatabaseUser>> commands;
    for (int i = 0; i < 3; ++i) {
        commands.append(QSharedPointer<DatabaseUser>::create());
        QVUXCommandDispatcher::instance()->postCommand(commands.last());
    }
    ASSERT_TRUE(waitUntil([&] {
        return std::ranges::all_of(commands,
                                   [](const auto &user) { return user->isUsingTheDatabase(); });
    }));
}

TEST(Dispatcher, AWorkerThatDiesOrIsMissingIsAFailedRead)
{
    const auto killed = silentRead();
    const auto killWorker = [&] {
        waitUntilOpening(killed);
        kill(pid_t(workerProcesses().first()), SIGKILL);
    };
    EXPECT_EQ(finish(killed, killWorker), kStatusFailure);
    EXPECT_TRUE(logOf(killed).contains("ended unexpectedly"));

    qputenv("VUX_HOME", QFile::encodeName(scratchPath()));
    EXPECT_TRUE(failureOf("GEOJSON", writeParks()).contains("Unable to start"));
}

TEST(Dispatcher, AMacroStopsAtItsFirstFailureAndPassesOnAnAbort)
{
    const auto good = makeRead<Schema>("GEOJSON", writeParks());
    const auto unreached = makeRead<Schema>("GEOJSON", writeParks());
    const QSignalSpy goodResult(good.data(), &Schema::resultReady);
    const auto macro = QSharedPointer<QVUXMacroCommand>::create();
    macro->setCommands({good, makeRead<Schema>("GEOJSON", "missing"), unreached});
    EXPECT_EQ(finish(macro), kStatusFailure);
    EXPECT_EQ(goodResult.size(), 1);
    EXPECT_EQ(logOf(unreached), "");

    const auto stuck = silentRead();
    const auto aborted = QSharedPointer<QVUXMacroCommand>::create();
    aborted->setCommands({stuck});
    const auto abortMacro = [&] {
        waitUntilOpening(stuck);
        aborted->abort();
    };
    EXPECT_EQ(finish(aborted, abortMacro), kStatusAborted);
}

} // namespace
