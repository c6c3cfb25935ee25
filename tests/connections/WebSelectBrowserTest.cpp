/*
 * Drives the web file browser dialog as a user would, with clicks, keys and typed text, and checks
 * the names, error texts and item URLs that it shows or returns. Behind the dialog run Python
 * modules in a process of their own, which list folders from HTTP servers on this machine or from
 * fixed replies written by the test. Listings arrive asynchronously, so a test opens the dialog,
 * waits on a condition, and only then checks or goes on. Messages and questions that a step will
 * cause are announced before that step. Connections, settings and the module home have to be in
 * place before the dialog opens.
 */
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackWebDav.h"
#include "support/TestSupport.h"

#include "connections/browser/QVUXWebSelectBrowserDlg.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/browser/QVUXPythonModule.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QSemaphore>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <csignal>

using namespace vuxtest;
using namespace ui::param;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// Gives the names in row order, so comparing them with a list checks sorting and filtering as well
// as presence.
QStringList shownNames(const QListView &list)
{
    QStringList names;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        names << list.model()->index(row, 0).data().toString();
    return names;
}

/// A form with a web connection "WEB" and an address "URL", both linked into the browser.
class Browser
{
public:
    // The arguments end up in one GUI line: with options "%MODULE:icons" the third string reads
    // "GUI WEBFILE REMOTE SERVICE:WebDAV%LINKED:WEB,URL%MODULE:icons Remote File:". The web
    // connection is set to "dav", so a test saves a connection of that name first.
    explicit Browser(const QString &url, const QString &options = {},
                     const QString &service = "WebDAV", const QHash<QString, QString> &fixed = {})
        : form_(
            QStringList{"GUI NAMED_CONNECTION WEB WebDAV Web Connection:", "GUI TEXT URL Address:",
                        "GUI WEBFILE REMOTE SERVICE:" + service + "%LINKED:WEB,URL" + options
                            + " Remote File:"})
    {
        // Thrown because the fatal ASSERT macros return from the function and cannot be used in a
        // constructor; GoogleTest reports the exception as a failure of the test.
        if (!QFileInfo("/usr/bin/python3").isExecutable())
            throw std::runtime_error("python3 is not installed (./dev installs it)");
        form_.parameterByName("WEB")->setValue("dav");
        form_.parameterByName("URL")->setValue(url);
        WebSelectParameterConfig config;
        // The order matters: item URLs carry the connection first and the address second.
        config.queryParameters = {form_.parameterByName("WEB"), form_.parameterByName("URL")};
        // Tests pick these filters by index, 0 for Text and 1 for All Files. The upper-case
        // "*.TXT" is deliberate: it has to match names such as "Roads 2.txt".
        config.filters = {{{"*.TXT", "*.csv"}, "Text"}, {{"*"}, "All Files"}};
        config.itemNoun = "File";
        config.fixedArguments = fixed;
        dialog = std::make_unique<QVUXWebSelectBrowserDlg>(form_.parameterByName("REMOTE"), config,
                                                           nullptr);
        list = child<QListView>(*dialog, "RetrievedObjects");
        tester_ = std::make_unique<QAbstractItemModelTester>(list->model());
    }

    void open() { show(*dialog); }
    // Asks for the label's own hidden flag. Testing isVisible() instead would report a finished
    // load as soon as the dialog itself is closed, and one test waits for a load that ends after
    // Cancel.
    bool loaded() const { return child<QLabel>(*dialog, "Loading")->isHidden(); }
    bool shows(const QStringList &names) const { return shownNames(*list) == names; }
    void select(const QString &name) const
    {
        // With its default arguments match() stops at the first row whose text begins with the
        // name, whatever its case. In "docs", "roads" would therefore select "Roads 2.txt", so
        // pass whole names.
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name);
        ASSERT_EQ(found.size(), 1) << name;
        list->setCurrentIndex(found.first());
    }
    void enter(const QString &name) const
    {
        select(name);
        // visualRect() is in viewport coordinates, which is why the clicks go to the viewport and
        // not to the list. The single click makes the item the pressed one; the view takes a
        // double click on any other item as a plain press.
        const QPoint centre = list->visualRect(list->currentIndex()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    }
    // The failure label is recognised by its text and carries the actual message as its tooltip.
    // Empty means that no failure is visible, which is also the result while the dialog is closed.
    QString errorTip() const
    {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->text() == "Failed to load contents" && label->isVisible())
                return label->toolTip();
        return {};
    }
    void typeInto(const QString &name, const QString &text) const
    {
        typeText(child<QVUXLineEdit>(*dialog, name), text);
    }

private:
    // Members are destroyed in reverse order, so the form has to stand before the dialog, which
    // works on the form's parameters until it is gone.
    model::Form form_;

public:
    std::unique_ptr<QVUXWebSelectBrowserDlg> dialog;
    // Belongs to the dialog and is valid as long as the dialog is.
    QListView *list = nullptr;

