#include "platform/core/Passwords.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "settings/proxy/ProxyUrlValidators.h"
#include "settings/proxy/QVUXNetworkProxyDlg.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QGroupBox>

using namespace vuxtest;

namespace {

enum Field { Source, ProxyUrl, Port, AuthRequired, User, Password, Method };

QStringList emptyEntry()
{
    return QStringList() << ""
                         << ""
                         << ""
                         << ""
                         << ""
                         << ""
                         << "";
}

/// Runs the dialog over @p fields and has @p answer operate it.
int runDialog(QStringList &fields, const QSet<QString> &used,
              const std::function<void(QVUXNetworkProxyDlg &)> &answer)
{
    expectModal<QVUXNetworkProxyDlg>([&](QVUXNetworkProxyDlg &dialog) {
        screenshot(dialog);
        answer(dialog);
    });
    QVUXNetworkProxyDlg dialog(&fields, used);
    return dialog.exec();
}

} // namespace

TEST(ProxyUrlValidators, JudgeSourceAddresses)
{
    const URLValidator validator({"http://taken.example", "http://bare.example"});
    const struct
    {
        QString text;
        bool valid;
        QString error;
    } cases[] = {
        {"maps.example", true, {}},
        {"https://maps.example/tiles", true, {}},
        {"http://", false, "URL is invalid"},
        {"https://", false, "URL is invalid"},
        {"", false, "URL is invalid"},
        {"http://taken.example", false, "URL is already used"},
        // Would be stored with the scheme in front, as the entry that is there already.
        {"bare.example", false, "URL is already used"},
        {"a.example,b.example", false, "A comma cannot be stored here"},
    };
    for (const auto &item : cases) {
        QString error;
        EXPECT_EQ(validator(item.text, error), item.valid) << item.text;
        EXPECT_EQ(error, item.error) << item.text;
    }
}

TEST(ProxyUrlValidators, JudgeProxyAddresses)
{
    const struct
    {
        QString text;
        bool valid;
    } cases[] = {
        {"", true},
        {"proxy.example:3128", true},
        {"http://proxy.example", true},
        {"http://proxy.example/?user=1", false},
        {"proxy.example?user=1", false},
        {"http://", false},
        {"proxy.example,other", false},
    };
    QVUXProxyURLStringValidator validator;
    EXPECT_TRUE(validator.isValid());
    for (const auto &item : cases) {
        validator.setString(item.text);
        EXPECT_EQ(validator.isValid(), item.valid) << item.text;
    }
}

