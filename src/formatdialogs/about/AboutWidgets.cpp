/*
 * Builds a size-limited button and escaped rich-text links, with homePageLink relying on link for
 * its markup.
 */
#include "formatdialogs/about/AboutWidgets.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXPushButton.h"

namespace about {

QPushButton *createButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QVUXPushButton(name, text, parent);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return button;
}

QString link(const QUrl &address, const QString &text)
{
    // One arg call with both values keeps a %2F in the address from being taken for the second
    // placeholder.
    return QString(R"(<a href="%1">%2</a>)")
        .arg(address.toString().toHtmlEscaped(), text.toHtmlEscaped());
}

QString homePageLink()
{
    const QUrl home = QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Home);
    return link(home, home.host());
}

} // namespace about
