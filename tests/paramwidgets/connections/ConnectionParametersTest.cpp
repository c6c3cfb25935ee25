/*
 * Drives the connection chooser and the login editor of a parameter form as a user would, and
 * checks the text each stores in the parameter P. OneField builds a form from a default value and
 * one GUI line, shows it and finds the widget under test. Tests then pick entries or type, and
 * read the value back. Connections come from a shared manager, so saving or deleting one while a
 * field is shown must reach that field. A dialog blocks its caller, so its handler is registered
 * before the action that opens it.
 */
#include "support/ConnectionFixtures.h"
#include "support/FormTestSupport.h"

#include "connections/QVUXDatabaseConnectionDlg.h"
#include "connections/QVUXWebConnectionDlg.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/connections/QVUXParameterAuthenticator.h"
#include "paramwidgets/connections/QVUXParameterNamedConnection.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/core/Passwords.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QSignalSpy>

using namespace vuxtest;

namespace {

/// A shown form of the one parameter P.
template<typename Widget>
struct OneField
{
    // The default line comes before the GUI line, so the widget starts out with the value. An
    // omitted value gives a default line with nothing after P.
    explicit OneField(const QString &guiLine, const QString &value = {})
        : form(QStringList{"DEFAULT_MACRO P " + value, guiLine})
    {
        show(view);
    }

    QString value() const { return widget->parameter()->value(); }

