/*
 * Tests browsing web file systems from file and folder fields: which definitions the menu lists,
 * how a name and package lead to a definition file, and how a chosen item becomes a value that can
 * be opened again. Small definition files are written into the user's folder and into package
 * folders; the service named in them shows up in the browser's title and so tells which file was
 * used. A local WebDAV server and a test hub supply listings and packages. Listings arrive later,
 * so the tests wait for them before selecting.
 */
#include "paramwidgets/paths/WebFileSystems.h"
#include "connections/browser/QVUXWebSelectBrowserDlg.h"
#include "paramwidgets/paths/QVUXParameterMultiDir.h"
#include "paramwidgets/paths/QVUXParameterMultiFile.h"
#include "platform/core/Paths.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "settings/packages/QVUXPackageManager.h"
#include "support/FormTestSupport.h"
#include "support/LoopbackWebDav.h"
#include "support/MenuTestSupport.h"
#include "support/TestHub.h"

#include <QBuffer>
#include <QImage>
#include <QListView>
#include <QToolButton>
#include <QTreeView>

using namespace ui::param;
using namespace vuxtest;

namespace {

// Called without a name, this gives the folder itself with a closing slash.
QString userFolder(const QString &file = {})
{
    return QVUXUserAppDataDirectory() + "/webfilesystems/" + file;
}

QString packageFolder(const QString &file = {})
{
    return QVUXPackageManager::packagesDirectory() + '/' + file;
}

/// A web file system of the WebDAV module whose browser names @p service.
QByteArray definition(const QString &service, const QString &connection = "CONNECTION")
{
    // arg() replaces only a % followed by a digit, so the other % signs stay as separators of the
    // options. %2 occurs twice, so the connection parameter and the link to it get the same name.
    return QString("GUI NAMED_CONNECTION %2 WebDAV Web Connection:\n"
                   "GUI TEXT URL Server Address:\n"
                   "GUI WEBFILE FILES SERVICE:%1%MODULE:webdav%LINKED:%2,URL%RETURN_URLS Files:\n")
        .arg(service, connection)
        .toUtf8();
}

QByteArray redPng()
{
    // A single flat colour lets a test recognise the icon by one pixel, whatever scaling does to
    // its edges.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QMenu *webMenu(QVUXParameter *widget)
{
    return menuEntry(widget, {"Select File From Web"})->menu();
}

// Reads the top-level rows in the order shown, so a comparison also checks the sorting.
QStringList rows(const QDialog &dialog)
{
    const QAbstractItemModel *model = child<QTreeView>(dialog)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

void doubleClick(QTreeView *view, const QString &text)
{
    const QModelIndex found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text).value(0);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(found.isValid()) << text;
    const QPoint centre = view->visualRect(found).center();
    // A real double click begins with a plain click, so one is sent first at the same spot.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
}

/// The browser's own form, filled in as a user does.
void signIn(QVUXWebSelectBrowserDlg &browser, const QString &url)
{
    // The connection is set by its parameter name, while the address is typed into the widget as a
    // user would enter it.
    browser.setParamVal("CONNECTION", "dav");
    typeText(parameterWidget(*child<QVUXQueryView>(browser), "URL")->lineEdit(), url);
}

// Answers true or false instead of failing, so that waitUntil() can ask again while the listing is
// still loading. Names and order must both match.
bool showsNames(const QVUXWebSelectBrowserDlg &browser, const QStringList &names)
{
    const QAbstractItemModel *model = child<QListView>(browser, "RetrievedObjects")->model();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    return shown == names;
}

void select(QVUXWebSelectBrowserDlg &browser, const QString &name)
{
    auto *list = child<QListView>(browser, "RetrievedObjects");
    // If no row has the name, value(0) gives an invalid index and no row becomes current.
    list->setCurrentIndex(
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name).value(0));
}

TEST(WebFileSystems, TheWebMenuListsEachFolderAndEachPackageBrowsingItsOwnDefinition)
{
    // Subfolders of the user's folder are searched too, as "more" shows, but a definition deeper
    // inside a package is not listed. Both packages and user have a "Blob Store", which the menu
    // tells apart by the package name in parentheses.
    writeFile(userFolder("WebDAV.vux"), definition("UserDav"));
    writeFile(userFolder("more/Blob Store.vux"), definition("UserStore"));
    writeFile(packageFolder("acme.tools/Blob Store.vux"), definition("PackageStore", "WEB"));
    writeFile(packageFolder("acme.tools/Blob Store.png"), redPng());
    writeFile(packageFolder("acme.tools/deeper/Hidden.vux"), definition("Deeper"));

    // Without a hub there is no hub entry.
    FormDialog form({"GUI FILE F INCLUDE_WEB_BROWSER File"});
    QMenu *menu = webMenu(form.widget("F"));
    EXPECT_EQ(menuTexts(menu),
              QStringList({"Specify URL", "Browse WebDAV...", "Browse Blob Store...",
                           "Browse WebDAV...", "Browse Blob Store (acme.tools)..."}));
    // Separators are left out so that positions in this list agree with the texts compared above.
    QList<QAction *> entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action;
    // The first entry asks for an address and belongs to no web file system, so it is not checked
    // for an icon.
    for (const QAction *browse : entries.mid(1))
        EXPECT_FALSE(browse->icon().isNull()) << browse->text();
    EXPECT_EQ(entries.last()->icon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red))
        << "a package's icon lies beside its definition";
    EXPECT_EQ(listWebFileSystems().constFirst().entries.constFirst().icon, ":/images/webdav.png")
        << "the home folder's icons are its images";

