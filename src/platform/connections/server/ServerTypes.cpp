#include "platform/connections/server/ServerTypes.h"

#include <QRegularExpression>

namespace ui::server {

namespace command {

Info::Info(const QString &url, const QString &user, const QString &password,
           bool useSystemCredentials)
    : url_(url)
    , user_(user)
    , password_(password)
    , useSystemCredentials_(useSystemCredentials)
{}

bool Info::isEmpty() const
{
    return url_.isEmpty() && user_.isEmpty() && password_.isEmpty() && !useSystemCredentials_;
}

} // namespace command

QString cleanUpHost(const QString &url)
{
    QString host = url.trimmed();
    if (host.isEmpty())
        return host;
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
    const QRegularExpressionMatch schemeMatch = scheme.match(host);
    if (!schemeMatch.hasMatch())
        host.prepend("https://");
    // A user name and password in the address would go along with every request and show in every
    // message that names the server; the account has fields of its own.
    const int authority = schemeMatch.hasMatch() ? schemeMatch.capturedLength() : 8;
    static const QRegularExpression authorityEnd("[/?#]");
    const int end = host.indexOf(authorityEnd, authority);
    const int at = host.lastIndexOf('@', end < 0 ? -1 : end - 1);
    if (at >= authority)
        host.remove(authority, at + 1 - authority);
    while (host.endsWith('/'))
        host.chop(1);
    return host;
}

VUXServerItemType itemType(const QString &entry)
{
    static const std::pair<const char *, VUXServerItemType> kinds[] = {
        {".vxwt", VUXServerItemType::Template},
        {".vxw", VUXServerItemType::Workspace},
        {".vxs", VUXServerItemType::CustomFormat},
        {".vxx", VUXServerItemType::CustomTransformer},
    };
    for (const auto &[extension, kind] : kinds) {
        if (entry.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return kind;
    }
    return VUXServerItemType::Unknown;
}

} // namespace ui::server
