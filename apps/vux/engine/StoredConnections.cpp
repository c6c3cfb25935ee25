// The functions of platform/commands/SignIn.h for the engine. They lead to the connection store,
// the user's key and the proxy settings, which bring Qt Network and SQL with them; the engine loads
// them from a module of their own when a translation first needs one, and a run without a password,
// connection or web address loads nothing.

#include "platform/commands/SignIn.h"

#include "platform/commands/DatasetAccess.h"
#include "platform/core/Passwords.h"
#include "vux/connections/ConnectionsModule.h"

#include <QFileInfo>

#include <dlfcn.h>
#include <stdexcept>

namespace {

const VuxConnectionsModule &connectionsModule()
{
    static const VuxConnectionsModule *const module = [] {
        const QString path = QFileInfo(QFileInfo("/proc/self/exe").canonicalFilePath()).path() + '/'
                             + kVuxConnectionsModuleFile;
        void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        const auto entry = library ? reinterpret_cast<VuxConnectionsModuleEntry>(
                               dlsym(library, kVuxConnectionsModuleEntry))
                                   : nullptr;
        if (!entry) {
            throw std::runtime_error(QString("Unable to load the connection store: %1")
                                         .arg(QString::fromLocal8Bit(dlerror()))
                                         .toStdString());
        }
        return entry();
    }();
    return *module;
}

} // namespace

QString revealSecret(DatasetAccess &access, const QString &stored)
{
    // Any other text passes as it is, and only the stored form needs the user's key.
    if (!QVUXIsProtectedPassword(stored)) {
        access.secrets << stored;
        return stored;
    }
    return connectionsModule().revealSecret(access, stored);
}

QHash<QString, QString> savedConnectionValues(const QString &name)
{
    return connectionsModule().savedConnectionValues(name);
}

void addNetworkAuthentication(DatasetAccess &access, const QString &authenticator)
{
    // A format without the parameter gives none, which signs in nowhere.
    if (!authenticator.isEmpty())
        connectionsModule().addNetworkAuthentication(access, authenticator);
}

void addDownloadProxy(DatasetAccess &access, const QUrl &url)
{
    connectionsModule().addDownloadProxy(access, url);
}
