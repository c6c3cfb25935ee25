#include "../OptionsFixture.h"

#include "platform/core/Passwords.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "settings/framework/QRadioGroup.h"
#include "settings/proxy/LMHSettingsNetwork.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>

using namespace vuxtest;
using namespace optionstest;

namespace {

LMHSettingsNetwork *networkPage(OptionsDialog &dialog)
{
    return openPage<LMHSettingsNetwork>(dialog, "Network Proxy");
}

QRadioButton *modeButton(QWidget &page, const QString &text)
{
    for (auto *radio : page.findChildren<QRadioButton *>()) {
        if (radio->text() == text)
            return radio;
    }
    throw std::runtime_error("no mode button");
}

/// Selects the system proxy with a login of ann and @p password.
void enterLogin(LMHSettingsNetwork &page, const QString &password)
{
    click(modeButton(page, "Use system proxy settings"));
    auto *authentication = child<QGroupBox>(page, "ProxyAuthentication");
    ASSERT_TRUE(authentication->isEnabled());
    authentication->setChecked(true);
    typeText(child<QVUXLineEdit>(page, "ProxyUsername"), "ann");
    typeText(child<QVUXLineEdit>(page, "ProxyPassword"), password);
}

} // namespace

TEST(NetworkPage, StartsWithoutProxyAndStoresTheLoginEncrypted)
{
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsNetwork *page = networkPage(dialog);
        screenshot(dialog);
        EXPECT_TRUE(modeButton(*page, "No proxy")->isChecked());
        auto *authentication = child<QGroupBox>(*page, "ProxyAuthentication");
        EXPECT_FALSE(authentication->isEnabled());
        EXPECT_FALSE(authentication->isChecked());
        EXPECT_EQ(child<QComboBox>(*page, "authMethod")->currentText(), "Basic");
        EXPECT_FALSE(child<QCheckBox>(*page, "ApplyAllUsers")->isChecked());
        enterLogin(*page, "pa55word");
        // Going back to no proxy keeps the login as it stands.
        click(modeButton(*page, "No proxy"));
        EXPECT_TRUE(authentication->isChecked());
        clickOk(dialog);
    });
    // Unchanged, and written since no value was stored.
    EXPECT_EQ(setting("Proxy Setting").toString(), "No Proxy");
    EXPECT_EQ(setting("Proxy Server Require Authentication").toString(), "true");
    EXPECT_EQ(setting("Proxy Username").toString(), "ann");
    EXPECT_TRUE(QVUXIsProtectedPassword(setting("Proxy Password").toString()));
    EXPECT_FALSE(storeBytes().contains("pa55word"));

    // Opening and closing the page again changes nothing, the encrypted password neither.
    const QByteArray before = storeBytes();
    runOptions([](OptionsDialog &dialog) {
        EXPECT_EQ(child<QVUXLineEdit>(*networkPage(dialog), "ProxyPassword")->text(), "pa55word");
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
        clickOk(dialog);
    });
    EXPECT_EQ(storeBytes(), before);
}

TEST(NetworkPage, KeepsTheSettingsForAllUsersInTheProductStore)
{
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsNetwork *page = networkPage(dialog);
        enterLogin(*page, "pw");
        click(child<QCheckBox>(*page, "ApplyAllUsers"));
        clickOk(dialog);
    });
    EXPECT_TRUE(setting("Use HKLM", Store::Product).toBool());
    EXPECT_EQ(setting("Proxy/Proxy Setting", Store::Product).toString(), "Use System Proxy");
    EXPECT_EQ(setting("Proxy/Proxy Username", Store::Product).toString(), "ann");
    EXPECT_EQ(setting("Proxy/Proxy Authentication Method", Store::Product).toString(), "Basic");
    EXPECT_FALSE(hasSetting("Proxy Setting"));

    // Moving them back writes them all at the top level, changed or not.
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsNetwork *page = networkPage(dialog);
        auto *allUsers = child<QCheckBox>(*page, "ApplyAllUsers");
        EXPECT_TRUE(allUsers->isChecked());
        EXPECT_EQ(child<QVUXLineEdit>(*page, "ProxyUsername")->text(), "ann");
        click(allUsers);
        clickOk(dialog);
    });
    EXPECT_FALSE(setting("Use HKLM", Store::Product).toBool());
    EXPECT_EQ(setting("Proxy Setting").toString(), "Use System Proxy");
    EXPECT_EQ(setting("Proxy Username").toString(), "ann");
    EXPECT_EQ(QVUXRSADecrypt(setting("Proxy Password").toString()), "pw");
}

TEST(NetworkPage, DefaultsLeaveAllUsersOffWhereTheirStoreCannotBeWritten)
{
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsNetwork *page = networkPage(dialog);
        click(button(dialog, QDialogButtonBox::RestoreDefaults));
        EXPECT_TRUE(child<QCheckBox>(*page, "ApplyAllUsers")->isChecked());
        clickCancel(dialog);
    });
    // A folder where the file should be defeats even a user who may write anywhere.
    ASSERT_TRUE(QDir().mkpath(openStore(Store::Product)->fileName()));
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsNetwork *page = networkPage(dialog);
        auto *allUsers = child<QCheckBox>(*page, "ApplyAllUsers");
        EXPECT_FALSE(allUsers->isEnabled());
        click(button(dialog, QDialogButtonBox::RestoreDefaults));
        EXPECT_FALSE(allUsers->isChecked());
        clickCancel(dialog);
    });
}

TEST(NetworkPage, ShowsTheStoredMapAndKeepsOneItCannotRead)
{
    const QString map = "http://a.example,http://proxy.example,3128,false,,,Basic";
    writeSetting("Custom Proxy Map", map);
    runOptions([](OptionsDialog &dialog) {
        auto *table = child<QVUXTableWidget>(*networkPage(dialog), "proxyTable");
        EXPECT_EQ(table->tableView()->model()->rowCount(), 1);
        EXPECT_EQ(table->tableView()->model()->index(0, 0).data().toString(), "http://a.example");
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Custom Proxy Map").toString(), map);

    const QString broken = map + ",http://b.example";
    writeSetting("Custom Proxy Map", broken);
    const QByteArray before = storeBytes();
    expectMessage("Unable to load Proxy for URLS.");
    runOptions([](OptionsDialog &dialog) {
        auto *table = child<QVUXTableWidget>(*networkPage(dialog), "proxyTable");
        EXPECT_EQ(table->tableView()->model()->rowCount(), 0);
        clickOk(dialog);
    });
    EXPECT_EQ(storeBytes(), before);
}

TEST(NetworkPage, TickingAuthenticationLeavesAllUsers)
{
    writeSetting("Use HKLM", true, Store::Product);
    writeSetting("Proxy/Proxy Setting", "Use System Proxy", Store::Product);
    writeSetting("Proxy/Proxy Server Require Authentication", "true", Store::Product);
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsNetwork *page = networkPage(dialog);
        auto *allUsers = child<QCheckBox>(*page, "ApplyAllUsers");
        auto *authentication = child<QGroupBox>(*page, "ProxyAuthentication");
        // A loaded tick leaves it alone.
        EXPECT_TRUE(authentication->isChecked());
        EXPECT_TRUE(allUsers->isChecked());
        authentication->setChecked(false);
        authentication->setFocus();
        QTest::keyClick(authentication, Qt::Key_Space);
        EXPECT_TRUE(authentication->isChecked());
        EXPECT_FALSE(allUsers->isChecked());

        click(button(dialog, QDialogButtonBox::RestoreDefaults));
        EXPECT_TRUE(allUsers->isChecked());
        clickCancel(dialog);
    });
}
