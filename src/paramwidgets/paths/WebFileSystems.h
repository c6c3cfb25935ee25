#pragma once

/// \file
/// Where the definitions of the web file systems lie, and how the path widgets name them, apart
/// from any window (docs/web-file-systems.md).

#include "vuxprompter_export.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct HubPackage;

/// One web file system that a path widget's web menu offers.
struct WebFileSystemEntry
{
    /// The name itself, or "package.name" for one that an installed package holds.
    QString key;
    QString name;
    /// The folder name of the package that holds it; empty for any other.
    QString package;
    QString label;
    /// The definition file.
    QString file;
    /// A resource name for those of the home folder, else a file beside the definition.
    QString icon;
};

/// The web file system definitions of one folder, in menu order.
struct WebFileSystemFolder
{
    QList<WebFileSystemEntry> entries;
};

/// The folders that hold definitions, in the order in which they are offered: the home folder's,
/// the user's own, and the packages folder.
VUXPROMPTER_EXPORT QStringList webFileSystemFolders();
/// The definitions of every folder; a folder without any has an empty list.
VUXPROMPTER_EXPORT QList<WebFileSystemFolder> listWebFileSystems();
/// The definition file of the web file system @p name, which @p package holds when it is not
/// empty; empty when there is none. A package's definition is looked for only in its own folder.
VUXPROMPTER_EXPORT QString findWebFileSystemDefinition(const QString &name,
                                                       const QString &package = {});
/// How the dialogs name the web file system @p key to the user: its menu label when it is
/// installed, else the name without the package before it.
VUXPROMPTER_EXPORT QString webFileSystemDisplayName(const QString &key);
/// Whether a name that comes from outside may become one component of a path: not empty, not "."
/// or "..", and without "/", "\" or NUL.
VUXPROMPTER_EXPORT bool isPlainPathComponent(const QString &name);

/// The web file system that a "vux://" value was chosen from: its "webservice" query item, else
/// its host; empty for any other value.
VUXPROMPTER_EXPORT QString getServiceNameFromVUXUrl(const QString &url);

/// One web file system that a hub package offers.
struct HubWebFileSystem
{
    QString package;
    /// "publisher.package.name"
    QString key;
    QString name;
    /// "name (publisher.package)"
    QString display;
};

/// What the hub offers that this build can use and that is not installed yet, by the keys in
/// @p installed. Packages and names that could not be a folder or a file name are passed over.
VUXPROMPTER_EXPORT QList<HubWebFileSystem>
hubWebFileSystems(const QList<HubPackage> &packages, const QHash<QString, QString> &installed);
