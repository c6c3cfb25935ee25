#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

struct ExportFile;
class StoreTransaction;

/// An export file that was read, from which services and connections are stored one by one.
///
///     const auto data = QVUXNamedConnectionMgr::instance()->readExportFile(path, password);
///     for (const QString &name : data->getWebServiceNames().bases)
///         data->importWebService(name, false);
///
/// Between beginBatch() and commitBatch() everything goes into one transaction of the store, so
/// that a large file is stored at once, or not at all when the batch is discarded. Any thread may
/// run a batch; one thread at a time uses the object.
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

    /// What importing a service over a stored one would change of where its connections sign in.
    struct SignInMove
    {
        /// The stored connections of the service and of those based on it whose sign-in moves;
        /// empty when none does.
        QStringList connections;
        QStringList oldOrigins;
        QStringList newOrigins;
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
    /// Where overwriting the stored service @p name with the file's would move the sign-in of its
    /// connections, for the question before it. Such an import leaves each of those connections
    /// able to sign in only where it could before, until the user allows the new place. Reads
    /// and writes nothing; empty when the service cannot be imported.
    SignInMove signInMove(const QString &name) const;

    /// Imports that fail leave nothing behind in the batch. Throws WebServiceException when the
    /// store cannot be written.
    void beginBatch();
    /// Stores what the batch imported, and tells the manager's listeners once.
    void commitBatch();
    /// Forgets what the batch imported; so does destroying the object.
    void discardBatch();

private:
    void inTransaction(const std::function<void(StoreTransaction &)> &work);
    /// The service at @p index of the file.
    void storeService(StoreTransaction &transaction, int index, bool overwrite,
                      const QString &description);
    void importMissingService(StoreTransaction &transaction, const QString &name,
                              QStringList &visited);

    std::unique_ptr<ExportFile> file_;
    /// The positions of each name among the file's services, which may repeat a name.
    QHash<QString, QVector<int>> servicesNamed_;
    std::unique_ptr<StoreTransaction> batch_;
};
