/*
 * Shows one line edit for the address of the online help and keeps the last loaded or saved text
 * beside it. The trimmed field is compared with that text, which decides both modified() and
 * whether saveSettings() writes at all. problem() judges the field as it stands, and nothing is
 * saved while it returns a message.
 */
#include "settings/paths/QVUXHelpUrlWidget.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QFormLayout>
#include <QLabel>

namespace {

using WebAddress = QVUXSettingsMgr::WebAddress;

} // namespace

QVUXHelpUrlWidget::QVUXHelpUrlWidget(QWidget *parent)
    : QWidget(parent)
    , address_(new QVUXLineEdit("HelpAddress", this))
{
    address_->setPlaceholderText(QVUXSettingsMgr::defaultWebAddress(WebAddress::Help).toString());
    auto *label = new QLabel(tr("&Online Help:"), this);
    label->setBuddy(address_);
    auto *layout = new QFormLayout(this);
    layout->setContentsMargins({});
    layout->addRow(label, address_);
    connect(address_, &QLineEdit::textChanged, this, &QVUXHelpUrlWidget::changed);
    loadSettings();
}

bool QVUXHelpUrlWidget::saveSettings()
{
    if (!problem().isEmpty())
        return false;
    // Unless the user changed it here, the address is another window's to change.
    const QString text = address_->text().trimmed();
    if (text == shownText_)
        return true;
    const auto settings = QVUXSettingsMgr::getVUXSettings();
    const QString key = QVUXSettingsMgr::webAddressKey(WebAddress::Help);
    // An empty field is handed on as an invalid QVariant, not as an empty text.
    if (!QVUXSettings::store(*settings, key, text.isEmpty() ? QVariant() : QVariant(text)))
        return false;
    shownText_ = text;
    return true;
}

void QVUXHelpUrlWidget::loadSettings()
{
    // Set before the field, because setText() can emit changed() at once, and a listener that asks
    // modified() must compare with the new text.
    shownText_ = storedText();
    address_->setText(shownText_);
}

void QVUXHelpUrlWidget::loadDefaults()
{
    address_->clear();
}

bool QVUXHelpUrlWidget::modified() const
{
    return address_->text().trimmed() != shownText_;
}

QString QVUXHelpUrlWidget::problem() const
{
    const QString text = address_->text().trimmed();
    if (text.isEmpty())
        return {};
    const QUrl address(text, QUrl::StrictMode);
    if (address.isValid() && (address.scheme() == "https" || address.scheme() == "http")
        && !address.host().isEmpty())
        return {};
    return tr("The online help address \"%1\" is not a web address. Enter one that begins with "
              "https:// or http://, or leave it empty for %2.")
        .arg(text, address_->placeholderText());
}

QString QVUXHelpUrlWidget::storedText() const
{
    return QVUXSettingsMgr::getVUXSettings()
        ->value(QVUXSettingsMgr::webAddressKey(WebAddress::Help))
        .toString();
}
