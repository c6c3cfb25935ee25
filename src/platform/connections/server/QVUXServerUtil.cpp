#include "platform/connections/server/QVUXServerUtil.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/WebServiceException.h"
#include "platform/connections/network/BoundedReply.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/connections/objects/IVUXWebService.h"
#include "platform/connections/web/HttpPost.h"
#include "platform/connections/web/WebEncoding.h"
#include "platform/core/Passwords.h"
#include "platform/core/Strings.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>

namespace {

using Info = QVUXServerUtil::Info;

constexpr int kFirstFailingStatus = 400;
constexpr int kMaxMessageLength = 300;
constexpr int kNamesInSummary = 3;
constexpr qint64 kMegabyte = 1024 * 1024;

struct Session
{
    QString server;
    QString token;
    bool open = false;
};

Session &session()
{
    static Session current;
    return current;
}

struct Call
{
    QByteArray method;
    QString server;
    /// Percent-encoded where a segment comes from the user.
    QString path;
    QString waitText;
    QByteArray body = {};
    QByteArray contentType = {};
    /// Passwords and secrets in the body, masked wherever the server repeats them.
    QStringList secrets = {};
    bool withToken = true;
};

struct Outcome
{
    bool ok = false;
    bool cancelled = false;
    QJsonObject response = {};
    QString problem = {};
};

bool isLoopback(const network::Module &module, const QUrl &url)
{
    const QString host = url.host();
    return host.compare("localhost", Qt::CaseInsensitive) == 0 || module.isLoopbackAddress(host);
}

Outcome failure(const QString &problem)
{
    return {.problem = problem};
}

QString masked(const QString &text, const QStringList &secrets)
{
    return maskSecrets(text, secrets).left(kMaxMessageLength);
}

bool isVisibleAscii(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
}

QByteArray toJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

/// One path segment; none for "." and "..", which every web client resolves as steps up and down
/// the path, so that such a name would reach another address than its own.
std::optional<QString> segment(const QString &name)
{
    if (name == "." || name == "..")
        return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

Outcome readReply(const BoundedReply &reply, const Call &call, const QStringList &secrets)
{
    const QString networkError =
        reply.end() != BoundedReply::End::Done ? masked(reply.errorString(), secrets) : QString();
    const QVUXServerUtil::Answer answer =
        QVUXServerUtil::readAnswer(reply.httpStatus(), reply.body(), networkError,
                                   reply.url().host(), call.method, call.path, secrets);
    return {.ok = answer.ok, .response = answer.response, .problem = answer.problem};
}

/// Sends the call and waits in a progress dialog, which Cancel and closing end at once.
Outcome run(const Call &call, QWidget *parent)
{
    const QUrl url(call.server + call.path);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != "http" && url.scheme() != "https")) {
        return failure(
            QVUXServerUtil::tr("'%1' is not an http or https address.").arg(call.server));
    }
    const QString token = call.withToken ? session().token : QString();
    const bool carriesSecret =
        !token.isEmpty()
        || std::any_of(call.secrets.begin(), call.secrets.end(),
                       [](const QString &secret) { return !secret.isEmpty(); });
    QString loadError;
    const network::Module *module = network::module(&loadError);
    if (!module)
        return failure(loadError);
    if (url.scheme() == "http" && carriesSecret && !isLoopback(*module, url)) {
        return failure(QVUXServerUtil::tr(
                           "The connection to %1 is not encrypted. Passwords, tokens and secrets "
                           "go over http only to this computer: use an https address.")
                           .arg(url.host()));
    }

    network::Request request{.method = call.method,
                             .customMethod = true,
                             .url = url,
                             .body = call.body,
                             .contentType = call.contentType,
                             .headers = {{"Accept", "application/json"}},
                             // A redirect elsewhere would hand the token to another server.
                             .redirects = network::Redirects::SameOrigin};
    if (!token.isEmpty())
        request.headers.append({"Authorization", "token=" + token.toUtf8()});
    BoundedReply reply(request, {.maxBytes = QVUXServerUtil::kMaxReplySize,
                                 .timeoutMs = QVUXServerUtil::kTimeoutMs});

