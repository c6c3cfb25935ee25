#include "platform/connections/web/TokenRequests.h"

#include "platform/core/QVUXCore.h"

#include "platform/connections/WebServiceException.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/core/Qapt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>
#include <ctime>

namespace {

constexpr char kStandardRefreshBody[] = "grant_type=refresh_token&refresh_token=[REFRESH_TOKEN]&"
                                        "client_id=[CLIENT_ID]&client_secret=[CLIENT_SECRET]";
/// As seconds this is beyond the year 5000, so a timestamp from here on counts milliseconds.
constexpr qint64 kFirstMillisecondTimestamp = 100'000'000'000;
constexpr qint64 kLongestLifetimeSeconds = 100LL * 365 * 24 * 60 * 60;
/// Far above the longest tokens that services hand out, which are signed texts of a few KB.
constexpr int kMaxTokenLength = 16 * 1024;

[[noreturn]] void throwMissing(const QString &key)
{
    throw WebServiceException(
        WebServiceException::RequestFailed,
        HttpPost::tr("The web service's reply holds no usable '%1'.").arg(key));
}

void setBody(HttpRequest &request, const QString &bodyTemplate, const TextByName &values)
{
    const bool isJson = bodyTemplate.trimmed().startsWith('{');
    request.body =
        fillTemplate(bodyTemplate, values, isJson ? TemplateKind::Json : TemplateKind::Form)
            .toUtf8();
    if (isJson)
        request.headers.prepend({"Content-Type", "application/json"});
}

QString textAt(const QJsonDocument &document, const QString &dottedPath)
{
    QJsonValue value =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    for (const QString &step : dottedPath.split('.'))
        value = value.isArray() ? value[step.toInt()] : value[step];
    return scalarText(value);
}

[[noreturn]] void refuseExpiry(const QString &text)
{
    throw WebServiceException(
        WebServiceException::RequestFailed,
        HttpPost::tr("The web service's token expires at '%1', which is out of range.").arg(text));
}

/// A token that has expired by the time it arrives would be fetched again at every use.
QDateTime requireFuture(const QDateTime &expiry)
{
    if (expiry.isValid() && expiry <= QDateTime::currentDateTimeUtc())
        throw WebServiceException(
            WebServiceException::RequestFailed,
            HttpPost::tr("The web service's token expired at %1, before it arrived.")
                .arg(expiry.toUTC().toString(Qt::ISODate)));
    return expiry;
}

/// Each token goes into every request's header, so its size is bounded.
QString requireBoundedToken(const QString &token, const QString &key)
{
    if (token.size() > kMaxTokenLength)
        throw WebServiceException(
            WebServiceException::RequestFailed,
            HttpPost::tr("The web service's '%1' is %2 characters long; a token may have at most "
                         "%3.")
                .arg(key)
                .arg(token.size())
                .arg(kMaxTokenLength));
    return token;
}

/// Invalid for what is not a number.
QDateTime expiryAfter(const QString &seconds)
{
    bool isNumber = false;
    const double lifetime = seconds.toDouble(&isNumber);
    if (!isNumber)
        return {};
    if (!std::isfinite(lifetime) || lifetime > double(kLongestLifetimeSeconds))
        refuseExpiry(seconds);
    return requireFuture(QDateTime::currentDateTimeUtc().addSecs(qint64(std::max(lifetime, 0.0))));
}

QDateTime parseTimestamp(const QString &text)
{
    bool isNumber = false;
    const double count = text.toDouble(&isNumber);
    if (!isNumber || count <= 0)
        return {};
    const bool inMilliseconds = count >= double(kFirstMillisecondTimestamp);
    const double lastSecond = double(QDateTime::currentSecsSinceEpoch() + kLongestLifetimeSeconds);
    if (!std::isfinite(count) || (inMilliseconds ? count / 1000 : count) > lastSecond)
        refuseExpiry(text);
    return requireFuture(inMilliseconds ? QDateTime::fromMSecsSinceEpoch(qint64(count), Qt::UTC)
                                        : QDateTime::fromSecsSinceEpoch(qint64(count), Qt::UTC));
}

QDateTime parseDate(const QString &text, const QString &format)
{
    std::tm parts{};
    if (format.isEmpty()
        || !strptime(text.toUtf8().constData(), format.toUtf8().constData(), &parts))
        return {};
    const long zoneOffset = parts.tm_gmtoff;
    const QDateTime expiry = QDateTime::fromSecsSinceEpoch(timegm(&parts) - zoneOffset, Qt::UTC);
    if (expiry.secsTo(QDateTime::currentDateTimeUtc()) < -kLongestLifetimeSeconds)
        refuseExpiry(text);
    return requireFuture(expiry);
}

QDateTime parseExpiry(const QString &text, const IVUXTokenService::ExpiryFormat &format)
{
    using Kind = IVUXTokenService::ExpiryFormat::Kind;
    if (format.kind == Kind::Date)
        return parseDate(text, format.dateFormat);
    return format.kind == Kind::Timestamp ? parseTimestamp(text) : expiryAfter(text);
}

NamedValues oauth2Headers(const IVUXOAuthV2WebService &service, const NamedValues &own,
                          const TextByName &values)
{
    NamedValues headers{{"Accept", "application/json"}};
    const QString agent = service.getUserAgent();
    if (agent.isEmpty())
        headers.append({"User-Agent", QString(QVUXCore::kVUXLoomhallUserAgent)});
    else if (agent != QLatin1String(QVUXCore::kVUXSystemUserAgent))
        headers.append({"User-Agent", agent});
    return headers + fillHeaders(own, values);
}

TextByName clientValues(const IVUXOAuthV2WebService &service, const QString &clientId)
{
    if (clientId.isEmpty() || clientId == service.getClientId())
        return {{"CLIENT_ID", service.getClientId()}, {"CLIENT_SECRET", service.getClientSecret()}};

    for (const auto &client : service.getPriorClients()) {
        if (client.id == clientId
            && client.state == IVUXOAuthV2WebService::PriorClient::State::Deprecated)
            return {{"CLIENT_ID", client.id}, {"CLIENT_SECRET", client.secret}};
    }
    throw WebServiceException(WebServiceException::RequestFailed,
                              HttpPost::tr("The connection was authorized for a client that '%1' "
                                           "no longer has. Please authenticate again.")
                                  .arg(service.getName()));
}

} // namespace