    const struct
    {
        int entry;
        QString title;
    } cases[] = {{1, "Select File From WebDAV"},
                 {2, "Select File From UserStore"},
                 {3, "Select File From WebDAV"},
                 {4, "Select File From PackageStore"}};
    for (const auto &each : cases) {
        // The menu is really shown and the entry chosen by position and key, because two entries
        // have the same text and could not be told apart by name.
        menu->popup(form.widget("F")->mapToGlobal(QPoint()));
        ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
        screenshot(*menu);
        expectModal<QVUXWebSelectBrowserDlg>([&](QVUXWebSelectBrowserDlg &browser) {
            EXPECT_EQ(browser.windowTitle(), each.title);
            clickCancel(browser);
        });
        menu->setActiveAction(entries.at(each.entry));
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_FALSE(menu->isVisible());
    }
    // Cancelling all four browsers must leave the field empty.
    EXPECT_EQ(form.value("F"), "");

    // The browse button finds a package's web file system before the menu was ever opened, and
    // the connection of the value finds the connection parameter by its kind.
    FormDialog other({"DEFAULT_VALUE F vux://blob/a.txt?webservice=acme.tools.Blob%20Store&"
                      "connection=dav&url=http%3A%2F%2Fa.example%2F",
                      "GUI FILE F INCLUDE_WEB_BROWSER File"});
    expectModal<QVUXWebSelectBrowserDlg>([&](QVUXWebSelectBrowserDlg &browser) {
        // The webservice part "acme.tools.Blob Store" is split into the package acme.tools and the
        // definition "Blob Store", whose service gives this title.
        EXPECT_EQ(browser.windowTitle(), "Select File From PackageStore");
        EXPECT_EQ(browser.getParamVal("URL"), "http://a.example/");
        // This definition calls its connection parameter WEB, so the connection of the value has
        // to arrive there and not under a fixed name.
        EXPECT_EQ(browser.getParamVal("WEB"), "dav");
        clickCancel(browser);
    });
    click(other.widget("F")->browseButton());
}

TEST(WebFileSystems, APlainFileParameterWithTheBrowserOffersItsMenu)
{
    // In the first line the option follows the file filter after a %, so it must be found there
    // and not be taken as part of the filter.
    FormDialog form({"GUI FILENAME F Shape_Files(*.shp)|*.shp%INCLUDE_WEB_BROWSER File:",
                     "GUI FILENAME G Shape_Files(*.shp)|*.shp Other:"});
    for (const auto &[name, offered] :
         {std::pair{QString("F"), true}, std::pair{QString("G"), false}}) {
        QVUXParameter *widget = form.widget(name);
        const auto *button = widget->findChild<QToolButton *>("menu_" + name);
        // The button may be missing or merely hidden, and both count as not offered. isVisibleTo()
        // answers for the widget itself even if the form is not on screen.
        EXPECT_EQ(button && button->isVisibleTo(widget), offered) << name;
    }
    EXPECT_TRUE(webMenu(form.widget("F")));
}