    QVUXProgressDialog wait(QVUXServerUtil::tr("Vux Server"), call.waitText, parent);
    QObject::connect(&reply, &BoundedReply::finished, &wait, &QDialog::accept);
    QObject::connect(&wait, &QVUXProgressDialog::canceled, &reply, &BoundedReply::abort);
    if (!reply.isFinished())
        wait.exec();
    // Closed some other way than by Cancel, the dialog leaves the request to be ended here.
    reply.abort();

    const QStringList secrets = call.secrets + QStringList{token};
    switch (reply.end()) {
    case BoundedReply::End::Running:
    case BoundedReply::End::Cancelled:
        return {.cancelled = true};
    case BoundedReply::End::TooLarge:
        return failure(QVUXServerUtil::tr("The answer of %1 is larger than %2 MB.")
                           .arg(url.host())
                           .arg(QVUXServerUtil::kMaxReplySize / kMegabyte));
    case BoundedReply::End::TimedOut:
        return failure(QVUXServerUtil::tr("%1 did not answer within %2 seconds.")
                           .arg(url.host())
                           .arg(QVUXServerUtil::kTimeoutMs / 1000));
    case BoundedReply::End::Done:
    case BoundedReply::End::Refused:
    case BoundedReply::End::Failed:
        break;
    }
    return readReply(reply, call, secrets);
}

/// True on success; otherwise tells the user, unless they cancelled.
bool report(const Outcome &outcome, const QString &what, QWidget *parent)
{
    if (outcome.ok)
        return true;
    if (!outcome.cancelled)
        QVUXMessageBox::showError(parent, what, outcome.problem);
    return false;
}

bool requireSession(QWidget *parent)
{
    if (session().open)
        return true;
    QVUXMessageBox::showError(parent, QVUXServerUtil::tr("Not connected to a Vux Server."));
    return false;
}

Call sessionCall(const QByteArray &method, const QString &path, const QString &waitText)
{
    return {.method = method, .server = session().server, .path = path, .waitText = waitText};
}

Call jsonCall(const QString &path, const QString &waitText, const QJsonObject &body)
{
    Call call = sessionCall("POST", path, waitText);
    call.body = toJson(body);
    call.contentType = "application/json";
    return call;
}

bool signIn(const Info &info, const QString &waitText, QWidget *parent)
{
    session() = {};
    const QString server = ui::server::cleanUpHost(info.url());
    if (server.isEmpty()) {
        QVUXMessageBox::showError(parent, QVUXServerUtil::tr("Enter the Vux Server's URL."));
        return false;
    }
    const QString what = QVUXServerUtil::tr("Unable to connect to the Vux Server %1.").arg(server);

    if (info.useSystemCredentials() || info.user().isEmpty()) {
        const Outcome outcome = run(
            {.method = "GET", .server = server, .path = "/api/info", .waitText = waitText}, parent);
        if (!report(outcome, what, parent))
            return false;
        session() = {.server = server, .open = true};
        return true;
    }

    const QString password = QVUXRSADecrypt(info.password());
    const Call call{.method = "POST",
                    .server = server,
                    .path = "/api/token",
                    .waitText = waitText,
                    .body = encodeForm({{"user", info.user()}, {"password", password}}),
                    .contentType = "application/x-www-form-urlencoded",
                    .secrets = {password},
                    .withToken = false};
    const Outcome outcome = run(call, parent);
    if (!report(outcome, what, parent))
        return false;
    const QString token = outcome.response["token"].toString();
    if (token.isEmpty()) {
        QVUXMessageBox::showError(
            parent, what, QVUXServerUtil::tr("The server gave no token for %1.").arg(info.user()));
        return false;
    }
    // The token goes into a header line of every later request, where anything else could end
    // the line and add headers of the server's choosing.
    if (!isVisibleAscii(token)) {
        QVUXMessageBox::showError(
            parent, what,
            QVUXServerUtil::tr("The server gave a token for %1 that is not plain visible text.")
                .arg(info.user()));
        return false;
    }
    session() = {.server = server, .token = token, .open = true};
    return true;
}

} // namespace

