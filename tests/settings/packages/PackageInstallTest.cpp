/*
 * Exercises the install of a package archive at its edges: the entry limit, a process killed
 * halfway, and two processes installing the same package at once. The tests share one package name
 * and judge the outcome from the packages folder itself, where the installed folder should be the
 * only one left at the end. Real child processes are forked for the last two cases, because locks
 * and abandoned staging folders depend on which process made them and whether it still lives.
 */
#include "settings/packages/PackageArchive.h"
#include "settings/packages/QVUXPackageManager.h"
#include "support/TestHub.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLockFile>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vuxtest;

namespace {

const QString kName = "acme.roads";

QByteArray record(const QString &version)
{
    return QString(R"({"name": "%1", "title": "Acme Roads", "version": "%2"})")
        .arg(kName, version)
        .toUtf8();
}

QString installedFile(const QString &file)
{
    return QVUXPackageManager::packagesDirectory() + '/' + kName + '/' + file;
}

// Hidden folders are listed too, so that a staging folder counts whatever its name. The lock file
// does not count, since only directories are asked for.
QStringList packagesFolder()
{
    return QDir(QVUXPackageManager::packagesDirectory())
        .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(PackageInstall, APackageOfTooManyEntriesIsRefusedWhateverTheirSize)
{
    writeFile(installedFile("package.json"), record("1.0"));
    const struct
    {
        // The record is packed besides these files. With kMaxEntries files the archive holds one
        // entry more than the limit and is refused; with one file fewer it holds exactly the limit
        // and installs.
        int files;
        bool installs;
    } cases[] = {{PackageUnpacking::kMaxEntries, false}, {PackageUnpacking::kMaxEntries - 1, true}};
    for (const auto &item : cases) {
        SCOPED_TRACE(item.files);
        QList<ArchiveEntry> entries{{"package.json", record("2.0")}};
        for (int i = 0; i < item.files; ++i)
            entries.append({"empty" + QByteArray::number(i)});
        const QString archive = writeFile(scratchPath("many.tar.gz"), packArchive(entries));
        QString error;
        EXPECT_EQ(installPackageArchive(archive, kName, 0, error), item.installs);
        if (!item.installs) {
            EXPECT_EQ(error, "The package holds more than 10000 files and folders.");
            // The refusal must leave the earlier installation untouched, so the record still reads
            // 1.0 and not 2.0.
            EXPECT_THAT(readFile(installedFile("package.json")).toStdString(),
                        testing::HasSubstr("\"1.0\""));
        }
        EXPECT_EQ(packagesFolder(), QStringList{kName}) << "nothing staged is left";
    }
}

TEST(PackageInstall, WhatAKilledInstallLeftGoesUnlessAnInstallIsUnderWay)
{
    const QString packages = QVUXPackageManager::packagesDirectory();
    writeFile(installedFile("package.json"), record("1.0"));

    // An install in another process, killed as it unpacks: its archive is a pipe that nobody
    // writes, so it is caught with its staging folder made.
    const QString archive = scratchPath("never.tar.gz");
    // Opening a FIFO for reading blocks until somebody opens it for writing, which holds the child
    // inside the install.
    ASSERT_EQ(mkfifo(QFile::encodeName(archive).constData(), 0600), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QString error;
        // _exit keeps the child from returning into the test runner, where it would carry on with
        // the remaining tests as a second copy.
        _exit(installPackageArchive(archive, kName, 0, error) ? 0 : 1);
    }
    // Two folders are the installed package and the child's staging folder.
    ASSERT_TRUE(waitUntil([&] { return packagesFolder().size() == 2; }));
    kill(child, SIGKILL);
    // The child has to be reaped before its lock can be judged: a zombie still has its process id,
    // and QLockFile looks at whether that process exists.
    waitpid(child, nullptr, 0);
    ASSERT_EQ(packagesFolder().size(), 2) << "the staging folder is left";

    {
        // While another install holds the packages folder, its staging may be alive.
        QLockFile other(packages + "/.lock");
        ASSERT_TRUE(other.tryLock(0)) << "the killed install's lock is stale";
        // The lock held here has to stop the cleanup. It is released at the end of this block,
        // which lets the next call go through.
        removeAbandonedStaging();
        EXPECT_EQ(packagesFolder().size(), 2);
    }
    removeAbandonedStaging();
    EXPECT_EQ(packagesFolder(), QStringList{kName});
    EXPECT_TRUE(QFileInfo::exists(installedFile("package.json")));
}

TEST(PackageInstall, TwoInstallsAtOnceBothSucceedAndTheFolderIsNeverMissing)
{
    writeFile(installedFile("package.json"), record("1.0"));
    // The 4 MiB of data in each archive gives the two installs something to unpack while they
    // overlap.
    const QString archives[] = {
        writeFile(scratchPath("a.tar.gz"), packArchive({{"package.json", record("2.0")},
                                                        {"data", QByteArray(4 << 20, 'a')}})),
        writeFile(scratchPath("b.tar.gz"), packArchive({{"package.json", record("3.0")},
                                                        {"data", QByteArray(4 << 20, 'b')}})),
    };
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Two processes, as two windows or a batch beside the desktop, started on a barrier: each
        // waits until both exist, then installs.
        int barrier[2];
        ASSERT_EQ(pipe(barrier), 0);
        pid_t children[2];
        for (int which = 0; which < 2; ++which) {
            children[which] = fork();
            ASSERT_GE(children[which], 0);
            if (children[which] == 0) {
                // A child that kept its copy of the write end open would never see the end of the
                // pipe and would wait for itself.
                close(barrier[1]);
                char go = 0;
                // Nothing is ever written, so read returns 0 only once the parent and both
                // children have closed their write ends, which is after the second fork.
                const bool released = read(barrier[0], &go, 1) == 0;
                QString error;
                const bool installed =
                    released && installPackageArchive(archives[which], kName, 0, error);
                _exit(installed ? 0 : 1);
            }
        }
        close(barrier[0]);
        close(barrier[1]);
        int missing = 0;
        int looks = 0;
        int statuses[2] = {};
        bool ended[2] = {};
        // The loop polls without a pause, to catch even a brief moment in which the package is not
        // in place.
        while (!ended[0] || !ended[1]) {
            ++looks;
            if (!QFileInfo::exists(installedFile("package.json")))
                ++missing;
            for (int which = 0; which < 2; ++which) {
                // A child that has been reaped is not waited for again: waitpid would then return
                // -1, turn the flag back to false and keep the loop running forever.
                if (!ended[which])
                    ended[which] =
                        waitpid(children[which], &statuses[which], WNOHANG) == children[which];
            }
        }
        EXPECT_TRUE(WIFEXITED(statuses[0]) && WEXITSTATUS(statuses[0]) == 0);
        EXPECT_TRUE(WIFEXITED(statuses[1]) && WEXITSTATUS(statuses[1]) == 0);
        EXPECT_EQ(missing, 0) << "of " << looks << " looks";
        const QByteArray version = readFile(installedFile("package.json"));
        // Either install may finish last, so both versions are right; the 1.0 from before the
        // first round is not.
        EXPECT_TRUE(version.contains("\"2.0\"") || version.contains("\"3.0\""));
        EXPECT_EQ(packagesFolder(), QStringList{kName});
    }
}
