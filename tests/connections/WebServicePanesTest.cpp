/*
 * Tests the panes that edit one kind of web service each, without the dialog around them. A test
 * loads a service into a pane, edits the fields and calls `store`, which writes to the service
 * object only; where the kept result matters, the object then goes through the connection store
 * and is read back. Many checks turn on the difference between a service of its own, which writes
 * what its fields hold, and a derived one, whose untouched fields show the base's values as
 * default text and go on following the base.
 */
#include "support/TestSupport.h"

#include "authoring/userparameters/QVUXPublishedParameterDlg.h"
#include "connections/webservices/QVUXBasicServiceView.h"
#include "connections/webservices/QVUXOAuth1ServiceView.h"
#include "connections/webservices/QVUXOAuth2ServiceView.h"
#include "connections/webservices/QVUXTokenServiceView.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/core/QVUXCore.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

using namespace vuxtest;
using Kind = VUX_NamedConnectionType;

namespace {

// The mask has 33 characters although the secret used with it, "s3cret", has six, so its length
// says nothing about the secret.
const QString kMask(33, '*');

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

/// The field that the label @p text stands for, as a user finds it.
template<typename Field = QVUXLineEdit>
Field *field(const QWidget &pane, const QString &text, int occurrence = 0)
{
    for (QLabel *label : pane.findChildren<QLabel *>()) {
        if (label->text() == text && occurrence-- == 0)
            if (auto *buddy = qobject_cast<Field *>(label->buddy()))
                return buddy;
    }
    throw std::runtime_error("no field " + text.toStdString());
}

/// A service saved under @p name, and one based on it that sets nothing itself.
template<typename Service>
std::unique_ptr<Service> savedWithDerived(Service &base, const QString &name)
{
    base.setName(name);
    manager().saveWebService(base);
    auto derived = narrowTo<Service>(manager().getWebService(name));
    derived->setBaseServiceName(name);
    derived->setName(name + " copy");
    return derived;
}

/// What the store keeps of @p service after it was saved and read back.
template<typename Service>
std::unique_ptr<Service> roundTrip(const IVUXWebService &service)
{
    manager().saveWebService(service);
    return narrowTo<Service>(manager().getWebService(service.getName()));
}

} // namespace

TEST(WebServicePanes, TheHttpAuthenticationPaneStoresTheMethodsValue)
{
    QVUXBasicServiceView pane;
    show(pane);
    screenshot(pane);
    auto *method = child<QVUXComboBox>(pane, "auth");
    IVUXBasicService service;
    service.setAuthenticationMethod(HttpAuthenticationMethod::Deferred);
    // The spy is set up before `load`, since loading itself reports the state: its last signal
    // must say that nothing is modified.
    QSignalSpy modified(&pane, &QVUXWebServiceView::modificationChanged);
    pane.load(&service, false);
    EXPECT_EQ(method->currentText(), "Dynamic");
    EXPECT_FALSE(pane.isModified());
    EXPECT_EQ(modified.takeLast().at(0).toBool(), false);

    // An unknown method leaves the entry, whose value the next store writes.
    service.setAuthenticationMethod(HttpAuthenticationMethod(7));
    // No entry stands for the value 7, so the box stays on "Dynamic" from the load before, and
    // `store` writes `Deferred` over the unknown value.
    pane.load(&service, false);
    pane.store(&service);
    EXPECT_EQ(service.getAuthenticationMethod(), HttpAuthenticationMethod::Deferred);

    method->setFocus();
    // The key moves the box one entry up, from "Dynamic" to "NTLM". Unlike a load, this is a
    // change by the user, so the pane counts as modified.
    QTest::keyClick(method, Qt::Key_Up);
    EXPECT_EQ(method->currentText(), "NTLM");
    EXPECT_TRUE(pane.isModified());
    pane.store(&service);
    EXPECT_EQ(service.getAuthenticationMethod(), HttpAuthenticationMethod::Ntlm);

    pane.load(&service, true);
    EXPECT_FALSE(method->isEnabled());
    // The hub's pane has nothing to edit. Loading and storing through it must leave the method as
    // it was.
    QVUXHubServiceView hub;
    hub.load(&service, false);
    hub.store(&service);
    EXPECT_EQ(service.getAuthenticationMethod(), HttpAuthenticationMethod::Ntlm);
}

