#include "platform/connections/QVUXNamedConnectionMgr.h"

#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXOAuthV1Connection.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/connections/store/BuiltInServices.h"
#include "platform/connections/store/ConnectionStore.h"
#include "platform/connections/store/StoreLookup.h"
#include "platform/connections/store/StoreTransaction.h"

#include <pwd.h>
#include <unistd.h>

namespace {

using namespace storelookup;
using Kind = VUX_NamedConnectionType;
using Mode = StoreTransaction::Mode;

bool usesService(const StoreEntry &entry, const QString &service)
{
    return entry.kind != Kind::Database && entry.parent == service;
}

} // namespace

QVUXNamedConnectionMgr::QVUXNamedConnectionMgr()
    : store_(ConnectionStore::fromSettings())
{}

QVUXNamedConnectionMgr::~QVUXNamedConnectionMgr() = default;

QVUXNamedConnectionMgr *QVUXNamedConnectionMgr::instance()
{
    static QVUXNamedConnectionMgr manager;
    return &manager;
}

std::unique_ptr<IVUXWebService> QVUXNamedConnectionMgr::getWebService(const QString &name) const
{
    StoreTransaction transaction(store(), Mode::Read);
    return loadService(transaction, name);
}

QStringList QVUXNamedConnectionMgr::getWebServices(WebServiceFilter filter) const
{
    QStringList names = builtInServices().keys();
    for (const StoreEntry &entry : StoreTransaction(store(), Mode::Read).services()) {
        if (filter == WebServiceFilter::All || entry.parent.isEmpty())
            names << entry.name;
    }
    names.removeDuplicates();
    return names;
}

QVector<QVUXNamedConnectionMgr::DisplayWebService>
QVUXNamedConnectionMgr::getDisplayWebServices() const
{
    QVector<DisplayWebService> services;
    for (const QString &name : getWebServices())
        services.append(
            {name, builtInServices().value(name).fields.value("displayName").toString(name)});
    return services;
}

QStringList QVUXNamedConnectionMgr::getDerivedWebServices(const QStringList &names) const
{
    const QVector<StoreEntry> services = StoreTransaction(store(), Mode::Read).services();
    QStringList family = names;
    for (int next = 0; next < family.size(); ++next) {
        for (const StoreEntry &entry : services) {
            if (!entry.parent.isEmpty() && entry.parent == family[next]
                && !family.contains(entry.name))
                family << entry.name;
        }
    }
    return family.mid(names.size());
}

std::unique_ptr<IVUXWebService> QVUXNamedConnectionMgr::createWebService(Kind kind) const
{
    switch (kind) {
    case Kind::HttpAuthentication:
        return std::make_unique<IVUXBasicService>();
    case Kind::OAuthV2:
        return std::make_unique<IVUXOAuthV2WebService>();
    case Kind::Token:
        return std::make_unique<IVUXTokenService>();
    case Kind::OAuthV1:
        return std::make_unique<IVUXOAuthV1WebService>();
    default:
        return nullptr;
    }
}

void QVUXNamedConnectionMgr::saveWebService(const IVUXWebService &service, const QString &oldName)
{
    const QString name = service.getName();
    if (name.trimmed().isEmpty())
        refuse(tr("A web service needs a name."));
    requireUsableName(name, tr("web service"));
    requireChangeable(oldName);

    StoreTransaction transaction(store(), Mode::Write);
    const QVector<StoreEntry> services = transaction.services();
    if (name != oldName && (builtInServices().contains(name) || findNamed(services, name)))
        refuse(tr("A web service named '%1' already exists.").arg(name),
               WebServiceException::ServiceExists);

    const std::optional<StoreEntry> replaced = findNamed(services, oldName);
    transaction.put({.identifier = replaced ? replaced->identifier : newIdentifier(),
                     .isService = true,
                     .name = name,
                     .kind = service.getType(),
                     .parent = service.getBaseServiceName()},
                    withHeldSignIns(transaction, replaced, service.own_));
    if (replaced) {
        for (const StoreEntry &entry : transaction.services() + transaction.connections()) {
            if (usesService(entry, oldName))
                transaction.setParent(entry, name);
        }
    }
    // Throws if the base is missing, or is based on this service in turn.
    loadService(transaction, name);
    transaction.commit();
    emit connectionChanged();
}

