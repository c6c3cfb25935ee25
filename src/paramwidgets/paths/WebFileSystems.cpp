/*
 * Finds web file system definitions on disk and gives them the keys and labels by which they are
 * offered and looked up. Both the menu listing and the search by name go through definitionsIn(),
 * so they agree on what counts as a definition. Names from file names, callers and the hub pass
 * isPlainPathComponent() before they become part of a path or key. Nothing is cached: each listing
 * reads the folders again.
 */
#include "paramwidgets/paths/WebFileSystems.h"

#include "platform/core/BuildInfo.h"
#include "platform/core/Paths.h"
#include "platform/core/Strings.h"
#include "settings/packages/PackageHub.h"
#include "settings/packages/QVUXPackageManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kExtension = QStringLiteral(".vux");

QString tr(const char *text)
{
    // The free functions here borrow the widget's translation context, so their texts must be
    // translated under that class name.
    return QCoreApplication::translate("QVUXParameterMultiPath", text);
}

bool isInside(const QString &path, const QString &folder)
{
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString cleaned = QDir::cleanPath(path);
    // The added "/" keeps "/data/packages2" from counting as inside "/data/packages". Only the
    // folder is made absolute, so the path must already be, and symbolic links are not resolved.
    return cleaned == root || cleaned.startsWith(root + '/');
}

/// The home folder's resource for a web file system: its name in lower case, blanks as "_".
QString resourceIcon(const QString &name)
{
    return ":/images/" + name.toLower().replace(' ', '_') + ".png";
}

/// A definition that an installed package holds lies right in the package's folder.
QString packageOf(const QFileInfo &file, const QString &packages)
{
    // "<packages>/acme.tools/Drive.vux" gives "acme.tools". A file directly in the packages folder
    // or deeper than one level gives the empty text.
    const QFileInfo folder(file.absolutePath());
    if (QFileInfo(folder.absolutePath()).absoluteFilePath()
        != QFileInfo(packages).absoluteFilePath())
        return {};
    return QVUXPackageManager::isValidPackageName(folder.fileName()) ? folder.fileName()
                                                                     : QString();
}

WebFileSystemFolder definitionsIn(const QString &folder)
{
    const QString packages = QVUXPackageManager::packagesDirectory();
    const bool installed = isInside(QFileInfo(folder).absoluteFilePath(), QVUXVuxHome());
    const bool packaged = isInside(QFileInfo(folder).absoluteFilePath(), packages);

    // By key: two packages may each hold a web file system of one name.
    QMap<QString, WebFileSystemEntry> found;
    // Folders within the home folder are searched flat, others with their subfolders.
    QDirIterator files(folder, {"*" + kExtension}, QDir::Files,
                       installed ? QDirIterator::NoIteratorFlags : QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        WebFileSystemEntry entry;
        entry.name = file.fileName().chopped(kExtension.size());
        if (!isPlainPathComponent(entry.name))
            continue;
        entry.key = entry.label = entry.name;
        entry.file = file.absoluteFilePath();
        if (packaged) {
            entry.package = packageOf(file, packages);
            if (entry.package.isEmpty())
                continue;
            // "Drive" in the package "acme.tools" gets the key "acme.tools.Drive" and the label
            // "Drive (acme.tools)". Outside the packages, key and label are the bare name.
            entry.key = entry.package + '.' + entry.name;
            entry.label = tr("%1 (%2)").arg(entry.name, entry.package);
        }
        entry.icon = installed ? resourceIcon(entry.name)
                               : QDir(file.canonicalPath()).filePath(entry.name + ".png");
        // A later file with the same key replaces the earlier one, as with equal names in two
        // subfolders of the user's folder.
        found.insert(entry.key, entry);
    }

    // The map's own order compares plain characters and would put "Drive 10" before "Drive 2".
    QStringList keys = found.keys();
    QVUXSortStringList(keys, QVUXSortOrder::Natural);
    WebFileSystemFolder result;
    for (const QString &key : std::as_const(keys))
        result.entries.append(found.value(key));
    return result;
}

} // namespace

bool isPlainPathComponent(const QString &name)
{
    // A separator or ".." would let a joined path lead out of its folder.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/')
           && !name.contains('\\') && !name.contains(QChar(0));
}

QStringList webFileSystemFolders()
{
    return {QVUXVuxHome() + "webfilesystems", QVUXUserAppDataDirectory() + "/webfilesystems",
            QVUXPackageManager::packagesDirectory()};
}

QList<WebFileSystemFolder> listWebFileSystems()
{
    QList<WebFileSystemFolder> folders;
    for (const QString &folder : webFileSystemFolders())
        folders.append(definitionsIn(folder));
    return folders;
}

QString findWebFileSystemDefinition(const QString &name, const QString &package)
{
    if (!isPlainPathComponent(name))
        return {};
    const QString packages = QVUXPackageManager::packagesDirectory();
    if (!package.isEmpty()) {
        if (!isPlainPathComponent(package))
            return {};
        const QString file = QDir(packages).filePath(package + '/' + name + kExtension);
        return QFileInfo(file).isFile() ? file : QString();
    }
    // The first match wins, so a definition in the home folder hides one of the same name in the
    // user's folder. Packages are left out, because a bare name doesn't tell which package is
    // meant.
    for (const QString &folder : webFileSystemFolders()) {
        if (isInside(QFileInfo(folder).absoluteFilePath(), packages))
            continue;
        for (const WebFileSystemEntry &entry : definitionsIn(folder).entries) {
            if (entry.name == name)
                return entry.file;
        }
    }
    return {};
}

QString getServiceNameFromVUXUrl(const QString &url)
{
    if (!url.startsWith("vux://"))
        return {};
    const QUrl parsed(url);
    const QString service =
        QUrlQuery(parsed.query()).queryItemValue("webservice", QUrl::FullyDecoded);
    return service.isEmpty() ? parsed.host() : service;
}

QList<HubWebFileSystem> hubWebFileSystems(const QList<HubPackage> &packages,
                                          const QHash<QString, QString> &installed)
{
    QList<HubWebFileSystem> offered;
    QSet<QString> listed;
    for (const HubPackage &package : packages) {
        // Publisher, short name and file system name make up the key, so each has to be a plain
        // component.
        if (package.requiredBuild > kBuildNumber || !isPlainPathComponent(package.name)
            || !isPlainPathComponent(package.publisher) || !isPlainPathComponent(package.shortName))
            continue;
        for (const QString &name : package.webFilesystems) {
            if (!isPlainPathComponent(name))
                continue;
            const HubWebFileSystem choice{
                package.name, QString("%1.%2.%3").arg(package.publisher, package.shortName, name),
                name, tr("%3 (%1.%2)").arg(package.publisher, package.shortName, name)};
            // Installed ones are recognised by key, which matches when the package's folder is
            // named "publisher.package". The display text catches repeats within the hub's own
            // list.
            if (listed.contains(choice.display) || installed.contains(choice.key))
                continue;
            listed.insert(choice.display);
            offered.append(choice);
        }
    }
    return offered;
}

QString webFileSystemDisplayName(const QString &key)
{
    for (const WebFileSystemFolder &folder : listWebFileSystems()) {
        for (const WebFileSystemEntry &entry : folder.entries) {
            if (entry.key == key)
                return entry.label;
        }
    }
    // "acme.tools.Drive" gives "Drive"; a key without a dot is returned whole.
    return key.section('.', -1);
}
