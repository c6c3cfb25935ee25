#include "platform/connections/store/ConnectionStore.h"

#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QDir>
#include <QFile>
#include <QVariant>

namespace {

KeyFile keyFile(const QHash<QString, QString> &keyValues, const QString &name,
                const QString &defaultPath)
{
    const QString path = keyValues.value(name);
    return KeyFile(path.isEmpty() ? defaultPath : path, keyValues.value(name + "_PASSWORD"));
}

} // namespace

ConnectionStore::ConnectionStore(const QString &directory, const QHash<QString, QString> &keyValues)
    : directory_(directory.isEmpty() ? QVUXUserAppDataDirectory() : QDir(directory).absolutePath())
    , publicKey_(keyFile(keyValues, "PUBLIC_KEY_FILE", directory_ + "/vux_publicKey.jceks"))
    , privateKey_(keyFile(keyValues, "PRIVATE_KEY_FILE",
                          QVUXUserAppDataDirectory() + "/vux_privateKey.jceks"))
{}

std::shared_ptr<ConnectionStore> ConnectionStore::fromSettings()
{
    const QString directory =
        QVUXSettingsMgr::value("Settings/Named Connection Directory").toString();
    const QString keyValues =
        QVUXSettingsMgr::value("Settings/Named Connection Key Values").toString();
    return std::make_shared<ConnectionStore>(
        directory, QVUXNameValuePairStringListToDict(QVUXStringToList(keyValues, ",")));
}

QString ConnectionStore::databasePath() const
{
    return directory_ + "/vux_connections.sqlite";
}

bool ConnectionStore::isInUserFolder() const
{
    return QDir(directory_) == QDir(QVUXUserAppDataDirectory());
}