private:
    // Checks the list's model for consistency whenever it changes during a test. Declared last so
    // that it goes before the dialog that holds the model.
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

// Serves a small WebDAV tree and a connection that may already sign in to it, so no question
// interrupts the browsing. Tests with servers or modules of their own use TEST and other suite
// names, since GoogleTest refuses a mix of TEST and TEST_F in one suite.
class WebSelectBrowser : public testing::Test
{
protected:
    void SetUp() override
    {
        // The names probe sorting and filtering: 10 against 2 for numbers, "Roads" against "roads"
        // for case, and .shp and .dbf for files that the Text filter drops.
        dav.addFile("docs/Roads 10.txt");
        dav.addFile("docs/Roads 2.txt");
        dav.addFile("docs/roads.shp");
        dav.addFile("docs/roads.dbf");
        dav.addFile("docs/inner/deep.csv");
        dav.addFile("top.txt");
        saveWebDavConnection("dav");
        // Needs the saved connection, because the permission is recorded for it by name. Without
        // it the dialog would ask before sending the sign-in.
        allowSignIn("dav", dav.url());
    }

    LoopbackWebDav dav;
};

TEST_F(WebSelectBrowser, BrowsesFoldersAndReturnsTheChosenIdentifier)
{
    Browser browser(dav.url());
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"docs", "top.txt"}); }));
    EXPECT_FALSE(button(*browser.dialog, QDialogButtonBox::Ok)->isEnabled());
    screenshot(*browser.dialog);

    browser.enter("docs");
    // Folders come first, numbers compare by value (2 before 10) and case does not decide:
    // "roads.dbf" follows "Roads 10.txt" because a space sorts before a dot.
    ASSERT_TRUE(waitUntil([&] {
        return browser.shows({"inner", "Roads 2.txt", "Roads 10.txt", "roads.dbf", "roads.shp"});
    }));
    EXPECT_EQ(browser.dialog->currentContainerID(), "/docs/");

    auto *filter = child<QComboBox>(*browser.dialog, "filterBox");
    filter->setCurrentIndex(0);
    // Checked without waiting, as filtering works on rows already loaded. The folder "inner"
    // matches neither pattern and stays, or it could not be entered under this filter.
    EXPECT_TRUE(browser.shows({"inner", "Roads 2.txt", "Roads 10.txt"}));
    filter->setCurrentIndex(1);

    browser.select("Roads 2.txt");
    clickOk(*browser.dialog);
    // Without %RETURN_URLS the result is the identifier alone, percent-encoded: the space becomes
    // %20 and the slashes stay. The selection can still be read after OK has closed the dialog.
    EXPECT_EQ(browser.dialog->generateSelectionUrls(), QStringList{"/docs/Roads%202.txt"});
}

TEST_F(WebSelectBrowser, ItemUrlsNameTheServiceModuleAndFormValues)
{
    Browser browser(dav.url(), "%RETURN_URLS%MODE:FILES_AND_FOLDERS");
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"docs", "top.txt"}); }));
    const QString tail = "&module=webdav&webservice=WebDAV&connection=dav&url="
                         + QString::fromUtf8(QUrl::toPercentEncoding(dav.url()));
    // Nothing is selected here, so the open folder stands for itself; for the root both the path
    // and the id are empty.
    EXPECT_EQ(browser.dialog->generateSelectionUrls(),
              QStringList{"vux://webdav/?id=&type=folder" + tail});
    browser.select("docs");
    EXPECT_EQ(browser.dialog->generateSelectionUrls(),
              QStringList{"vux://webdav/docs?id=%2Fdocs%2F&type=folder" + tail});

    // A password typed into the address signs in for the browsing only: the item URL lacks it.
    QUrl withUser(dav.url());
    withUser.setUserName(LoopbackWebDav::kUser);
    withUser.setPassword(LoopbackWebDav::kPassword);
    Browser typed(withUser.toString(QUrl::FullyEncoded), "%RETURN_URLS%MODE:FILES_AND_FOLDERS");
    typed.open();
    ASSERT_TRUE(waitUntil([&] { return typed.shows({"docs", "top.txt"}); }));
    typed.select("docs");
    const QString url = typed.dialog->generateSelectionUrls().value(0);
    // The user name stays in the address, with the "@" after it escaped to %40; the next check
    // covers the password.
    EXPECT_THAT(url.toStdString(), HasSubstr("surveyor%40127.0.0.1"));
    EXPECT_THAT(url.toStdString(), Not(HasSubstr("m4rker")));
}