TextByName tokenServiceValues(const IVUXTokenService &service, const NamedValues &parameters)
{
    // The connection dialog retypes password parameters, so theirs are never encoded.
    static const QRegularExpression encodedType(R"(^GUI\s+(OPTIONAL\s+)?(?!PASSWORD)\S*_ENCODED)");
    TextByName values;
    for (const auto &[name, value] : parameters)
        values.insert(name, value);
    for (const auto &[name, guiLine] : service.getParameters()) {
        if (guiLine.contains(encodedType))
            values[name] = QVUXQaptDecode(values.value(name));
    }
    return values;
}

HttpRequest tokenServiceRequest(const IVUXTokenService &service, const NamedValues &parameters)
{
    const TextByName values = tokenServiceValues(service, parameters);
    HttpRequest request{
        .url = QUrl(fillTemplate(service.getTokenRequestUrl(), values, TemplateKind::Url)),
        .headers = fillHeaders(service.getRequestHeaders(), values)};
    setBody(request, service.getTokenRequestData(), values);
    for (const auto &[name, guiLine] : service.getParameters()) {
        if (guiLine.contains("PASSWORD"))
            request.secrets << values.value(name);
    }
    return request;
}

Tokens readTokenServiceReply(const IVUXTokenService &service, const QByteArray &reply)
{
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    const QString tokenKey = service.getTokenObjectKey();
    const QString tokenName = tokenKey.isEmpty() ? QString("token") : tokenKey;
    Tokens tokens{.token =
                      requireBoundedToken(tokenKey.isEmpty() ? QString::fromUtf8(reply).trimmed()
                                                             : textAt(document, tokenKey),
                                          tokenName)};
    if (tokens.token.isEmpty())
        throwMissing(tokenName);

    const QString expiry = textAt(document, service.getExpiryTimeObjectKey());
    if (!service.getExpiryTimeObjectKey().isEmpty() && !expiry.isEmpty()) {
        tokens.expiry = parseExpiry(expiry, service.getExpiryTimeFormat());
        if (!tokens.expiry.isValid())
            throwMissing(service.getExpiryTimeObjectKey());
    }
    return tokens;
}

