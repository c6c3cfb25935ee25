// Export files: writing services and connections out, and storing what a file brings in.

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXNamedConnectionImportData.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/connections/objects/IVUXWebConnection.h"
#include "platform/connections/store/BuiltInServices.h"
#include "platform/connections/store/ExportFile.h"
#include "platform/connections/store/StoreLookup.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using namespace storelookup;
using Kind = VUX_NamedConnectionType;
using Mode = StoreTransaction::Mode;

/// The parameters that a token service asks for as passwords, by their GUI lines.
QStringList passwordParameters(const IVUXWebService *service)
{
    static const QRegularExpression passwordLine(R"(^GUI\s+(OPTIONAL\s+)?PASSWORD\S*\s+(\S+))");
    QStringList names;
    if (const auto *token = dynamic_cast<const IVUXTokenService *>(service)) {
        for (const auto &[name, line] : token->getParameters()) {
            if (passwordLine.match(line).hasMatch())
                names << name;
        }
    }
    return names;
}

bool containsEntry(const QVector<ExportFile::Entry> &entries, const QString &name)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const ExportFile::Entry &entry) { return entry.name == name; });
}

} // namespace

QString QVUXNamedConnectionMgr::exportWebServices(const QStringList &names, const QString &password,
                                                  bool includeCredentials,
                                                  const QString &path) const
{
    ExportFile file;
    file.includesCredentials = includeCredentials;
    StoreTransaction transaction(store(), Mode::Read);
    for (const QString &name : names) {
        if (builtInServices().contains(name))
            refuse(tr("The web service '%1' comes with the product, which every installation has.")
                       .arg(name));
        addServiceToExport(transaction, file, name, includeCredentials);
    }
    file.save(path, password);
    return path;
}

QString QVUXNamedConnectionMgr::exportNamedConnections(const QStringList &names,
                                                       const QStringList &owners,
                                                       const QString &password,
                                                       bool includeCredentials,
                                                       const QString &path) const
{
    ExportFile file;
    file.includesCredentials = includeCredentials;
    StoreTransaction transaction(store(), Mode::Read);
    const QVector<StoreEntry> connections = transaction.connections();
    QVector<StoreEntry> exported;
    for (int index = 0; index < names.size(); ++index) {
        const std::optional<StoreEntry> entry =
            findNamed(connections, names[index], owners.value(index));
        if (!entry)
            refuse(tr("There is no connection named '%1'.").arg(names[index]));
        // A name that several selected connections refer to goes into the file once.
        if (std::any_of(exported.begin(), exported.end(), [&](const StoreEntry &done) {
                return done.identifier == entry->identifier;
            }))
            continue;
        exported << *entry;

        QStringList passwords;
        if (entry->kind != Kind::Database) {
            const std::unique_ptr<IVUXWebService> service = loadService(transaction, entry->parent);
            passwords = passwordParameters(service.get());
            if (service && !service->isReadOnly())
                addServiceToExport(transaction, file, entry->parent, includeCredentials);
        }
        const QJsonObject fields = transaction.fields(*entry);
        file.connections.append({entry->kind, entry->name, entry->parent,
                                 includeCredentials ? fields
                                                    : ExportFile::withoutCredentials(
                                                        entry->kind, false, fields, passwords)});
    }
    file.save(path, password);
    return path;
}

std::unique_ptr<IVUXNamedConnectionImportData>
QVUXNamedConnectionMgr::readExportFile(const QString &path, const QString &password) const
{
    return std::make_unique<IVUXNamedConnectionImportData>(
        std::make_unique<ExportFile>(ExportFile::load(path, password)));
}

void QVUXNamedConnectionMgr::addServiceToExport(StoreTransaction &transaction, ExportFile &file,
                                                const QString &name, bool includeCredentials) const
{
    if (builtInServices().contains(name) || containsEntry(file.services, name))
        return;
    const std::optional<StoreEntry> entry = transaction.service(name);
    if (!entry)
        refuse(tr("There is no web service named '%1'.").arg(name));
    if (!entry->parent.isEmpty())
        addServiceToExport(transaction, file, entry->parent, includeCredentials);

    // Which connections of this store are held back is no business of another.
    QJsonObject fields = transaction.fields(*entry);
    fields.remove(kHeldSignIns);
    file.services.append(
        {entry->kind, entry->name, entry->parent,
         includeCredentials ? fields : ExportFile::withoutCredentials(entry->kind, true, fields)});
}