TEST_F(WebSelectBrowser, AFixedArgumentCannotAddAKeyToAnItemUrl)
{
    // The value holds the two characters that structure a query, "&" and "=". They have to come
    // out as %26 and %3D.
    Browser browser(dav.url(), "%RETURN_URLS%MODE:FILES_AND_FOLDERS", "WebDAV",
                    {{"region", "n b&connection=x"}});
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"docs", "top.txt"}); }));
    const QString url = browser.dialog->generateSelectionUrls().value(0);
    EXPECT_TRUE(url.endsWith("&region=n%20b%26connection%3Dx")) << url;
    // Parsing the URL again shows what a reader of it would get: an unescaped value would give
    // "connection" a second entry, "x".
    const QUrlQuery query(QUrl(url).query());
    EXPECT_EQ(query.allQueryItemValues("connection"), QStringList{"dav"});
}

TEST_F(WebSelectBrowser, ReturningToAVisitedFolderAsksNothingAndAHomeClickClearsTheSearch)
{
    Browser browser(dav.url());
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"docs", "top.txt"}); }));
    // Started at the root, the search has to find a file inside "docs", ignore case and match the
    // text as a whole: "ROADS 1" fits "Roads 10.txt" but not "Roads 2.txt".
    browser.typeInto("searchQuery", "ROADS 1");
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"Roads 10.txt"}); }));
    EXPECT_EQ(browser.dialog->currentContainerID(), QVUXWebSelectBrowserDlg::kSearchResults);

    // Reloading the results searches again for the same text.
    QTest::keyClick(browser.dialog.get(), Qt::Key_F5);
    // The reload gives the same names as before, so only the loading label tells when it is over.
    ASSERT_TRUE(waitUntil([&] { return browser.loaded(); }));
    EXPECT_TRUE(browser.shows({"Roads 10.txt"}));

    click(button(*browser.dialog, QString()));
    // Checked at once on purpose. The answer to a new request would arrive through the event loop,
    // so rows that are there already cannot come from one.
    EXPECT_TRUE(browser.shows({"docs", "top.txt"})) << "the root comes from the cache";
    EXPECT_EQ(child<QVUXLineEdit>(*browser.dialog, "searchQuery")->text(), "");
}

