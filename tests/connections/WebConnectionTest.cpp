/*
 * Drives the web connection dialog through its own widgets and then checks what the shared
 * connection manager has stored. A typical test prepares services or a loopback server, opens a
 * dialog for a new connection or hands it an existing one through setNamedConnection, fills in
 * fields looked up by name and presses a button. Whatever message or dialog a step will raise is
 * announced with expectModal or expectMessage before that step. Results are read back from the
 * manager by name, so the checks on how many connections exist count on a store that is empty when
 * the test begins.
 */
#include "support/ConnectionFixtures.h"
#include "support/TestSupport.h"

#include "connections/QVUXWebConnectionDlg.h"
#include "connections/webservices/QVUXWebServiceMgr.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/QVUXOAuthDialog.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXOAuthV1Connection.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/core/Paths.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QStackedWidget>

using namespace vuxtest;

namespace {

// The raw string holds a space, an apostrophe and double quotes, so a value that comes back equal
// has survived the quoting on its way through storage or a request. Its first word also starts the
// wrong password typed in the refused-token test, which searches the log for it.
constexpr char kPassword[] = R"(m4rker "it's")";

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

QLineEdit *nameEdit(const QDialog &dialog)
{
    return child<QLineEdit>(dialog, "Named_Connection_Dlg_Conn_Name");
}

QVUXComboBox *serviceCombo(const QDialog &dialog)
{
    return child<QVUXComboBox>(dialog, "Named_Connection_Dlg_Conn_Type");
}

// Looks only at the page the stacked widget currently shows, so the result follows the selected
// service. That page has to be a QVUXQueryView, as the cast is used directly. A parameter the form
// lacks gives null, which the tests use to check that a field is absent.
QVUXParameter *field(const QDialog &dialog, const QString &name)
{
    return qobject_cast<QVUXQueryView *>(child<QStackedWidget>(dialog)->currentWidget())
        ->parameterNamed(name);
}

// Fetches the connection from the manager under the name the dialog reports, so a passing check
// proves that it was stored and not merely held by the dialog. Throwing on a missing or
// differently typed connection lets callers dereference the result at once, and the test then
// fails with a message.
template<typename Connection>
std::unique_ptr<Connection> saved(const QVUXWebConnectionDlg &dialog)
{
    auto connection =
        narrowTo<Connection>(manager().getNamedConnection(dialog.createdConnectionName()));
    if (!connection)
        throw std::runtime_error("nothing was saved");
    return connection;
}

void saveBasicService(const QString &name, const QString &base = {})
{
    IVUXBasicService service;
    service.setName(name);
    service.setBaseServiceName(base);
    manager().saveWebService(service);
}

// Must be called before the click that opens the sign-in. The handler presses nothing: it waits
// for the sign-in dialog to disappear by itself, so a FakeBrowser that completes the sign-in has
// to be alive at that moment.
void expectSignIn()
{
    expectModal<QVUXOAuthDialog>(
        [](QDialog &signIn) { EXPECT_TRUE(waitUntil([&] { return !signIn.isVisible(); })); });
}

} // namespace

TEST(WebConnectionDialog, OffersTheNamedServicesWithThoseDerivedFromThem)
{
    saveBasicService("Tiles 10");
    // The numbers tell two sort orders apart: compared character by character "Tiles 10" comes
    // before "Tiles 9", but the list is expected to count 9 before 10. The requested service stays
    // selected although it is not the first entry.
    saveBasicService("Tiles 9", "Tiles 10");

    const QVUXWebConnectionDlg one({"Tiles 10"}, nullptr);
    EXPECT_EQ(one.windowTitle(), "Tiles 10 Connection");
    EXPECT_EQ(serviceCombo(one)->itemTexts(), QStringList({"Tiles 9", "Tiles 10"}));
    EXPECT_EQ(one.webServiceName(), "Tiles 10");

    // The third argument leaves services out. Excluding "Tiles 10" also removes "Tiles 9", which
    // is derived from it.
    const QVUXWebConnectionDlg others({}, nullptr, {"Tiles 10"});
    EXPECT_EQ(serviceCombo(others)->itemTexts(),
              QStringList({"HTTP Authentication", "Vux Server"}));
}