QVUXServerUtil::Answer QVUXServerUtil::readAnswer(int status, const QByteArray &body,
                                                  const QString &networkError, const QString &host,
                                                  const QByteArray &method, const QString &path,
                                                  const QStringList &secrets)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (status >= kFirstFailingStatus) {
        // Masked before its white space is tidied, which would hide a secret that has some.
        const QString message =
            masked(document.object()["error"].toObject()["message"].toString(), secrets)
                .simplified();
        if (message.isEmpty())
            return {.problem =
                        tr("%1 refused the request with HTTP status %2.").arg(host).arg(status)};
        return {.problem = tr("%1 refused the request: %2").arg(host, message)};
    }
    if (!networkError.isEmpty())
        return {.problem = tr("Unable to reach %1: %2").arg(host, networkError)};
    const QJsonValue response = document.object()["serviceResponse"];
    if (parseError.error != QJsonParseError::NoError || !response.isObject()) {
        return {.problem = tr("%1 did not answer as a Vux Server does (%2 %3).")
                               .arg(host, QString::fromLatin1(method), QUrl(path).path())};
    }
    return {.ok = true, .response = response.toObject()};
}

QStringList QVUXServerUtil::namesIn(const QJsonObject &response, const QString &key)
{
    QStringList names;
    const QJsonArray entries = response[key].toArray();
    names.reserve(entries.size());
    for (const QJsonValue &entry : entries) {
        const QString name = entry.toObject()["name"].toString();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

Info QVUXServerUtil::extractConnection(const QString &connectionName, QWidget *parent)
{
    if (connectionName.isEmpty())
        return {};
    std::unique_ptr<IVUXNamedConnection> saved;
    try {
        saved = QVUXNamedConnectionMgr::instance()->getNamedConnection(connectionName);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(parent,
                                  tr("Unable to retrieve connection '%1'.").arg(connectionName),
                                  QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return {};
    }
    const auto connection = narrowTo<IVUXTokenConnection>(std::move(saved));
    if (!connection || connection->getWebServiceName() != kServerWebService)
        return {};

    QHash<QString, QString> values;
    for (const auto &[name, value] : connection->getParameters())
        values.insert(name, value);
    return Info(values.value("SERVER_WEB_URL"), values.value("USERNAME"), values.value("PASSWORD"),
                QVUXStringToBoolean(values.value("VUX_SERVER_USE_WINDOWS_CREDENTIALS")));
}

bool QVUXServerUtil::connectToServer(const Info &info, QWidget *parent)
{
    return signIn(info, tr("Connecting to %1...").arg(ui::server::cleanUpHost(info.url())), parent);
}

void QVUXServerUtil::testConnection(const Info &info, QWidget *parent)
{
    if (!connectToServer(info, parent))
        return;
    const Outcome outcome =
        run(sessionCall("GET", "/api/info", tr("Asking %1 who it is...").arg(session().server)),
            parent);
    if (!report(outcome, tr("Unable to connect to the Vux Server %1.").arg(session().server),
                parent)) {
        return;
    }
    const QString name = outcome.response["name"].toString();
    const QString version = outcome.response["version"].toString();
    QVUXMessageBox::showInformation(parent,
                                    tr("Connected to the Vux Server %1.").arg(session().server),
                                    tr("Server: %1\nVersion: %2")
                                        .arg(name.isEmpty() ? tr("unnamed") : name,
                                             version.isEmpty() ? tr("unknown") : version),
                                    tr("Test Connection"));
}

bool QVUXServerUtil::hasSession()
{
    return session().open;
}

QString QVUXServerUtil::sessionServer()
{
    return session().server;
}

void QVUXServerUtil::disconnect()
{
    session() = {};
}

std::optional<QStringList> QVUXServerUtil::listRepositories(QWidget *parent)
{
    if (!requireSession(parent))
        return std::nullopt;
    const Outcome outcome =
        run(sessionCall("GET", "/api/repositories", tr("Listing the repositories...")), parent);
    if (!report(outcome, tr("Unable to list the repositories of %1.").arg(session().server),
                parent)) {
        return std::nullopt;
    }
    return QVUXServerUtil::namesIn(outcome.response, "repositories");
}

std::optional<QStringList> QVUXServerUtil::getRepositoryItems(const QString &repository,
                                                              QWidget *parent)
{
    if (!requireSession(parent))
        return std::nullopt;
    const std::optional<QString> name = segment(repository);
    if (!name) {
        QVUXMessageBox::showError(
            parent, tr("Unable to list the items of the repository '%1'.").arg(repository),
            tr("A repository called '%1' cannot be named in an address.").arg(repository));
        return std::nullopt;
    }
    const Outcome outcome = run(sessionCall("GET", "/api/repositories/" + *name + "/items",
                                            tr("Listing the items of '%1'...").arg(repository)),
                                parent);
    if (!report(outcome, tr("Unable to list the items of the repository '%1'.").arg(repository),
                parent)) {
        return std::nullopt;
    }
    return QVUXServerUtil::namesIn(outcome.response, "items");
}

bool QVUXServerUtil::createNewRepository(const QString &name, const QString &description,
                                         QWidget *parent)
{
    if (!requireSession(parent))
        return false;
    const Outcome outcome =
        run(jsonCall("/api/repositories", tr("Creating the repository '%1'...").arg(name),
                     {{"name", name}, {"description", description}}),
            parent);
    return report(outcome, tr("Unable to create the repository '%1'.").arg(name), parent);
}

QString QVUXServerUtil::generateUploadLabelText(const QStringList &files,
                                                const QStringList &folders)
{
    QStringList parts;
    if (!files.isEmpty()) {
        QString names = files.mid(0, kNamesInSummary).join(", ");
        if (files.size() > kNamesInSummary)
            names += tr(" and %1 more").arg(files.size() - kNamesInSummary);
        parts.append(names);
    }
    if (!folders.isEmpty())
        parts.append(folders.size() == 1 ? tr("1 folder") : tr("%1 folders").arg(folders.size()));
    return parts.join("; ");
}

QVUXServerUtil::WebServiceDetails QVUXServerUtil::toWebServiceDetails(const IVUXWebService &service)
{
    WebServiceDetails details;
    details.name = service.getName();
    details.displayName = service.getDisplayName();
    details.kind = service.getType();
    details.definition = service.getDefinition();
    details.definition.remove("clientSecret");
    details.definition.remove("consumerSecret");
    return details;
}

bool QVUXServerUtil::connectForUploadingWebService(const Info &info, const QString &serviceName,
                                                   QWidget *parent)
{
    return signIn(info,
                  tr("Connecting to %1 to upload '%2'...")
                      .arg(ui::server::cleanUpHost(info.url()), serviceName),
                  parent);
}

bool QVUXServerUtil::listWebServices(QStringList &names, QWidget *parent)
{
    if (!requireSession(parent))
        return false;
    const Outcome outcome =
        run(sessionCall("GET", "/api/webservices", tr("Listing the web services...")), parent);
    if (!report(outcome, tr("Unable to list the web services of %1.").arg(session().server),
                parent)) {
        return false;
    }
    names = QVUXServerUtil::namesIn(outcome.response, "webservices");
    return true;
}

bool QVUXServerUtil::uploadWebService(UploadAction action, const WebServiceDetails &details,
                                      QWidget *parent)
{
    if (!requireSession(parent))
        return false;
    const QJsonObject body{
        {"action", action == UploadAction::Overwrite ? "overwrite" : "add"},
        {"name", details.name},
        {"displayName", details.displayName},
        {"kind", int(details.kind)},
        {"definition", details.definition},
        {"oauth2", QJsonObject{{"clientId", details.oauth2.clientId},
                               {"clientSecret", details.oauth2.clientSecret},
                               {"redirectUrl", details.oauth2.redirectUrl}}},
        {"oauth1", QJsonObject{{"consumerKey", details.oauth1.consumerKey},
                               {"consumerSecret", details.oauth1.consumerSecret},
                               {"callbackUrl", details.oauth1.callbackUrl}}},
    };
    Call call =
        jsonCall("/api/webservices", tr("Uploading '%1'...").arg(details.displayName), body);
    call.secrets = QStringList{details.oauth2.clientSecret, details.oauth1.consumerSecret};
    const Outcome outcome = run(call, parent);
    return report(outcome, tr("Unable to upload '%1'.").arg(details.displayName), parent);
}