    // Declaration order matters here: the view is built on the form, and the widget is looked up
    // inside the view. Destruction runs backwards, so the view goes before the form it refers to.
    ui::param::model::Form form;
    QVUXQueryView view{form};
    Widget *widget = child<Widget>(view);
};

// Chooses an entry through the popup and the Return key, so the combo box sees a user's choice
// instead of a programmatic index change. The text must match an entry exactly, case included,
// because findText is called with its default flags.
void pick(const QVUXParameter *widget, const QString &text)
{
    auto *combo = child<QComboBox>(*widget);
    combo->showPopup();
    combo->view()->setCurrentIndex(combo->model()->index(combo->findText(text), 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    settle();
}

// Blank items are dropped so that tests can compare the connections and the "Add" entry alone.
QStringList entriesOf(const QVUXParameterChoice *widget)
{
    QStringList entries = widget->comboBox()->itemTexts();
    entries.removeAll({});
    return entries;
}

} // namespace

TEST(NamedConnectionParameter, ListsTheConnectionsOfItsFormatAsTheyComeAndGo)
{
    // The two names are chosen for sorting: "Parcels 9" is expected before "Parcels 10", which
    // neither the order of saving nor a plain character comparison would give, since "1" sorts
    // before "9".
    saveDatabaseConnection("Parcels 10", "PostgreSQL");
    saveDatabaseConnection("Local", "SQLite");
    OneField<QVUXParameterNamedConnection> field("GUI NAMED_DB_CONNECTION P FMT:POSTGIS Database:",
                                                 "Parcels 10");

    // Saved while the field is already shown, so the entry can only appear if the widget follows
    // the manager's changes.
    saveDatabaseConnection("Parcels 9", "PostgreSQL");
    EXPECT_EQ(entriesOf(field.widget),
              QStringList({"Parcels 9", "Parcels 10", "Add Database Connection..."}));
    EXPECT_EQ(field.widget->comboBox()->currentText(), "Parcels 10");

    auto *manager = QVUXNamedConnectionMgr::instance();
    // Deleting a connection other than the chosen one must remove its entry and leave the stored
    // value alone.
    manager->deleteNamedConnection("Parcels 9", manager->getDefaultOwner());
    EXPECT_FALSE(entriesOf(field.widget).contains("Parcels 9"));
    EXPECT_EQ(field.value(), "Parcels 10");

    // Changing the format swaps the list: "Local", saved as SQLite, was filtered out under POSTGIS
    // and now appears.
    field.widget->filterByFormat("SQLITE3");
    EXPECT_TRUE(entriesOf(field.widget).contains("Local"));
    EXPECT_EQ(field.widget->connectionQueryKey(), "SQLITE3");
}

TEST(NamedConnectionParameter, EmbeddingStoresNoNameAndSurvivesAReload)
{
    saveDatabaseConnection("Parcels", "PostgreSQL");
    // INCLUDE_EXPAND adds the entry for embedding. The stored "VUX_EXPOSE:" has to select that
    // entry and stay as it is until the user picks something.
    OneField<QVUXParameterNamedConnection> field(
        "GUI NAMED_DB_CONNECTION P FMT:POSTGIS%INCLUDE_EXPAND Database:", "VUX_EXPOSE:");
    EXPECT_TRUE(field.widget->isEmbedSelected());
    EXPECT_EQ(field.value(), "VUX_EXPOSE:");

    pick(field.widget, "Parcels");
    EXPECT_FALSE(field.widget->isEmbedSelected());
    EXPECT_EQ(field.value(), "Parcels");

    // The spy starts after the earlier pick, so its first signal belongs to the embed entry. The
    // signal carries the entry's text although the parameter's value becomes empty.
    QSignalSpy changed(field.widget, &QVUXParameter::valueChanged);
    pick(field.widget, "Embed Connection Parameters");
    EXPECT_EQ(changed.value(0).value(0), "Embed Connection Parameters");
    // Another saved connection makes the list change. With an empty value there is no name to find
    // again, so the embed choice has to be kept by other means, and the field must still count as
    // valid.
    saveDatabaseConnection("More", "PostgreSQL");
    EXPECT_TRUE(field.widget->isEmbedSelected());
    EXPECT_EQ(field.value(), "");
    EXPECT_TRUE(field.view.valid());
}

TEST(NamedConnectionParameter, AddsADatabaseConnectionOrFallsBackAndEditsTheChosenOne)
{
    saveDatabaseConnection("Parcels", "PostgreSQL");
    OneField<QVUXParameterNamedConnection> field("GUI NAMED_DB_CONNECTION P FMT:POSTGIS Database:",
                                                 "Parcels");

    // After a cancel the combo box must return to "Parcels" and not stay on the "Add" entry that
    // was picked.
    expectModal<QVUXDatabaseConnectionDlg>(clickCancel);
    pick(field.widget, "Add Database Connection...");
    EXPECT_EQ(field.widget->comboBox()->currentText(), "Parcels");

    expectModal<QVUXDatabaseConnectionDlg>([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add PostgreSQL Connection");
        typeText(child<QLineEdit>(dialog, "Named_Connection_Dlg_Conn_Name"), "Roads");
        // Each of these connection fields gets some text before OK is pressed; the content is
        // irrelevant, as the test only looks at the name that comes back.
        for (const char *name : {"HOST", "DATASET", "USER_NAME", "PASSWORD"})
            typeText(
                child<QVUXQueryView>(dialog)->parameterNamed(QString::fromLatin1(name))->lineEdit(),
                "x");
        clickOk(dialog);
    });
    pick(field.widget, "Add Database Connection...");
    EXPECT_EQ(field.value(), "Roads");
    EXPECT_EQ(field.widget->comboBox()->currentText(), "Roads");

    // The handler only reads the title, which proves that the newly added connection is the one
    // being edited. Nothing is accepted, so the call is expected to return false.
    expectModal<QVUXDatabaseConnectionDlg>(
        [](QDialog &dialog) { EXPECT_EQ(dialog.windowTitle(), "Edit 'Roads'"); });
    EXPECT_FALSE(field.widget->doEditDialog(field.widget));
}

TEST(NamedConnectionParameter, AuthorizesAWebConnectionWhenItHasNoneToOffer)
{
    // The local server answers the token request, so the dialog can authorize without a real
    // service.
    LoopbackHttpServer server;
    server.route("/api/token", {.body = R"({"serviceResponse": {"token": "t"}})"});
    saveDatabaseConnection("Parcels", "PostgreSQL");
    OneField<QVUXParameterNamedConnection> field(R"(GUI NAMED_CONNECTION P "Vux Server" Server:)");
    // The saved database connection must not show up in a list of web connections. With nothing
    // chosen the form is invalid, unlike the embedding case, where an empty value is accepted.
    EXPECT_EQ(entriesOf(field.widget), QStringList{"Add Web Connection..."});
    EXPECT_FALSE(field.view.valid());

    expectModal<QVUXWebConnectionDlg>([&](QDialog &dialog) {
        typeText(child<QLineEdit>(dialog, "Named_Connection_Dlg_Conn_Name"), "Ours");
        // The dialog holds several parameter pages, and only the visible one is to receive the
        // address.
        for (const auto *page : dialog.findChildren<QVUXQueryView *>()) {
            if (page->isVisible())
                typeText(page->parameterNamed("SERVER_WEB_URL")->lineEdit(), server.url("/"));
        }
        clickOk(dialog);
    });
    pick(field.widget, "Add Web Connection...");
    EXPECT_EQ(field.value(), "Ours");
    EXPECT_EQ(entriesOf(field.widget), QStringList({"Ours", "Add Web Connection..."}));
    EXPECT_TRUE(field.view.valid());
}

TEST(AuthenticatorParameter, TheMethodDecidesWhichFieldsApply)
{
    // Three parts make one name and value pair plus a leftover "odd". Loading such a value must
    // neither rewrite it nor lose the user name.
    const QString stored = "AUTH_USERNAME,ann,odd";
    OneField<QVUXParameterAuthenticator> field(
        "GUI AUTHENTICATOR P CONTAINER_TITLE:Login Authentication:", stored);
    const QVUXQueryView &fields = *field.widget->view();
    // Returns the names whose parameters are enabled, in the fixed order of the list, so each
    // method can be compared with an exact result.
    const auto enabledFields = [&] {
        QStringList names{"NAMED_CONNECTION", "AUTH_USERNAME", "AUTH_PASSWORD"};
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const QString &name) {
                                       return !fields.query()->parameterByName(name)->enabled();
                                   }),
                    names.end());
        return names;
    };
    screenshot(field.view);
    EXPECT_EQ(field.value(), stored) << "showing a value does not change it";
    EXPECT_TRUE(fields.parameterNamed("AUTH_USERNAME")->isVisible());
    EXPECT_EQ(enabledFields(), QStringList({"AUTH_USERNAME", "AUTH_PASSWORD"}));

    pick(fields.parameterNamed("AUTH_METHOD"), "Web Connection");
    EXPECT_EQ(enabledFields(), QStringList{"NAMED_CONNECTION"});
    pick(fields.parameterNamed("AUTH_METHOD"), "Single Sign-On");
    EXPECT_EQ(enabledFields(), QStringList());
    EXPECT_TRUE(field.value().startsWith("AUTH_INFO_GROUP,YES,AUTH_METHOD,SSO,")) << field.value();
}