TEST(WebConnectionDialog, ProposesAFreeNameUntilTheUserTypesOne)
{
    const QString owner = manager().getDefaultOwner();
    // A database connection takes the name first, which shows that a proposed name must be free
    // among all kinds of connections. This is why the last proposal below ends in 2.
    saveDatabaseConnection(owner + " Vux Server", "SQLite");
    QVUXWebConnectionDlg dialog;
    show(dialog);
    EXPECT_EQ(nameEdit(dialog)->text(), owner + " HTTP Authentication");

    typeText(nameEdit(dialog), "Mine");
    serviceCombo(dialog)->setCurrentText("Vux Server");
    EXPECT_EQ(nameEdit(dialog)->text(), "Mine");

    // Clearing the name disables OK but also hands naming back to the dialog. The detour over the
    // other service is needed because "Vux Server" is already selected, and choosing the current
    // entry again would not signal a change.
    typeText(nameEdit(dialog), "");
    EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    serviceCombo(dialog)->setCurrentText("HTTP Authentication");
    serviceCombo(dialog)->setCurrentText("Vux Server");
    EXPECT_EQ(nameEdit(dialog)->text(), owner + " Vux Server 2");
    settle();
    screenshot(dialog);
}

TEST(WebConnectionDialog, TheMethodIsChosenOnlyWhereTheServiceLeavesItOpen)
{
    // This service is saved without an authentication method of its own choosing, so the form
    // offers no AUTH_TYPE and the connection is stored as Deferred.
    saveBasicService("Fixed");
    QVUXWebConnectionDlg fixed({"Fixed"}, nullptr);
    show(fixed);
    EXPECT_FALSE(field(fixed, "AUTH_TYPE"));
    clickOk(fixed);
    EXPECT_EQ(saved<IVUXBasicConnection>(fixed)->getAuthenticationMethod(),
              HttpAuthenticationMethod::Deferred);

    QVUXWebConnectionDlg open({"HTTP Authentication"}, nullptr);
    show(open);
    typeText(field(open, "USER_NAME")->lineEdit(), "ann");
    typeText(field(open, "PASSWORD")->lineEdit(), kPassword);
    EXPECT_EQ(child<QComboBox>(*field(open, "AUTH_TYPE"))->currentText(), "Basic");
    // A letter key makes the combo box jump to the entry starting with it, here from Basic to
    // Digest.
    QTest::keyClick(child<QComboBox>(*field(open, "AUTH_TYPE")), Qt::Key_D);
    screenshot(open);
    clickOk(open);

    QVUXWebConnectionDlg edit;
    // The released connection is held only by a temporary that ends with this statement, so the
    // dialog has to take what it needs during the call. Passing false hides the name field; the
    // tests that rename a connection pass true.
    edit.setNamedConnection(open.releaseConnection().get(), false);
    show(edit);
    EXPECT_FALSE(nameEdit(edit)->isVisible());
    typeText(field(edit, "USER_NAME")->lineEdit(), "bob");
    clickOk(edit);
    // Only the user name was typed, so the password and the Digest method must have been carried
    // over from the connection being edited.
    const auto connection = saved<IVUXBasicConnection>(edit);
    EXPECT_EQ(connection->getUserName(), "bob");
    EXPECT_EQ(connection->getPassword(), kPassword);
    EXPECT_EQ(connection->getAuthenticationMethod(), HttpAuthenticationMethod::Digest);
    // The two are the connections made by the first two dialogs; the edit replaced its own entry
    // instead of adding a third.
    EXPECT_EQ(manager().getNamedConnections().size(), 2);
}

