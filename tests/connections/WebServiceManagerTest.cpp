/*
 * Drives the web service dialog as a user would, with clicks and typed text, and compares what it
 * shows with what the connection store then holds. Most tests save their services through
 * `manager()` first and then build a `Manager`, because the dialog fills its list while it is
 * being opened. Dialogs and message boxes that an action opens are announced with `expectModal` or
 * `expectMessage` before that action, since the triggering call returns only once they are closed.
 * The store is one shared singleton, so a test that points it at another folder changes what later
 * `manager()` calls see. The hub tests run a loopback server and must set its address before the
 * dialog is built.
 */
#include "support/ConnectionFixtures.h"
#include "support/TestSupport.h"

#include "connections/webservices/QVUXWebServiceDescriptionDlg.h"
#include "connections/webservices/QVUXWebServiceMgr.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/QVUXOAuthDialog.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXRichEdit.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTableView>

using namespace vuxtest;
using Kind = VUX_NamedConnectionType;

namespace {

// Fetches the singleton anew on each call and keeps no state of its own. After
// `setNamedConnectionDatabase` the same call therefore answers for the new store, which the import
// tests rely on.
QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

// Saves a complete OAuth 2.0 service whose client id is derived from its name: "Maps" gets
// "Maps-id". Tests use that to tell whose values a field or a stored service carries. The token
// and refresh URLs are the same on purpose of the fixture data, so no test can tell them apart
// here.
void saveOAuth(const QString &name, const QString &secret = "s3cret")
{
    IVUXOAuthV2WebService service;
    service.setName(name);
    service.setClientId(name + "-id");
    service.setClientSecret(secret);
    service.setRedirectUri("http://127.0.0.1/cb");
    service.setAuthorizationUrl("https://auth.example/a");
    service.setTokenUrl("https://auth.example/t");
    service.setRefreshUrl("https://auth.example/t");
    service.setRefreshTokenParameters("refresh_token=[REFRESH_TOKEN]");
    manager().saveWebService(service);
}

/// The manager as the Web Connections page opens it.
struct Manager
{
    Manager()
    {
        // `select()` clicks at pixel positions, so the dialog has to be shown and laid out before
        // the first click. The fixed size replaces the one the dialog would choose, which is why
        // the test of the opening size builds the dialog without this helper.
        dialog.resize(900, 700);
        show(dialog);
    }

    QListWidget *list() const { return child<QListWidget>(dialog, "WebServiceList"); }
    QVUXLineEdit *name() const { return child<QVUXLineEdit>(dialog, "WebServiceName"); }
    QAbstractButton *save() const { return button(dialog, QDialogButtonBox::Save); }
    // Recognises the heading by its markup: it returns the first label whose text starts with
    // "<b>", tags included, as in "<b>Maps</b>". Without such a label the result is an empty
    // string, which fails the comparison rather than the lookup.
    QString subTitle() const
    {
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            if (label->text().startsWith("<b>"))
                return label->text();
        }
        return {};
    }

    QStringList items() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }
    // Selects by a real mouse click, so the dialog's question about unsaved changes runs as it
    // does for a user. The match is exact, so "Maps" does not find "Maps EU", and of two equal
    // entries the first is clicked. The assertion needs a void function, and when it fails it
    // leaves only this helper while the calling test goes on.
    void select(const QString &text) const
    {
        const QList<QListWidgetItem *> found = list()->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text;
        const QRect place = list()->visualItemRect(found.first());
        // Item views receive mouse events on their viewport, and `visualItemRect` gives viewport
        // coordinates, so the click goes there and not to the list widget itself.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
        settle();
    }
    QString current() const
    {
        return list()->currentItem() ? list()->currentItem()->text() : QString();
    }
    // Looks for the entry among the menu's own actions and one level of submenus, which is where
    // an entry may sit that creates from an existing service. `trigger()` runs the handler
    // directly, including dialogs it opens, so their expectations must be registered before this
    // call.
    void add(const QString &entry) const
    {
        QMenu *menu = child<QPushButton>(dialog, "addWebService")->menu();
        for (QAction *action : menu->actions()) {
            if (action->text() == entry) {
                action->trigger();
                settle();
                // Returning at once keeps the loop from going on over a menu that the triggered
                // action may have changed, and keeps the failure below for entries that were not
                // found.
                return;
            }
            if (action->menu()) {
                for (QAction *inner : action->menu()->actions()) {
                    if (inner->text() == entry) {
                        inner->trigger();
                        settle();
                        return;
                    }
                }
            }
        }
        FAIL() << "no entry " << entry;
    }
    /// The field of the shown pane that the label @p text stands for.
    QVUXLineEdit *field(const QString &text, int occurrence = 0) const
    {
        // Only the page now shown is searched, because different kinds of service have pages with
        // labels of the same text. The result belongs to that page, so fetch it again after
        // selecting a service of another kind.
        QWidget *pane = child<QStackedWidget>(dialog, "WebServiceStack")->currentWidget();
        for (QLabel *label : pane->findChildren<QLabel *>()) {
            // The count goes down only on a label whose text matches, as `&&` stops before it
            // otherwise. `field("URL:", 2)` thus passes over two "URL:" labels and takes the
            // third.
            if (label->text() == text && occurrence-- == 0)
                return qobject_cast<QVUXLineEdit *>(label->buddy());
        }
        // The fatal assertion macros cannot be used in a function that returns a value. The
        // exception ends the test, and GoogleTest reports it as a failure.
        throw std::runtime_error("no field");
    }

    QVUXWebServiceMgr dialog;
};

