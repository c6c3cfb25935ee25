/*
 * Builds the proxy page by binding its proxy inputs to settings keys and leaving the loading,
 * comparing and saving of bound values to LoomhallSettingsPage. The widgets in locatedWidgets_ can
 * live in either of two stores, and the check box for all users redirects their records between
 * them. When that choice differs from the one last loaded or saved, a save first writes all of
 * them to the new place. The password passes through setWidgetValue() and getWidgetValue(), which
 * show it decrypted and hand it on encrypted.
 */
#include "settings/proxy/LMHSettingsNetwork.h"

#include "platform/core/NetworkProxy.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "settings/framework/QRadioGroup.h"
#include "settings/proxy/QVUXNetworkProxyWidget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

constexpr int kModeSpacing = 10;
const QString kAllUsersGroup = QStringLiteral("Proxy");

} // namespace

LMHSettingsNetwork::LMHSettingsNetwork(QWidget *parent)
    : LoomhallSettingsPage(parent)
{
    title_ = tr("Network Proxy");
    setSubTitle(tr("Network Proxy"));
    helpTopic_ = "lmh_options_network";
    icon_ = QVUXResourceManager::getIcon(":/images/settings-network.png");
    setObjectName("VUXNetworkProxyOption");
    setupUi();
}

void LMHSettingsNetwork::setupUi()
{
    auto *layout = new QVBoxLayout(this);
    // Both groups come first: the connections below need authentication_, and onSaveAllToggled()
    // needs the filled list of bound widgets.
    QWidget *mode = createModeGroup();
    QWidget *map = createMapGroup();

    applyAllUsers_ = new QVUXCheckBox("ApplyAllUsers", tr("Apply to all users"), this);
    if (!secondSettings()->isWritable()) {
        applyAllUsers_->setEnabled(false);
        applyAllUsers_->setToolTip(tr("Insufficient user privileges to save system settings"));
    }
    // clicked() comes from the user alone, so loading a stored "true" into the box does not clear
    // the choice for all users.
    connect(authentication_, &QGroupBox::clicked, this, &LMHSettingsNetwork::onAuthRequiredChecked);
    connect(applyAllUsers_, &QCheckBox::toggled, this, &LMHSettingsNetwork::onSaveAllToggled);
    connect(applyAllUsers_, &QCheckBox::toggled, this,
            &QSettingsOptionsPage::checkModificationStatus);

    applyAllUsers_->setChecked(getUseHKLM());
    // setChecked() emits nothing when the state stays the same, as with a new box left unchecked,
    // so the slot is also called directly to give every listed record its store.
    onSaveAllToggled(applyAllUsers_->isChecked());

    layout->addWidget(mode);
    layout->addWidget(map);
    layout->addWidget(applyAllUsers_);
    layout->addStretch(1);
}

QWidget *LMHSettingsNetwork::createModeGroup()
{
    auto *mode = new QRadioGroup(tr("Proxy options"), this);
    mode->setObjectName("ProxyOptions");
    mode->addButton(tr("No proxy"), QStringLiteral("No Proxy"));
    QRadioButton *system =
        mode->addButton(tr("Use system proxy settings"), QStringLiteral("Use System Proxy"));
    bind(mode, "Proxy Setting",
         {.property = "currentButtonData",
          .defaultValue = QStringLiteral("No Proxy"),
          .kind = VUXStatValType::Value});

    QWidget *authentication = createAuthenticationGroup();
    // The login group is usable only while this button is on.
    connect(system, &QRadioButton::toggled, authentication_, &QGroupBox::setEnabled);
    mode->buttonLayout()->addSpacing(kModeSpacing);
    mode->buttonLayout()->addWidget(authentication);
    bind(authentication_, "Proxy Server Require Authentication",
         {.property = "checked",
          .defaultValue = QStringLiteral("false"),
          .map = {{true, QStringLiteral("true")}, {false, QStringLiteral("false")}},
          .kind = VUXStatValType::Setting});
    // Added after createAuthenticationGroup(), which assigns the list anew and would drop an
    // earlier entry. For the same reason createMapGroup() has to run later.
    locatedWidgets_.prepend(mode);
    return mode;
}

QWidget *LMHSettingsNetwork::createAuthenticationGroup()
{
    authentication_ = new QGroupBox(tr("Proxy Server Requires Authentication"), this);
    authentication_->setObjectName("ProxyAuthentication");
    authentication_->setCheckable(true);
    // As wide as its texts need, not as the page.
    authentication_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // A checkable group box starts out checked, so it is cleared here.
    authentication_->setChecked(false);
    authentication_->setEnabled(false);

    auto *form = new QFormLayout(authentication_);
    form->setLabelAlignment(Qt::AlignRight);
    auto *userName = new QVUXLineEdit("ProxyUsername", authentication_);
    bind(userName, "Proxy Username",
         {.property = "text", .defaultValue = QString(), .kind = VUXStatValType::Setting});
    auto *password = new QVUXLineEdit("ProxyPassword", authentication_);
    password->setEchoMode(QLineEdit::Password);
    bind(password, "Proxy Password",
         {.property = "text", .defaultValue = QString(), .kind = VUXStatValType::Text});
    password_ = password;
    auto *method = new QVUXComboBox("authMethod", authentication_);
    method->addItems({tr("Basic"), tr("Digest"), tr("NTLM")});
    // The position in the list is stored as an untranslated name: choosing the second entry stores
    // "Digest" in any language. The map and the items above must keep the same order.
    bind(method, "Proxy Authentication Method",
         {.property = "currentIndex",
          .defaultValue = QStringLiteral("Basic"),
          .map = {{0, QStringLiteral("Basic")},
                  {1, QStringLiteral("Digest")},
                  {2, QStringLiteral("NTLM")}},
          .kind = VUXStatValType::Value});

    form->addRow(tr("&Username:"), userName);
    form->addRow(tr("&Password:"), password);
    form->addRow(tr("&Authentication Method:"), method);
    locatedWidgets_ = {authentication_, method, userName, password};
    return authentication_;
}

