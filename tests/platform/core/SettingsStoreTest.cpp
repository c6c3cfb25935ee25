#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include "platform/core/QVUXSettingsMgr.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/resource.h>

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

} // namespace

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