// Fills the export as well as the import form. The confirmation is typed only where the form has
// such a parameter, and an empty password stands for an unprotected file. It is meant to run
// inside an `expectModal` handler, while the form is open.
void fillForm(QVUXQueryDialog &form, const QString &path, const QString &password = {})
{
    typeText(form.parameterNamed("FILE_PATH")->lineEdit(), path);
    typeText(form.parameterNamed("PASSWORD")->lineEdit(), password);
    if (QVUXParameter *confirm = form.parameterNamed("PASSWORD_CONFIRM"))
        typeText(confirm->lineEdit(), password);
    // The OK button may become enabled only some time after the typing, so the click waits for it.
    // If the wait runs out, the failure is recorded and the click is still tried, so the form does
    // not just stay open.
    EXPECT_TRUE(waitUntil([&] { return button(form, QDialogButtonBox::Ok)->isEnabled(); }));
    clickOk(form);
}

} // namespace

TEST(WebServiceManager, ShowsTheServicesAndLocksTheBuiltInOnes)
{
    saveOAuth("Maps");
    Manager shown;
    screenshot(shown.dialog);
    EXPECT_EQ(shown.dialog.windowTitle(), "Manage Web Services");
    EXPECT_TRUE(shown.items().contains("Maps"));
    EXPECT_TRUE(shown.items().contains("Vux Server"));
    // Nothing has been edited yet, so there is nothing to save right after opening.
    EXPECT_FALSE(shown.save()->isEnabled());

    // "Vux Server" is listed although the test never saved it. It takes no edits: the name is
    // read-only, removing is disabled and the button for the setup instructions is hidden.
    shown.select("Vux Server");
    EXPECT_EQ(shown.subTitle(), "<b>Vux Server (Read Only)</b>");
    EXPECT_TRUE(shown.name()->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(shown.dialog, "removeWebService")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(shown.dialog, "editsetupinstructions")->isVisible());
    EXPECT_EQ(child<QStackedWidget>(shown.dialog, "WebServiceStack")->currentIndex(),
              QVUXWebServiceMgr::TokenPage);

    shown.select("Maps");
    EXPECT_EQ(shown.subTitle(), "<b>Maps</b>");
    // The value comes from `saveOAuth`, which appends "-id" to the name, so the pane shows the
    // data of the selected service and not of the one before.
    EXPECT_EQ(shown.field("Client Id:")->text(), "Maps-id");
    EXPECT_EQ(shown.save()->text(), "Apply");
}

