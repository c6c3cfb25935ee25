/*
 * Triggers the menu actions and checks what each brings about: a page in the browser, a message
 * with the address, a dialog, or a signal. Browser takes over the https links for as long as it
 * exists, while the test without it expects the messages shown when no browser starts. The actions
 * for recent entries are built on their managers and keep the entry they read until refresh() is
 * called.
 */
#include "formatdialogs/actions/MenuActions.h"
#include "api/UtilityDialogs.h"
#include "formatdialogs/actions/RecentActions.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "support/TestSupport.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrlQuery>

using namespace vuxtest;

namespace {

// Qt calls the handler by the name of the slot, so the string given on registration has to match
// open(). The registration holds for the whole process, and the destructor removes it so that no
// call reaches a dead object.
class Browser : public QObject
{
    Q_OBJECT

public:
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }

    QList<QUrl> pages;

public slots:
    void open(const QUrl &url) { pages.append(url); }
};

TEST(MenuActions, OpenTheMakersPages)
{
    Browser browser;
    QVUXGoToTrainingResourcesAction(nullptr).trigger();
    QVUXGoToWendloreAction(nullptr).trigger();
    // The characters &, + and % each have a meaning of their own in a query, so the name comes
    // back unchanged only if it was encoded properly.
    QVUXContactDorvaneSupportAction(nullptr, "R&D + 100%").trigger();

    ASSERT_EQ(browser.pages.size(), 3);
    EXPECT_EQ(browser.pages[0].path(), "/training");
    EXPECT_EQ(browser.pages[1].host(), "community.dorvane.example");
    const QUrlQuery query(browser.pages[2]);
    EXPECT_EQ(query.queryItemValue("ApplicationName", QUrl::FullyDecoded), "R&D + 100%");
    EXPECT_EQ(query.queryItemValue("HomeDirectory", QUrl::FullyDecoded), QVUXVuxHome());
}

TEST(MenuActions, GiveTheAddressWhenNoBrowserStarts)
{
    using WebAddress = QVUXSettingsMgr::WebAddress;
    expectMessage(QVUXSettingsMgr::webAddress(WebAddress::Training).toDisplayString());
    QVUXGoToTrainingResourcesAction(nullptr).trigger();
    expectMessage(QVUXSettingsMgr::webAddress(WebAddress::Community).toDisplayString());
    QVUXGoToWendloreAction(nullptr).trigger();

    const QString support = QVUXSettingsMgr::webAddress(WebAddress::Support).toDisplayString();
    expectMessage("The page could not be opened in a browser.\n" + support);
    // The result is 0 even though no browser started, because the user was given the address
    // instead.
    EXPECT_EQ(showContactSupportPage("vuxhost"), 0);
    expectMessage(support);
    QVUXContactDorvaneSupportAction(nullptr, "R&D").trigger();
}

TEST(MenuActions, ReportEachExecutionOnce)
{
    // Something for the purge action to delete; the end of the test checks that it is gone.
    const QString leftover = writeFile(QVUXTempDir() + "/vux_1.log", "x");
    QWidget window;
    // Each action is paired with the class of the dialog it opens, or null if it opens none.
    const std::pair<QVUXOneWayAction *, const char *> actions[] = {
        {new PurgeTempFilesAction(&window), nullptr},
        {new QVUXAboutAction(&window, "Viewer"), "QVUXAbout"},
        {new BrowseFormatsAction(&window), "QVUXFormatGallery"},
        {new BrowseCoordSysAction(&window), "QVUXCoordSysGallery"},
        {new BrowseTransformationsAction(&window), "QVUXTransformationGallery"},
    };
    for (const auto &[action, dialogClass] : actions) {
        // Copied to a plain variable because a structured binding cannot be captured by a lambda
        // before C++20.
        if (const char *name = dialogClass)
            expectModal([name](QDialog &dialog) { EXPECT_TRUE(dialog.inherits(name)) << name; });
        const QSignalSpy executed(action, &QVUXOneWayAction::executed);
        const QSignalSpy errors(action, &QVUXOneWayAction::error);
        action->trigger();
        // Must not emit executed a second time, as the count below is one.
        action->unexecute();
        EXPECT_EQ(executed.size(), 1);
        EXPECT_EQ(errors.size(), 0);
    }
    EXPECT_FALSE(QFile::exists(leftover));
}

TEST(MenuActions, RecentEntriesAreThoseOfTheLastRefresh)
{
    QVUXRecentFileManager files("Recent Files");
    // Added from 12 down to 1, so 1.csv is the newest and stands first.
    for (int i = 12; i >= 1; --i)
        files.addRecentFile("CSV2", QString("/R&D/%1.csv").arg(i));
    // The tenth entry has its shortcut on the 0, and later ones have none. An ampersand in a path
    // is doubled so that the menu shows it instead of making a shortcut.
    EXPECT_EQ(RecentFileAction(nullptr, files, 10).text(), "1&0 /R&&D/10.csv");
    EXPECT_EQ(RecentFileAction(nullptr, files, 12).text(), "12 /R&&D/12.csv");

    RecentFileAction first(nullptr, files, 1);
    const QSignalSpy executed(&first, &RecentFileAction::executed);
    const QString longPath(150, 'x');
    files.addRecentFile("GML", longPath);
    // The GML file is now the newest, but the action still opens the entry that its text shows,
    // 1.csv, until it is refreshed.
    first.trigger();
    EXPECT_EQ(executed.value(0), (QVariantList{"/R&D/1.csv", "CSV2"}));
    first.refresh();
    // The path of 150 characters is shortened for the menu, while the status tip keeps it whole.
    EXPECT_EQ(first.text().size(), 103);
    EXPECT_EQ(first.statusTip(), "Open: " + longPath);

    QVUXRecentTemplateManager templates("Recent Templates");
    templates.addRecentTemplate({ui::hub::TemplateInfo::Kind::Hub, "Tiler"});
    EXPECT_EQ(RecentTemplateAction(nullptr, templates, 1).toolTip(),
              "Open VUX Hub Template: Tiler");
}

} // namespace

#include "MenuActionsTest.moc"
