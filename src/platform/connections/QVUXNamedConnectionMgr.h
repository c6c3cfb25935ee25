#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "platform/connections/WebServiceException.h"
#include "platform/connections/objects/IVUXNamedConnection.h"
#include "platform/connections/objects/IVUXNamedConnectionImportData.h"
#include "platform/connections/objects/IVUXWebService.h"
#include "platform/core/QVUXLogManager.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class ConnectionStore;
class IVUXOAuthV2Connection;
class IVUXOAuthV2WebService;
class IVUXWebConnection;
class StoreTransaction;
struct StoreEntry;
struct ExportFile;

/// The process-wide store of named connections and web service definitions.
///
/// It hands out private copies, which the caller changes freely and stores back. Any thread may
/// call it, and whatever reads or writes may throw WebServiceException.
///
///     const auto saved = QVUXNamedConnectionMgr::instance()->getNamedConnection("Parcels");
///     if (const auto database = narrowTo<IVUXDatabaseConnection>(saved))
///         open(database->getParameters());
class VUXPLATFORM_EXPORT QVUXNamedConnectionMgr : public QObject
{
    Q_OBJECT

public:
    enum class WebServiceFilter { All, NotDerived };
    /// The public key seals services and public connections, the private key the user's own.
    enum class Key { Public, Private };

    struct DisplayWebService
    {
        QString name;
        QString displayName;
    };

    static QVUXNamedConnectionMgr *instance();

    /// The most services that one service may be based on in a chain, its base included.
    static constexpr int kMaxBaseDepth = 16;

    /// Null when there is no such service.
    std::unique_ptr<IVUXWebService> getWebService(const QString &name) const;
    QStringList getWebServices(WebServiceFilter filter = WebServiceFilter::All) const;
    QVector<DisplayWebService> getDisplayWebServices() const;
    /// The services based on any of `names`, directly or through others.
    QStringList getDerivedWebServices(const QStringList &names) const;
    /// A new, unsaved service; null unless `kind` is one web kind.
    std::unique_ptr<IVUXWebService> createWebService(VUX_NamedConnectionType kind) const;
    /// Adds the service, or replaces the one called `oldName`, whose connections and derived
    /// services then follow the new name.
    void saveWebService(const IVUXWebService &service, const QString &oldName = {});
    /// Also removes the service's connections. Services based on it keep what they inherited.
    void deleteWebService(const QString &name);

    /// Null when there is none. Without an owner the user's own connection goes before a public
    /// one.
    std::unique_ptr<IVUXNamedConnection>
    getNamedConnection(const QString &name, const std::optional<QString> &owner = {}) const;
    /// The names of the user's own connections and of the public ones.
    QStringList getNamedConnections() const;
    QVector<NamedConnectionInfo>
    getNamedConnectionInfoByClass(VUX_NamedConnectionTypes kinds) const;
    /// The connections of a web service, and those of a database family when one is given.
    QStringList getNamedConnectionsByService(const QString &service,
                                             const std::optional<QString> &family = {}) const;
    /// A new, unsaved connection of the default owner; null unless `kind` is one kind.
    std::unique_ptr<IVUXNamedConnection>
    createNamedConnection(VUX_NamedConnectionType kind, const QString &serviceOrFamily) const;
    std::unique_ptr<IVUXNamedConnection> createNamedConnection(const IVUXWebService &service) const;
    /// Replaces the connection of the same identifier, whatever its name and owner were. One
    /// without an identifier is added and given one.
    void updateNamedConnection(IVUXNamedConnection &connection);
    void deleteNamedConnection(const QString &name, const QString &owner);

