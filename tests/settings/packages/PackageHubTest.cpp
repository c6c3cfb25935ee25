/*
 * Tests the package hub from the signed index to the installed folder. A local hub serves an
 * index, its signature and an archive; the package manager page is refreshed, a package is
 * selected and updated, and the result is read from the packages folder. Two packages are
 * installed each time, acme.roads 1.0 and other, so a refused or cancelled update must leave
 * exactly these two folders and version 1.0. The package manager outlives a single test, so
 * Installed resets it first.
 */
#include "../OptionsFixture.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "settings/packages/PackageArchive.h"
#include "settings/packages/PackageHub.h"
#include "settings/packages/QVUXPackageManager.h"
#include "settings/packages/QVUXPackageManagerWidget.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestHub.h"

#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/stat.h>

using namespace vuxtest;
using namespace optionstest;

namespace {

const QString kName = "acme.roads";

// The title is the same for any name and version, so the list shows "Acme Roads" before and after
// an update.
QByteArray record(const QString &name, const QString &version)
{
    return QString(R"({"name": "%1", "title": "Acme Roads", "version": "%2"})")
        .arg(name, version)
        .toUtf8();
}

/// The test hub, offering acme.roads 2.0.
struct Hub : TestHub
{
    // The archive is what the server sends, while described is what the index is made from when
    // the two should differ. That is how a test serves something other than what was announced.
    // The unpacked size, when given, is the one that the index declares.
    void offer(const QByteArray &archive, int requiredBuild = 21000,
               std::optional<QByteArray> described = {}, std::optional<qint64> unpackedSize = {})
    {
        TestHub::offer({{.name = kName,
                         .publisher = "acme",
                         .package = "roads",
                         .requiredBuild = requiredBuild,
                         .archive = archive,
                         .described = described,
                         .unpackedSize = unpackedSize}});
    }
};

// The install test adds up the sizes of these contents: the record, 3 bytes for "new" and 9 for "#
// Roads 2". Whoever changes a text or adds a file here must change that sum too.
QByteArray goodArchive()
{
    return packArchive({{"package.json", record(kName, "2.0")},
                        {"docs", {}, AE_IFDIR},
                        {"docs/README.txt", "new"},
                        {"README.md", "# Roads 2"}});
}

// Flips bits in the middle byte, which is then certain to differ, and keeps the length. The size
// therefore still matches the index and only the checksum can tell. The archive must not be empty.
QByteArray tampered(QByteArray archive)
{
    archive[archive.size() / 2] = char(archive[archive.size() / 2] ^ 0x55);
    return archive;
}

QString installedFile(const QString &file)
{
    return QVUXPackageManager::packagesDirectory() + '/' + kName + '/' + file;
}

/// The installed version 1.0, which the manager finds as a new session does: with no offer of a
/// hub yet, whatever an earlier test of the process saw.
struct Installed
{
    // The order counts: the files are written first, then the offers are cleared, and reload()
    // reads the folder last. The second package has no name in its record, only a title, and is
    // still listed.
    Installed()
    {
        writeFile(installedFile("package.json"), record(kName, "1.0"));
        writeFile(QVUXPackageManager::packagesDirectory() + "/other/package.json",
                  R"({"title": "Other", "version": "1.0"})");
        QVUXPackageManager::instance()->setHubPackages({});
        QVUXPackageManager::instance()->reload();
    }
};

// The members are initialised from top to bottom: the packages are on disk before the widget is
// built, and the list is taken from the finished widget.
struct Page
{
    Installed installed;
    QVUXPackageManagerWidget widget;
    QListView *list = widget.listView();

    Page() { show(widget); }

    QAbstractButton *button(const QString &name) const { return child<QPushButton>(widget, name); }
    // Reads the rows of the view's own model, so a package that the filter hides does not appear
    // here.
    QStringList titles() const
    {
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            shown << list->model()->index(row, 0).data().toString();
        return shown;
    }
    void select(int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
};

} // namespace

TEST(PackageHub, AKeyThatIsAPipeADeviceOrAFolderIsNoKey)
{
    // Opening a pipe for reading waits until somebody writes to it, and /dev/zero has no end. The
    // kind of file must therefore be checked before it is opened, or this test hangs instead of
    // failing.
    const QString fifo = scratchPath("key.pem");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {fifo, QString("/dev/zero"), scratchPath()}) {
        QVUXSettingsMgr::setValue("Packages/Hub Public Key", path);
        EXPECT_TRUE(hubPublicKey().isEmpty()) << path.toStdString();
    }
}