TEST(WebFileSystems, APackageDefinitionIsLookedForInItsOwnFolderOnly)
{
    const QString user = writeFile(userFolder("Blob Store.vux"), definition("UserStore"));
    const QString packaged =
        writeFile(packageFolder("acme.tools/Blob Store.vux"), definition("PackageStore"));
    // With a package given, only its own folder counts: WebDAV is not found in acme.tools although
    // the home folder has it. Without one, the user's and the home folder are searched. Names or
    // packages with "..", a slash, a backslash or NUL find nothing, even where the joined path
    // would lead to a real file.
    const struct
    {
        QString name;
        QString package;
        QString found;
    } cases[] = {
        {"Blob Store", "acme.tools", packaged},
        {"Blob Store", "", user},
        {"WebDAV", "", QVUXVuxHome() + "webfilesystems/WebDAV.vux"},
        {"WebDAV", "acme.tools", ""},
        {"Blob Store", "acme.other", ""},
        {"../acme.tools/Blob Store", "", ""},
        {"Blob Store", "..", ""},
        {"Blob Store", "x/../acme.tools", ""},
        {"Blob Store", "x\\y", ""},
        {QString("Blob Store") + QChar(0), "acme.tools", ""},
    };
    for (const auto &each : cases) {
        // Both sides are made absolute, so a different spelling of the same path does not matter;
        // "not found" stays an empty string.
        EXPECT_EQ(
            QFileInfo(findWebFileSystemDefinition(each.name, each.package)).absoluteFilePath(),
            each.found.isEmpty() ? QString() : QFileInfo(each.found).absoluteFilePath())
            << each.name << " in " << each.package;
    }
}

TEST(WebFileSystems, TheDialogsNameAServiceByItsLabelNotItsKey)
{
    writeFile(packageFolder("acme.tools/Blob Store.vux"), definition("acme.tools.Blob Store"));
    // A key without a package is shown as it is. For an installed package the name comes first and
    // the package follows in parentheses; for one that is not installed only the last part, Drive,
    // remains.
    const std::pair<QString, QString> cases[] = {
        {"WebDAV", "WebDAV"},
        {"acme.tools.Blob Store", "Blob Store (acme.tools)"},
        {"acme.gone.Drive", "Drive"},
    };
    for (const auto &[key, shown] : cases)
        EXPECT_EQ(webFileSystemDisplayName(key), shown) << key;
}

TEST(WebFileSystems, AChosenItemBecomesAVuxUrlThatTheBrowseButtonOpensAgain)
{
    LoopbackWebDav dav;
    // Adding a file inside docs also makes the folder appear in the server's listing.
    dav.addFile("docs/a.txt");
    dav.addFile("top.txt");
    // Saved and allowed under the name that signIn() enters, before any browser opens, so that
    // browsing can use this connection at once.
    saveWebDavConnection("dav");
    allowSignIn("dav", dav.url());
    FormDialog form({"GUI FILE F Text|*.txt%INCLUDE_WEB_BROWSER File", "GUI DIRNAME D Folder"});
    // As the format prompt asks for it.
    form.widget<QVUXParameterMultiDir>("D")->setIncludeWebBrowser(true);
    // Both values below end with this part. The address is encoded because it stands inside the
    // query of another URL, where its own special characters would be misread.
    const QString tail = "&module=webdav&webservice=WebDAV&connection=dav&url="
                         + QString::fromUtf8(QUrl::toPercentEncoding(dav.url()));

    expectModal<QVUXWebSelectBrowserDlg>([&](QVUXWebSelectBrowserDlg &browser) {
        EXPECT_EQ(browser.windowTitle(), "Select File From WebDAV");
        signIn(browser, dav.url());
        // The listing comes from the server after signing in, and select() needs the rows to be
        // there.
        ASSERT_TRUE(waitUntil([&] { return showsNames(browser, {"docs", "top.txt"}); }));
        screenshot(browser);
        select(browser, "top.txt");
        clickOk(browser);
    });
    menuEntry(form.widget("F"), {"Select File From Web", "Browse WebDAV..."})->trigger();
    // The id is the item's path on the server, encoded, so /top.txt appears as %2Ftop.txt.
    EXPECT_EQ(form.value("F"), "vux://webdav/top.txt?id=%2Ftop.txt" + tail);
    // With the caret at the start, the beginning of the long value is what the user sees.
    EXPECT_EQ(form.widget("F")->lineEdit()->cursorPosition(), 0);

    // The browse button opens the web file system of the value, with the value's settings.
    expectModal<QVUXWebSelectBrowserDlg>([&](QVUXWebSelectBrowserDlg &browser) {
        EXPECT_EQ(browser.getParamVal("CONNECTION"), "dav");
        EXPECT_EQ(browser.getParamVal("URL"), dav.url());
        ASSERT_TRUE(waitUntil([&] { return showsNames(browser, {"docs", "top.txt"}); }));
        clickCancel(browser);
    });
    click(form.widget("F")->browseButton());
    EXPECT_EQ(form.value("F"), "vux://webdav/top.txt?id=%2Ftop.txt" + tail);

    // The folder widget browses folders only.
    expectModal<QVUXWebSelectBrowserDlg>([&](QVUXWebSelectBrowserDlg &browser) {
        EXPECT_EQ(browser.windowTitle(), "Select Folder From WebDAV");
        signIn(browser, dav.url());
        // The file top.txt is on the same server but must be missing from this listing.
        ASSERT_TRUE(waitUntil([&] { return showsNames(browser, {"docs"}); }));
        select(browser, "docs");
        clickOk(browser);
    });
    menuEntry(form.widget("D"), {"Select File From Web", "Browse WebDAV..."})->trigger();
    // A folder differs from a file in two ways: its id ends in a slash and type=folder is added.
    EXPECT_EQ(form.value("D"), "vux://webdav/docs?id=%2Fdocs%2F&type=folder" + tail);
}