void QVUXNamedConnectionMgr::deleteWebService(const QString &name)
{
    requireChangeable(name);
    StoreTransaction transaction(store(), Mode::Write);
    const QVector<StoreEntry> services = transaction.services();
    const std::optional<StoreEntry> deleted = findNamed(services, name);
    if (!deleted)
        return;

    for (StoreEntry derived : services) {
        if (usesService(derived, name)) {
            derived.parent.clear();
            transaction.put(derived, loadService(transaction, derived.name)->allFields());
        }
    }
    for (const StoreEntry &connection : transaction.connections()) {
        if (usesService(connection, name))
            transaction.remove(connection);
    }
    transaction.remove(*deleted);
    transaction.commit();
    emit connectionDeleted();
}

std::unique_ptr<IVUXNamedConnection>
QVUXNamedConnectionMgr::getNamedConnection(const QString &name,
                                           const std::optional<QString> &owner) const
{
    StoreTransaction transaction(store(), Mode::Read);
    const QVector<StoreEntry> entries = transaction.connections();
    std::optional<StoreEntry> entry = findNamed(entries, name, owner.value_or(getDefaultOwner()));
    if (!entry && !owner)
        entry = findNamed(entries, name);

    std::unique_ptr<IVUXNamedConnection> connection =
        entry ? createNamedConnection(entry->kind, entry->parent) : nullptr;
    if (connection) {
        connection->setName(entry->name);
        connection->setOwner(entry->owner);
        connection->setIdentifier(entry->identifier);
        connection->own_ = transaction.fields(*entry);
        // A connection of another user that an import held back is held by its service.
        if (entry->kind != Kind::Database && !connection->own_.value("signInOrigins").isArray()) {
            if (const auto held = heldSignIn(transaction, entry->parent, entry->identifier))
                connection->own_["signInOrigins"] = *held;
        }
    }
    return connection;
}

QStringList QVUXNamedConnectionMgr::getNamedConnections() const
{
    QStringList names;
    for (const NamedConnectionInfo &info : getNamedConnectionInfoByClass(Kind::Any))
        names << info.name;
    names.removeDuplicates();
    return names;
}

QVector<NamedConnectionInfo>
QVUXNamedConnectionMgr::getNamedConnectionInfoByClass(VUX_NamedConnectionTypes kinds) const
{
    QVector<NamedConnectionInfo> infos;
    for (const StoreEntry &entry : StoreTransaction(store(), Mode::Read).connections()) {
        if (kinds.testFlag(entry.kind)
            && (entry.owner.isEmpty() || entry.owner == getDefaultOwner()))
            infos.append({entry.name, entry.parent, entry.owner});
    }
    return infos;
}

QStringList
QVUXNamedConnectionMgr::getNamedConnectionsByService(const QString &service,
                                                     const std::optional<QString> &family) const
{
    QStringList names;
    const auto collect = [&](Kind kinds, const QString &parent) {
        for (const NamedConnectionInfo &info : getNamedConnectionInfoByClass(kinds)) {
            if (info.service == parent)
                names << info.name;
        }
    };
    collect(Kind::AnyWeb, service);
    if (family)
        collect(Kind::Database, *family);
    names.removeDuplicates();
    return names;
}