// Every field left alone, or typed with the base's own value, must stay inherited. The test proves
// this by changing the base after the derived service has been saved and reading the derived one
// again.
TEST(WebServicePanes, ADerivedServiceWritesOnlyWhatTheUserTyped)
{
    IVUXOAuthV1WebService base;
    base.setConsumerKey("key");
    base.setConsumerSecret("s3cret");
    base.setCallbackUrl("<PLACEHOLDER>");
    const auto derived = savedWithDerived(base, "Notes");

    QVUXOAuth1ServiceView pane;
    show(pane);
    pane.load(derived.get(), false);
    screenshot(pane);
    auto *key = field(pane, "Consumer Key:");
    auto *secret = field(pane, "Consumer Secret:");
    auto *callback = field(pane, "Callback URL:");
    auto *access = field(pane, "Access Token URL:");
    EXPECT_EQ(key->text(), "");
    EXPECT_EQ(key->defaultText(), "key");
    EXPECT_EQ(secret->defaultText(), kMask) << "an inherited secret shows only as a mask";
    EXPECT_EQ(callback->defaultText(), "<None>") << "a placeholder is no value";
    EXPECT_EQ(access->defaultText(), "<None>");
    EXPECT_EQ(QVUXWebServiceView::fieldValue(*access), "") << "<None> is no value";
    EXPECT_FALSE(key->isMarkedInvalid()) << "a derived service's field may inherit";

    // The typed text equals the inherited default, so it must not become a value of the service's
    // own. Otherwise the key would stay "key" when the base changes to "new key".
    typeText(key, "key");
    // The blanks around the address must not be stored, as the expected value below has none.
    typeText(access, "  https://notes.example/access  ");
    EXPECT_TRUE(pane.isModified());
    pane.store(derived.get());
    const auto stored = roundTrip<IVUXOAuthV1WebService>(*derived);

    // Only the access URL is its own: the others follow the base.
    base.setConsumerKey("new key");
    base.setConsumerSecret("new secret");
    // The base is saved after the derived service, so new values can show up there only by
    // inheritance and not by having been copied on saving.
    manager().saveWebService(base, "Notes");
    const auto reread = narrowTo<IVUXOAuthV1WebService>(manager().getWebService("Notes copy"));
    EXPECT_EQ(reread->getConsumerKey(), "new key");
    EXPECT_EQ(reread->getConsumerSecret(), "new secret");
    EXPECT_EQ(reread->getAccessTokenUrl(), "https://notes.example/access");

    pane.load(reread.get(), false);
    // A value of the service's own appears as the field's text, and then there is no default
    // behind it.
    EXPECT_EQ(access->text(), "https://notes.example/access");
    EXPECT_EQ(access->defaultText(), "");
}