bool QVUXNamedConnectionMgr::hasWebService(StoreTransaction &transaction, const QString &name) const
{
    return builtInServices().contains(name) || transaction.service(name);
}

IVUXNamedConnectionImportData::SignInMove
QVUXNamedConnectionMgr::importService(StoreTransaction &transaction, const QString &name, Kind kind,
                                      const QString &parent, QJsonObject fields, bool overwrite)
{
    requireUsableName(name, tr("web service"));
    if (builtInServices().contains(name)) {
        if (!overwrite)
            refuse(tr("A web service named '%1' already exists.").arg(name),
                   WebServiceException::ServiceExists);
        requireChangeable(name);
    }

    const std::optional<StoreEntry> replaced = transaction.service(name);
    if (replaced && !overwrite)
        refuse(tr("A web service named '%1' already exists.").arg(name),
               WebServiceException::ServiceExists);
    if (replaced && replaced->kind != kind)
        refuse(tr("The web service '%1' is of another kind than the one in the file.").arg(name));

    IVUXNamedConnectionImportData::SignInMove move;
    transaction.atomically([&] {
        // The services that follow this one, and where each signed in before.
        QVector<std::pair<QString, QStringList>> followers;
        if (replaced) {
            const QVector<StoreEntry> services = transaction.services();
            QStringList family{name};
            for (int next = 0; next < family.size(); ++next) {
                for (const StoreEntry &entry : services) {
                    if (entry.parent == family[next] && !family.contains(entry.name))
                        family << entry.name;
                }
            }
            for (const QString &member : std::as_const(family)) {
                const std::unique_ptr<IVUXWebService> before = loadService(transaction, member);
                followers.append(
                    {member, before ? IVUXWebConnection::signInOriginsOf(*before) : QStringList()});
            }
        }

        transaction.put({.identifier = replaced ? replaced->identifier : newIdentifier(),
                         .isService = true,
                         .name = name,
                         .kind = kind,
                         .parent = parent},
                        withHeldSignIns(transaction, replaced, fields));
        // Throws if the base is missing, or is based on this service in turn.
        loadService(transaction, name);
        if (!followers.isEmpty())
            move = holdBackMovedSignIns(transaction, followers);
    });
    return move;
}

/// Each connection of a service whose sign-in now goes to an origin it did not go to before may
/// sign in only where it could before, until the user allows the new place.
IVUXNamedConnectionImportData::SignInMove QVUXNamedConnectionMgr::holdBackMovedSignIns(
    StoreTransaction &transaction, const QVector<std::pair<QString, QStringList>> &followers) const
{
    IVUXNamedConnectionImportData::SignInMove move;
    const QVector<StoreEntry> connections = transaction.connections();
    for (const auto &[service, before] : followers) {
        const std::unique_ptr<IVUXWebService> now = loadService(transaction, service);
        const QStringList after = now ? IVUXWebConnection::signInOriginsOf(*now) : QStringList();
        QStringList added;
        for (const QString &origin : after) {
            if (!before.contains(origin))
                added << origin;
        }
        if (added.isEmpty())
            continue;
        for (const QString &origin : before) {
            if (!move.oldOrigins.contains(origin))
                move.oldOrigins << origin;
        }
        for (const QString &origin : std::as_const(added)) {
            if (!move.newOrigins.contains(origin))
                move.newOrigins << origin;
        }
        QJsonObject othersHeld;
        for (const StoreEntry &entry : connections) {
            if (entry.kind == Kind::Database || entry.parent != service)
                continue;
            move.connections << entry.name;
            // Another user's own connections are sealed with that user's key, out of reach here:
            // their service holds them back instead, until that user allows the new place.
            if (!entry.owner.isEmpty() && entry.owner != getDefaultOwner()) {
                othersHeld[entry.identifier] = QJsonArray::fromStringList(before);
                continue;
            }
            QJsonObject fields = transaction.fields(entry);
            // A connection held back already keeps what it was allowed.
            if (!fields.value("signInOrigins").isArray()) {
                fields["signInOrigins"] = QJsonArray::fromStringList(before);
                transaction.put(entry, fields);
            }
        }
        if (othersHeld.isEmpty())
            continue;
        const std::optional<StoreEntry> entry = transaction.service(service);
        if (!entry)
            continue;
        QJsonObject fields = transaction.fields(*entry);
        QJsonObject held = fields.value(kHeldSignIns).toObject();
        for (auto it = othersHeld.begin(); it != othersHeld.end(); ++it) {
            if (!held.contains(it.key()))
                held[it.key()] = it.value();
        }
        fields[kHeldSignIns] = held;
        transaction.put(*entry, fields);
    }
    move.connections.removeDuplicates();
    return move;
}

