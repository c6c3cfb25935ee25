/*
 * Turns a help context into an address and opens it in the browser. helpUrl() tries a web address
 * first, then an installed page, then the online help named in the settings. showHelp() opens the
 * result and shows the address in a warning if that fails.
 */
#include "platform/widgets/dialogs/QVUXHelpAssistant.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/LinkOpener.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

/// Empty for a keyword that is no plain name, so that one from a form can't reach outside the
/// folder.
QString installedPage(const QString &keyword)
{
    static const QRegularExpression plainName("\\A[\\w-]+\\z");
    const QString path = QVUXVuxHome() + "help/" + keyword + ".html";
    // The whole name must match and the file must exist: "plot-3d" can pass, "../plot" and "a.b"
    // cannot.
    return plainName.match(keyword).hasMatch() && QFileInfo(path).isFile() ? path : QString();
}

} // namespace

bool QVUXHelpAssistant::hasKeyword(const QString &keyword)
{
    return !installedPage(keyword).isEmpty();
}

QUrl QVUXHelpAssistant::helpUrl(const QString &context)
{
    if (context.startsWith("http://") || context.startsWith("https://"))
        return QUrl(context);
    if (const QString page = installedPage(context); !page.isEmpty())
        return QUrl::fromLocalFile(page);

    QUrl url = QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Help);
    // Encoding keeps the context a single value: "a&b" becomes topic=a%26b.
    url.setQuery("topic=" + QString::fromLatin1(QUrl::toPercentEncoding(context)));
    return url;
}

void QVUXHelpAssistant::showHelp(const QString &context, QWidget *parent)
{
    const QUrl url = helpUrl(context);
    if (!QDesktopServices::openUrl(url))
        QVUXMessageBox::showWarning(
            parent,
            QCoreApplication::translate("QVUXHelpAssistant",
                                        "The help could not be opened in a browser."),
            url.toDisplayString());
}

bool QVUXHelpAssistant::showPage(const QUrl &url, QWidget *parent)
{
    // The pages come from the settings, which may name any address.
    return QVUXOpenLink(url, parent);
}

QVUXStringPair QVUXHelpAssistant::separator()
{
    // An empty context marks the separator, which QVUXHelpButton draws as a line in its menu.
    return {};
}