TEST(WebServicePanes, AServiceOfItsOwnWritesEveryFieldAndTheUrlEditorStartsFromTheField)
{
    IVUXOAuthV1WebService service;
    service.setName("Plain");
    service.setConsumerKey("key");
    service.setRequestTokenUrl("https://old.example/request");
    QVUXOAuth1ServiceView pane;
    show(pane);
    pane.load(&service, false);
    auto *key = field(pane, "Consumer Key:");
    EXPECT_TRUE(field(pane, "Callback URL:")->isMarkedInvalid()) << "it has nothing to inherit";

    // For a service without a base an emptied field is a real value: `store` writes the empty key.
    // In a derived service the same empty field would mean that the key is inherited.
    typeText(key, "");
    expectModal<QVUXCodeDialog>([](QVUXCodeDialog &editor) {
        EXPECT_EQ(editor.windowTitle(), "URL");
        // The editor starts with the field's text, and accepting it puts the new address back into
        // the field, from where `store` takes it.
        EXPECT_EQ(editor.codeEditor()->text(), "https://old.example/request");
        editor.codeEditor()->setText("https://new.example/request");
        clickOk(editor);
    });
    click(child<QVUXToolButton>(pane, "Edit Request Token URL"));
    pane.store(&service);
    EXPECT_EQ(service.getConsumerKey(), "");
    EXPECT_EQ(service.getRequestTokenUrl(), "https://new.example/request");

    expectModal<QVUXCodeDialog>(clickCancel);
    // Loading again resets the modified state left by the edits above. Only then does the check
    // show that a cancelled editor changes nothing.
    pane.load(&service, false);
    click(child<QVUXToolButton>(pane, "Edit Request Token URL"));
    EXPECT_FALSE(pane.isModified());

    pane.load(&service, true);
    EXPECT_FALSE(key->isEnabled());
    // `isHidden` asks whether the button itself was hidden. Being locked takes away the way to
    // edit, while the disabled fields still show their values.
    EXPECT_TRUE(child<QVUXToolButton>(pane, "Edit Auth URL")->isHidden());
}

TEST(WebServicePanes, TheTokenPaneKeepsParametersPlacementAndExpiry)
{
    IVUXTokenService service;
    service.setName("Tokens");
    service.setTokenRequestUrl("https://tokens.example/token");
    service.setTokenInHeader(false);
    service.setTokenInQueryString(true);
    service.addParameter("USER", "GUI TEXT USER User Name:");
    service.addParameter("MODE", "GUI OPTIONAL CHOICE MODE a%b Mode:");
    // The name GHOST has a line that defines OTHER, so the two do not belong together. Of the
    // three parameters added, only USER and MODE get a row.
    service.addParameter("GHOST", "GUI TEXT OTHER Other:");
    service.setRequestHeaders({{"X-One", "1"}});
    service.setExpiryTimeFormat({IVUXTokenService::ExpiryFormat::Kind::Date, "%d.%m.%Y"});

    QVUXTokenServiceView pane;
    show(pane);
    pane.load(&service, false);
    screenshot(pane);
    EXPECT_EQ(child<QVUXComboBox>(pane, "placement")->currentText(), "Query String");
    // The service was given no item key, so "token" is a default that the pane fills in for
    // placement in the query string. The header format does not apply to that placement and is
    // disabled.
    EXPECT_EQ(field(pane, "Token Item Key:")->text(), "token");
    EXPECT_FALSE(field(pane, "Header Format:")->isEnabled());
    auto *table = child<QVUXTableWidget>(pane, "TokenParameters");
    EXPECT_EQ(table->model()->rowCount(), 2) << "a name that no line defines gives no row";
    // The line is rebuilt from the row, which drops the colon after the prompt: "Mode:" becomes
    // "Mode". The choice list "a%b" has to come through unchanged.
    EXPECT_EQ(pane.guiLine(1), "GUI OPTIONAL CHOICE MODE a%b Mode");
    EXPECT_EQ(child<QLineEdit>(pane, "WebServiceExpiryEdit")->text(), "%d.%m.%Y");

    auto *placement = child<QVUXComboBox>(pane, "placement");
    // Index 0 is the header placement, as the stored flags below confirm. Changing it must switch
    // both flags, so that the token is not sent in two places.
    placement->setCurrentIndex(0);
    EXPECT_TRUE(pane.isModified());
    EXPECT_EQ(field(pane, "Header Format:")->text(), "") << "the default shows only on load";
    typeText(field(pane, "Header Format:"), "Authorization: Bearer [TOKEN]");
    pane.store(&service);
    const auto stored = roundTrip<IVUXTokenService>(service);
    EXPECT_TRUE(stored->isTokenInHeader());
    EXPECT_FALSE(stored->isTokenInQueryString());
    // The item key belongs to the query string. Once the token goes into the header, the key that
    // was shown before is stored as empty.
    EXPECT_EQ(stored->getTokenItemKey(), "");
    EXPECT_EQ(stored->getHeaderFormat(), "Authorization: Bearer [TOKEN]");
    EXPECT_EQ(stored->getParameterGuiLines(),
              QStringList({"GUI TEXT USER User Name", "GUI OPTIONAL CHOICE MODE a%b Mode"}));
    // The headers and the date format were not touched in the pane, so storing must keep them as
    // loaded.
    EXPECT_EQ(stored->getRequestHeaders(), NamedValues({{"X-One", "1"}}));
    EXPECT_EQ(stored->getExpiryTimeFormat().dateFormat, "%d.%m.%Y");

    // Unticking generation empties the request, which is how the store records it.
    for (QGroupBox *group : pane.findChildren<QGroupBox *>()) {
        if (group->title() == "Token Generation REST API")
            group->setChecked(false);
    }
    pane.store(stored.get());
    EXPECT_FALSE(stored->isTokenGenerationEnabled());
}