TEST(PackageHub, InstallsTheNewerVersionThatTheSignedIndexOffers)
{
    Hub hub;
    // Declared to the byte: its files unpack to exactly what the index allows.
    hub.offer(goodArchive(), 21000, {}, record(kName, "2.0").size() + 3 + 9);
    Page page;
    // No index has been fetched yet, so there is nothing to update to.
    EXPECT_FALSE(page.button("UpdatePackage")->isEnabled());

    // Every package is marked, also one that the filter hides, and only once.
    typeText(child<QLineEdit>(page.widget, "PackageFilter"), "Other");
    // The filter may take effect a little after the typing, so the test waits for the list instead
    // of reading it at once.
    ASSERT_TRUE(waitUntil([&] { return page.titles() == QStringList{"Other"}; }));
    click(page.button("RefreshPackages"));
    // The second refresh shows that the mark is not added again to a title that already has it.
    click(page.button("RefreshPackages"));
    typeText(child<QLineEdit>(page.widget, "PackageFilter"), "");
    ASSERT_TRUE(waitUntil([&] { return page.titles().size() == 2; }));
    EXPECT_EQ(page.titles(), QStringList({"Acme Roads (Update Available)", "Other"}));
    screenshot(page.widget);

    // Row 1 is "Other", which the hub does not offer, so the button has to follow the selection.
    page.select(1);
    EXPECT_FALSE(page.button("UpdatePackage")->isEnabled());
    page.select(0);
    click(page.button("UpdatePackage"));
    EXPECT_THAT(readFile(installedFile("package.json")).toStdString(),
                testing::HasSubstr("\"2.0\""));
    EXPECT_EQ(readFile(installedFile("docs/README.txt")), "new");
    EXPECT_EQ(page.titles(), QStringList({"Acme Roads", "Other"}));
    // Hidden entries are listed as well, since a staging folder whose name begins with a dot would
    // otherwise be missed.
    EXPECT_EQ(QDir(QVUXPackageManager::packagesDirectory())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({kName, "other"}))
        << "no staging folder is left";
}

TEST(PackageHub, RefusesAnArchiveThatIsNotWhatItShouldBe)
{
    // Each archive is wrong in one way, and the message shows which check stopped it. Where
    // described is set, the index announces the good archive and the server sends another: the
    // tampered one has the right length and the wrong content, the longer one has one byte too
    // many. In the case with a declared size, the 3,000 bytes of data alone exceed the 1,000
    // allowed.
    const struct
    {
        const char *label;
        QByteArray archive;
        std::optional<QByteArray> described;
        const char *message;
        std::optional<qint64> unpackedSize = {};
    } cases[] = {
        {"tampered", tampered(goodArchive()), goodArchive(), "not the one that the hub's index"},
        {"longer than announced", goodArchive() + "x", goodArchive(), "more than was announced"},
        {"dot dot",
         packArchive({{"package.json", record(kName, "2.0")}, {"../x", "out"}}),
         {},
         "points outside its folder"},
        {"absolute",
         packArchive({{"package.json", record(kName, "2.0")}, {"/abs", "out"}}),
         {},
         "points outside its folder"},
        {"link",
         packArchive({{"package.json", record(kName, "2.0")}, {"escape", {}, AE_IFLNK, "/etc"}}),
         {},
         "neither a file nor a folder"},
        {"another package",
         packArchive({{"package.json", record("evil", "2.0")}}),
         {},
         "not 'acme.roads'"},
        {"more than declared",
         packArchive({{"package.json", record(kName, "2.0")}, {"data", QByteArray(3000, 'x')}}),
         {},
         "more than the 1000 bytes that the hub's index declares",
         1000},
        // A few kilobytes that unpack to 20 MB, of which nothing past the bound is written.
        {"a bomb",
         packArchive({{"package.json", record(kName, "2.0")}, {"zeros", QByteArray(20 << 20, 0)}}),
         {},
         "100 times its own size: it is refused as a bomb"},
    };
    // Hub and page are built anew for each case, so version 1.0 is written again and no offer is
    // carried over from the case before.
    for (const auto &item : cases) {
        SCOPED_TRACE(item.label);
        Hub hub;
        hub.offer(item.archive, 21000, item.described, item.unpackedSize);
        Page page;
        click(page.button("RefreshPackages"));
        page.select(0);
        expectMessage(QString::fromUtf8(item.message));
        click(page.button("UpdatePackage"));
        EXPECT_THAT(readFile(installedFile("package.json")).toStdString(),
                    testing::HasSubstr("\"1.0\""));
        // Seen from a folder inside the packages directory, "../x" leads here.
        EXPECT_FALSE(QFileInfo::exists(QVUXPackageManager::packagesDirectory() + "/x"));
        EXPECT_FALSE(QFileInfo::exists(installedFile("escape")));
        // The two are the installed packages; a third entry would be a staging folder or an
        // escaped file.
        EXPECT_EQ(QDir(QVUXPackageManager::packagesDirectory())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
                  2);
    }
}