TEST(WebConnectionDialog, ARefusedTokenIsSavedOnlyOnRequest)
{
    allowWarning("403");
    LoopbackHttpServer server;
    serveTokenService(server, "Tokens", kPassword);
    QVUXWebConnectionDlg dialog({"Tokens"}, nullptr);
    show(dialog);
    typeText(field(dialog, "PASSWORD")->lineEdit(), "m4rker wrong");
    EXPECT_EQ(field(dialog, "PASSWORD")->lineEdit()->echoMode(), QLineEdit::Password);

    // Answering No keeps the dialog open and the store empty. The details carry the server's reply
    // with asterisks where the password would stand.
    expectModal<QMessageBox>([](QMessageBox &question) {
        EXPECT_EQ(question.text(),
                  "Unable to authenticate using the specified connection information");
        EXPECT_TRUE(question.detailedText().contains("Bad password ***"));
        click(question.button(QMessageBox::No));
    });
    click(button(dialog, "Authenticate"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(manager().getNamedConnections(), QStringList());

    // The same press with Yes stores the connection although no token was obtained, hence the
    // empty token. The log is searched only afterwards, so it covers both refused attempts.
    expectMessage("Do you still wish to save", "Yes");
    click(button(dialog, "Authenticate"));
    EXPECT_EQ(saved<IVUXTokenConnection>(dialog)->getToken(), "");
    EXPECT_FALSE(loggedText().contains("m4rker"));

    QVUXWebConnectionDlg edit;
    edit.setNamedConnection(dialog.releaseConnection().get(), true);
    show(edit);
    typeText(field(edit, "PASSWORD")->lineEdit(), kPassword);
    // The click turns certificate checking off, as the stored value confirms further down.
    click(child<QCheckBox>(*field(edit, "VERIFY_SSL_CERTS")));
    screenshot(edit);
    clickOk(edit);
    const auto connection = saved<IVUXTokenConnection>(edit);
    EXPECT_EQ(connection->getToken(), "t0ken");
    // A field left blank is still stored, as USER with an empty value.
    EXPECT_EQ(connection->getParameters(), NamedValues({{"USER", ""}, {"PASSWORD", kPassword}}));
    EXPECT_FALSE(connection->getVerifySslCerts());
    EXPECT_EQ(manager().getNamedConnections().size(), 1);
}

TEST(WebConnectionDialog, WindowsCredentialsSkipTheServersHandshake)
{
    LoopbackHttpServer server;
    QVUXWebConnectionDlg dialog({"Vux Server"}, nullptr);
    show(dialog);
    typeText(field(dialog, "SERVER_WEB_URL")->lineEdit(), server.url());
    EXPECT_EQ(button(dialog, QDialogButtonBox::Ok)->text(), "&Authenticate");
    // Ticking this box changes the button from "&Authenticate" to "OK", which is why the next line
    // finds it under another label. The dialog then accepts without sending the server a single
    // request.
    click(child<QCheckBox>(*field(dialog, vuxserver::kUseWindowsCredentials)));
    click(button(dialog, "OK"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(WebConnectionDialog, OAuth2StoresTheTokensUnlessTheSignInIsCancelled)
{
    LoopbackHttpServer server;
    serveOAuth2Service(server, "Maps");
    QVUXWebConnectionDlg dialog({"Maps"}, nullptr);
    show(dialog);
    screenshot(dialog);
    {
        // This browser only records, so the sign-in stays open until it is cancelled. The
        // enclosing block ends its life before the completing browser is created below.
        const FakeBrowser idle(FakeBrowser::Mode::OnlyRecords);
        expectModal<QVUXOAuthDialog>(clickCancel);
        click(button(dialog, "Authenticate..."));
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(manager().getNamedConnections(), QStringList());

    const FakeBrowser browser;
    expectSignIn();
    click(button(dialog, "Authenticate..."));
    EXPECT_EQ(saved<IVUXOAuthV2Connection>(dialog)->getAuthorizationHeader().value,
              "Bearer access-1");
}

TEST(WebConnectionDialog, OAuth1NeedsARequestTokenFirst)
{
    LoopbackHttpServer server;
    serveOAuth1Service(server, "Photos");
    const FakeBrowser browser;
    QVUXWebConnectionDlg dialog({"Photos"}, nullptr);
    show(dialog);
    expectSignIn();
    clickOk(dialog);
    EXPECT_EQ(saved<IVUXOAuthV1Connection>(dialog)->getTokenSecret(), "access-secret");

    // Replacing the route makes the first step of the sign-in fail, so no sign-in dialog is
    // expected here, only the message, and the dialog stays open.
    server.route("/request", {.status = 500});
    QVUXWebConnectionDlg refused({"Photos"}, nullptr);
    show(refused);
    expectMessage("Unable to obtain request token from the web service 'Photos'");
    clickOk(refused);
    EXPECT_TRUE(refused.isVisible());
}

TEST(WebConnectionDialog, AServiceThatCouldNotBeReadAtFirstShowsItsFormBeforeAnythingIsStored)
{
    LoopbackHttpServer server;
    serveTokenService(server, "Tokens", kPassword);
    const QString key = QVUXUserAppDataDirectory() + "/vux_publicKey.jceks";
    ASSERT_TRUE(QFile::rename(key, key + "-away"));
    // Without the key file, pointing the manager at its database again leaves it unable to
    // retrieve the service, as the messages below show. The first one is expected before the
    // constructor because the dialog already looks up its service while being built.
    manager().setNamedConnectionDatabase({}, {});

    expectMessage("Unable to retrieve web service 'Tokens'.");
    QVUXWebConnectionDlg dialog({"Tokens"}, nullptr);
    show(dialog);
    expectMessage("Please try again.");
    clickOk(dialog);

    QVUXWebConnectionDlg editor;
    expectMessage("Unable to retrieve web service 'Tokens'.");
    editor.setNamedConnection(
        manager().createNamedConnection(VUX_NamedConnectionType::Token, "Tokens").get(), false);
    EXPECT_EQ(editor.webServiceName(), "Tokens") << "a connection keeps its service";

    ASSERT_TRUE(QFile::rename(key + "-away", key));
    // With the key back, this OK only loads the service and shows its fields. Nothing may be
    // stored yet, since the user has had no chance to fill them in.
    clickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(field(dialog, "USER"));
    EXPECT_EQ(manager().getNamedConnections(), QStringList());
}

TEST(WebConnectionDialog, AnEditKeepsTheServersAllowedUntilTheCredentialsChange)
{
    const auto basic = narrowTo<IVUXBasicConnection>(manager().createNamedConnection(
        VUX_NamedConnectionType::HttpAuthentication, "HTTP Authentication"));
    basic->setName("Maps");
    basic->setUserName("ann");
    basic->setPassword(kPassword);
    basic->allowOrigin("https://maps.example:443");
    manager().updateNamedConnection(*basic);
    // Opens the stored connection called name, applies the change, confirms and returns what is
    // stored afterwards. The result is looked up under the name the dialog ends with, so it also
    // works for a rename; the next call must then use the new name.
    const auto edited = [](const QString &name,
                           const std::function<void(QVUXWebConnectionDlg &)> &change) {
        QVUXWebConnectionDlg edit;
        edit.setNamedConnection(manager().getNamedConnection(name).get(), true);
        show(edit);
        change(edit);
        clickOk(edit);
        return saved<IVUXBasicConnection>(edit);
    };

    // Renamed, back again, and with another method: the same credentials, the same servers.
    EXPECT_EQ(
        edited("Maps", [](auto &edit) { typeText(nameEdit(edit), "Tiles"); })->getAllowedOrigins(),
        QStringList("https://maps.example:443"));
    // A rename moves the entry; the old name no longer finds anything.
    EXPECT_FALSE(manager().getNamedConnection("Maps"));
    const auto back = edited("Tiles", [](auto &edit) { typeText(nameEdit(edit), "Maps"); });
    EXPECT_EQ(back->getName(), "Maps");
    EXPECT_EQ(back->getAllowedOrigins(), QStringList("https://maps.example:443"));
    const auto digest = edited("Maps", [](auto &edit) {
        QTest::keyClick(child<QComboBox>(*field(edit, "AUTH_TYPE")), Qt::Key_D);
    });
    EXPECT_EQ(digest->getAllowedOrigins(), QStringList("https://maps.example:443"));

    // New credentials have been allowed nowhere yet.
    EXPECT_EQ(
        edited("Maps", [](auto &edit) { typeText(field(edit, "PASSWORD")->lineEdit(), "other"); })
            ->getAllowedOrigins(),
        QStringList());

    // A password that begins like an encrypted one is kept and compared as it was typed.
    const auto typed = edited("Maps", [](auto &edit) {
        typeText(field(edit, "PASSWORD")->lineEdit(), "vux_decrypt(abc)");
    });
    EXPECT_EQ(typed->getPassword(), "vux_decrypt(abc)");
    // The password change emptied the list, so the server is allowed again to give the next two
    // edits something to keep or drop.
    typed->allowOrigin("https://maps.example:443");
    manager().updateNamedConnection(*typed);
    EXPECT_EQ(edited("Maps", [](auto &) {})->getAllowedOrigins(),
              QStringList("https://maps.example:443"));
    // Only the text inside the parentheses differs. If both values were decrypted before being
    // compared, two failures could look equal and the old server would stay allowed; the log check
    // below confirms that nothing was reported as damaged.
    const auto changed = edited("Maps", [](auto &edit) {
        typeText(field(edit, "PASSWORD")->lineEdit(), "vux_decrypt(xyz)");
    });
    EXPECT_EQ(changed->getPassword(), "vux_decrypt(xyz)");
    EXPECT_EQ(changed->getAllowedOrigins(), QStringList());
    EXPECT_FALSE(loggedText().contains("damaged")) << loggedText().toStdString();
}

TEST(WebConnectionDialog, AServiceImportedToSignInElsewhereAsksFirstAndTheEditAllowsIt)
{
    LoopbackHttpServer server;
    LoopbackHttpServer elsewhere;
    serveTokenService(server, "Tokens", kPassword);
    // The second server needs a working token route but no service of the same name, as only its
    // address is used.
    serveTokenService(elsewhere, "Unused", kPassword);
    QVUXWebConnectionDlg dialog({"Tokens"}, nullptr);
    show(dialog);
    typeText(nameEdit(dialog), "Mine");
    typeText(field(dialog, "PASSWORD")->lineEdit(), kPassword);
    click(button(dialog, "Authenticate"));
    ASSERT_TRUE(manager().getNamedConnection("Mine"));

    // The exported file is altered in one respect, the token address, so the import differs from
    // the stored service only in where it signs in.
    const QByteArray moved =
        readFile(manager().exportWebServices({"Tokens"}, {}, true, scratchPath("tokens.xml")))
            .replace(server.url("/token").toUtf8(), elsewhere.url("/token").toUtf8());
    const QString oldOrigin = IVUXBasicConnection::originOf(QUrl(server.url("/")));
    const QString newOrigin = IVUXBasicConnection::originOf(QUrl(elsewhere.url("/")));
    expectModal<QMessageBox>([&](QMessageBox &box) {
        EXPECT_THAT(box.informativeText().toStdString(),
                    testing::HasSubstr(("The file signs in at " + newOrigin + " instead of "
                                        + oldOrigin + ". The connections 'Mine' follow it")
                                           .toStdString()));
        screenshot(box);
        click(box.button(QMessageBox::Yes));
    });
    expectMessage("Successfully imported 'Tokens'");
    ASSERT_TRUE(
        QVUXWebServiceMgr::import(writeFile("moved.xml", moved), {}, false, nullptr, nullptr, {}));

    QVUXWebConnectionDlg edit;
    edit.setNamedConnection(manager().getNamedConnection("Mine").get(), true);
    show(edit);
    const QString question = "Send the sign-in of the web connection 'Mine' to " + newOrigin + "?";
    expectModal<QMessageBox>([&](QMessageBox &box) {
        EXPECT_EQ(box.text(), question);
        screenshot(box);
        click(box.button(QMessageBox::No));
    });
    // After No the dialog stays open and the new server has received nothing, so the question
    // comes before any credentials are sent.
    clickOk(edit);
    EXPECT_TRUE(edit.isVisible());
    EXPECT_TRUE(elsewhere.requests().isEmpty());

    // Yes leads to exactly one request there, and the saved connection no longer carries any
    // sign-in origins.
    expectMessage(question, "Yes");
    clickOk(edit);
    const auto allowed = saved<IVUXTokenConnection>(edit);
    EXPECT_EQ(allowed->getToken(), "t0ken");
    EXPECT_FALSE(allowed->getSignInOrigins());
    EXPECT_EQ(elsewhere.requests().size(), 1);
}