TEST(WebServiceManager, SavesANewServiceAndRenamesIt)
{
    saveOAuth("Maps");
    Manager shown;
    shown.add("Token Service");
    // The new service becomes the current item and can be saved without any edit. Its whole name
    // is selected, so the first typed character replaces it.
    EXPECT_EQ(shown.current(), "New Web Service");
    EXPECT_TRUE(shown.save()->isEnabled());
    EXPECT_EQ(shown.name()->selectedText(), "New Web Service");
    EXPECT_EQ(shown.field("Request Data:")->text(),
              "user=[<user key name>]&password=[<password key name>]");

    // A name that another service has, the hub's included, cannot be saved.
    typeText(shown.name(), "Maps");
    EXPECT_TRUE(shown.name()->isMarkedInvalid());
    EXPECT_FALSE(shown.save()->isEnabled());
    typeText(shown.name(), "Tokens");
    // A new service has no request yet, so its generation is off until it is ticked.
    for (QGroupBox *group : shown.dialog.findChildren<QGroupBox *>()) {
        if (group->title() == "Token Generation REST API")
            group->setChecked(true);
    }
    typeText(shown.field("Request URL:"), "https://tokens.example/t");
    click(shown.save());
    EXPECT_EQ(shown.current(), "Tokens");
    const auto saved = narrowTo<IVUXTokenService>(manager().getWebService("Tokens"));
    // Stops the test before the pointer is used, should the service be missing or of another kind.
    // The token key checked next was not typed by the test, so it shows that a default reaches the
    // store.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getTokenObjectKey(), "serviceResponse.token");
    EXPECT_EQ(saved->getTokenRequestUrl(), "https://tokens.example/t");

    // Saving under a changed name must move the service. The old name has to vanish from both
    // store and list, or the rename would have left a second copy.
    typeText(shown.name(), "Tokens 2");
    click(shown.save());
    EXPECT_FALSE(manager().getWebService("Tokens"));
    EXPECT_TRUE(manager().getWebService("Tokens 2"));
    EXPECT_TRUE(shown.items().contains("Tokens 2"));
    EXPECT_FALSE(shown.items().contains("Tokens"));
}

TEST(WebServiceManager, AsksOnceBeforeLeavingChangesAndRestoresOnCancel)
{
    saveOAuth("Alpha");
    saveOAuth("Beta");
    Manager shown;
    shown.select("Alpha");
    typeText(shown.field("Client Id:"), "changed");
    EXPECT_TRUE(shown.save()->isEnabled());

    // Cancelling has to undo the change of selection and keep the typed text. If only the
    // selection came back, the edit would be lost without the user having agreed.
    expectMessage("Do you wish to save the modifications made to Alpha?", "Cancel");
    shown.select("Beta");
    EXPECT_EQ(shown.current(), "Alpha");
    EXPECT_EQ(shown.field("Client Id:")->text(), "changed");

    // Adding asks about the changes once; cancelling takes the new item away again.
    const int count = shown.list()->count();
    expectMessage("Do you wish to save the modifications made to Alpha?", "Cancel");
    shown.add("OAuth 2.0 Service");
    EXPECT_EQ(shown.list()->count(), count);
    EXPECT_EQ(shown.current(), "Alpha");

    // After Discard the new item is added, and the store still holds "Alpha-id", so the typed
    // "changed" never got there.
    expectMessage("Do you wish to save the modifications made to Alpha?", "Discard");
    shown.add("HTTP Authentication Service");
    EXPECT_EQ(shown.current(), "New Web Service");
    EXPECT_EQ(narrowTo<IVUXOAuthV2WebService>(manager().getWebService("Alpha"))->getClientId(),
              "Alpha-id");

    // Discarding a service that was never saved removes its item.
    expectMessage("Do you wish to save the modifications made to New Web Service?", "Discard");
    shown.select("Beta");
    // The new service raised the count by one and its removal lowers it again, so the list is back
    // at the number taken before both attempts to add.
    EXPECT_EQ(shown.list()->count(), count);
    EXPECT_FALSE(shown.items().contains("New Web Service"));

    // A name that is taken offers only to discard.
    typeText(shown.name(), "Alpha");
    expectModal<QMessageBox>([](QMessageBox &box) {
        EXPECT_THAT(box.text().toStdString(), testing::HasSubstr("is already in use"));
        // Saving under a name that belongs to another service is impossible, so the box must not
        // have a Save button at all. Cancel then keeps "Beta" current with its unsaved name.
        EXPECT_FALSE(box.button(QMessageBox::Save));
        click(box.button(QMessageBox::Cancel));
    });
    shown.select("Vux Server");
    EXPECT_EQ(shown.current(), "Beta");
}