HttpRequest oauth2CodeRequest(const IVUXOAuthV2WebService &service, const QString &code,
                              const QString &redirectUri, const QString &codeVerifier)
{
    NamedValues fields{{"redirect_uri", redirectUri},
                       {"client_id", service.getClientId()},
                       {"grant_type", "authorization_code"},
                       {"code", code},
                       {"code_verifier", codeVerifier}};
    if (!service.getClientSecret().isEmpty())
        fields.append({"client_secret", service.getClientSecret()});
    return {.url = QUrl(service.getTokenUrl()),
            .body = encodeForm(fields),
            .headers =
                oauth2Headers(service, service.getTokenRequestHeaders(), clientValues(service, {})),
            .secrets = {service.getClientSecret(), code}};
}

HttpRequest oauth2RefreshRequest(const IVUXOAuthV2WebService &service, const QString &clientId,
                                 const QString &refreshToken)
{
    TextByName values = clientValues(service, clientId);
    values.insert("REFRESH_TOKEN", refreshToken);
    const QString url =
        service.getRefreshUrl().isEmpty() ? service.getTokenUrl() : service.getRefreshUrl();
    HttpRequest request{.url = QUrl(fillTemplate(url, values, TemplateKind::Url)),
                        .headers =
                            oauth2Headers(service, service.getRefreshRequestHeaders(), values),
                        .secrets = {values.value("CLIENT_SECRET"), refreshToken}};
    const QString body = service.getRefreshTokenParameters();
    setBody(request, body.isEmpty() ? QString(kStandardRefreshBody) : body, values);
    return request;
}

Tokens readOAuth2Reply(const QByteArray &reply)
{
    // Some services answer with a form although JSON was asked for.
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    const TextByName form = decodeForm(QString::fromUtf8(reply));
    const auto field = [&](const QString &key) {
        return document.isObject() ? textAt(document, key) : form.value(key);
    };

    if (field("access_token").isEmpty())
        throwMissing("access_token");
    return {.token = requireBoundedToken(field("access_token"), "access_token"),
            .refreshToken = requireBoundedToken(field("refresh_token"), "refresh_token"),
            .expiry = expiryAfter(field("expires_in"))};
}

HttpRequest oauth1Request(const IVUXOAuthV1WebService &service, const QString &url,
                          const NamedValues &parameters, const QString &tokenSecret)
{
    NamedValues fields{{"oauth_consumer_key", service.getConsumerKey()},
                       {"oauth_nonce", randomUrlSafeText()},
                       {"oauth_signature_method", "HMAC-SHA1"},
                       {"oauth_timestamp", QString::number(QDateTime::currentSecsSinceEpoch())},
                       {"oauth_version", "1.0"}};
    fields += parameters;

    QString error;
    const network::Module *module = network::module(&error);
    if (!module)
        throw WebServiceException(WebServiceException::RequestFailed, error);
    const QByteArray signature =
        module->oauth1Signature(QUrl(url), service.getConsumerSecret(), tokenSecret, fields);
    fields.append({"oauth_signature", QString::fromLatin1(signature.toBase64())});

    QStringList items;
    for (const auto &[name, value] : fields)
        items << name + "=\"" + QString::fromLatin1(QUrl::toPercentEncoding(value)) + '"';
    return {.url = QUrl(url),
            .headers = {{"Authorization", "OAuth " + items.join(", ")}},
            .secrets = {service.getConsumerSecret(), tokenSecret}};
}

Tokens readOAuth1Reply(const QByteArray &reply)
{
    const TextByName form = decodeForm(QString::fromUtf8(reply));
    if (form.value("oauth_token").isEmpty())
        throwMissing("oauth_token");
    return {.token = requireBoundedToken(form.value("oauth_token"), "oauth_token"),
            .secret = requireBoundedToken(form.value("oauth_token_secret"), "oauth_token_secret")};
}
