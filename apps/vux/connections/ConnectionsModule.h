#pragma once

#include <QHash>
#include <QString>

struct DatasetAccess;
class QUrl;

/// What the engine's module of the connection store offers: the functions of
/// platform/commands/SignIn.h, which need Qt Network and SQL. It has the network module's code in
/// it (platform/connections/network/NetworkModule.h) in place of loading that module. The engine
/// loads it when a translation first needs one of them.
struct VuxConnectionsModule
{
    QString (*revealSecret)(DatasetAccess &access, const QString &stored);
    QHash<QString, QString> (*savedConnectionValues)(const QString &name);
    void (*addNetworkAuthentication)(DatasetAccess &access, const QString &authenticator);
    void (*addDownloadProxy)(DatasetAccess &access, const QUrl &url);
};

/// The module's file, beside the engine, and the function that hands out its table.
constexpr char kVuxConnectionsModuleFile[] = "libvuxconnections.so";
constexpr char kVuxConnectionsModuleEntry[] = "vuxConnectionsModule";
using VuxConnectionsModuleEntry = const VuxConnectionsModule *(*)();