std::unique_ptr<IVUXNamedConnection>
QVUXNamedConnectionMgr::createNamedConnection(Kind kind, const QString &serviceOrFamily) const
{
    std::unique_ptr<IVUXNamedConnection> connection;
    switch (kind) {
    case Kind::Database:
        connection = std::make_unique<IVUXDatabaseConnection>();
        break;
    case Kind::HttpAuthentication:
        connection = std::make_unique<IVUXBasicConnection>();
        break;
    case Kind::OAuthV2:
        connection = std::make_unique<IVUXOAuthV2Connection>();
        break;
    case Kind::Token:
        connection = std::make_unique<IVUXTokenConnection>();
        break;
    case Kind::OAuthV1:
        connection = std::make_unique<IVUXOAuthV1Connection>();
        break;
    default:
        return nullptr;
    }
    connection->serviceOrFamily_ = serviceOrFamily;
    connection->setOwner(getDefaultOwner());
    return connection;
}

std::unique_ptr<IVUXNamedConnection>
QVUXNamedConnectionMgr::createNamedConnection(const IVUXWebService &service) const
{
    return createNamedConnection(service.getType(), service.getName());
}

void QVUXNamedConnectionMgr::updateNamedConnection(IVUXNamedConnection &connection)
{
    const StoreEntry entry{.identifier = connection.getIdentifier().isEmpty()
                                             ? newIdentifier()
                                             : connection.getIdentifier(),
                           .name = connection.getName(),
                           .owner = connection.getOwner(),
                           .kind = connection.getType(),
                           .parent = connection.serviceOrFamily_};
    if (entry.name.trimmed().isEmpty())
        refuse(tr("A connection needs a name."));
    requireUsableName(entry.name, tr("connection"));

    StoreTransaction transaction(store(), Mode::Write);
    const std::optional<StoreEntry> namesake = transaction.connection(entry.name, entry.owner);
    if (namesake && namesake->identifier != entry.identifier)
        refuse(tr("A connection named '%1' already exists.").arg(entry.name),
               WebServiceException::ConnectionExists);
    transaction.put(entry, connection.own_);
    releaseHeldSignIn(transaction, entry);
    transaction.commit();

    connection.setIdentifier(entry.identifier);
    emit connectionChanged();
}

void QVUXNamedConnectionMgr::deleteNamedConnection(const QString &name, const QString &owner)
{
    StoreTransaction transaction(store(), Mode::Write);
    if (const std::optional<StoreEntry> entry = transaction.connection(name, owner)) {
        transaction.remove(*entry);
        releaseHeldSignIn(transaction, *entry);
        transaction.commit();
        emit connectionDeleted();
    }
}

void QVUXNamedConnectionMgr::getNewAccessToken(const IVUXOAuthV2WebService &service,
                                               IVUXOAuthV2Connection &connection)
{
    connection.refresh(service);
}

QString QVUXNamedConnectionMgr::getDefaultOwner() const
{
    static const QString name = [] {
        const passwd *account = getpwuid(geteuid());
        return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(geteuid());
    }();
    return name;
}

bool QVUXNamedConnectionMgr::showVisibilityOptions() const
{
    return !store()->isInUserFolder();
}

void QVUXNamedConnectionMgr::setNamedConnectionDatabase(const QString &directory,
                                                        const QHash<QString, QString> &keyValues)
{
    QMutexLocker lock(&storeMutex_);
    store_ = std::make_shared<ConnectionStore>(directory, keyValues);
    lock.unlock();
    emit dbChanged();
}

void QVUXNamedConnectionMgr::regenerateEncryptionKey(Key key, const QString &encryptedPassword)
{
    StoreTransaction(store(), Mode::Write)
        .commitWithNewKey(key == Key::Public ? QString() : getDefaultOwner(), encryptedPassword);
}

QString QVUXNamedConnectionMgr::getWebServiceErrorMsg(const WebServiceException &error)
{
    return error.message();
}

int QVUXNamedConnectionMgr::getWebServiceErrorMsgNum(const WebServiceException &error)
{
    return error.number();
}

void QVUXNamedConnectionMgr::logWebServiceError(const WebServiceException &error,
                                                QVUXLogLevel level)
{
    QVUXLogManager::instance()->log(level, error.message());
}

std::shared_ptr<ConnectionStore> QVUXNamedConnectionMgr::store() const
{
    const QMutexLocker lock(&storeMutex_);
    return store_;
}

