/*
 * Drives the package manager page of the options dialog through its widgets: the list, its filter,
 * the description, the removal and the layout of long titles. A test first writes package folders
 * to disk and has the shared manager reload them, then opens the dialog and works on it inside a
 * callback that ends by closing it. Expected messages are announced before the action that raises
 * them. The manager is a single instance for the whole process, so the helper that writes a
 * package also resets what it remembers.
 */
#include "../OptionsFixture.h"

#include "platform/widgets/controls/QVUXLineEdit.h"
#include "settings/packages/QVUXPackageManager.h"
#include "settings/packages/QVUXPackageManagerPage.h"
#include "settings/packages/QVUXPackageManagerWidget.h"

#include <QAbstractItemModelTester>
#include <QDesktopServices>
#include <QDir>
#include <QListView>
#include <QScrollBar>
#include <QTextBrowser>

using namespace vuxtest;
using namespace optionstest;

namespace {

QString packagePath(const QString &name)
{
    return QDir(QVUXPackageManager::packagesDirectory()).filePath(name);
}

// Writes the folder as an installed package would lie on disk; the readme is left out when it is
// empty. The reload at the end makes the package visible to a page opened afterwards.
void writePackage(const QString &name, const QByteArray &record, const QByteArray &readme = {})
{
    ASSERT_TRUE(QDir().mkpath(packagePath(name)));
    writeFile(packagePath(name) + "/package.json", record);
    if (!readme.isEmpty())
        writeFile(packagePath(name) + "/README.md", readme);
    // The manager reads the folder as a new session does, whatever an earlier test left it.
    QVUXPackageManager::instance()->setHubPackages({});
    QVUXPackageManager::instance()->reload();
}

/// Three packages, a folder without a readable record and a link to a package elsewhere.
void writePackages()
{
    writePackage("acme.tools",
                 R"({"title": "Acme Tools", "version": "1.2",
                     "transformers": [{"name": "GeoStitcher"}, "Reprojector"]})",
                 "# Acme\nSee [the guide](https://acme.example/guide) or "
                 "[the script](file:///bin/sh).\n");
    writePackage("zeta", R"({"title": "Zeta Formats", "formats": ["ZETAFMT"]})");
    writePackage("beta", R"({"title": "beta helpers", "author": "Ann"})");
    // This record cannot be parsed, so the folder must not show up in the list.
    writePackage("broken", "{not json");
    const QString elsewhere = scratchPath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    writeFile(elsewhere + "/package.json", R"({"title": "Linked"})");
    // The link leads to a folder with a valid record. That the list leaves it out is therefore due
    // to the link and not to its content.
    ASSERT_TRUE(QFile::link(elsewhere, packagePath("linked")));
    QVUXPackageManager::instance()->reload();
}

QStringList shownTitles(QListView *list)
{
    QStringList titles;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        titles.append(list->model()->index(row, 0).data().toString());
    return titles;
}

QListView *packageList(OptionsDialog &dialog)
{
    auto *page = openPage<QVUXPackageManagerPage>(dialog, "VUX Packages");
    return child<QListView>(*page, "InstalledPackages");
}

// Selects with a real click at the middle of the row, so the row has to be laid out and in view.
void selectRow(QListView *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
}

/// Receives the links that the page hands to the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this slot by its name, "open", so it has to remain a slot under that
    // name.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