TEST(WebServicePanes, ADerivedTokenServiceInheritsThePlacementAndABuiltInOneIsLocked)
{
    const auto derived = manager().getWebService("Vux Server");
    ASSERT_TRUE(derived);
    QVUXTokenServiceView pane;
    show(pane);
    // The second argument asks for an editable pane, yet the built-in service is locked all the
    // same. Its request URL is read-only but stays enabled, so the text can still be selected and
    // copied.
    pane.load(derived.get(), false);
    EXPECT_TRUE(field(pane, "Request URL:")->isReadOnly());
    EXPECT_TRUE(field(pane, "Request URL:")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(pane, "edit")->isHidden());
    EXPECT_FALSE(child<QVUXComboBox>(pane, "format")->isEnabled());

    // Turns the same object into a service based on the built-in one. With the new name it is no
    // longer locked, and its fields take their defaults from the base.
    derived->setBaseServiceName("Vux Server");
    derived->setName("Our server");
    pane.load(derived.get(), false);
    auto *placement = child<QVUXComboBox>(pane, "placement");
    // Index -1 means that no placement was chosen here. The inherited one appears only as default
    // text in the box's line edit.
    EXPECT_EQ(placement->currentIndex(), -1);
    EXPECT_FALSE(static_cast<QVUXLineEdit *>(placement->lineEdit())->defaultText().isEmpty());
    EXPECT_FALSE(field(pane, "Request URL:")->isReadOnly());

    // Nothing was typed before storing, so the saved service must give the base's request URL and
    // parameter names. Had the empty fields been written as values, both would be lost.
    pane.store(derived.get());
    const auto stored = roundTrip<IVUXTokenService>(*derived);
    auto server = narrowTo<IVUXTokenService>(manager().getWebService("Vux Server"));
    EXPECT_EQ(stored->getTokenRequestUrl(), server->getTokenRequestUrl());
    EXPECT_EQ(stored->getParameterNames(), server->getParameterNames());
}

