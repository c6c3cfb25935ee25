#include "connections/webservices/WebServiceMgrSupport.h"

#include "platform/core/QVUXLogManager.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

void openSafeLink(const QString &link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto")) {
        QDesktopServices::openUrl(url);
        return;
    }
    QVUXLogManager::instance()->log(
        QVUXLogLevel::Warning,
        QCoreApplication::translate("QVUXWebServiceMgr",
                                    "A link that is no web or mail address was not opened: %1")
            .arg(url.scheme()));
}

QPair<QString, QString> getHTMLLinkParts(const QString &link)
{
    static const QRegularExpression anchor(
        R"(<a\s[^>]*href\s*=\s*(["']??)([^" >]*?)\1[^>]*>(.*)</a>)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption
            | QRegularExpression::InvertedGreedinessOption);
    const QRegularExpressionMatch match = anchor.match(link);
    if (!match.hasMatch())
        return {};
    return {match.captured(2), match.captured(3)};
}