TEST(PackageHub, AFailedCheckSaysSoAndLeavesTheList)
{
    Hub hub;
    hub.offer(goodArchive());
    // Replaces the signature after the offer, so the index itself is still well formed and only
    // the signature is wrong.
    hub.server.route("/hub/index.json.sig", {.body = "not a signature"});
    Page page;
    expectMessage("not signed with the hub's key");
    click(page.button("RefreshPackages"));
    EXPECT_EQ(page.titles(), QStringList({"Acme Roads", "Other"}));
    EXPECT_FALSE(page.button("UpdatePackage")->isEnabled());

    // A hub that takes the connection and never answers.
    QTcpServer silent;
    // Listening is enough for the connection to succeed, as the system accepts it into the queue;
    // nothing in the test ever replies.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QVUXSettingsMgr::setValue("Web Addresses/Hub",
                              QString("http://127.0.0.1:%1/hub/").arg(silent.serverPort()));
    // Cancel returns at once, however long the hub would be given.
    QVUXSettingsMgr::setValue("Packages/Hub Timeout", 600);
    ignoreModal("QVUXProgressDialog", false);
    expectModal<QVUXProgressDialog>([](QVUXProgressDialog &progress) { progress.reject(); });
    // The click returns only when the check has ended, so the clock measures how long Cancel
    // takes.
    QElapsedTimer clock;
    clock.start();
    click(page.button("RefreshPackages"));
    EXPECT_LT(clock.elapsed(), 5000);
    ignoreModal("QVUXProgressDialog");

    // With the progress dialog passed over again nobody cancels, and the check has to end by its
    // own time limit, which is now short.
    QVUXSettingsMgr::setValue("Packages/Hub Timeout", 1);
    expectMessage("did not answer in time");
    click(page.button("RefreshPackages"));
    EXPECT_EQ(page.titles(), QStringList({"Acme Roads", "Other"}));
}

TEST(PackageHub, DownloadsNothingThatNeedsANewerBuild)
{
    Hub hub;
    // The archive is good, so the required build is the only reason to refuse it.
    hub.offer(goodArchive(), 21608);
    Page page;
    click(page.button("RefreshPackages"));
    page.select(0);
    expectMessage("VUX Package requires build 21608.");
    click(page.button("UpdatePackage"));
    // No request for the archive means that the build is compared before the download and not
    // after it.
    EXPECT_TRUE(hub.server.requests("/hub/acme.roads-2.0.tar.gz").isEmpty());
}

TEST(PackageHub, ACancelledUnpackReturnsAtOnceAndLeavesTheInstalledVersion)
{
    Installed installed;
    // An archive that the unpack waits on until the test writes it, so that Cancel comes first.
    const QString archive = scratchPath("slow.tar.gz");
    // Opening a pipe for reading waits for a writer, so the unpack is held at its first step for
    // as long as the test likes.
    ASSERT_EQ(mkfifo(QFile::encodeName(archive).constData(), 0600), 0);
    ignoreModal("QVUXProgressDialog", false);
    expectModal<QVUXProgressDialog>([](QVUXProgressDialog &progress) {
        screenshot(progress);
        progress.reject();
    });
    QString error;
    // Returns while the unpack is still waiting for its archive: Cancel must not wait for the work
    // to end.
    EXPECT_EQ(installPackageArchive(archive, kName, 0, "Installing Acme Roads...", nullptr, error),
              PackageInstall::Cancelled);
    ignoreModal("QVUXProgressDialog");
    const QDir packages(QVUXPackageManager::packagesDirectory());
    EXPECT_THAT(readFile(installedFile("package.json")).toStdString(),
                testing::HasSubstr("\"1.0\""));

    // The unpack, given its archive at last, stops and takes its staging folder with it.
    QFile pipe(archive);
    // Opening the pipe for writing releases the waiting unpack, which then receives a complete and
    // valid archive.
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly));
    pipe.write(goodArchive());
    pipe.close();
    // The unpack cleans up after the call has returned, so the test waits until only the two
    // installed packages are left.
    EXPECT_TRUE(waitUntil([&] {
        return packages.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size()
               == 2;
    }));
    // Checked a second time because version 2.0 has arrived in full by now, and a late unpack must
    // not install it after the cancel.
    EXPECT_THAT(readFile(installedFile("package.json")).toStdString(),
                testing::HasSubstr("\"1.0\""));
}
