#include "platform/connections/web/HttpPost.h"

#include "platform/connections/WebServiceException.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

constexpr int kTimeoutMs = 30'000;
constexpr qint64 kMaxReplySize = 1024 * 1024;
constexpr int kFirstUnsuccessfulStatus = 300;
constexpr int kMaxExplanationLength = 300;

network::Request toNetworkRequest(const HttpRequest &request)
{
    requireWebUrl(request.url);
    network::Request result{.method = "POST",
                            .url = request.url,
                            .body = request.body,
                            .contentType = "application/x-www-form-urlencoded",
                            // Following a redirect elsewhere would hand the credentials to another
                            // server.
                            .redirects = network::Redirects::SameOrigin,
                            .verifySslCerts = request.verifySslCerts};
    for (const auto &[name, value] : request.headers) {
        const QString line = name + value;
        if (line.contains('\r') || line.contains('\n')) {
            throw WebServiceException(
                WebServiceException::InvalidDefinition,
                HttpPost::tr("The HTTP header '%1' holds a line break.").arg(name));
        }
        result.headers.append({name.toUtf8(), value.toUtf8()});
    }
    return result;
}

} // namespace

HttpPost::HttpPost(const HttpRequest &request)
    : secrets_(request.secrets)
    // Some of the dialogs that wait have no Cancel, so a reply that trickles or never ends must not
    // hold them either.
    , reply_(toNetworkRequest(request), {.maxBytes = kMaxReplySize, .timeoutMs = kTimeoutMs})
{
    connect(&reply_, &BoundedReply::finished, this, &HttpPost::finished);
}

QByteArray HttpPost::send(const HttpRequest &request)
{
    QEventLoop loop;
    HttpPost post(request);
    connect(&post, &HttpPost::finished, &loop, &QEventLoop::quit);
    if (!post.reply_.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return post.reply();
}

QByteArray HttpPost::reply()
{
    const QByteArray &body = reply_.body();
    if (reply_.end() == BoundedReply::End::Done)
        return body;

    // Qt's own text for an HTTP status quotes the whole URL, whose query may hold a password.
    const QString host = reply_.url().host();
    const int status = reply_.httpStatus();
    QString message;
    if (reply_.end() == BoundedReply::End::TooLarge)
        message = tr("The reply of %1 is too long to be a token.").arg(host);
    else if (reply_.end() != BoundedReply::End::Failed)
        message = tr("%1 did not answer in time.").arg(host);
    else if (status >= kFirstUnsuccessfulStatus)
        message = tr("%1 refused the request with HTTP status %2. %3")
                      .arg(host, QString::number(status), explanationIn(body));
    else
        message =
            tr("Unable to reach %1: %2").arg(host, maskSecrets(reply_.errorString(), secrets_));
    throw WebServiceException(WebServiceException::RequestFailed, message.trimmed());
}

QString HttpPost::explanationIn(const QByteArray &body) const
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const QString explanation = object["error_description"].toString(
        object["message"].toString(object["error"].toString()));
    return maskSecrets(explanation, secrets_).left(kMaxExplanationLength);
}

QString maskSecrets(QString text, const QStringList &secrets)
{
    QStringList spellings;
    for (const QString &secret : secrets) {
        if (secret.isEmpty())
            continue;
        const QByteArray encoded = QUrl::toPercentEncoding(secret);
        QUrl address("http://host/");
        address.setPassword(secret);
        spellings << secret << QString::fromLatin1(encoded)
                  << QString::fromLatin1(QUrl::toPercentEncoding(secret, " ")).replace(' ', '+')
                  << address.password(QUrl::FullyEncoded) << secret.toHtmlEscaped();
    }
    // The longest first, so that a spelling which holds another is masked whole.
    std::sort(spellings.begin(), spellings.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &spelling : std::as_const(spellings)) {
        const bool hasEscapes = spelling.contains('%');
        text.replace(spelling, "***", hasEscapes ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    return text;
}

void requireWebUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != "http" && url.scheme() != "https")) {
        throw WebServiceException(
            WebServiceException::InvalidDefinition,
            HttpPost::tr("The web service's URL is not a valid http or https address."));
    }
}

// Its own object holds its meta-object, so that a program can leave the class out.
#include "moc_HttpPost.cpp"
