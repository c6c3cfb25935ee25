#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "vuxplatform_export.h"

#include <QStringList>

#include <memory>

struct ExportFile;

/// An export file that was read, from which services and connections are stored one by one.
///
///     const auto data = QVUXNamedConnectionMgr::instance()->readExportFile(path, password);
///     for (const QString &name : data->getWebServiceNames().bases)
///         data->importWebService(name, false);
class VUXPLATFORM_EXPORT IVUXNamedConnectionImportData
{
public:
    struct ConnectionInfo
    {
        QString name;
        /// Tells apart connections of the same name in one file.
        QString key;
        QString service; ///< The web service, or the database family.
    };
    struct WebServiceNames
    {
        /// Services that no other service of the file is the base of; to be stored first.
        QStringList bases;
        QStringList derived;
    };

    explicit IVUXNamedConnectionImportData(std::unique_ptr<ExportFile> file);
    ~IVUXNamedConnectionImportData();
    Q_DISABLE_COPY_MOVE(IVUXNamedConnectionImportData)

    /// In the order of the file.
    QVector<ConnectionInfo> getConnectionInfo(VUX_NamedConnectionTypes kinds) const;
    WebServiceNames getWebServiceNames() const;
    bool includesSensitiveData() const;

    /// Stores the connection as the user's own, and first the services it needs that the file
    /// holds and the store lacks. Throws WebServiceException, with ConnectionExists when one of
    /// that name is stored and @p overwrite is false.
    void importConnection(const QString &name, const QString &key, bool overwrite);
    /// @p description becomes the setup instructions of a service that has none. Throws
    /// WebServiceException, with ServiceExists when one of that name is stored and @p overwrite is
    /// false.
    void importWebService(const QString &name, bool overwrite, const QString &description = {});

private:
    void importMissingService(const QString &name, QStringList &visited);

    std::unique_ptr<ExportFile> file_;
};