TEST(AuthenticatorParameter, ItsValueReadsBackAndHoldsNoClearPassword)
{
    const QString line = "GUI AUTHENTICATOR P CONTAINER_TITLE:Login Authentication:";
    OneField<QVUXParameterAuthenticator> field(line, "AUTH_INFO_GROUP,YES");
    // The comma inside the name tests the encoding: the value is a comma-separated list, and
    // exactly 10 parts, five pairs, remain only if typed commas are escaped.
    typeText(field.widget->view()->parameterNamed("AUTH_USERNAME")->lineEdit(), "Lee, Ann");
    typeText(field.widget->view()->parameterNamed("AUTH_PASSWORD")->lineEdit(), "m4rker, \"x\"");
    EXPECT_EQ(field.value().split(',').size(), 10);
    EXPECT_FALSE(field.value().contains("m4rker"));

    QSignalSpy changed(field.widget, &QVUXParameter::valueChanged);
    // Reading back its own value must not count as a change, or listeners would be notified
    // without an edit.
    field.widget->updateFromParameter();
    EXPECT_EQ(changed.size(), 0);

    // A second widget is fed the first one's value, which shows that the escaped name and the
    // encrypted password survive the round trip.
    const OneField<QVUXParameterAuthenticator> again(line, field.value());
    const auto values = again.widget->view()->query()->toDict();
    EXPECT_EQ(values["AUTH_USERNAME"], "Lee, Ann");
    EXPECT_EQ(QVUXRSADecrypt(values["AUTH_PASSWORD"]), "m4rker, \"x\"");

    // A clear password arriving in the default value is encrypted on loading, without any edit. It
    // is the last part of the list, hence section with -1.
    const OneField<QVUXParameterAuthenticator> given(line,
                                                     "AUTH_USERNAME,ann,AUTH_PASSWORD,m4rker");
    EXPECT_FALSE(given.value().contains("m4rker"));
    EXPECT_EQ(QVUXRSADecrypt(given.value().section(',', -1)), "m4rker");

    // Being switched off does not exempt the group: the password must be gone from the value here
    // too.
    const OneField<QVUXParameterAuthenticator> off(line, "AUTH_INFO_GROUP,NO,AUTH_PASSWORD,m4rker");
    EXPECT_FALSE(off.value().contains("m4rker"));
}