/// An interpreter that answers the start line with @p reply.
QString failingInterpreter(const QByteArray &reply)
{
    // Numbers the scripts, because several exist at once in one table of cases and each path has
    // to keep its own reply.
    static int count = 0;
    // The script reads the start line first, so its reply follows the request, and then ends. The
    // reply stands in single quotes in the shell command and must not contain one itself.
    const QString path = writeFile(QString("interpreter%1.sh").arg(++count),
                                   "#!/bin/sh\nread line\necho '" + reply + "'\n");
    // The kernel needs the execute right to start the script, and the shell named in its first
    // line needs the read right.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

TEST(WebSelectBrowserStart, AModuleThatCannotStartIsAnErrorOfTheRoot)
{
    // Covers three stages of a failing start: a module that does not exist, an interpreter that
    // does not exist, and a process that answers with "failed". Only the four-element array is
    // read as an error, giving its first element as the message; arrays of two or no elements
    // appear as JSON text.
    const struct
    {
        QString service;
        QString python;
        QString message;
    } cases[] = {
        {"NoSuch", "/usr/bin/python3", "The web file system module 'nosuch' cannot be started."},
        {"WebDAV", "/nonexistent/python3", "/nonexistent/python3"},
        // A start reply that is not the error array is shown whole.
        {"WebDAV", failingInterpreter(R"({"failed": ["only", "two"]})"), R"(["only","two"])"},
        {"WebDAV", failingInterpreter(R"({"failed": []})"), "[]"},
        {"WebDAV", failingInterpreter(R"({"failed": ["Refused", "why", -1, []]})"), "Refused"},
    };
    saveWebDavConnection("dav");
    for (const auto &each : cases) {
        SCOPED_TRACE(each.message.toStdString());
        QVUXSettingsMgr::setValue(QVUXPythonModule::kInterpreterSetting, each.python);
        Browser browser("http://127.0.0.1:1/", {}, each.service);
        expectMessage(each.message);
        browser.open();
        ASSERT_TRUE(waitUntil([&] { return !browser.errorTip().isEmpty(); }));
        EXPECT_THAT(browser.errorTip().toStdString(), HasSubstr(each.message.toStdString()));
        // The raw array would contain "Refused" too and pass the substring check, so this case
        // compares the whole tip.
        if (each.message == "Refused")
            EXPECT_EQ(browser.errorTip(), "Refused") << "the error array is read";
        EXPECT_TRUE(browser.shows({}));
    }
}

/// A home folder of the test's own whose module folder also holds the module @p name.
void makeModuleHome(const QString &name, const QByteArray &source)
{
    // Taken before VUX_HOME is changed below, because the entries of the present home are what
    // gets linked.
    const QDir real(QVUXVuxHome());
    const QString home = scratchPath("home/");
    const QString modules = home + "webfilesystems/";
    QDir().mkpath(modules);
    for (const QFileInfo &entry : real.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // Everything else is linked to the real home. The module folder has to be a real one, as
        // the test writes into it.
        if (entry.fileName() != "webfilesystems")
            QFile::link(entry.absoluteFilePath(), home + entry.fileName());
    }
    // Copied and not linked: Python puts the folder that a script's link resolves to on its import
    // path, so a linked runner.py would look for modules beside the original. Other modules are
    // not brought along, so a test with this home can use just the one it wrote.
    for (const QString &script : {QStringLiteral("runner.py"), QStringLiteral("listing.py")})
        QFile::copy(real.filePath("webfilesystems/" + script), modules + script);
    writeFile(modules + name + ".py", source);
    // Has to happen before the dialog starts a module, since a process takes its environment when
    // it starts.
    qputenv("VUX_HOME", QFile::encodeName(home));
}

/// A home folder of the test's own, whose module folder also holds the module "icons". Its items
/// are named after where their ICON points.
void makeIconModuleHome()
{
    makeModuleHome("icons", R"(import os

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = [("resource", ":/images/folder.png"), ("own", "icons/red.png"),
         ("dot dot", "icons/../icons/red.png"), ("absolute", os.path.join(HERE, "icons/red.png")),
         ("link out", "icons/link.png"), ("outside", "../outside.png"), ("missing", "icons/no.png")]


class Module:
    def __init__(self, args, credentials):
        pass

    def getContainerContents(self, args, credentials):
        return {"CONTENTS": [{"NAME": name, "ID": "/" + name.replace(" ", "_"),
                              "IS_CONTAINER": False, "ICON": icon} for name, icon in ICONS]}
)");
    const QString modules = scratchPath("home/webfilesystems/");
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QDir().mkpath(modules + "icons");
    red.save(modules + "icons/red.png");
    red.save(scratchPath("outside.png"));
    // The link itself lies in the module's folder and its target outside, so checking the path
    // alone would not tell it from an image of the module's own.
    QFile::link(scratchPath("outside.png"), modules + "icons/link.png");
}

// QImage compares size and format as well as pixels, so both sides are brought to 16 pixels and
// one format.
QImage imageOf(const QIcon &icon)
{
    return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(WebSelectBrowserIcons, AModuleShowsOnlyResourcesAndImagesOfItsOwnFolder)
{
    makeIconModuleHome();
    saveWebDavConnection("dav");
    Browser browser("http://127.0.0.1:1/", "%MODULE:icons");
    browser.open();
    // One row for each entry of ICONS in the module; adding an entry there means changing this
    // number and the table below.
    ASSERT_TRUE(waitUntil([&] { return browser.list->model()->rowCount() == 7; }));

    const auto resource = [](const QString &name) {
        return imageOf(QVUXResourceManager::getIcon(QVUXResourceManager::getResource(name)));
    };
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The picture shown in place of an icon that is not accepted. "dot dot" gets it although its
    // path leads back to red.png, so a ".." is refused wherever it ends.
    const QImage fallback = resource(":/images/new.png");
    const QHash<QString, QImage> expected = {
        {"resource", resource(":/images/folder.png")},
        {"own", red},
        {"dot dot", fallback},
        {"absolute", fallback},
        {"link out", fallback},
        {"outside", fallback},
        {"missing", fallback},
    };
    for (int row = 0; row < browser.list->model()->rowCount(); ++row) {
        const QModelIndex index = browser.list->model()->index(row, 0);
        const QString name = index.data().toString();
        // Looked up by name, since the list sorts the rows. A name that is not in the table gives
        // a null image and fails the comparison.
        EXPECT_EQ(imageOf(index.data(Qt::DecorationRole).value<QIcon>()), expected.value(name))
            << name;
    }
    screenshot(*browser.dialog);
}

TEST_F(WebSelectBrowser, ChangingTheFormWhileAFolderLoadsLoadsTheRootAgain)
{
    // Listens but does not accept: the system completes the connection, the request gets no
    // answer, and the folder stays loading for as long as the test needs.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Allows this port as well; otherwise the sign-in question would come up before the request is
    // made.
    allowSignIn("dav", QString("http://127.0.0.1:%1/").arg(silent.serverPort()));
    Browser browser(QString("http://127.0.0.1:%1/").arg(silent.serverPort()));
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return !browser.loaded(); }));

    QVUXLineEdit *urlEdit = nullptr;
    // Finds the address field by its content, as the only line edit expected to hold an http
    // address.
    for (QVUXLineEdit *edit : browser.dialog->findChildren<QVUXLineEdit *>())
        if (edit->text().startsWith("http://"))
            urlEdit = edit;
    ASSERT_TRUE(urlEdit);
    typeText(urlEdit, dav.url());
    // The first load is still unanswered at this point, so the new root can appear only if the
    // dialog gives up waiting for it.
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"docs", "top.txt"}); }));
    EXPECT_TRUE(browser.loaded());
}