TEST(WebServiceManager, CreatesFromAServiceAndRemovesOne)
{
    saveOAuth("Maps");
    IVUXBasicService basic;
    basic.setName("Portal");
    manager().saveWebService(basic);
    Manager shown;

    // Here the menu entry is the name of a stored service, which becomes the base of the new one.
    // Its values appear as default text of the fields and not as their text, so "Maps-id" is
    // inherited until the user types something.
    shown.add("Maps");
    EXPECT_EQ(shown.subTitle(), "<b>New Web Service (Created From Maps)</b>");
    EXPECT_EQ(shown.field("Client Id:")->defaultText(), "Maps-id");
    typeText(shown.name(), "Maps EU");
    click(shown.save());
    const auto derived = manager().getWebService("Maps EU");
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->getBaseServiceName(), "Maps");
    EXPECT_TRUE(derived->getSetupInstructions().startsWith("Created From Maps.<br>"));

    // A plain service shown after it keeps no trace of that base.
    shown.select("Maps");
    EXPECT_EQ(shown.subTitle(), "<b>Maps</b>");
    typeText(shown.field("Client Id:"), "other");
    click(shown.save());
    // The dialog has just shown and saved a service with a base. Saving the plain "Maps" after it
    // must not carry that base over, or the service would end up based on itself.
    EXPECT_FALSE(manager().getWebService("Maps")->hasBaseService());

    // A service of the HTTP authentication kind cannot serve as a base, so choosing it brings a
    // message. "Portal" stays in the list and is used for the removal below.
    expectMessage("based on HTTP authentication");
    shown.add("Portal");
    shown.select("Portal");
    // The same removal is tried twice. Cancel must leave the service in the store, and only OK
    // deletes it there and from the list, after which another item has to be current.
    expectMessage("Are you sure you wish to remove web service 'Portal'", "Cancel");
    click(child<QPushButton>(shown.dialog, "removeWebService"));
    EXPECT_TRUE(manager().getWebService("Portal"));
    expectMessage("Are you sure you wish to remove web service 'Portal'", "OK");
    click(child<QPushButton>(shown.dialog, "removeWebService"));
    EXPECT_FALSE(manager().getWebService("Portal"));
    EXPECT_FALSE(shown.items().contains("Portal"));
    EXPECT_FALSE(shown.current().isEmpty());

    // Removing a service that was never saved leaves a sound list.
    shown.add("OAuth 2.0 Service");
    expectMessage("Are you sure you wish to remove web service 'New Web Service'", "OK");
    click(child<QPushButton>(shown.dialog, "removeWebService"));
    EXPECT_FALSE(shown.items().contains("New Web Service"));
    settle();
}

// The service name holds path separators, and its secret holds a blank and both kinds of quotes.
// In the file name each slash becomes an underscore and the dots stay, so "../Maps/x" gives
// ".._Maps_x.xml" inside the chosen folder. The service itself keeps its name unchanged through
// export and import.
TEST(WebServiceManager, ExportsUnderASafeFileNameAndImportsOnAnotherStore)
{
    saveOAuth("../Maps/x", R"(m4rker 'it"s')");
    Manager shown;
    shown.select("../Maps/x");
    const QString folder = scratchPath("out");
    QDir().mkpath(folder);

    // The export button is looked up within the page shown, not in the whole dialog, so that the
    // button of the selected service's page is the one clicked.
    QWidget *pane = child<QStackedWidget>(shown.dialog, "WebServiceStack")->currentWidget();
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) {
        EXPECT_EQ(form.windowTitle(), "Export Web Service '../Maps/x'");
        // Toggles the option once before the form is accepted. The file written with this setting
        // must not contain the secret, which is checked by its marker text.
        child<QCheckBox>(*form.parameterNamed("INCLUDE_DATA"))->click();
        fillForm(form, folder);
    });
    expectMessage("Successfully exported '../Maps/x' to '" + folder + "/.._Maps_x.xml'");
    click(child<QPushButton>(*pane, "export"));
    const QString path = folder + "/.._Maps_x.xml";
    // The search for the secret below means something only if the file is there, so a missing file
    // ends the test here.
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(readFile(path).contains("m4rker"));

    QDir().mkpath(scratchPath("other"));
    // The empty folder stands for another user's store. Without the switch the service would
    // already exist and the import would ask about it instead of succeeding.
    manager().setNamedConnectionDatabase(scratchPath("other"), {});
    Manager other;
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) { fillForm(form, path); });
    expectMessage("Successfully imported '../Maps/x'");
    other.add("Import From File...");
    EXPECT_EQ(other.current(), "../Maps/x");
    EXPECT_EQ(narrowTo<IVUXOAuthV2WebService>(manager().getWebService("../Maps/x"))->getClientId(),
              "../Maps/x-id");

    // One service in the file: the question offers Yes and No only.
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) { fillForm(form, path); });
    expectModal<QMessageBox>([](QMessageBox &box) {
        EXPECT_THAT(box.text().toStdString(), testing::HasSubstr("because it already exists"));
        EXPECT_FALSE(box.button(QMessageBox::YesToAll));
        click(box.button(QMessageBox::No));
    });
    // Answering No skips the service, and the import reports it by name as failed. The list must
    // still show it exactly once.
    expectMessage("Failed to import: ../Maps/x.");
    other.add("Import From File...");
    EXPECT_EQ(other.items().count("../Maps/x"), 1);
}

