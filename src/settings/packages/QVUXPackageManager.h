#pragma once

#include "settings/packages/PackageHub.h"
#include "vuxprompter_export.h"

#include <QMap>
#include <QStringList>

/// What an installed package says of itself in the "package.json" of its folder.
struct PackageInfo
{
    /// The folder's name, which is the package's key.
    QString name;
    QString publisherUid;
    QString title;
    /// The lowest build of the product that the package works with; 0 when it does not say.
    int minimumBuild = 0;
    QString version;
    QString author;
    QString description;
    /// What the package brings, by kind; each element begins with its name.
    QStringList transformers;
    QStringList formats;
    QStringList webServices;
    QStringList webFilesystems;
    QStringList pythonPackages;
    QString homepage;

    const QString &packageName() const { return name; }
};

/// The packages installed for the user: one folder each in packagesDirectory(), named after the
/// package and holding its "package.json" and an optional "README.md". Nothing a package holds
/// is ever run here; its files are only read.
///
///     for (const auto &[name, info] : QVUXPackageManager::instance()->installedPackages()) ...
class VUXPROMPTER_EXPORT QVUXPackageManager
{
public:
    static QVUXPackageManager *instance();

    /// The user's package folder; it need not exist.
    static QString packagesDirectory();
    /// Whether @p name can name a package folder: letters, digits, "_", "-" and ".", not first.
    static bool isValidPackageName(const QString &name);

    /// By package name. Folders without a readable record are left out.
    const QMap<QString, PackageInfo> &installedPackages() const { return installed_; }
    /// The package's description in Markdown, empty when it has none.
    QString markDownHelpText(const QString &name) const;
    /// The package's page on the web, as its record names it; empty for none.
    QString remoteHelpUrl(const QString &name, const QString &publisherUid) const;
    /// Reads the package folder again.
    void reload();
    /// Removes the package's folder; false with @p error when that fails.
    bool remove(const QString &name, QString &error);

    /// What the hub offered at its last check; a failed check changes nothing.
    void setHubPackages(const QList<HubPackage> &packages);
    /// The hub's offer of @p name, when it has one.
    std::optional<HubPackage> hubPackage(const QString &name) const;
    /// Whether the hub offers a newer version of the installed package @p name.
    bool updateAvailable(const QString &name) const;

private:
    QVUXPackageManager();

    QMap<QString, PackageInfo> installed_;
    QMap<QString, HubPackage> offered_;
};
