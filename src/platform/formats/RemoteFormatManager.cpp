/*
 * Fetches the hub's list of formats as JSON and turns its acceptable entries into metafile records
 * for FormatUtil, after which the format models are refilled. requestList() returns at once, and
 * takeList() runs when the reply has finished without failure; otherwise the earlier list stays.
 */
#include "platform/formats/RemoteFormatManager.h"

#include "platform/connections/network/WebReply.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/formats/FormatUtil.h"
#include "platform/formats/QVUXFormatModel.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <utility>

namespace ui::hub {

RemoteFormatManager *RemoteFormatManager::instance()
{
    static RemoteFormatManager manager;
    return &manager;
}

void RemoteFormatManager::requestList()
{
    const QUrl hub = QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Hub);
    // exchange() stores the address before any reply, so a failed request is not repeated while
    // the address stays the same. An empty address returns before the exchange and leaves
    // askedHub_ alone.
    if (hub.isEmpty() || std::exchange(askedHub_, hub) == hub)
        return;

    QUrl address = hub.adjusted(QUrl::StripTrailingSlash);
    // A path of "/hub/" becomes "/hub" and then "/hub/formats.json".
    address.setPath(QDir::cleanPath(address.path() + "/formats.json"));
    auto *reply = new WebReply({.url = address, .redirects = network::Redirects::NoLessSafe}, qApp);
    connect(reply, &WebReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->failure() == network::Failure::None) {
            takeList(reply->url(), reply->readAll());
        } else {
            QVUXLogManager::instance()->logWarning(
                tr("Unable to list the hub's formats: %1").arg(reply->errorString()));
        }
    });
}

void RemoteFormatManager::takeList(const QUrl &address, const QByteArray &json)
{
    // The name becomes that of a file.
    static const QRegularExpression validName(R"(\A[A-Z0-9_]+\z)");

    // Each list replaces the one before; JSON that cannot be parsed counts as an empty list.
    formats_.clear();
    QList<QVUXFormatMetafile> records;
    const QJsonArray entries = QJsonDocument::fromJson(json).array();
    for (const QJsonValue &entry : entries) {
        const RemoteFormat format{entry["name"].toString().toUpper(),
                                  entry["information"].toString(),
                                  address.resolved(QUrl(entry["file"].toString()))};
        // "MY-FORMAT" is passed over for its hyphen, and so is an entry whose file would switch
        // from https to http.
        if (!format.name.contains(validName) || format.address.scheme() != address.scheme())
            continue;
        formats_.insert(format.name, format);
        QVUXFormatMetafile record(format.name);
        record.setProperty("FORMAT_LONG_NAME", entry["description"].toString(format.name));
        record.setProperty(kRemoteFormatAddressKey, format.address.toString());
        records << record;
    }
    // The records have to be handed over first, because the refill reads its formats from
    // FormatUtil.
    param::model::FormatUtil::instance()->setRemoteFormats(records);
    QVUXFormatModel::updateFormats();
}

} // namespace ui::hub
