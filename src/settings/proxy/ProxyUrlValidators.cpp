#include "settings/proxy/ProxyUrlValidators.h"

#include <QCoreApplication>
#include <QUrl>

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
    validate();
}

void QVUXProxyURLStringValidator::validate()
{
    const QString &text = string();
    if (text.contains(',')) {
        setVerdict(false, commaMessage());
        return;
    }
    const bool valid = isValidProxyURL(text) || (!hasScheme(text) && isValidProxyURL(kHttp + text));
    setVerdict(valid, valid ? QString() : QCoreApplication::translate("QObject", "URL is invalid"));
}

bool ProxyMapFieldValidator::operator()(const QString &text, QString &error) const
{
    if (!text.contains(','))
        return true;
    error = commaMessage();
    return false;
}