TEST(WebSelectBrowserFailures, AFailedFolderIsReportedAndOnlyAReloadFetchesItAgain)
{
    saveWebDavConnection("dav");
    // Atomic because the server's handler reads it while the test changes it, and declared before
    // the server so that it outlives the handler.
    std::atomic<bool> broken{true};
    LoopbackHttpServer server;
    server.route("/root/", {.body = R"([{"name": "bad", "folder": true}])"});
    server.routeTo("/root/bad/", [&](const LoopbackHttpServer::Request &) {
        return LoopbackHttpServer::Response{.body = broken ? "garbage" : R"([{"name": "ok.txt"}])"};
    });
    allowSignIn("dav", server.url("/"));
    Browser browser(server.url("/root"), "%MODULE:jsonlisting");
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"bad"}); }));

    expectMessage("not a JSON folder listing");
    browser.enter("bad");
    ASSERT_TRUE(waitUntil([&] { return !browser.errorTip().isEmpty(); }));
    // The failed folder is entered all the same and shown empty, which is why F5 below reloads it
    // and not the root.
    EXPECT_TRUE(browser.shows({}));

    broken = false;
    QTest::keyClick(browser.dialog.get(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"ok.txt"}); }));
    EXPECT_TRUE(browser.errorTip().isEmpty());
}

TEST(WebSelectBrowserSearch, AFailedSearchShowsItsIndicatorsWithoutABox)
{
    saveWebDavConnection("dav");
    LoopbackHttpServer server;
    server.route("/", {.body = "<not a listing"});
    allowSignIn("dav", server.url("/"));
    Browser browser(server.url("/"));
    // Announced once, for the opening. The search further down fails with the same text but may
    // not bring up a message of its own.
    expectMessage("not a WebDAV listing");
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return !browser.errorTip().isEmpty(); }));

    browser.typeInto("searchQuery", "x");
    // The tip of the failed opening is already there, so it proves nothing alone. Together with
    // the container of the search results and the end of loading it belongs to the search.
    ASSERT_TRUE(waitUntil([&] {
        return browser.loaded()
               && browser.dialog->currentContainerID() == QVUXWebSelectBrowserDlg::kSearchResults
               && !browser.errorTip().isEmpty();
    }));
    EXPECT_THAT(browser.errorTip().toStdString(), HasSubstr("not a WebDAV listing"));
}

TEST(WebSelectBrowserSearch, ATextTypedDuringASearchIsSearchedForItsOwnResults)
{
    saveWebDavConnection("dav");
    // Lets the test hold a reply back. It stands before the server, whose handler waits on it.
    QSemaphore gate;
    std::atomic<bool> held{true};
    std::atomic<int> asked{0};
    LoopbackHttpServer server;
    server.routeTo("/root/", [&](const LoopbackHttpServer::Request &) {
        ++asked;
        // exchange() holds just the first request after the flag is set; later ones pass. The
        // count goes up before the wait, so the test can see that a request has arrived while it
        // is still blocked.
        if (held.exchange(false))
            gate.acquire();
        return LoopbackHttpServer::Response{.body = R"([{"name": "apple"}, {"name": "berry"}])"};
    });
    allowSignIn("dav", server.url("/"));
    Browser browser(server.url("/root"), "%MODULE:jsonlisting");
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return asked > 0; }));
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"apple", "berry"}); }));

    // Armed again for the search. Each hold is matched by one release(), so no spare permit lets
    // the next held request through.
    held = true;
    const int before = asked;
    browser.typeInto("searchQuery", "app");
    ASSERT_TRUE(waitUntil([&] { return asked > before; }));
    // Typed while the search for "app" is held. If its results were taken for the newer text, the
    // list would end with "apple" instead of "berry".
    browser.typeInto("searchQuery", "berr");
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return browser.loaded() && browser.shows({"berry"}); }));
}

} // namespace