TEST(ProxyDialog, StoresANewEntryNormalised)
{
    QStringList fields = emptyEntry();
    const int result = runDialog(fields, {}, [](QVUXNetworkProxyDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add Custom Proxy");
        auto *ok = button(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(ok->isEnabled());
        typeText(child<QVUXLineEdit>(dialog, "sourceUrl"), "maps.example");
        typeText(child<QVUXLineEdit>(dialog, "proxyUrl"), "proxy.example:3128/path?q=1");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(child<QGroupBox>(dialog, "authentication")->isEnabled());
        typeText(child<QVUXLineEdit>(dialog, "proxyUrl"), "proxy.example:3128/path");
        ASSERT_TRUE(ok->isEnabled());
        auto *authentication = child<QGroupBox>(dialog, "authentication");
        ASSERT_TRUE(authentication->isEnabled());
        authentication->setChecked(true);
        typeText(child<QVUXLineEdit>(dialog, "userName"), "ann");
        typeText(child<QVUXLineEdit>(dialog, "password"), "s3cret");
        child<QComboBox>(dialog, "format")->setCurrentIndex(1);
        click(ok);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(fields.mid(0, 5),
              QStringList({"http://maps.example", "http://proxy.example", "3128", "true", "ann"}));
    EXPECT_TRUE(QVUXIsProtectedPassword(fields[Password]));
    EXPECT_EQ(QVUXRSADecrypt(fields[Password]), "s3cret");
    EXPECT_EQ(fields[Method], "Digest");
}

TEST(ProxyDialog, ChangesAnEntryKeepingItsOwnAddress)
{
    QStringList fields = {"http://maps.example",
                          "http://proxy.example",
                          "0",
                          "true",
                          "ann",
                          QVUXProtectPassword("pw"),
                          "ntlm"};
    const QStringList before = fields;
    runDialog(fields, {"http://maps.example", "http://other.example"},
              [](QVUXNetworkProxyDlg &dialog) {
                  EXPECT_EQ(child<QComboBox>(dialog, "format")->currentText(), "NTLM");
                  EXPECT_TRUE(child<QGroupBox>(dialog, "authentication")->isChecked());
                  EXPECT_EQ(child<QVUXLineEdit>(dialog, "password")->text(), "pw");
                  auto *ok = button(dialog, QDialogButtonBox::Ok);
                  EXPECT_TRUE(ok->isEnabled());
                  typeText(child<QVUXLineEdit>(dialog, "sourceUrl"), "http://other.example");
                  EXPECT_FALSE(ok->isEnabled());
                  typeText(child<QVUXLineEdit>(dialog, "sourceUrl"), "http://maps.example");
                  // A port typed in its own field wins over one in the address.
                  typeText(child<QVUXLineEdit>(dialog, "proxyUrl"), "proxy.example:80");
                  typeText(child<QVUXLineEdit>(dialog, "port"), "8080");
                  typeText(child<QVUXLineEdit>(dialog, "userName"), "a,b");
                  EXPECT_FALSE(ok->isEnabled());
                  typeText(child<QVUXLineEdit>(dialog, "userName"), "bob");
                  click(ok);
              });
    EXPECT_EQ(fields.mid(0, 5),
              QStringList({"http://maps.example", "http://proxy.example", "8080", "true", "bob"}));
    EXPECT_EQ(QVUXRSADecrypt(fields[Password]), "pw");
    EXPECT_EQ(fields[Method], "NTLM");

    QStringList cancelled = before;
    runDialog(cancelled, {}, [](QVUXNetworkProxyDlg &dialog) {
        typeText(child<QVUXLineEdit>(dialog, "userName"), "eve");
        clickCancel(dialog);
    });
    EXPECT_EQ(cancelled, before);
}

TEST(ProxyDialog, AnEntryWithoutProxyHasNoPortOrLogin)
{
    QStringList fields = emptyEntry();
    runDialog(fields, {}, [](QVUXNetworkProxyDlg &dialog) {
        EXPECT_FALSE(child<QVUXLineEdit>(dialog, "port")->isEnabled());
        typeText(child<QVUXLineEdit>(dialog, "sourceUrl"), "https://maps.example");
        clickOk(dialog);
    });
    EXPECT_EQ(fields, QStringList({"https://maps.example", "", "0", "false", "", "", "Basic"}));
}

TEST(ProxyDialog, TakesOnlyTheAddressesOwnPort)
{
    const struct
    {
        QString typed;
        QString proxy;
        QString port;
    } cases[] = {
        {"http://[::1]", "http://[::1]", ""},
        {"http://[::1]:8080", "http://[::1]", "8080"},
        {"http://u:1x@h", "http://u:1x@h", ""},
        {"http://u:pw@h:3128/path", "http://u:pw@h", "3128"},
        {"http://h:", "http://h:", ""},
        {"http://h/a:80", "http://h/a:80", ""},
    };
    for (const auto &item : cases) {
        QString proxy = item.typed;
        EXPECT_EQ(takeProxyPort(proxy), item.port) << item.typed;
        EXPECT_EQ(proxy, item.proxy) << item.typed;
    }

    // A bare host typed into a new entry makes the port and the login usable at once.
    QStringList fields = emptyEntry();
    runDialog(fields, {}, [](QVUXNetworkProxyDlg &dialog) {
        typeText(child<QVUXLineEdit>(dialog, "sourceUrl"), "maps.example");
        typeText(child<QVUXLineEdit>(dialog, "proxyUrl"), "proxy.example");
        EXPECT_TRUE(child<QVUXLineEdit>(dialog, "port")->isEnabled());
        EXPECT_TRUE(child<QGroupBox>(dialog, "authentication")->isEnabled());
        typeText(child<QVUXLineEdit>(dialog, "proxyUrl"), "http://[::1]");
        clickOk(dialog);
    });
    EXPECT_EQ(fields.mid(0, 3), QStringList({"http://maps.example", "http://[::1]", "0"}));
}
