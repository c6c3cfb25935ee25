#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include "platform/core/QVUXSettingsMgr.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vuxtest;
using namespace std::chrono_literals;

namespace {

/// A write that waits for QSettings' lock file to grow stale takes half a minute; one that does
/// not, a few milliseconds, even on a busy machine under the sanitizers.
constexpr auto kPromptWrite = 10s;

struct Writer
{
    const char *kind;
    std::function<bool()> write;
};

/// Every way in which the library writes a settings file.
QList<Writer> everyWriter()
{
    static int serial = 0;
    const QString value = QString::number(++serial);
    return {
        {"a single value", [value] { return QVUXSettingsMgr::setValue("Single", value); }},
        {"a recent list", [value] { return setVUXRecent("Recent", value); }},
        {"a store that is closed",
         [value] {
             QVUXSettingsMgr::getLoomhallSettings()->setValue("Closed", value);
             return true;
         }},
        {"a store synced by an options page",
         [value] {
             const auto store = QVUXSettingsMgr::getLoomhallSettings();
             QSettings &page = *store;
             page.setValue("Page", value);
             return QVUXSettings::sync(page);
         }},
        {"a store that the event loop writes",
         [value] {
             const auto store = QVUXSettingsMgr::getVUXSettings();
             store->setValue("Later", value);
             settle();
             return store->status() == QSettings::NoError;
         }},
    };
}

void expectEveryWriterPrompt(const QString &when)
{
    for (const Writer &writer : everyWriter()) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(writer.write()) << writer.kind << ", " << when;
        EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(kPromptWrite).count())
            << writer.kind << ", " << when;
    }
}

QStringList settingsFiles()
{
    return {QVUXSettingsMgr::getVUXSettings()->fileName(),
            QVUXSettingsMgr::getLoomhallSettings()->fileName()};
}

/// Whether some thread or process waits for an flock on \a path.
bool someoneWaitsToLock(const QString &path)
{
    struct stat file = {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    // A waiter's line reads "1: -> FLOCK ADVISORY WRITE <pid> <device>:<inode> 0 EOF".
    const QByteArray inode = ':' + QByteArray::number(qulonglong(file.st_ino)) + ' ';
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArrayList lines = locks.readAll().split('\n');
    return std::ranges::any_of(
        lines, [&](const QByteArray &line) { return line.contains("->") && line.contains(inode); });
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QSettings shares a file's unsynced changes among the objects of that file in a process, and a
// new object writes them as it is made: on another thread, while this one is about to take its
// turn.
TEST(SettingsStore, AStoreIsMadeUnderTheWriterLock)
{
    const auto unsynced = QVUXSettingsMgr::getVUXSettings();
    const QString file = unsynced->fileName();
    unsynced->setValue("Unsynced", "yes");

    // The turn of another writer. The event loop must not run meanwhile: the store above would
    // sync from it, and wait for this very turn.
    QDir().mkpath(QFileInfo(file).path());
    const int other =
        ::open(QFile::encodeName(file + ".writer").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    std::atomic<bool> made = false;
    std::thread maker([&] {
        QVUXSettingsMgr::getVUXSettings();
        made = true;
    });
    for (const QDeadlineTimer deadline(std::chrono::minutes(2));
         !made && !someoneWaitsToLock(file + ".writer") && !deadline.hasExpired();)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(made) << "the store was made while another writer had its turn";
    EXPECT_FALSE(contentsOf(file).contains("Unsynced"));

    ::close(other);
    maker.join();
    EXPECT_TRUE(contentsOf(file).contains("Unsynced=yes"));
}

TEST(SettingsStore, ALockLeftEmptyByADeadWriterDelaysNoWrite)
{
    expectEveryWriterPrompt("at first");
    // What a writer leaves that dies between making QSettings' lock file and writing its id.
    for (const QString &file : settingsFiles())
        writeFile(file + ".lock", "");
    expectEveryWriterPrompt("after an empty lock");
    EXPECT_EQ(QVUXSettingsMgr::value("Single").toString(),
              QVUXSettingsMgr::getVUXSettings()->value("Single").toString());
}

TEST(SettingsStore, WritersKilledAtAnyMomentDelayNoWrite)
{
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = forkChild([] {
            for (int i = 0;; ++i) {
                for (const Writer &writer : everyWriter())
                    writer.write();
            }
            return true;
        });
        ASSERT_GT(child, 0);
        // Killed somewhere in its writing, at a different moment each round.
        ::usleep(QRandomGenerator::global()->bounded(1000, 20000));
        ::kill(child, SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(exitStatusOf(child)));
        expectEveryWriterPrompt(QString("after round %1").arg(round));
    }
}

TEST(SettingsStore, AWriteThatDoesNotReachTheDiskIsReported)
{
    const QString big(4096, 'x');
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    const rlimit full{64, original.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    const bool single = QVUXSettingsMgr::setValue("Big", big);
    const bool recent = setVUXRecent("Recent", big);
    setrlimit(RLIMIT_FSIZE, &original);

    EXPECT_FALSE(single);
    EXPECT_FALSE(recent);
    EXPECT_TRUE(loggedText().contains("The setting 'Big' could not be written to "));
    EXPECT_TRUE(QVUXSettingsMgr::setValue("Big", big));
    EXPECT_EQ(QVUXSettingsMgr::value("Big").toString(), big);
}

// An options page keeps its stores while it lives, and QSettings keeps an error for good.
TEST(SettingsStore, AStoreThatFailedOnceSavesAgainWhenThereIsRoom)
{
    const auto store = QVUXSettingsMgr::getLoomhallSettings();
    const QString big(4096, 'x');
    {
        const FullDisk full;
        store->setValue("Page", big);
        EXPECT_FALSE(QVUXSettings::sync(*store));
    }
    for (const QString &value : {big, QString("small")}) {
        store->setValue("Page", value);
        EXPECT_TRUE(QVUXSettings::sync(*store));
        EXPECT_TRUE(contentsOf(store->fileName()).contains(value.toUtf8()));
    }
    {
        const FullDisk full;
        store->setValue("Page", big);
        EXPECT_FALSE(QVUXSettings::sync(*store)) << "each save is judged on its own";
    }
}