TEST(PackageManagerPage, ListsTheInstalledPackagesAndFiltersThem)
{
    writePackages();
    runOptions([](OptionsDialog &dialog) {
        QListView *list = packageList(dialog);
        // Checks the model's consistency on the changes that the filter causes below, and aborts
        // on the first violation.
        QAbstractItemModelTester tester(list->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        screenshot(dialog);
        // The order ignores case: by character code "beta helpers" would come after "Zeta
        // Formats". The broken folder and the linked one are missing.
        EXPECT_EQ(shownTitles(list), QStringList({"Acme Tools", "beta helpers", "Zeta Formats"}));
        auto *remove = child<QAbstractButton>(dialog, "RemovePackage");
        // Nothing is selected yet, so there is nothing to remove.
        EXPECT_FALSE(remove->isEnabled());

        auto *filter = child<QVUXLineEdit>(dialog, "PackageFilter");
        // Matches the transformer GeoStitcher in the record of Acme Tools, although neither the
        // title nor the case agrees.
        typeText(filter, "geostitch");
        EXPECT_TRUE(waitUntil([&] { return list->model()->rowCount() == 1; }));
        EXPECT_EQ(shownTitles(list), QStringList({"Acme Tools"}));
        typeText(filter, "zetafmt");
        // Waits for the title and not for the row count, which is already 1 from the filter before
        // and would end the wait too early.
        EXPECT_TRUE(waitUntil([&] { return shownTitles(list) == QStringList({"Zeta Formats"}); }));
        typeText(filter, "");
        EXPECT_TRUE(waitUntil([&] { return list->model()->rowCount() == 3; }));
        clickCancel(dialog);
    });
}

TEST(PackageManagerPage, ShowsTheDescriptionAndOpensOnlyWebLinks)
{
    writePackages();
    LinkCatcher catcher;
    // The file scheme is caught as well, so that a file link wrongly passed on would land in the
    // catcher's list and not start a program.
    for (const QString &scheme : QStringList{"https", "file"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    runOptions([&](OptionsDialog &dialog) {
        QListView *list = packageList(dialog);
        selectRow(list, 0);
        auto *description = child<QTextBrowser>(dialog, "PackageDescription");
        EXPECT_TRUE(description->toPlainText().startsWith("Acme"));
        EXPECT_TRUE(description->toHtml().contains("https://acme.example/guide"));
        emit description->anchorClicked(QUrl("https://acme.example/guide"));
        // The refused link is named in a message, and the list checked below still holds only the
        // web address.
        expectMessage("file:///bin/sh");
        emit description->anchorClicked(QUrl("file:///bin/sh"));
        EXPECT_EQ(catcher.opened, QList<QUrl>({QUrl("https://acme.example/guide")}));
        EXPECT_TRUE(child<QAbstractButton>(dialog, "RemovePackage")->isEnabled());
        clickCancel(dialog);
    });
    // The catcher is a local object, so the handlers have to go before it does.
    for (const QString &scheme : QStringList{"https", "file"})
        QDesktopServices::unsetUrlHandler(scheme);
}

TEST(PackageManagerPage, RemovesTheSelectedPackageAfterAsking)
{
    writePackages();
    writeFile(scratchPath("elsewhere") + "/keep.txt", "kept");
    // The package to be removed now contains a link to an outside folder. A removal that followed
    // it would delete keep.txt.
    ASSERT_TRUE(QFile::link(scratchPath("elsewhere"), packagePath("zeta") + "/data"));
    runOptions([](OptionsDialog &dialog) {
        QListView *list = packageList(dialog);
        typeText(child<QVUXLineEdit>(dialog, "PackageFilter"), "zeta");
        EXPECT_TRUE(waitUntil([&] { return list->model()->rowCount() == 1; }));
        selectRow(list, 0);
        auto *remove = child<QAbstractButton>(dialog, "RemovePackage");

        // Declining comes first, while the folder still exists to show that nothing happened.
        expectMessage("remove the package 'Zeta Formats'", "No");
        click(remove);
        EXPECT_TRUE(QDir(packagePath("zeta")).exists());

        expectMessage("remove the package 'Zeta Formats'", "Yes");
        click(remove);
        EXPECT_FALSE(QDir(packagePath("zeta")).exists());
        // The filter "zeta" is still in force, so the list is empty until it is cleared below and
        // the other two packages return.
        EXPECT_EQ(list->model()->rowCount(), 0);
        typeText(child<QVUXLineEdit>(dialog, "PackageFilter"), "");
        EXPECT_TRUE(waitUntil([&] { return list->model()->rowCount() == 2; }));
        EXPECT_EQ(shownTitles(list), QStringList({"Acme Tools", "beta helpers"}));
        clickCancel(dialog);
    });
    // What a link in the package pointed to stays.
    EXPECT_EQ(readFile(scratchPath("elsewhere") + "/keep.txt"), "kept");
}

TEST(PackageManagerPage, ALongTitleWrapsWithinTheList)
{
    // The two literals join into a single title that is too long for one line of the list.
    writePackage("long", R"({"title": "Readers and Writers for Every Survey Format Our Field )"
                         R"(Teams Have Ever Been Handed by a Contractor"})");
    runOptions([](OptionsDialog &dialog) {
        dialog.resize(800, 600);
        QListView *list = packageList(dialog);
        ASSERT_EQ(list->model()->rowCount(), 1);
        // The list lays its items out after the event loop has run.
        const auto item = [&] { return list->visualRect(list->model()->index(0, 0)); };
        // A height of more than two text lines shows that the title was wrapped and not cut off.
        EXPECT_TRUE(waitUntil([&] { return item().height() > list->fontMetrics().height() * 2; }));
        EXPECT_LE(item().width(), list->viewport()->width());
        // A maximum of 0 means that there is nothing to scroll to sideways.
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        clickCancel(dialog);
    });
}

#include "PackageManagerPageTest.moc"