void QVUXNamedConnectionMgr::importConnection(StoreTransaction &transaction, const QString &name,
                                              Kind kind, const QString &service,
                                              const QJsonObject &fields, bool overwrite)
{
    requireUsableName(name, tr("connection"));
    if (kind != Kind::Database) {
        const std::unique_ptr<IVUXWebService> known = loadService(transaction, service);
        if (!known)
            refuse(tr("The connection '%1' needs the web service '%2', which is not installed.")
                       .arg(name, service));
        if (known->getType() != kind)
            refuse(tr("The connection '%1' does not fit its web service '%2'.").arg(name, service));
    }

    const QString owner = getDefaultOwner();
    const std::optional<StoreEntry> replaced = transaction.connection(name, owner);
    if (replaced && !overwrite)
        refuse(tr("A connection named '%1' already exists.").arg(name),
               WebServiceException::ConnectionExists);
    transaction.put({.identifier = replaced ? replaced->identifier : newIdentifier(),
                     .name = name,
                     .owner = owner,
                     .kind = kind,
                     .parent = service},
                    fields);
}

IVUXNamedConnectionImportData::IVUXNamedConnectionImportData(std::unique_ptr<ExportFile> file)
    : file_(std::move(file))
{
    for (int index = 0; index < file_->services.size(); ++index)
        servicesNamed_[file_->services[index].name].append(index);
}

IVUXNamedConnectionImportData::~IVUXNamedConnectionImportData() = default;

QVector<IVUXNamedConnectionImportData::ConnectionInfo>
IVUXNamedConnectionImportData::getConnectionInfo(VUX_NamedConnectionTypes kinds) const
{
    QVector<ConnectionInfo> infos;
    for (int index = 0; index < file_->connections.size(); ++index) {
        const ExportFile::Entry &entry = file_->connections[index];
        if (kinds.testFlag(entry.kind))
            infos.append({entry.name, QString::number(index), entry.parent});
    }
    return infos;
}

IVUXNamedConnectionImportData::WebServiceNames
IVUXNamedConnectionImportData::getWebServiceNames() const
{
    WebServiceNames names;
    for (const ExportFile::Entry &entry : file_->services) {
        if (servicesNamed_.contains(entry.parent))
            names.derived << entry.name;
        else
            names.bases << entry.name;
    }
    return names;
}

bool IVUXNamedConnectionImportData::includesSensitiveData() const
{
    return file_->includesCredentials;
}

void IVUXNamedConnectionImportData::beginBatch()
{
    if (!batch_)
        batch_ = std::make_unique<StoreTransaction>(QVUXNamedConnectionMgr::instance()->store(),
                                                    Mode::Write);
}

void IVUXNamedConnectionImportData::commitBatch()
{
    if (!batch_)
        return;
    const std::unique_ptr<StoreTransaction> batch = std::move(batch_);
    batch->commit();
    // From the manager's thread, where its listeners are, whichever thread ran the batch.
    QVUXNamedConnectionMgr *manager = QVUXNamedConnectionMgr::instance();
    QMetaObject::invokeMethod(manager, [manager] { emit manager->connectionChanged(); });
}

void IVUXNamedConnectionImportData::discardBatch()
{
    batch_.reset();
}