TEST(WebSelectBrowserCredentials, GoOnlyToTheirOriginAndOnlyWhenAsked)
{
    const QString marker = "m4rker-pw";
    const QByteArray signIn =
        "Basic " + (LoopbackWebDav::kUser + QString(":") + marker).toUtf8().toBase64();
    saveWebDavConnection("dav", marker);
    LoopbackHttpServer origin;
    LoopbackHttpServer other;
    // Both servers use this challenge: the first until it gets the right sign-in, the second for
    // every request that the redirect brings to /away/.
    const LoopbackHttpServer::Response challenge{
        .status = 401, .headers = {{"WWW-Authenticate", R"(Basic realm="files")"}}};
    origin.route("/away/",
                 {.status = 302, .headers = {{"Location", other.url("/away/").toUtf8()}}});
    other.route("/away/", challenge);
    origin.routeTo("/root/", [&](const LoopbackHttpServer::Request &request) {
        return request.headers.value("authorization") == signIn
                   ? LoopbackHttpServer::Response{.body = R"([{"name": "in.txt"}])"}
                   : challenge;
    });

    allowSignIn("dav", origin.url("/"));
    {
        Browser browser(origin.url("/root"), "%MODULE:jsonlisting");
        browser.open();
        ASSERT_TRUE(waitUntil([&] { return browser.shows({"in.txt"}); }));
        screenshot(*browser.dialog);
    }
    const QVector<LoopbackHttpServer::Request> asked = origin.requests("/root/");
    // First a request without sign-in, answered by 401, then the same one with it.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_FALSE(asked.first().headers.contains("authorization")) << "nothing unasked over http";

    {
        Browser browser(origin.url("/away"), "%MODULE:jsonlisting");
        expectMessage("401");
        browser.open();
        ASSERT_TRUE(waitUntil([&] { return !browser.errorTip().isEmpty(); }));
    }
    EXPECT_EQ(other.requests("/away/").size(), 1) << "the redirect was followed";
    // Nothing of the password reached the other server, nor the first one on the redirecting path.
    QVector<LoopbackHttpServer::Request> received = other.requests() + origin.requests("/away/");
    for (const LoopbackHttpServer::Request &request : std::as_const(received)) {
        // Gathers URL, body and headers, so that the password is found wherever it might travel.
        // It is searched for as plain text and in its Base64 form, where mid(6) cuts off "Basic ".
        QByteArray everything = request.url.toEncoded() + request.body;
        for (auto header = request.headers.begin(); header != request.headers.end(); ++header)
            everything += header.key() + ": " + header.value() + '\n';
        EXPECT_FALSE(everything.contains(marker.toUtf8()));
        EXPECT_FALSE(everything.contains(signIn.mid(6))) << everything.toStdString();
        EXPECT_FALSE(request.headers.contains("authorization"));
    }

    // Not encrypted and not this machine: the password stays here, and the user is told why.
    Browser far("http://192.0.2.1/root", "%MODULE:jsonlisting");
    expectMessage("is not encrypted");
    far.open();
    ASSERT_TRUE(waitUntil([&] { return !far.errorTip().isEmpty(); }));
}

/// Answers the sign-in question with \a answer, after checking that it names the connection and
/// the server.
void expectSignInQuestion(const QString &host, const QString &answer)
{
    // The values are captured by copy because the box appears after this function has returned.
    expectModal<QMessageBox>([host, answer](QMessageBox &box) {
        EXPECT_EQ(box.text(),
                  "Send the user name and password of the web connection 'dav' to " + host + "?");
        EXPECT_THAT(box.informativeText().toStdString(), HasSubstr("Cancel sends nothing"));
        // Cancel is the default, so a Return pressed in haste sends nothing.
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Cancel));
        button(box, answer)->click();
    });
}

TEST(WebSelectBrowserCredentials, GoToAnotherServerOnlyOnceTheUserAllowsIt)
{
    const QString marker = "m4rker-pw";
    const QByteArray signIn =
        "Basic " + (LoopbackWebDav::kUser + QString(":") + marker).toUtf8().toBase64();
    // A connection as stored before it kept origins: it has none.
    saveWebDavConnection("dav", marker);
    LoopbackHttpServer known;
    LoopbackHttpServer preset;
    // Both servers accept the same sign-in, so what differs between them is only whether their
    // origin has been allowed.
    for (LoopbackHttpServer *server : {&known, &preset}) {
        server->routeTo("/root/", [&](const LoopbackHttpServer::Request &request) {
            return request.headers.value("authorization") == signIn
                       ? LoopbackHttpServer::Response{.body = R"([{"name": "in.txt"}])"}
                       : LoopbackHttpServer::Response{
                           .status = 401, .headers = {{"WWW-Authenticate", R"(Basic realm="f")"}}};
        });
    }
    allowSignIn("dav", known.url("/"));

    {
        // An address that a workspace of someone else presets: the browser fetches at once.
        Browser browser(preset.url("/root"), "%MODULE:jsonlisting");
        // The origin, so that another port or scheme of the same host is told apart.
        const QString origin = IVUXBasicConnection::originOf(QUrl(preset.url("/")));
        expectSignInQuestion(origin, "Cancel");
        browser.open();
        ASSERT_TRUE(waitUntil([&] { return !browser.errorTip().isEmpty(); }));
        EXPECT_EQ(browser.errorTip(),
                  "The user name and password of the web connection 'dav' were not sent to "
                      + origin + ".");
        EXPECT_TRUE(preset.requests().isEmpty()) << "Cancel sends nothing, not even a request";
        screenshot(*browser.dialog);

        // Cancel is not remembered: the reload asks again, and this time the answer is Yes.
        expectSignInQuestion(origin, "Yes");
        QTest::keyClick(browser.dialog.get(), Qt::Key_F5);
        ASSERT_TRUE(waitUntil([&] { return browser.shows({"in.txt"}); }));
        EXPECT_TRUE(browser.errorTip().isEmpty());
    }
    {
        // Allowed once is remembered with the connection; the allowed server still needs no yes.
        Browser again(preset.url("/root"), "%MODULE:jsonlisting");
        // No question is announced. A new dialog knows the permission only because it was stored
        // with the connection.
        again.open();
        ASSERT_TRUE(waitUntil([&] { return again.shows({"in.txt"}); }));
        Browser other(known.url("/root"), "%MODULE:jsonlisting");
        other.open();
        ASSERT_TRUE(waitUntil([&] { return other.shows({"in.txt"}); }));
    }
    const auto saved = narrowTo<IVUXBasicConnection>(
        QVUXNamedConnectionMgr::instance()->getNamedConnection("dav"));
    // In the order in which they were allowed, the new origin added after the one already there.
    EXPECT_EQ(saved->getAllowedOrigins(),
              QStringList({IVUXBasicConnection::originOf(QUrl(known.url("/"))),
                           IVUXBasicConnection::originOf(QUrl(preset.url("/")))}));
    EXPECT_EQ(saved->getPassword(), marker) << "the sign-in itself is kept as it was";
}