    /// Write an export file, which the password, when not empty, protects, and return its path.
    /// Without credentials the file holds no secret. Services go with the stored services they
    /// are based on, connections with their stored services.
    QString exportWebServices(const QStringList &names, const QString &password,
                              bool includeCredentials, const QString &path) const;
    /// @p owners runs beside @p names.
    QString exportNamedConnections(const QStringList &names, const QStringList &owners,
                                   const QString &password, bool includeCredentials,
                                   const QString &path) const;
    /// Throws when the file is not a whole export file of this version or the password is wrong.
    std::unique_ptr<IVUXNamedConnectionImportData> readExportFile(const QString &path,
                                                                  const QString &password) const;

    /// Trades the connection's refresh token for a new access token.
    void getNewAccessToken(const IVUXOAuthV2WebService &service, IVUXOAuthV2Connection &connection);

    /// The login name of the user.
    QString getDefaultOwner() const;
    /// Whether others may share the store, which is so once it has left the user's data folder.
    bool showVisibilityOptions() const;

    /// Switches to the store in `directory`, without opening it. `keyValues` may hold
    /// PUBLIC_KEY_FILE and PRIVATE_KEY_FILE, and under those names with _PASSWORD their encrypted
    /// passwords.
    void setNamedConnectionDatabase(const QString &directory,
                                    const QHash<QString, QString> &keyValues);
    /// Makes a new key and seals everything that the old one sealed with it.
    void regenerateEncryptionKey(Key key, const QString &encryptedPassword);

    static QString getWebServiceErrorMsg(const WebServiceException &error);
    static int getWebServiceErrorMsgNum(const WebServiceException &error);
    static void logWebServiceError(const WebServiceException &error, QVUXLogLevel level);

signals:
    void connectionChanged();
    void connectionDeleted();
    void dbChanged();

private:
    friend class IVUXWebConnection;
    friend class IVUXNamedConnectionImportData;

    QVUXNamedConnectionMgr();
    ~QVUXNamedConnectionMgr() override;

    std::shared_ptr<ConnectionStore> store() const;
    std::unique_ptr<IVUXWebService> loadService(StoreTransaction &transaction, const QString &name,
                                                QStringList descendants = {}) const;
    void storeFields(const QString &identifier, const QJsonObject &fields);

    /// A service keeps, under this field, the connections of other users that an import held back
    /// (their fields are sealed with keys that the importing user lacks): each identifier with
    /// the origins that the connection may still sign in at. The store alone writes it.
    static constexpr char kHeldSignIns[] = "heldSignIns";
    /// The origins that @p service holds @p connection to, if it holds it.
    static std::optional<QJsonValue> heldSignIn(StoreTransaction &transaction,
                                                const QString &service, const QString &connection);
    /// Once a connection is stored, its own fields say where it may sign in; its service lets go.
    static void releaseHeldSignIn(StoreTransaction &transaction, const StoreEntry &connection);
    /// The holds of the stored service that @p fields replace, or none for a new one.
    static QJsonObject withHeldSignIns(StoreTransaction &transaction,
                                       const std::optional<StoreEntry> &replaced,
                                       QJsonObject fields);

    // In NamedConnectionFiles.cpp.
    void addServiceToExport(StoreTransaction &transaction, ExportFile &file, const QString &name,
                            bool includeCredentials) const;
    bool hasWebService(StoreTransaction &transaction, const QString &name) const;
    /// Both write into @p transaction, which the caller commits.
    /// Gives where the import moved the sign-in of the service's connections, which it left
    /// allowed only where they could sign in before.
    IVUXNamedConnectionImportData::SignInMove
    importService(StoreTransaction &transaction, const QString &name, VUX_NamedConnectionType kind,
                  const QString &parent, QJsonObject fields, bool overwrite);
    IVUXNamedConnectionImportData::SignInMove
    holdBackMovedSignIns(StoreTransaction &transaction,
                         const QVector<std::pair<QString, QStringList>> &followers) const;
    void importConnection(StoreTransaction &transaction, const QString &name,
                          VUX_NamedConnectionType kind, const QString &service,
                          const QJsonObject &fields, bool overwrite);

    mutable QMutex storeMutex_;
    std::shared_ptr<ConnectionStore> store_;
};