// A password turns the export into a file ending in ".xml.enc", and the path contains blanks and
// letters outside ASCII. Both ways are covered: export with a password and its confirmation, then
// import into an empty store with the same password.
TEST(WebServiceManager, ImportsAProtectedFileWhosePathHasBlanksAndUmlauts)
{
    saveOAuth("Maps Marker");
    Manager shown;
    shown.select("Maps Marker");
    const QString folder = scratchPath("Ausgabe für Jörg");
    QDir().mkpath(folder);
    QWidget *pane = child<QStackedWidget>(shown.dialog, "WebServiceStack")->currentWidget();
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) { fillForm(form, folder, "pw"); });
    const QString path = folder + "/Maps Marker.xml.enc";
    expectMessage("Successfully exported 'Maps Marker' to '" + path + "'");
    click(child<QPushButton>(*pane, "export"));

    QDir().mkpath(scratchPath("other"));
    manager().setNamedConnectionDatabase(scratchPath("other"), {});
    Manager other;
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &form) { fillForm(form, path, "pw"); });
    expectMessage("Successfully imported 'Maps Marker'");
    other.add("Import From File...");
    EXPECT_TRUE(manager().getWebService("Maps Marker"));
    screenshot(other.dialog);

    // A file that is not there is not blamed on the password.
    expectModal<QMessageBox>([&](QMessageBox &box) {
        EXPECT_EQ(box.text(), "Unable to read file '" + folder + "/gone.xml'.");
        EXPECT_THAT(box.informativeText().toStdString(), testing::HasSubstr("cannot be opened"));
        box.close();
    });
    // Calls the static import directly, because the form is not what is tested here. The result is
    // false, and the box names the file it could not open.
    EXPECT_FALSE(
        QVUXWebServiceMgr::import(folder + "/gone.xml", {}, true, &other.dialog, other.list(), {}));
}

TEST(WebServiceManager, ImportsThousandsOfServicesIntoTheListInOrder)
{
    // One exported service, copied under 3,000 names.
    IVUXBasicService basic;
    basic.setName("template");
    manager().saveWebService(basic);
    // The export supplies a valid file to copy from, so the test does not depend on how the format
    // looks apart from the service element and its name attribute. The template is then deleted so
    // that only the copies are left to count.
    const QString one = manager().exportWebServices({"template"}, {}, true, scratchPath("1.xml"));
    manager().deleteWebService("template");
    const QByteArray xml = readFile(one);
    const qsizetype start = xml.indexOf("<service");
    // `indexOf` gives the start of the closing tag, so its length is added to include the tag in
    // each copy. What stands before the element and after it is written only once.
    const qsizetype end = xml.indexOf("</service>") + qsizetype(strlen("</service>"));
    QByteArray many = xml.left(start);
    for (int number = 0; number < 3000; ++number)
        many += QByteArray(xml.mid(start, end - start))
                    .replace("name=\"template\"", "name=\"b " + QByteArray::number(number) + '"');
    const QString path = writeFile("many.xml", many + xml.mid(end));
    // These two names clash with copies in the file. They are saved as OAuth services while the
    // copies are HTTP authentication services, so the type tells later whether the stored ones
    // were kept.
    for (const char *name : {"b 5", "b 50"})
        saveOAuth(QString::fromUtf8(name));

    Manager shown;
    // "No to All" answers for both clashes, so one question is expected although two services
    // exist. Of the 3000 in the file, 2998 are imported and the two are named as failed.
    expectMessage("Failed to import web service 'b 5' because it already exists.", "No to All");
    expectMessage("Successfully imported 2998 web services.<br><br>Failed to import: b 5, b 50.");
    ASSERT_TRUE(QVUXWebServiceMgr::import(path, {}, false, &shown.dialog, shown.list(), {}));

    QStringList expected;
    for (int number = 0; number < 3000; ++number)
        expected << "b " + QString::number(number);
    QStringList imported = shown.items().filter(QRegularExpression("^b \\d+$"));
    // Each of the two must be listed, and the import must not add a second entry for it. They are
    // then taken out of both lists, so the order is compared for the 2998 imported services alone.
    EXPECT_EQ(imported.count("b 5") + imported.count("b 50"), 2);
    imported.removeOne("b 5");
    imported.removeOne("b 50");
    expected.removeOne("b 5");
    expected.removeOne("b 50");
    // Natural order compares numbers by value: "b 2" comes before "b 10", while plain text order
    // would put "b 10" first.
    EXPECT_EQ(imported, expected) << "in natural order, each once";
    EXPECT_EQ(shown.current(), "b 0");
    EXPECT_EQ(manager().getWebService("b 5")->getType(), Kind::OAuthV2) << "kept";
    EXPECT_EQ(manager().getWebServices().filter(QRegularExpression("^b \\d+$")).size(), 3000);
}