TEST(WebSelectBrowserFailures, AModuleThatPrintsLeavesTheRepliesWhole)
{
    // Writes to standard output in two ways: through print(), and directly to descriptor 1, which
    // replacing sys.stdout would not catch. The direct write even looks like the start of a JSON
    // reply.
    makeModuleHome("chatty", R"(import os


class Module:
    def __init__(self, args, credentials):
        print("starting")

    def getContainerContents(self, args, credentials):
        print("listing", flush=True)
        os.write(1, b"{\"task\": \"not a reply\n")
        return {"CONTENTS": [{"NAME": "a.txt", "ID": "/a.txt", "IS_CONTAINER": False}]}
)");
    saveWebDavConnection("dav");

    Browser browser("http://127.0.0.1:1/", "%MODULE:chatty");
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"a.txt"}); }));
    EXPECT_TRUE(browser.loaded());
}

TEST(WebSelectBrowserFailures, AReloadStartsAModuleWhoseProcessDied)
{
    // It dies at its first listing, and lists from then on.
    makeModuleHome("dies", QString(R"(import os

FLAG = %1


class Module:
    def __init__(self, args, credentials):
        pass

    def getContainerContents(self, args, credentials):
        if not os.path.exists(FLAG):
            open(FLAG, "w").close()
            os._exit(3)
        return {"CONTENTS": [{"NAME": "a.txt", "ID": "/a.txt", "IS_CONTAINER": False}]}
)")
                               .arg("'" + scratchPath("died") + "'")
                               .toUtf8());
    saveWebDavConnection("dav");

    Browser browser("http://127.0.0.1:1/", "%MODULE:dies");
    // One message is expected for two listings. The first run leaves the flag file and exits
    // without an answer; the process started by F5 finds the file and lists.
    expectMessage("stopped");
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return !browser.errorTip().isEmpty(); }));
    QTest::keyClick(browser.dialog.get(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"a.txt"}); }));
}

TEST_F(WebSelectBrowser, KeysFollowTheDrawnOrderAndReturnEntersAFolder)
{
    // Gives the tree two files of one name, needed for the search at the end.
    dav.addFile("docs/top.txt");
    Browser browser(dav.url());
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"docs", "top.txt"}); }));
    EXPECT_EQ(browser.dialog->windowTitle(), "Select File From WebDAV");

    auto *search = child<QVUXLineEdit>(*browser.dialog, "searchQuery");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), browser.list) << "the list stands below the search";

    browser.select("docs");
    // Return would normally press the dialog's default button; on a folder the list has to use the
    // key itself.
    QTest::keyClick(browser.list, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return browser.dialog->currentContainerID() == "/docs/"; }));
    EXPECT_TRUE(browser.dialog->isVisible()) << "Return on a folder is no OK";

    // Results of one name from two folders say where each lies.
    browser.typeInto("searchQuery", "top");
    // The open folder is "/docs/", yet the file at the root is found too: the search covers the
    // whole tree.
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"top.txt", "top.txt"}); }));
    QStringList tips;
    for (int row = 0; row < 2; ++row)
        tips << browser.list->model()->index(row, 0).data(Qt::ToolTipRole).toString();
    // The order of two equal names is not fixed, so the tips are sorted before comparing.
    tips.sort();
    EXPECT_EQ(tips, QStringList({"/docs/top.txt", "/top.txt"}));
}

