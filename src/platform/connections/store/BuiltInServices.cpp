#include "platform/connections/store/BuiltInServices.h"

#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace {

QMap<QString, BuiltInService> readServices()
{
    QMap<QString, BuiltInService> services;
    for (const QFileInfo &info :
         QDir(QVUXVuxHome() + "webservices").entryInfoList({"*.json"}, QDir::Files)) {
        QFile file(info.filePath());
        const QJsonObject definition = file.open(QIODevice::ReadOnly)
                                           ? QJsonDocument::fromJson(file.readAll()).object()
                                           : QJsonObject();
        const QString name = definition["name"].toString();
        if (name.isEmpty())
            qWarning("%s is not a web service definition", qUtf8Printable(info.filePath()));
        else
            services.insert(name, {VUX_NamedConnectionType(definition["kind"].toInt()),
                                   definition["fields"].toObject()});
    }
    return services;
}

} // namespace

const QMap<QString, BuiltInService> &builtInServices()
{
    static const QMap<QString, BuiltInService> services = readServices();
    return services;
}