void IVUXNamedConnectionImportData::inTransaction(
    const std::function<void(StoreTransaction &)> &work)
{
    if (batch_) {
        batch_->atomically([&] { work(*batch_); });
        return;
    }
    StoreTransaction transaction(QVUXNamedConnectionMgr::instance()->store(), Mode::Write);
    work(transaction);
    transaction.commit();
    emit QVUXNamedConnectionMgr::instance()->connectionChanged();
}

void IVUXNamedConnectionImportData::importConnection(const QString &name, const QString &key,
                                                     bool overwrite)
{
    bool isNumber = false;
    const int index = key.toInt(&isNumber);
    if (!isNumber || index < 0 || index >= file_->connections.size()
        || file_->connections[index].name != name)
        refuse(QVUXNamedConnectionMgr::tr("The file holds no connection named '%1'.").arg(name));

    const ExportFile::Entry &entry = file_->connections[index];
    inTransaction([&](StoreTransaction &transaction) {
        if (entry.kind != VUX_NamedConnectionType::Database) {
            QStringList visited;
            importMissingService(transaction, entry.parent, visited);
        }
        QVUXNamedConnectionMgr::instance()->importConnection(transaction, entry.name, entry.kind,
                                                             entry.parent, entry.fields, overwrite);
    });
}

void IVUXNamedConnectionImportData::importWebService(const QString &name, bool overwrite,
                                                     const QString &description)
{
    if (!servicesNamed_.contains(name))
        refuse(QVUXNamedConnectionMgr::tr("The file holds no web service named '%1'.").arg(name));
    inTransaction([&](StoreTransaction &transaction) {
        storeService(transaction, servicesNamed_.value(name).first(), overwrite, description);
    });
}

IVUXNamedConnectionImportData::SignInMove
IVUXNamedConnectionImportData::signInMove(const QString &name) const
{
    if (!servicesNamed_.contains(name))
        return {};
    try {
        // Tried in a transaction that is never committed.
        StoreTransaction transaction(QVUXNamedConnectionMgr::instance()->store(), Mode::Write);
        const ExportFile::Entry &entry = file_->services[servicesNamed_.value(name).first()];
        return QVUXNamedConnectionMgr::instance()->importService(
            transaction, entry.name, entry.kind, entry.parent, entry.fields, true);
    } catch (const WebServiceException &) {
        return {};
    }
}

void IVUXNamedConnectionImportData::storeService(StoreTransaction &transaction, int index,
                                                 bool overwrite, const QString &description)
{
    const ExportFile::Entry &entry = file_->services[index];
    QJsonObject fields = entry.fields;
    if (!description.isEmpty() && fields.value("setupInstructions").toString().isEmpty())
        fields["setupInstructions"] = description;
    QVUXNamedConnectionMgr::instance()->importService(transaction, entry.name, entry.kind,
                                                      entry.parent, fields, overwrite);
}

void IVUXNamedConnectionImportData::importMissingService(StoreTransaction &transaction,
                                                         const QString &name, QStringList &visited)
{
    if (visited.contains(name) || !servicesNamed_.contains(name)
        || QVUXNamedConnectionMgr::instance()->hasWebService(transaction, name))
        return;
    visited << name;
    const QVector<int> entries = servicesNamed_.value(name);
    const QString &parent = file_->services[entries.first()].parent;
    // The base that the stored service will have is that of the first entry.
    if (!parent.isEmpty()) {
        if (visited.contains(parent))
            refuse(QVUXNamedConnectionMgr::tr(
                       "The web services '%1' of the file are based on each other in a circle.")
                       .arg(visited.mid(visited.indexOf(parent)).join("', '")));
        if (visited.size() > QVUXNamedConnectionMgr::kMaxBaseDepth)
            refuse(QVUXNamedConnectionMgr::tr(
                       "The web service '%1' is based on a chain of more than %2 other services.")
                       .arg(visited.first())
                       .arg(QVUXNamedConnectionMgr::kMaxBaseDepth));
        importMissingService(transaction, parent, visited);
    }
    storeService(transaction, entries.first(), false, {});
}