TEST(WebServicePanes, TheOAuth2PreviewsShowTheRequestsWithoutTheSecret)
{
    IVUXOAuthV2WebService service;
    service.setName("Maps");
    // The question mark shows how the previews break lines. The authorization preview breaks after
    // every "?" and "&", giving "id?" and "x" on separate lines, while the two request previews
    // break only after "&" and keep "id?x" whole.
    service.setClientId("id?x");
    service.setClientSecret("m4rker");
    service.setRedirectUri("http://127.0.0.1/cb");
    service.setRefreshTokenParameters("client_id=[CLIENT_ID]&client_secret=[CLIENT_SECRET]");
    QVUXOAuth2ServiceView pane;
    show(pane);
    pane.load(&service, false);
    screenshot(pane);

    // No authorization URL is set, so a placeholder takes its place. The parameters start with "?"
    // here, but the URL typed below already has a query, so there they follow "scope=a" with "&".
    EXPECT_EQ(pane.authorizationPreview(), "<Unknown URL>?\n\tredirect_uri=http://127.0.0.1/"
                                           "cb&\n\tclient_id=id?\n\tx");
    auto *authorization = field(pane, "URL:", 0);
    typeText(authorization, "https://maps.example/auth?scope=a");
    EXPECT_EQ(pane.authorizationPreview(),
              "https://maps.example/auth?\n\tscope=a&\n\tredirect_uri=http://127.0.0.1/cb&\n\t"
              "client_id=id?\n\tx");

    // The refresh URL follows the token URL until it is changed apart from it.
    auto *token = field(pane, "URL:", 1);
    auto *refresh = field(pane, "URL:", 2);
    typeText(token, "https://maps.example/token");
    EXPECT_EQ(refresh->text(), "https://maps.example/token");
    typeText(refresh, "https://maps.example/refresh");
    typeText(token, "https://maps.example/token2");
    EXPECT_EQ(refresh->text(), "https://maps.example/refresh");

    EXPECT_EQ(
        pane.tokenRequestPreview(),
        "POST https://maps.example/token2\n\tredirect_uri=http://127.0.0.1/cb&\n\tclient_id="
        "id?x&\n\tclient_secret=***&\n\tgrant_type=authorization_code&\n\tcode=[responseCode]");
    // Only the parameters named in the service's refresh format appear, in its order, with the
    // client id filled in. The secret is shown as three asterisks.
    EXPECT_EQ(pane.refreshRequestPreview(), "POST https://maps.example/refresh\n\tclient_id=id?x&"
                                            "\n\tclient_secret=***");
    // The secret's marker text must be missing from all three previews, whatever their layout.
    for (const QString &preview :
         {pane.authorizationPreview(), pane.tokenRequestPreview(), pane.refreshRequestPreview()})
        EXPECT_FALSE(preview.contains("m4rker"));
}

TEST(WebServicePanes, TheOAuth2PaneNeverWritesTheMaskAndKeepsACustomUserAgent)
{
    IVUXOAuthV2WebService base;
    base.setClientId("id");
    base.setClientSecret("s3cret");
    base.setUserAgent("Mapper/2.0");
    base.setTokenInHeader(false);
    base.setTokenInQueryString(true);
    base.setPriorClients(
        {{"old id", "old secret", IVUXOAuthV2WebService::PriorClient::State::Deleted}});
    const auto derived = savedWithDerived(base, "Maps");

    QVUXOAuth2ServiceView pane;
    show(pane);
    pane.load(derived.get(), false);
    auto *secret = child<QVUXLineEdit>(pane, "WebServiceClientSecret");
    auto *optional = child<QCheckBox>(pane, "WebServiceClientSecretOptional");
    auto *agent = child<QVUXComboBox>(pane, "WEB_SERVICE_USER_AGENT");
    EXPECT_EQ(secret->defaultText(), kMask);
    EXPECT_EQ(agent->currentText(), "Mapper/2.0");
    // An agent that is none of the fixed choices gets an entry of its own and is selected, so
    // storing does not replace it by one of them.
    EXPECT_EQ(agent->currentIndex(), 3);
    EXPECT_EQ(child<QVUXComboBox>(pane, "placement")->currentIndex(), -1);
    // The pane shows this key as a default, while the placement above is at -1, so both are
    // inherited and neither is written as the derived service's own.
    EXPECT_EQ(field(pane, "Token Item Key:")->defaultText(), "access_token");

    QSignalSpy verdicts(&pane, &QVUXWebServiceView::modificationChanged);
    optional->click();
    EXPECT_TRUE(verdicts.takeLast().at(0).toBool());
    pane.store(derived.get());
    // The secret's field shows only the mask as default text. Reading back "s3cret" proves that
    // the mask was not stored as the secret, even though another setting was changed and saved.
    EXPECT_TRUE(roundTrip<IVUXOAuthV2WebService>(*derived)->getClientSecret() == "s3cret");
    const auto stored = narrowTo<IVUXOAuthV2WebService>(manager().getWebService("Maps copy"));
    EXPECT_FALSE(stored->isClientSecretRequired());
    EXPECT_EQ(stored->getUserAgent(), "Mapper/2.0");
    // Prior clients belong to the base and were not edited, so the derived service must still give
    // them with their secret and state.
    EXPECT_EQ(stored->getPriorClients().value(0).secret, "old secret");
    EXPECT_EQ(stored->getPriorClients().value(0).state,
              IVUXOAuthV2WebService::PriorClient::State::Deleted);

    // A service of its own must have a secret while it is required.
    IVUXOAuthV2WebService plain;
    plain.setName("Plain");
    pane.load(&plain, false);
    typeText(secret, "x");
    typeText(secret, "");
    EXPECT_FALSE(verdicts.takeLast().at(0).toBool());
    agent->setCurrentIndex(1);
    pane.store(&plain);
    // `plain` is never saved. `store` writes to the object passed in, so the result can be read
    // from it directly, and the two fixed choices give the two agent constants.
    EXPECT_EQ(plain.getUserAgent(), QString(QVUXCore::kVUXSystemUserAgent));
    agent->setCurrentIndex(0);
    pane.store(&plain);
    EXPECT_EQ(plain.getUserAgent(), QString(QVUXCore::kVUXLoomhallUserAgent));
}