QWidget *LMHSettingsNetwork::createMapGroup()
{
    auto *box = new QGroupBox(tr("Advanced - Custom Proxy Map"), this);
    auto *layout = new QVBoxLayout(box);
    proxyMap_ = new QVUXNetworkProxyWidget(box);
    layout->addWidget(proxyMap_);
    bind(proxyMap_, "Custom Proxy Map",
         {.property = "text",
          .defaultValue = QString(),
          .kind = VUXStatValType::Setting,
          .changeSignal = QMetaMethod::fromSignal(&QVUXNetworkProxyWidget::proxyTableModified)});
    locatedWidgets_.append(proxyMap_);
    return box;
}

bool LMHSettingsNetwork::getUseHKLM() const
{
    // The stored choice counts only while the second store can be written; otherwise the page
    // works with the first one.
    return QVUXGetUseHKLM() && secondSettings()->isWritable();
}

void LMHSettingsNetwork::onSaveAllToggled(bool useHKLM)
{
    for (QWidget *widget : std::as_const(locatedWidgets_)) {
        WidgetProperty *record = widgetProperty(widget);
        record->store = useHKLM ? WidgetProperty::Store::Second : WidgetProperty::Store::First;
        record->group = useHKLM ? kAllUsersGroup : QString();
    }
}

void LMHSettingsNetwork::onAuthRequiredChecked(bool requiresAuth)
{
    // Ticking the login box unticks the choice for all users, whose toggled() signal then moves
    // the records back to the first store. Unticking it changes nothing here.
    if (requiresAuth)
        applyAllUsers_->setChecked(false);
}

void LMHSettingsNetwork::loadSettings()
{
    // The box goes first, because its slot decides which store the records point to when the base
    // class loads them.
    applyAllUsers_->setChecked(getUseHKLM());
    loadedForAllUsers_ = applyAllUsers_->isChecked();
    LoomhallSettingsPage::loadSettings();
    // The map is loaded as one text; its table rows have to be built from it afterwards.
    proxyMap_->loadProxyTable();
}

void LMHSettingsNetwork::loadDefaults()
{
    // A box the user cannot clear again must not send the next save where it cannot be written.
    applyAllUsers_->setChecked(applyAllUsers_->isEnabled());
    LoomhallSettingsPage::loadDefaults();
    proxyMap_->loadProxyTable();
}

bool LMHSettingsNetwork::modified() const
{
    return LoomhallSettingsPage::modified() || applyAllUsers_->isChecked() != getUseHKLM();
}

bool LMHSettingsNetwork::saveSettings()
{
    const bool forAllUsers = applyAllUsers_->isChecked();
    // Written only when it changes, so that pressing OK on an untouched page changes no file.
    bool choiceSaved = true;
    if (forAllUsers != QVUXGetUseHKLM())
        choiceSaved =
            QVUXSettings::store(*QVUXSettingsMgr::getVUXSettings(), "Use HKLM", forAllUsers);
    // The call stands before choiceSaved so that the settings are moved even when storing the
    // choice failed.
    if (forAllUsers != loadedForAllUsers_)
        choiceSaved = writeMovedSettings() && choiceSaved;
    const bool saved = LoomhallSettingsPage::saveSettings() && choiceSaved;
    // After a failed move the old location stays noted, so the next save writes everything to the
    // new place again.
    if (saved)
        loadedForAllUsers_ = forAllUsers;
    return saved;
}

bool LMHSettingsNetwork::writeMovedSettings()
{
    bool written = true;
    for (QWidget *widget : std::as_const(locatedWidgets_)) {
        const WidgetProperty *record = widgetProperty(widget);
        QSettings *settings =
            record->store == WidgetProperty::Store::First ? firstSettings() : secondSettings();
        settings->beginGroup(record->group);
        settings->setValue(record->key, getMappedWidgetValue(widget));
        settings->endGroup();
        // The sync comes first so that one failed write does not keep the remaining widgets from
        // being synced; the result is true only if all succeeded.
        written = QVUXSettings::sync(*settings) && written;
    }
    return written;
}

void LMHSettingsNetwork::setWidgetValue(QWidget *widget, const WidgetProperty &record,
                                        const QVariant &value)
{
    if (widget != password_) {
        LoomhallSettingsPage::setWidgetValue(widget, record, value);
        return;
    }
    storedPassword_ = value.toString();
    // Both forms are remembered: the field gets the readable text, while getWidgetValue() can
    // return the stored form as long as that text is unchanged.
    shownPassword_ = QVUXRSADecrypt(storedPassword_);
    LoomhallSettingsPage::setWidgetValue(widget, record, shownPassword_);
}

QVariant LMHSettingsNetwork::getWidgetValue(QWidget *widget, const WidgetProperty &record) const
{
    if (widget != password_)
        return LoomhallSettingsPage::getWidgetValue(widget, record);
    const QString shown = LoomhallSettingsPage::getWidgetValue(widget, record).toString();
    // Example: after loading "abc" stored as X, an untouched field returns X. Typing "abcd"
    // encrypts it and remembers the new pair, so that later calls can return the same form again.
    // A stored password without protection is encrypted even when untouched.
    if (shown != shownPassword_ || !QVUXIsProtectedPassword(storedPassword_)) {
        // Encrypted afresh only when it changed, since every encryption differs.
        shownPassword_ = shown;
        storedPassword_ = QVUXProtectPassword(shown);
    }
    return storedPassword_;
}
