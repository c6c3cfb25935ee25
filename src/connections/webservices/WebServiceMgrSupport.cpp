#include "connections/webservices/WebServiceMgrSupport.h"

#include "platform/core/QVUXLogManager.h"
#include "platform/widgets/LinkOpener.h"

#include <QApplication>
#include <QRegularExpression>
#include <QUrl>

void openSafeLink(const QString &link)
{
    QVUXOpenLink(link, QApplication::activeWindow());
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