TEST(WebServicePanes, TheTokenPaneAddsAndEditsParametersThroughTheParameterDialog)
{
    IVUXTokenService service;
    service.setName("Tokens");
    service.addParameter("USER", "GUI TEXT USER User:");
    QVUXTokenServiceView pane;
    show(pane);
    pane.load(&service, false);
    auto *table = child<QVUXTableWidget>(pane, "TokenParameters");

    expectModal<QVUXPublishedParameterDlg>([](QVUXPublishedParameterDlg &dialog) {
        typeText(child<QLineEdit>(dialog, "Name"), "USER");
        // A parameter's name is its key, so a name that another row uses cannot be accepted. The
        // handler runs while the click below is still in progress, before the new row exists.
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled()) << "another row's key";
        typeText(child<QLineEdit>(dialog, "Name"), "PASSWORD");
        typeText(child<QLineEdit>(dialog, "Prompt"), "Password");
        clickOk(dialog);
    });
    click(child<QAbstractButton>(*table, "addRow"));
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_TRUE(pane.isModified());

    // Editing acts on the table's current row, so it must be set before the button is clicked.
    table->tableView()->setCurrentIndex(table->model()->index(0, 0));
    expectModal<QVUXPublishedParameterDlg>([](QVUXPublishedParameterDlg &dialog) {
        auto *name = child<QLineEdit>(dialog, "Name");
        EXPECT_EQ(name->text(), "USER");
        typeText(name, "USER");
        // The check for duplicates must leave out the row being edited, or a parameter could not
        // keep its own name.
        EXPECT_TRUE(button(dialog, QDialogButtonBox::Ok)->isEnabled()) << "its own key again";
        typeText(name, "LOGIN");
        clickOk(dialog);
    });
    click(child<QPushButton>(pane, "edit"));
    pane.store(&service);
    // The renamed parameter keeps its place, so LOGIN stands where USER was, before the added one.
    // Its line must carry the new name too, because a line that defines another name gives no row
    // on the next load.
    EXPECT_EQ(service.getParameterNames(), QStringList({"LOGIN", "PASSWORD"}));
    EXPECT_TRUE(service.getParameterGuiLines().value(0).startsWith("GUI TEXT LOGIN"));

    // A cancelled dialog must leave the row as it was, so storing again gives the same names in
    // the same order.
    expectModal<QVUXPublishedParameterDlg>(clickCancel);
    click(child<QPushButton>(pane, "edit"));
    pane.store(&service);
    EXPECT_EQ(service.getParameterNames(), QStringList({"LOGIN", "PASSWORD"}));
}
