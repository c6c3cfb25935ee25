#include "platform/formats/RemoteFormatManager.h"

#include "platform/core/NetworkProxy.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/formats/FormatUtil.h"
#include "platform/formats/QVUXFormatModel.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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
    if (hub.isEmpty() || std::exchange(askedHub_, hub) == hub)
        return;

    QUrl address = hub.adjusted(QUrl::StripTrailingSlash);
    address.setPath(QDir::cleanPath(address.path() + "/formats.json"));
    auto *network = new QNetworkAccessManager(qApp);
    network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QVUXSetNetworkProxy(*network, address);
    QNetworkReply *reply = network->get(QNetworkRequest(address));
    connect(reply, &QNetworkReply::finished, this, [this, network, reply] {
        network->deleteLater();
        if (reply->error() == QNetworkReply::NoError) {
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

    formats_.clear();
    QList<QVUXFormatMetafile> records;
    const QJsonArray entries = QJsonDocument::fromJson(json).array();
    for (const QJsonValue &entry : entries) {
        const RemoteFormat format{entry["name"].toString().toUpper(),
                                  entry["information"].toString(),
                                  address.resolved(QUrl(entry["file"].toString()))};
        if (!format.name.contains(validName) || format.address.scheme() != address.scheme())
            continue;
        formats_.insert(format.name, format);
        QVUXFormatMetafile record(format.name);
        record.setProperty("FORMAT_LONG_NAME", entry["description"].toString(format.name));
        record.setProperty(kRemoteFormatAddressKey, format.address.toString());
        records << record;
    }
    param::model::FormatUtil::instance()->setRemoteFormats(records);
    QVUXFormatModel::updateFormats();
}

} // namespace ui::hub
