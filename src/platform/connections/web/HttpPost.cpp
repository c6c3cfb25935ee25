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
    , reply_(toNetworkRequest(request))
{
    connect(&reply_, &WebReply::finished, this, &HttpPost::finished, Qt::QueuedConnection);

    // Some of the dialogs that wait have no Cancel, so a reply that trickles or never ends must not
    // hold them either.
    QTimer::singleShot(kTimeoutMs, &reply_, &WebReply::abort);
    connect(&reply_, &WebReply::readyRead, this, [this] {
        if (reply_.bytesAvailable() > kMaxReplySize) {
            replyIsTooLong_ = true;
            reply_.abort();
        }
    });
}

QByteArray HttpPost::send(const HttpRequest &request)
{
    QEventLoop loop;
    HttpPost post(request);
    connect(&post, &HttpPost::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return post.reply();
}

QByteArray HttpPost::reply()
{
    const QByteArray body = reply_.readAll();
    if (!replyIsTooLong_ && reply_.isFinished() && reply_.failure() == network::Failure::None)
        return body;

    // Qt's own text for an HTTP status quotes the whole URL, whose query may hold a password.
    const QString host = reply_.url().host();
    const int status = reply_.httpStatus();
    QString message;
    if (replyIsTooLong_)
        message = tr("The reply of %1 is too long to be a token.").arg(host);
    else if (!reply_.isFinished() || reply_.failure() == network::Failure::Cancelled)
        message = tr("%1 did not answer in time.").arg(host);
    else if (status >= kFirstUnsuccessfulStatus)
        message = tr("%1 refused the request with HTTP status %2. %3")
                      .arg(host, QString::number(status), explanationIn(body));
    else
        message = tr("Unable to reach %1: %2").arg(host, reply_.errorString());
    throw WebServiceException(WebServiceException::RequestFailed, message.trimmed());
}

QString HttpPost::explanationIn(const QByteArray &body) const
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    QString explanation = object["error_description"].toString(
        object["message"].toString(object["error"].toString()));
    for (const QString &secret : secrets_) {
        if (!secret.isEmpty())
            explanation.replace(secret, "***")
                .replace(QString::fromLatin1(QUrl::toPercentEncoding(secret)), "***");
    }
    return explanation.left(kMaxExplanationLength);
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
