#include "settings/packages/PackageArchive.h"
#include "settings/packages/QVUXPackageManager.h"
#include "support/TestHub.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLockFile>

#include <atomic>
#include <thread>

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
    writeFile(packages + "/.staging-Ab12Cd/package.json", record("2.0"));
    writeFile(packages + "/.staging-Ab12Cd.old/package.json", record("0.9"));

    {
        // Another install holds the packages folder: its staging is alive.
        QLockFile other(packages + "/.lock");
        ASSERT_TRUE(other.tryLock(0));
        removeAbandonedStaging();
        EXPECT_EQ(packagesFolder().size(), 3);
    }
    removeAbandonedStaging();
    EXPECT_EQ(packagesFolder(), QStringList{kName});
    EXPECT_TRUE(QFileInfo::exists(installedFile("package.json")));
}

TEST(PackageInstall, TwoInstallsAtOnceBothSucceedAndTheFolderIsNeverMissing)
{
    writeFile(installedFile("package.json"), record("1.0"));
    const QString first = writeFile(
        scratchPath("a.tar.gz"),
        packArchive({{"package.json", record("2.0")}, {"data", QByteArray(4 << 20, 'a')}}));
    const QString second = writeFile(
        scratchPath("b.tar.gz"),
        packArchive({{"package.json", record("3.0")}, {"data", QByteArray(4 << 20, 'b')}}));
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::atomic<int> running = 2;
        std::atomic<int> missing = 0;
        std::atomic<int> looks = 0;
        bool results[2] = {};
        QString errors[2];
        const auto install = [&](int which) {
            results[which] =
                installPackageArchive(which == 0 ? first : second, kName, 0, errors[which]);
            --running;
        };
        std::thread a(install, 0);
        std::thread b(install, 1);
        while (running > 0) {
            ++looks;
            if (!QFileInfo::exists(installedFile("package.json")))
                ++missing;
        }
        a.join();
        b.join();
        EXPECT_TRUE(results[0]) << errors[0].toStdString();
        EXPECT_TRUE(results[1]) << errors[1].toStdString();
        EXPECT_EQ(missing, 0) << "of " << looks << " looks";
        const QByteArray version = readFile(installedFile("package.json"));
        EXPECT_TRUE(version.contains("\"2.0\"") || version.contains("\"3.0\""));
        EXPECT_EQ(packagesFolder(), QStringList{kName});
    }
}