TEST(WebSelectBrowserFailures, ATaskThatNeverAnswersFailsAfterItsTimeLimit)
{
    makeModuleHome("silent", R"(import time


class Module:
    def __init__(self, args, credentials):
        pass

    def getContainerContents(self, args, credentials):
        time.sleep(3600)
)");
    // In seconds. The module sleeps for an hour, so only this limit can end the task.
    QVUXSettingsMgr::setValue(QVUXPythonModule::kTaskTimeLimitSetting, 1);
    saveWebDavConnection("dav");
    Browser browser("http://127.0.0.1:1/", "%MODULE:silent");
    expectMessage("did not answer within 1 seconds");
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return !browser.errorTip().isEmpty(); }));
    EXPECT_TRUE(browser.loaded());
}

namespace {

/// The processes that this process started with @p needle in their command line.
QList<pid_t> ownChildren(const QByteArray &needle)
{
    QList<pid_t> children;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool isNumber = false;
        const pid_t pid = entry.toInt(&isNumber);
        if (!isNumber)
            continue;
        // Any process may end meanwhile.
        QFile stat("/proc/" + entry + "/stat");
        QFile command("/proc/" + entry + "/cmdline");
        if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
            continue;
        const QByteArray status = stat.readAll();
        // The line reads "pid (name) state parent ...", and the name may contain spaces and
        // brackets, so splitting starts after the last ")". "4711 (python3) S 4700 4700" leaves "S
        // 4700 4700", where field 1 is the parent, 4700.
        const QList<QByteArray> fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1).toInt() == getpid() && command.readAll().contains(needle))
            children << pid;
    }
    return children;
}

} // namespace

TEST_F(WebSelectBrowser, AModuleKilledMidSessionIsStartedAgainByTheNextFolder)
{
    Browser browser(dav.url());
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return browser.shows({"docs", "top.txt"}); }));
    const QList<pid_t> modules = ownChildren("runner.py");
    // Guards the kill below: first() needs an entry, and a second process would leave unclear
    // which one serves this dialog.
    ASSERT_EQ(modules.size(), 1);
    ASSERT_EQ(kill(modules.first(), SIGKILL), 0);
    // Gone, and noticed: the browser has nothing in flight.
    const QString entry = "/proc/" + QString::number(modules.first());
    // A killed child keeps its /proc entry until its parent collects it, so its disappearance
    // means that this process has noticed the death.
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(entry); }));

    // Not a reload: opening a folder starts it again.
    browser.enter("docs");
    ASSERT_TRUE(waitUntil([&] {
        return browser.shows({"inner", "Roads 2.txt", "Roads 10.txt", "roads.dbf", "roads.shp"});
    })) << shownNames(*browser.list).join(", ").toStdString();
    // No message was announced either: the restart goes on without telling the user.
    EXPECT_TRUE(browser.errorTip().isEmpty());
}

TEST(WebSelectBrowserFailures, AModuleThatDiesAtEveryStartSaysWhyInItsOwnWords)
{
    makeModuleHome("doomed", R"(import os
import sys


class Module:
    def __init__(self, args, credentials):
        pass

    def getContainerContents(self, args, credentials):
        sys.stderr.write("licence server unreachable\n")
        sys.stderr.flush()
        os._exit(3)
)");
    saveWebDavConnection("dav");

    Browser browser("http://127.0.0.1:1/", "%MODULE:doomed");
    // The last words come from the module's error output, flushed before it exits. It starts
    // normally each time and dies at its first listing.
    expectMessage("The web file system module stopped: licence server unreachable");
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return !browser.errorTip().isEmpty(); }));
    expectMessage("The web file system module stopped: licence server unreachable");
    QTest::keyClick(browser.dialog.get(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return browser.loaded(); }));
}

TEST(WebSelectBrowserCredentials, NothingIsAskedOfABrowserThatWasCancelled)
{
    // It holds the sign-in back, as for a server not yet allowed, once the test lets it answer.
    const QString flag = scratchPath("answer");
    makeModuleHome("held", QString(R"(import os
import time

FLAG = %1


class HeldBack(PermissionError):
    def __init__(self):
        super().__init__("held back")
        self.reply_fields = {"SIGN_IN_ORIGIN": "http://127.0.0.1:9"}


class Module:
    def __init__(self, args, credentials):
        pass

    def getContainerContents(self, args, credentials):
        while not os.path.exists(FLAG):
            time.sleep(0.01)
        raise HeldBack()
)")
                               .arg("'" + flag + "'")
                               .toUtf8());
    saveWebDavConnection("dav");
    Browser browser("http://127.0.0.1:9/", "%MODULE:held");
    browser.open();
    click(button(*browser.dialog, QDialogButtonBox::Cancel));
    ASSERT_FALSE(browser.dialog->isVisible());
    writeFile("answer", {});
    // The answer, which would ask about the server, comes after Cancel: nothing is asked.
    ASSERT_TRUE(waitUntil([&] { return browser.loaded(); }));

    // Shown again, it asks.
    expectSignInQuestion("http://127.0.0.1:9", "Cancel");
    browser.open();
    ASSERT_TRUE(waitUntil([&] { return !browser.errorTip().isEmpty(); }));
}
