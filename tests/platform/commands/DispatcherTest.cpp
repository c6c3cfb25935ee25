#include "Reading.h"

#include "platform/commands/QVUXDestroyReaderCommand.h"
#include "platform/commands/QVUXMacroCommand.h"
#include "platform/connections/network/NetworkModule.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <csignal>
#include <sys/wait.h>

using namespace vuxtest;
using Schema = QVUXReadAllSchemaCommand;

namespace {

QSharedPointer<Schema> silentRead(const SilentServer &silent)
{
    return makeRead<Schema>("GEOJSON", silent.dataset("parks.json"));
}

/// Holds a database connection open until it is aborted, as a command inside a transaction on the
/// connection store does, and then uses it once more. It opens it as the store does, through the
/// network module, which the first of them loads. A time limit keeps it from outlasting its test
/// for long.
class DatabaseUser : public QVUXCommand
{
public:
    QString name() const override { return "DatabaseUser"; }
    bool isUsingTheDatabase() const { return isUsing_; }

protected:
    VUX_Status executeImp() override
    {
        const network::Module *module = network::module();
        if (!module)
            qFatal("The network module cannot be loaded");
        const std::unique_ptr<network::SqlDatabase> database = module->openSqlite();
        isUsing_ = database->open(scratchPath(id().toString() + ".sqlite"), {}).isEmpty()
                   && query(*database);
        for (const QDeadlineTimer limit(5000); !isAborted() && !limit.hasExpired();)
            QThread::msleep(1);
        // Once the test has ended, this is the only way left to report a failure.
        if (!query(*database))
            qFatal("The database connection of a command was closed while the command ran");
        return kStatusSuccess;
    }

private:
    static bool query(network::SqlDatabase &database)
    {
        network::SqlDatabase::Rows rows;
        QString error;
        return database.run("SELECT 1", {}, rows, error) && rows.values.size() == 1;
    }

    std::atomic<bool> isUsing_ = false;
};

void waitUntilOpening(const QVUXCommandPtr &command, const SilentServer &silent)
{
    ASSERT_TRUE(waitUntil([&] { return logOf(command).contains("Opening") && silent.isCalled(); }));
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
    const SilentServer silent;
    const QUuid queue = QUuid::createUuid();
    const auto stuck = silentRead(silent);
    const auto next = makeRead<Schema>("GEOJSON", writeParks());
    const QSignalSpy nextFinished(next.data(), &Schema::finished);
    QVUXCommandDispatcher::instance()->postCommand(stuck, queue);
    QVUXCommandDispatcher::instance()->postCommand(next, queue);
    waitUntilOpening(stuck, silent);
    EXPECT_EQ(logOf(next), "");

    stuck->abort();
    ASSERT_TRUE(waitUntil([&] { return !nextFinished.isEmpty(); }));
    EXPECT_EQ(stuck->status(), kStatusAborted);
    EXPECT_EQ(next->status(), kStatusSuccess);
    EXPECT_TRUE(workerProcesses().isEmpty());

    const auto early = silentRead(silent);
    EXPECT_EQ(finish(early, [&] { early->abort(); }), kStatusAborted);
}

// The test's process ends with the read still waiting; it would time out if that could hold it up.
TEST(Dispatcher, TheHostCanExitDuringARead)
{
    if (ranInAProcessOfItsOwn())
        return;
    static const SilentServer silent; // outlives the test, as the read does
    const auto stuck = silentRead(silent);
    QVUXCommandDispatcher::instance()->postCommand(stuck);
    waitUntilOpening(stuck, silent);
}

// The process ends with the commands holding database connections, which must stay open until the
// commands have been aborted and have ended.
TEST(Dispatcher, TheHostCanExitWhileCommandsUseADatabase)
{
    if (ranInAProcessOfItsOwn())
        return;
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
    const SilentServer silent;
    const auto killed = silentRead(silent);
    const auto killWorker = [&] {
        waitUntilOpening(killed, silent);
        kill(pid_t(workerProcesses().first()), SIGKILL);
    };
    EXPECT_EQ(finish(killed, killWorker), kStatusFailure);
    EXPECT_TRUE(logOf(killed).contains("ended unexpectedly"));

    qputenv("VUX_HOME", QFile::encodeName(scratchPath()));
    EXPECT_TRUE(failureOf("GEOJSON", writeParks()).contains("Unable to start"));
}

// The next read of an open reader whose worker has died writes into a pipe that nobody reads. The
// read after it gets a new worker, so that a dialog that holds the reader can go on.
TEST(Dispatcher, AnOpenReaderWhoseWorkerDiedFailsItsNextReadAndThenReadsAgain)
{
    const auto open = makeRead<Schema>("GEOJSON", writeParks());
    open->setKeepsReaderOpen(true);
    ASSERT_EQ(finish(open), kStatusSuccess) << logOf(open);
    const auto worker = pid_t(workerProcesses().value(0));
    ASSERT_GT(worker, 0);
    kill(worker, SIGKILL);
    siginfo_t ended{};
    waitid(P_PID, id_t(worker), &ended, WEXITED | WNOWAIT);

    const auto readAgain = [&] {
        const auto read = QSharedPointer<Schema>::create();
        read->setLogFileName(writeFile(read->id().toString(QUuid::Id128) + ".log", ""));
        read->setReaderId(open->readerId());
        return read;
    };
    const auto next = readAgain();
    EXPECT_EQ(finish(next), kStatusFailure);
    EXPECT_TRUE(logOf(next).contains("ended unexpectedly")) << logOf(next);

    const auto later = readAgain();
    ASSERT_EQ(finish(later), kStatusSuccess) << logOf(later);
    EXPECT_EQ(later->schemas().value(0).name, "parks");
    EXPECT_NE(workerProcesses().value(0), qint64(worker));

    // As a dialog does once it is done with the reader, whose worker would outlive the test.
    const auto close = QSharedPointer<QVUXDestroyReaderCommand>::create();
    close->setReaderId(open->readerId());
    EXPECT_EQ(finish(close), kStatusSuccess);
    EXPECT_TRUE(workerProcesses().isEmpty());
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

    const SilentServer silent;
    const auto stuck = silentRead(silent);
    const auto aborted = QSharedPointer<QVUXMacroCommand>::create();
    aborted->setCommands({stuck});
    const auto abortMacro = [&] {
        waitUntilOpening(stuck, silent);
        aborted->abort();
    };
    EXPECT_EQ(finish(aborted, abortMacro), kStatusAborted);
}

} // namespace
