#include "settings/packages/QVUXPackageManager.h"

#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"
#include "settings/packages/PackageArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr qint64 kMaxRecordSize = 1024 * 1024;
constexpr qint64 kMaxDescriptionSize = 4 * 1024 * 1024;

QByteArray readSmallFile(const QString &path, qint64 limit)
{
    return qvux::readRegularFile(path, limit).bytes.value_or(QByteArray());
}

/// Each element of a list is a name, or an object whose "name" comes first.
QStringList names(const QJsonValue &value)
{
    QStringList result;
    for (const QJsonValue element : value.toArray()) {
        const QString name = element.isObject() ? element["name"].toString() : element.toString();
        if (!name.isEmpty())
            result.append(name);
    }
    return result;
}

bool readRecord(const QString &folder, PackageInfo &info)
{
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(readSmallFile(folder + "/package.json", kMaxRecordSize), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject record = document.object();
    info.publisherUid = record["publisherUid"].toString();
    info.title = record["title"].toString(info.name);
    info.minimumBuild = record["minimumBuild"].toInt();
    info.version = record["version"].toString();
    info.author = record["author"].toString();
    info.description = record["description"].toString();
    info.transformers = names(record["transformers"]);
    info.formats = names(record["formats"]);
    info.webServices = names(record["webServices"]);
    info.webFilesystems = names(record["webFilesystems"]);
    info.pythonPackages = names(record["pythonPackages"]);
    info.homepage = record["homepage"].toString();
    return true;
}

} // namespace

QVUXPackageManager *QVUXPackageManager::instance()
{
    static QVUXPackageManager manager;
    return &manager;
}

QVUXPackageManager::QVUXPackageManager()
{
    // What an install that was killed left behind goes at the next start.
    removeAbandonedStaging();
    reload();
}

QString QVUXPackageManager::packagesDirectory()
{
    return QVUXUserAppDataDirectory() + "/packages";
}

bool QVUXPackageManager::isValidPackageName(const QString &name)
{
    static const QRegularExpression valid(R"(\A[A-Za-z0-9_-][A-Za-z0-9_.-]*\z)");
    return name.contains(valid);
}

void QVUXPackageManager::reload()
{
    installed_.clear();
    const QDir folder(packagesDirectory());
    // Links are passed over, so a package is always a folder of its own within this one.
    const QStringList entries =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : entries) {
        PackageInfo info;
        info.name = name;
        if (isValidPackageName(name) && readRecord(folder.filePath(name), info))
            installed_.insert(name, info);
    }
}

QString QVUXPackageManager::markDownHelpText(const QString &name) const
{
    if (!installed_.contains(name))
        return {};
    return QString::fromUtf8(readSmallFile(QDir(packagesDirectory()).filePath(name + "/README.md"),
                                           kMaxDescriptionSize));
}

QString QVUXPackageManager::remoteHelpUrl(const QString &name, const QString &) const
{
    const QUrl page(installed_.value(name).homepage);
    return page.scheme() == "https" || page.scheme() == "http" ? page.toString() : QString();
}

bool QVUXPackageManager::remove(const QString &name, QString &error)
{
    if (!installed_.contains(name) || !isValidPackageName(name)) {
        error =
            QCoreApplication::translate("QVUXPackageManager", "The package %1 is not installed.")
                .arg(name);
        return false;
    }
    const QString path = QDir(packagesDirectory()).filePath(name);
    if (!QVUXRemoveDirectory(path)) {
        error = QCoreApplication::translate("QVUXPackageManager", "Unable to remove the folder %1.")
                    .arg(QDir::toNativeSeparators(path));
        return false;
    }
    installed_.remove(name);
    return true;
}

void QVUXPackageManager::setHubPackages(const QList<HubPackage> &packages)
{
    offered_.clear();
    for (const HubPackage &package : packages)
        offered_.insert(package.name, package);
}

std::optional<HubPackage> QVUXPackageManager::hubPackage(const QString &name) const
{
    const auto found = offered_.constFind(name);
    return found == offered_.cend() ? std::nullopt : std::optional(*found);
}

bool QVUXPackageManager::updateAvailable(const QString &name) const
{
    const auto offer = offered_.constFind(name);
    return offer != offered_.cend() && installed_.contains(name)
           && isNewerVersion(offer->version, installed_[name].version);
}
