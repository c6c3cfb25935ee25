#include "platform/connections/web/HubClient.h"

#include "platform/connections/network/BoundedReply.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrlQuery>

namespace {

struct Reply
{
    QByteArray body;
    QString problem;
};

/// The hub's address with @p path after its own.
QUrl below(QUrl hub, const QString &path)
{
    QString base = hub.path();
    while (base.endsWith('/'))
        base.chop(1);
    hub.setPath(base + path);
    return hub;
}

bool sameOrigin(const QUrl &url, const QUrl &hub)
{
    return (url.scheme() == "http" || url.scheme() == "https") && url.scheme() == hub.scheme()
           && url.host().compare(hub.host(), Qt::CaseInsensitive) == 0
           && url.port(url.scheme() == "https" ? 443 : 80)
                  == hub.port(hub.scheme() == "https" ? 443 : 80);
}

/// One GET that follows no redirect to another origin and gives up at the deadline or the size.
Reply get(const QUrl &url, int timeoutMs, qint64 maxSize)
{
    BoundedReply reply({.url = url, .redirects = network::Redirects::SameOrigin},
                       {.maxBytes = maxSize, .timeoutMs = std::max(timeoutMs, 1)});
    QEventLoop loop;
    QObject::connect(&reply, &BoundedReply::finished, &loop, &QEventLoop::quit);
    if (!reply.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    Reply result;
    switch (reply.end()) {
    case BoundedReply::End::TooLarge:
        result.problem = HubClient::tr("%1 sent more than expected.").arg(url.host());
        break;
    case BoundedReply::End::Running:
    case BoundedReply::End::Cancelled:
    case BoundedReply::End::TimedOut:
        result.problem = HubClient::tr("%1 did not answer in time.").arg(url.host());
        break;
    case BoundedReply::End::Refused:
    case BoundedReply::End::Failed:
        result.problem =
            HubClient::tr("Unable to reach %1: %2").arg(url.host(), reply.errorString());
        break;
    case BoundedReply::End::Done:
        result.body = reply.body();
        break;
    }
    return result;
}

} // namespace

HubClient::HubClient()
    : HubClient(QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Hub))
{}

HubClient::HubClient(const QUrl &hub)
    : hub_(hub)
{}

HubClient::Listing HubClient::listWebServices() const
{
    Listing listing;
    if (!hasHub())
        return listing;
    const QDeadlineTimer deadline(kListingTimeMs);
    QByteArray lastPage;
    for (int page = 1;; ++page) {
        if (page > kMaxPages) {
            listing.problem = tr("The hub lists more than %1 pages.").arg(kMaxPages);
            return listing;
        }
        QUrl url = below(hub_, "/api/v1/web_connections");
        url.setQuery(QString("page=%1&size=%2&order=name-asc").arg(page).arg(kPageSize));
        const Reply reply = get(url, int(deadline.remainingTime()), kMaxPageSize);
        if (!reply.problem.isEmpty()) {
            listing.problem = reply.problem;
            return listing;
        }
        const QJsonDocument document = QJsonDocument::fromJson(reply.body);
        if (document.isNull() || !document.isArray()) {
            listing.problem = tr("The hub's answer is no list of web services.");
            return listing;
        }
        // A hub that ignores the page number would otherwise be asked for ever.
        if (page > 1 && reply.body == lastPage)
            return listing;
        lastPage = reply.body;

        const QJsonArray entries = document.array();
        for (const QJsonValue &entry : entries) {
            const QString name = entry["name"].toString();
            // An entry without a download could not be installed, and its item would pass for
            // one of the user's own services.
            if (!name.isEmpty() && !entry["urls"]["download_url"].toString().isEmpty())
                listing.services.append({name, QUrl(entry["urls"]["download_url"].toString()),
                                         entry["description"].toString(),
                                         entry["connection_description"].toString()});
        }
        if (entries.size() < kPageSize)
            return listing;
    }
}

bool HubClient::download(const QUrl &url, const QString &path, QString *error) const
{
    if (!hasHub() || !url.isValid() || !sameOrigin(url, hub_)) {
        *error = tr("The hub names a download on another server: %1").arg(url.host());
        return false;
    }
    const Reply reply = get(url, kDownloadTimeMs, kMaxDownloadSize);
    if (!reply.problem.isEmpty()) {
        *error = reply.problem;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(reply.body) != reply.body.size() || !file.flush() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QUrl HubClient::webConnectionsPage() const
{
    QUrl page = below(hub_, "/");
    page.setQuery("types=web_connections&order=recent");
    return page;
}