std::unique_ptr<IVUXWebService> QVUXNamedConnectionMgr::loadService(StoreTransaction &transaction,
                                                                    const QString &name,
                                                                    QStringList descendants) const
{
    if (descendants.contains(name))
        refuse(tr("The web service '%1' cannot be based on itself.").arg(name));
    // Each service's fields are those of its bases as well, so the chain is bounded.
    if (descendants.size() > kMaxBaseDepth)
        refuse(tr("The web service '%1' is based on a chain of more than %2 other services.")
                   .arg(descendants.first())
                   .arg(kMaxBaseDepth));

    const auto builtIn = builtInServices().find(name);
    const bool isBuiltIn = builtIn != builtInServices().end();
    const std::optional<StoreEntry> entry =
        isBuiltIn ? StoreEntry{.kind = builtIn->kind} : transaction.service(name);
    std::unique_ptr<IVUXWebService> service = entry ? createWebService(entry->kind) : nullptr;
    if (!service)
        return nullptr;

    service->name_ = name;
    service->builtIn_ = isBuiltIn;
    service->baseName_ = entry->parent;
    service->own_ = isBuiltIn ? builtIn->fields : transaction.fields(*entry);
    if (service->hasBaseService()) {
        const std::unique_ptr<IVUXWebService> base =
            loadService(transaction, entry->parent, descendants << name);
        if (!base)
            refuse(tr("The web service '%1' is based on '%2', which does not exist.")
                       .arg(name, entry->parent));
        service->inherited_ = base->allFields();
    }
    return service;
}

std::optional<QJsonValue> QVUXNamedConnectionMgr::heldSignIn(StoreTransaction &transaction,
                                                             const QString &service,
                                                             const QString &connection)
{
    const std::optional<StoreEntry> entry = transaction.service(service);
    if (!entry)
        return std::nullopt;
    const QJsonValue held = transaction.fields(*entry).value(kHeldSignIns)[connection];
    if (!held.isArray())
        return std::nullopt;
    return held;
}

void QVUXNamedConnectionMgr::releaseHeldSignIn(StoreTransaction &transaction,
                                               const StoreEntry &connection)
{
    if (connection.kind == Kind::Database)
        return;
    const std::optional<StoreEntry> service = transaction.service(connection.parent);
    if (!service)
        return;
    QJsonObject fields = transaction.fields(*service);
    QJsonObject held = fields.value(kHeldSignIns).toObject();
    if (!held.contains(connection.identifier))
        return;
    held.remove(connection.identifier);
    if (held.isEmpty())
        fields.remove(kHeldSignIns);
    else
        fields[kHeldSignIns] = held;
    transaction.put(*service, fields);
}

QJsonObject QVUXNamedConnectionMgr::withHeldSignIns(StoreTransaction &transaction,
                                                    const std::optional<StoreEntry> &replaced,
                                                    QJsonObject fields)
{
    // Whatever the fields say of it: a file or an edit cannot set or lift a hold.
    fields.remove(kHeldSignIns);
    if (replaced) {
        const QJsonValue held = transaction.fields(*replaced).value(kHeldSignIns);
        if (held.isObject())
            fields[kHeldSignIns] = held;
    }
    return fields;
}

void QVUXNamedConnectionMgr::storeFields(const QString &identifier, const QJsonObject &fields)
{
    StoreTransaction transaction(store(), Mode::Write);
    const std::optional<StoreEntry> entry =
        findEntry(transaction.connections(),
                  [&](const StoreEntry &stored) { return stored.identifier == identifier; });
    if (!entry)
        return;

    FieldRecord merged;
    merged.inherited_ = transaction.fields(*entry);
    merged.own_ = fields;
    transaction.put(*entry, merged.allFields());
    transaction.commit();
}

// Its own object holds its meta-object, so that a program can leave the class out.
#include "moc_QVUXNamedConnectionMgr.cpp"
