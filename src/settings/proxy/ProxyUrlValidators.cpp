#include "settings/proxy/ProxyUrlValidators.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

namespace {

const QString kHttp = QStringLiteral("http://");
const QString kHttps = QStringLiteral("https://");

bool hasScheme(const QString &text)
{
    return text.startsWith(kHttp) || text.startsWith(kHttps);
}

QString commaMessage()
{
    return QCoreApplication::translate("QObject", "A comma cannot be stored here");
}

} // namespace

bool isValidURL(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QUrl url(text, QUrl::TolerantMode);
    return !url.host(QUrl::FullyDecoded).isEmpty() && !url.scheme().isEmpty();
}

bool isValidProxyURL(const QString &text)
{
    if (text.isEmpty())
        return true;
    const QUrl url(text, QUrl::TolerantMode);
    return !url.host().isEmpty() && !url.scheme().isEmpty() && !url.hasQuery();
}

URLValidator::URLValidator(QSet<QString> usedSourceURLs)
    : usedSourceURLs_(std::move(usedSourceURLs))
{}

URLValidator::~URLValidator() = default;

bool URLValidator::operator()(const QString &text, QString &error) const
{
    // A bare host name is stored with the scheme in front, so it must not meet that either.
    if (usedSourceURLs_.contains(text)
        || (!isValidURL(text) && usedSourceURLs_.contains(kHttp + text))) {
        error = QCoreApplication::translate("QObject", "URL is already used");
        return false;
    }
    if (text.contains(',')) {
        error = commaMessage();
        return false;
    }
    if (isValidURL(text))
        return true;
    if (!hasScheme(text) && isValidURL(kHttp + text))
        return true;
    error = QCoreApplication::translate("QObject", "URL is invalid");
    return false;
}

QVUXProxyURLStringValidator::QVUXProxyURLStringValidator(QObject *parent)
    : StringValidator(parent)
{
    // Gives the starting text a verdict before the first edit.
    validate();
}

bool isAcceptedProxyText(const QString &text)
{
    return !text.contains(',')
           && (isValidProxyURL(text) || (!hasScheme(text) && isValidProxyURL(kHttp + text)));
}

QString takeProxyPort(QString &url)
{
    const int schemeEnd = url.indexOf(QLatin1String("://"));
    const int hostStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    int hostEnd = hostStart;
    while (hostEnd < url.size() && !QStringLiteral("/?#").contains(url[hostEnd]))
        ++hostEnd;
    // A user name and password come before the last '@', an address of IPv6 between brackets.
    const int at = url.lastIndexOf('@', hostEnd - 1);
    const int nameStart = at >= hostStart ? at + 1 : hostStart;
    const int bracket = url.lastIndexOf(']', hostEnd - 1);
    const int colon = url.lastIndexOf(':', hostEnd - 1);
    // Not a port: the colon in "user:pw@proxy" or in the scheme, one inside "[::1]", or one with
    // nothing after it.
    if (colon < nameStart || colon < bracket || colon + 1 == hostEnd)
        return {};
    const QString port = url.mid(colon + 1, hostEnd - colon - 1);
    if (!std::all_of(port.begin(), port.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return {};
    url.truncate(colon);
    return port;
}

void QVUXProxyURLStringValidator::validate()
{
    const QString &text = string();
    // Checked apart from isAcceptedProxyText(), which refuses commas too, to give a message of its
    // own.
    if (text.contains(',')) {
        setVerdict(false, commaMessage());
        return;
    }
    const bool valid = isAcceptedProxyText(text);
    setVerdict(valid, valid ? QString() : QCoreApplication::translate("QObject", "URL is invalid"));
}

bool ProxyMapFieldValidator::operator()(const QString &text, QString &error) const
{
    if (!text.contains(','))
        return true;
    error = commaMessage();
    return false;
}