TEST(WebServiceManager, ListsTheHubsServicesAndDownloadsOnlyFromTheHub)
{
    saveOAuth("Shared");
    // Exporting a real service gives the body that the hub will serve. It is deleted from the
    // store afterwards, so the download finds no service of that name to clash with.
    const QByteArray file =
        readFile(manager().exportWebServices({"Shared"}, {}, false, scratchPath("shared.xml")));
    manager().deleteWebService("Shared");

    LoopbackHttpServer hub;
    hub.route("/files/shared.xml", {.body = file});
    // Of the four entries only the first two can be offered: the third has no download address and
    // the fourth has neither name nor address. The placeholder takes the loopback server's own
    // URL, so "Shared" comes from the hub while "Elsewhere" points to a different host.
    hub.route("/api/v1/web_connections",
              {.body = QString(R"([{"name": "Shared", "urls": {"download_url": "%1"},
                                   "description": "<p>Shared maps</p>",
                                   "connection_description": "Sign in."},
                                  {"name": "Elsewhere",
                                   "urls": {"download_url": "http://elsewhere.example/x.xml"}},
                                  {"name": "No download", "urls": {}},
                                  {"name": ""}])")
                           .arg(hub.url("/files/shared.xml"))
                           .toUtf8()});
    QVUXSettingsMgr::setValue("Web Addresses/Hub", hub.url());

    Manager shown;
    EXPECT_EQ(shown.items().mid(shown.items().size() - 2), QStringList({"Shared", "Elsewhere"}));
    EXPECT_FALSE(shown.items().contains("No download"));
    shown.select("Shared");
    EXPECT_EQ(shown.save()->text(), "Download...");
    EXPECT_TRUE(shown.save()->isEnabled());
    EXPECT_TRUE(shown.name()->isReadOnly());
    screenshot(shown.dialog);

    expectMessage("Successfully imported 'Shared'");
    click(shown.save());
    const auto imported = manager().getWebService("Shared");
    ASSERT_TRUE(imported);
    // The text comes from the "description" of the hub's entry and not from its
    // "connection_description". The exported service was saved without any instructions.
    EXPECT_EQ(imported->getSetupInstructions(), "<p>Shared maps</p>");
    EXPECT_EQ(shown.items().count("Shared"), 2) << "the hub's item stays beside the new one";

    shown.select("Elsewhere");
    // The address belongs to another host, so the download is refused. The user sees a general
    // message, the reason goes to the log, and no temporary download file may be left behind.
    expectMessage("Failed to download web service 'Elsewhere' from Vux Hub.");
    click(shown.save());
    EXPECT_TRUE(QDir(QVUXTempDir()).entryList({"hub_temp_download_*"}, QDir::Files).isEmpty());
    EXPECT_THAT(loggedText().toStdString(), testing::HasSubstr("another server"));
}