TEST(WebFileSystems, TheHubOffersWhatThisBuildCanUseAndInstallsTheChosenOne)
{
    // Packs a minimal package: its description with the given name and one definition file.
    const auto packageOf = [](const QString &name, const QString &file) {
        return packArchive(
            {{"package.json",
              QString(R"({"name": "%1", "title": "T", "version": "2.0"})").arg(name).toUtf8()},
             {file.toUtf8(), definition("PackageStore")}});
    };
    TestHub hub;
    // Only two rows should come of these offers. Of the names in acme.tools, the ones that are not
    // plain file names are dropped and the repeated one appears once. A required build of 21607 is
    // still usable and 21608 is not, and the publisher ".." rules out the last offer. For
    // acme.edge the described archive differs from the one delivered, which matters at the end.
    hub.offer({
        {.name = "acme.tools",
         .publisher = "acme",
         .package = "tools",
         .webFilesystems = {"Blob Store", "../evil", "a\\b", ".", "Blob Store"},
         .archive = packageOf("acme.tools", "Blob Store.vux")},
        {.name = "acme.edge",
         .publisher = "acme",
         .package = "edge",
         .requiredBuild = 21607,
         .webFilesystems = {"Edge"},
         .archive = packageOf("acme.edge", "Edge.vux"),
         .described = QByteArray("another archive")},
        {.name = "acme.new",
         .publisher = "acme",
         .package = "new",
         .requiredBuild = 21608,
         .webFilesystems = {"Too New"},
         .archive = packageOf("acme.new", "Too New.vux")},
        {.name = "acme.dots",
         .publisher = "..",
         .package = "dots",
         .webFilesystems = {"Dots"},
         .archive = packageOf("acme.dots", "Dots.vux")},
    });
    FormDialog form({"GUI FILE F INCLUDE_WEB_BROWSER File"});
    QVUXParameter *widget = form.widget("F");

    expectModal([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Vux Hub Web File Systems");
        EXPECT_EQ(rows(dialog), QStringList({"Blob Store (acme.tools)", "Edge (acme.edge)"}));
        screenshot(dialog);
        doubleClick(child<QTreeView>(dialog), "Blob Store (acme.tools)");
    });
    // Opens after the hub dialog: the chosen package is installed first and then browsed directly,
    // so the two expectations are registered in this order.
    expectModal<QVUXWebSelectBrowserDlg>([](QVUXWebSelectBrowserDlg &browser) {
        EXPECT_EQ(browser.windowTitle(), "Select File From PackageStore");
        clickCancel(browser);
    });
    menuEntry(widget, {"Select File From Web", "Vux Hub Web File Systems..."})->trigger();
    EXPECT_TRUE(QFileInfo::exists(packageFolder("acme.tools/Blob Store.vux")));
    EXPECT_TRUE(QVUXPackageManager::instance()->installedPackages().contains("acme.tools"));
    // The menu is read again after the installation and must now include the new package without a
    // new form.
    EXPECT_EQ(menuTexts(webMenu(widget)),
              QStringList({"Specify URL", "Browse Blob Store (acme.tools)...", "Browse WebDAV...",
                           "Vux Hub Web File Systems..."}));

    // What is installed is not offered again; a download that is not what the index says
    // installs nothing.
    expectModal([](QDialog &dialog) {
        EXPECT_EQ(rows(dialog), QStringList({"Edge (acme.edge)"}));
        doubleClick(child<QTreeView>(dialog), "Edge (acme.edge)");
    });
    expectMessage("Failed to download Package: 'acme.edge', containing Web File System: 'Edge'");
    menuEntry(widget, {"Select File From Web", "Vux Hub Web File Systems..."})->trigger();
    EXPECT_FALSE(QFileInfo::exists(packageFolder("acme.edge")));
    // Still the four entries from before, so the failed download has added nothing to the menu.
    EXPECT_EQ(menuTexts(webMenu(widget)).size(), 4);
}

} // namespace
