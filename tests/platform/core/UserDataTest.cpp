/*
 * Checks what the library keeps for a user: protected passwords, the key file behind them, the
 * temporary folder and the recent lists. The tests work on real files, and two of them bring in
 * races, with threads that make one key and with child processes that add to one list.
 */
#include "platform/core/Crypto.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/Qapt.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include <QDir>

#include <future>

#include <sys/stat.h>
#include <unistd.h>

using namespace vuxtest;
using qvux::crypto::Key;

namespace {

bool isPrivate(const QString &path)
{
    return !(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(Passwords, ComeBackButNeverFromADamagedText)
{
    const QString password = "pä ss,\"wort)";
    const QString stored = QVUXProtectPassword(password);
    // Protecting one password twice gives two different texts, so stored texts cannot be compared
    // to find equal passwords.
    EXPECT_NE(stored, QVUXProtectPassword(password));
    EXPECT_EQ(QVUXRSADecrypt(stored), password);
    EXPECT_EQ(QVUXRSADecrypt(QVUXQaptEncode(stored)), password);
    // A text that is not in the protected form comes back as it is.
    EXPECT_EQ(QVUXRSADecrypt("plain"), "plain");
    EXPECT_TRUE(isPrivate(QVUXUserAppDataDirectory() + "/password.key"));

    for (int i = stored.indexOf('(') + 1; i < stored.size() - 1; ++i) {
        QString damaged = stored;
        // The replacement is sure to differ from the character it replaces: '0' becomes '1', and
        // anything else becomes '0'.
        damaged[i] = stored[i] == '0' ? '1' : '0';
        bool ok = true;
        EXPECT_EQ(QVUXRSADecrypt(damaged, &ok), "");
        EXPECT_FALSE(ok);
    }
}

TEST(Passwords, AreMaskedInTheLog)
{
    const QString stored = QVUXProtectPassword("secret");
    QVUXLogManager::instance()->logMessage("A," + stored + ",B," + QVUXQaptEncode(stored));
    EXPECT_EQ(loggedText(), "A,********,B,********");
}

TEST(Keys, RacingMakersAgreeAndADamagedFileIsKept)
{
    const QString path = scratchPath("key");
    std::vector<std::future<std::optional<Key>>> makers;
    // The async policy forces real threads; deferred calls would run one after another in get()
    // and never race. A maker that loses must return the key in the file, not its own.
    for (int i = 0; i < 8; ++i)
        makers.push_back(std::async(std::launch::async, Key::loadOrCreate, path));
    for (auto &maker : makers) {
        const QByteArray made = maker.get().value().bytes();
        EXPECT_EQ(made, readFile(path));
    }

    // A key file of the wrong length is refused and left alone, as a new key in its place could
    // not open what the old one protected.
    writeFile(path, "short");
    EXPECT_FALSE(Key::loadOrCreate(path));
    EXPECT_EQ(readFile(path), "short");
}

TEST(Keys, WhatIsNotARegularFileIsRefusedAtOnce)
{
    // Opening a pipe that has no writer can block for good, and /dev/zero never ends, so neither
    // may simply be read.
    const QString fifo = scratchPath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = scratchPath("zeros");
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString &path : {fifo, device, scratchPath()})
        EXPECT_FALSE(Key::loadOrCreate(path)) << path.toStdString();
}

TEST(TemporaryFolder, IsPrivateEvenWhenSomeoneGotThereFirst)
{
    const QString usual = QVUXTempDir();
    EXPECT_TRUE(isPrivate(usual));

    // A link now stands where the folder was, so another folder must be chosen.
    ASSERT_TRUE(QDir().rmdir(usual) && QFile::link(scratchPath(), usual));
    EXPECT_NE(QVUXTempDir(), usual);
    EXPECT_TRUE(isPrivate(QVUXTempDir()));
}

TEST(RecentLists, KeepDistinctEntriesNewestFirst)
{
    for (int i = 0; i < 30; ++i)
        setVUXRecent(QVUXCore::kRecentSrcFormatsRegKey, QString::number(i));
    // "28" is already held: it moves to the front, ahead of 29, and the list stays at its limit of
    // 20.
    setVUXRecent(QVUXCore::kRecentSrcFormatsRegKey, "28");
    const QStringList recent = getVUXRecent(QVUXCore::kRecentSrcFormatsRegKey);
    EXPECT_EQ(recent.size(), 20);
    EXPECT_EQ(recent.mid(0, 3), (QStringList{"28", "29", "27"}));
}

// Two processes started together on a barrier, often enough to see a race of one in ten.
TEST(RecentLists, TwoProcessesAddingAtOnceKeepEveryEntry)
{
    constexpr int kRounds = 30;
    constexpr int kEach = 5;
    for (int round = 0; round < kRounds; ++round) {
        const QString group = QString("Race%1").arg(round);
        int barrier[2];
        ASSERT_EQ(pipe(barrier), 0);
        QList<pid_t> writers;
        for (const char *who : {"a", "b"}) {
            writers.append(forkChild([&] {
                char go = 0;
                // With its own write end closed, a child can see end of file instead of waiting
                // for good if the parent dies.
                close(barrier[1]);
                if (read(barrier[0], &go, 1) != 1)
                    return false;
                for (int i = 0; i < kEach; ++i) {
                    if (!setVUXRecent(group, QString("%1%2").arg(QLatin1String(who)).arg(i)))
                        return false;
                }
                return true;
            }));
        }
        close(barrier[0]);
        // One byte for each child, which releases both from read() together.
        ASSERT_EQ(write(barrier[1], "gg", 2), 2);
        close(barrier[1]);
        for (const pid_t writer : writers)
            EXPECT_EQ(exitStatusOf(writer), 0);
        // Ten entries stay below the limit of 20, so a smaller count means a lost update.
        EXPECT_EQ(getVUXRecent(group).size(), 2 * kEach) << "round " << round;
    }
}

} // namespace