TEST(WebServiceManager, AHubThatMisbehavesOnlyCostsALogLine)
{
    LoopbackHttpServer hub;
    QVUXSettingsMgr::setValue("Web Addresses/Hub", hub.url());
    QStringList entries;
    for (int index = 0; index < 100; ++index)
        entries << QString(R"({"name": "S%1", "urls": {"download_url": "x"}})").arg(index);
    // A hub that ignores the page number repeats its first page.
    hub.route("/api/v1/web_connections", {.body = '[' + entries.join(',').toUtf8() + ']'});
    {
        Manager shown;
        // The first full page leads to a request for the next one, and the repeated answer ends
        // the paging. A dialog that went on as long as pages are full would never stop asking.
        EXPECT_EQ(hub.requests("/api/v1/web_connections").size(), 2);
        EXPECT_TRUE(shown.items().contains("S99"));
    }

    // Replaces the answer for the same path. The earlier dialog is gone by the end of its block,
    // so this one has to ask again, and entries such as "S0" must not survive from the first
    // answer.
    hub.route("/api/v1/web_connections", {.body = "<html>not a list</html>"});
    {
        Manager shown;
        EXPECT_THAT(loggedText().toStdString(),
                    testing::HasSubstr("Failed to reach Vux Hub to display Vux Hub Web Services."));
        EXPECT_FALSE(shown.items().contains("S0"));
    }
}

// The connection test must use what the fields hold, not what is stored. The service is stored
// with client id "client" and the user types "edited", so the id in the last request shows which
// of the two was sent.
TEST(WebServiceManager, TheTestRefreshesWithTheEditedClientAndOffersToSave)
{
    LoopbackHttpServer server;
    serveOAuth2Service(server, "Maps");
    Manager shown;
    shown.select("Maps");
    typeText(shown.field("Client Id:"), "edited");
    // The third "URL:" field is the refresh URL. Pointing it at the server's token path makes the
    // refresh appear in the same request list as the exchange of the code.
    typeText(shown.field("URL:", 2), server.url("/token"));
    typeText(shown.field("Request Format:"), "client_id=[CLIENT_ID]&refresh_token=[REFRESH_TOKEN]");
    EXPECT_EQ(shown.field("URL:")->text(), server.url("/authorize?scope=maps"));

    const FakeBrowser browser;
    expectModal<QVUXOAuthDialog>(
        [](QDialog &signIn) { EXPECT_TRUE(waitUntil([&] { return !signIn.isVisible(); })); });
    expectMessage("Do you want to save the modifications made to 'Maps'?", "Discard");
    click(child<QPushButton>(
        *child<QStackedWidget>(shown.dialog, "WebServiceStack")->currentWidget(), "test"));
    const auto refreshes = server.requests("/token");
    // Two requests are needed: the first exchanges the code for tokens, the second refreshes them.
    // The checks read the last one, which fills the typed format with the edited client id and the
    // refresh token.
    ASSERT_EQ(refreshes.size(), 2);
    EXPECT_EQ(refreshes.last().formValue("client_id"), "edited");
    EXPECT_EQ(refreshes.last().formValue("refresh_token"), "refresh-1");
    EXPECT_EQ(shown.field("Client Id:")->text(), "client") << "discarding shows what is stored";
    EXPECT_FALSE(shown.save()->isEnabled());
}

TEST(WebServiceManager, EditsDescriptionsAndHelpLinksAndOpensOnlyWebLinks)
{
    saveOAuth("Maps");
    Manager shown;
    shown.select("Maps");
    expectModal<QVUXWebServiceDescriptionDlg>([](QVUXWebServiceDescriptionDlg &editor) {
        EXPECT_EQ(editor.windowTitle(), "Maps Web Service Setup Instructions");
        screenshot(editor);
        child<QCheckBox>(editor, "markdown")->click();
        editor.richEdit()->setPlainText("Sign in **first**");
        clickOk(editor);
    });
    click(child<QPushButton>(shown.dialog, "editsetupinstructions"));
    EXPECT_TRUE(shown.save()->isEnabled());

    expectModal<QVUXDialog>([](QVUXDialog &links) {
        EXPECT_EQ(links.windowTitle(), "Maps Help Links");
        QAbstractItemModel *model = child<QTableView>(links)->model();
        // Row 0 gets only an address and row 1 only a text. The saved links hold the first, with
        // its address used as the text as well, and drop the second. The "%2F" must stay encoded,
        // since a decoded slash would make it a different address.
        model->setData(model->index(0, 1), "https://docs.example/a%2Fb");
        model->setData(model->index(1, 0), "No address");
        clickOk(links);
    });
    click(child<QPushButton>(shown.dialog, "edithelp"));
    // One save covers both the instructions and the links, as the two editors change only what the
    // dialog holds until then.
    click(shown.save());
    const auto saved = manager().getWebService("Maps");
    EXPECT_EQ(saved->getSetupInstructionsMarkdown(), "Sign in **first**");
    EXPECT_THAT(saved->getSetupInstructions().toStdString(), testing::HasSubstr("first"));
    EXPECT_EQ(saved->getHelpLinks(),
              "<a href=https://docs.example/a%2Fb>https://docs.example/a%2Fb</a><br>");

    for (QLabel *label : shown.dialog.findChildren<QLabel *>()) {
        if (label->text().contains("docs.example")) {
            expectMessage("file:///etc/passwd");
            // Emits the label's signal in place of a click on a link. A "file" address must lead
            // to a message and a log entry and not be opened.
            emit label->linkActivated("file:///etc/passwd");
        }
    }
    EXPECT_THAT(loggedText().toStdString(), testing::HasSubstr("was not opened: file"));
}