TEST(AuthenticatorParameter, StartsSwitchedOffAndTakesTheUserParametersOfItsForm)
{
    // Declared before the form, which receives its address, so that it outlives the form.
    TestContext context;
    context.userParameters = QStringList{"LOGIN"};
    const FormDialog form({"GUI AUTHENTICATOR P CONTAINER_TITLE:Login Authentication:"}, &context);
    const QVUXQueryView &fields = *form.widget<QVUXParameterAuthenticator>("P")->view();
    EXPECT_FALSE(fields.parameterNamed("AUTH_USERNAME")->isVisible());
    EXPECT_TRUE(form.okEnabled());

    child<QGroupBox>(fields)->setFocus();
    // Space toggles the focused, checkable group box, which switches authentication on.
    QTest::keyClick(child<QGroupBox>(fields), Qt::Key_Space);
    typeValue(fields.parameterNamed("AUTH_USERNAME"), "$(LOGIN)");
    EXPECT_TRUE(form.value("P").startsWith("AUTH_INFO_GROUP,YES,AUTH_METHOD,Basic,"))
        << form.value("P");
    EXPECT_TRUE(form.value("P").contains(",AUTH_USERNAME,$(LOGIN),")) << form.value("P");
    EXPECT_FALSE(form.okEnabled()) << "the password is missing";
    typeValue(fields.parameterNamed("AUTH_PASSWORD"), "s3cret");
    EXPECT_TRUE(form.okEnabled());
}

// The handler destroys the form while the widget's own dialog is still running. Both the edit call
// and the "Add" entry must come back without touching the deleted widget, for database and web
// connections alike.
TEST(NamedConnectionParameter, ItsFormMayEndWhileTheDialogIsOpen)
{
    for (const char *line : {"GUI NAMED_DB_CONNECTION P FMT:POSTGIS Database:",
                             R"(GUI NAMED_CONNECTION P "Vux Server" Server:)"}) {
        auto field =
            std::make_unique<OneField<QVUXParameterNamedConnection>>(QString::fromLatin1(line));
        expectModal([&](QDialog &) { field.reset(); });
        EXPECT_FALSE(field->widget->doEditDialog(field->widget));

        field = std::make_unique<OneField<QVUXParameterNamedConnection>>(QString::fromLatin1(line));
        expectModal([&](QDialog &) { field.reset(); });
        pick(field->widget, field->widget->addConnectionText());
        EXPECT_FALSE(field);
    }
}