TEST(WebServiceManager, AHubThatNeverAnswersHoldsTheDialogBackTenSecondsAtMost)
{
    // The hub answers only when the test is over, so a dialog that waited for it would take far
    // longer than the ten seconds however busy the machine is.
    QSemaphore over;
    LoopbackHttpServer hub;
    hub.routeTo("/api/v1/web_connections", [&over](const LoopbackHttpServer::Request &) {
        // The wait is limited to 60 seconds, so the handler returns even if the release is never
        // reached.
        over.tryAcquire(1, 60'000);
        return LoopbackHttpServer::Response{.body = "[]"};
    });
    QVUXSettingsMgr::setValue("Web Addresses/Hub", hub.url());
    QElapsedTimer opening;
    opening.start();
    {
        Manager shown;
        // The limit lies between the ten seconds the dialog may wait and the 60 seconds after
        // which the hub would answer, which leaves a slow machine 30 seconds of room.
        EXPECT_LT(opening.elapsed(), 40'000);
        EXPECT_THAT(loggedText().toStdString(), testing::HasSubstr("did not answer in time"));
        EXPECT_TRUE(shown.items().contains("Vux Server"));
    }
    over.release();
}

TEST(WebServiceManager, UploadOffersTheServerConnectionFormOfTheServicesKind)
{
    // The local object hides the function `manager()` within this test. `saveOAuth` is defined
    // outside and still reaches the store through the function.
    Manager manager;
    manager.select("Vux Server");
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &form) {
        EXPECT_EQ(form.windowTitle(), "Upload 'Vux Server' To Vux Server");
        EXPECT_NE(form.parameterNamed("SERVER_CONNECTION"), nullptr);
        EXPECT_EQ(form.parameterNamed("CLIENT_ID"), nullptr);
        EXPECT_EQ(form.parameterNamed("REDIRECT"), nullptr);
        clickCancel(form);
    });
    click(child<QPushButton>(manager.dialog, "upload"));

    saveOAuth("Maps");
    // A second dialog is built because "Maps" was saved after the first had filled its list. This
    // service has a client secret, so the upload form asks for it, whereas the form for "Vux
    // Server" has no client fields.
    Manager again;
    again.select("Maps");
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &form) {
        EXPECT_NE(form.parameterNamed("CLIENT_SECRET"), nullptr);
        clickCancel(form);
    });
    click(child<QPushButton>(again.dialog, "upload"));
}

TEST(WebServiceManager, OpensWideEnoughForItsLargestPaneWithinTheScreen)
{
    saveOAuth("Maps");
    QVUXWebServiceMgr dialog;
    show(dialog);
    const QSize limit = QVUXDialog::maximumVuxDialogSize(dialog.geometry().center());
    EXPECT_LE(dialog.width(), limit.width());
    EXPECT_LE(dialog.height(), limit.height());

    auto *stack = child<QStackedWidget>(dialog, "WebServiceStack");
    int widest = 0;
    // Goes through every page and not just the current one, because the dialog must not become too
    // narrow when another kind of service is selected.
    for (int index = 0; index < stack->count(); ++index)
        widest = std::max(widest, stack->widget(index)->sizeHint().width());
    // Either every pane fits beside the list, or the dialog is as wide as the screen allows.
    EXPECT_TRUE(stack->width() >= widest || dialog.width() == limit.width())
        << stack->width() << " < " << widest;
    auto *list = child<QListWidget>(dialog, "WebServiceList");
    list->setCurrentItem(list->findItems("Maps", Qt::MatchExactly).value(0));
    settle();
    screenshot(dialog);
}
