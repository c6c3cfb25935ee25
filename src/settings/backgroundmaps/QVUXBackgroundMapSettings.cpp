/*
 * Keeps the background maps in memory and mirrors them in the parameter defaults, with one default
 * set for each map and one more for metadata such as the last map and the latest map of each
 * format. A change opens its own manager, passes writable(), is written out, and then raises a
 * counter in a small file mapped into memory. A timer compares that counter with the value seen
 * last and reloads on a difference, which is how several processes of one user follow each other.
 * Changes made here take the same route, so revisionChanged() reports them too.
 */
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"

#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXSettings.h"
#include "platform/core/Strings.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/DefaultManager.h"
#include "util/QuotedLists.h"

#include <QDataStream>
#include <QFile>
#include <QSettings>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

using ui::param::model::DefaultManager;

// In the metadata set the next three keys stand beside keys that are format names, so
// loadMetadata() tests for them before it takes a key for a format.
constexpr char kMetadataSet[] = "__METADATA__";
constexpr char kMostRecentFormat[] = "__MOST_RECENT_FORMAT__";
constexpr char kMostRecentVisibleFormat[] = "__MOST_RECENT_VISIBLE_FORMAT__";
constexpr char kLastMapId[] = "__LAST_BACKGROUND_MAP_ID__";

constexpr char kName[] = "Name";
constexpr char kFormat[] = "Format";
constexpr char kDataset[] = "Dataset";
constexpr char kDirectives[] = "Directives";
constexpr char kCoordSys[] = "CoordSys";
constexpr char kCoordSysParams[] = "CoordSysParams";

// Lists are joined and split with the same separator. Changing it would make the lists already
// stored come back as single items.
constexpr char kListSeparator[] = "%";
constexpr char kRevisionFile[] = "background-maps.revision";
constexpr int kPollIntervalMs = 1000;

// No manager is kept between operations, so the check in writable() applies to the moment of the
// write.
DefaultManager openDefaults()
{
    return DefaultManager(DefaultManager::kVuxBackgroundMapContext);
}

// Anything but YES, in whatever letter case, counts as hidden.
bool isFormatVisible(const QString &format)
{
    return ui::param::model::getFormatProperty(format, "VISIBLE", {})
               .compare("YES", Qt::CaseInsensitive)
           == 0;
}

/// The one background map that the data inspection tool kept in its own settings.
std::unique_ptr<QVUXSettings> openInspectorSettings()
{
    auto settings = std::make_unique<QVUXSettings>("vux", "scryglass");
    // The keys read in migrateFromOldSettings() are relative to this group.
    settings->beginGroup("BackgroundMap");
    return settings;
}

/// Maps the counter of \a path into memory, making the file if there is none; null with a reason.
qint32 *mapRevision(const QString &path, QString &reason)
{
    // A symbolic link at the path is refused, and a new file is readable and writable by its owner
    // only. Existing files are opened as they are, because the processes have to share one
    // counter.
    const int file = ::open(QFile::encodeName(path).constData(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    struct stat status = {};
    void *mapped = MAP_FAILED;
    // The checks run in order and stop at the first failure. A new file has size 0 and is extended
    // to four zero bytes, so the counter starts at 0; without that, touching the mapped page would
    // raise a bus error. A file that is long enough keeps its value.
    if (file < 0 || fstat(file, &status) != 0) {
        // The error number is turned into text at once, before close() can overwrite it.
        reason = QString::fromLocal8Bit(std::strerror(errno));
    } else if (!S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        reason = "it is not a file of the user's own";
    } else if (status.st_size < qint64(sizeof(qint32)) && ftruncate(file, sizeof(qint32)) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        // A shared mapping is what lets other processes see the increments; with a private one
        // each would count alone.
        mapped = mmap(nullptr, sizeof(qint32), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (mapped == MAP_FAILED)
            reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    // The mapping stays valid after the descriptor is closed.
    if (file >= 0)
        ::close(file);
    // A failed mapping is not a null pointer but MAP_FAILED, so it is translated for callers that
    // test for null.
    return mapped == MAP_FAILED ? nullptr : static_cast<qint32 *>(mapped);
}

} // namespace

QVUXBackgroundMapSettings::QVUXBackgroundMapSettings(QObject *parent)
    : QObject(parent)
{
    loadFromParameterDefaultsManager();
    initSharedMemory();
    initRevisionTimer();
}

QVUXBackgroundMapSettings::~QVUXBackgroundMapSettings()
{
    clearCache();
    // The timer stops before the memory is unmapped, because checkRevision() reads the counter
    // there. The file itself stays for other processes.
    revisionTimer_.stop();
    if (sharedRevision_)
        munmap(sharedRevision_, sizeof(qint32));
}

QVUXBackgroundMap QVUXBackgroundMapSettings::backgroundMap(const QUuid &id) const
{
    // An unknown id gives a default-constructed map, which callers recognize with isNull().
    return maps_.value(id);
}

QList<QUuid> QVUXBackgroundMapSettings::backgroundMapIds() const
{
    return maps_.keys();
}

QList<QVUXBackgroundMap> QVUXBackgroundMapSettings::backgroundMaps() const
{
    return maps_.values();
}

QList<QVUXBackgroundMap> QVUXBackgroundMapSettings::sortedBackgroundMaps() const
{
    QList<QVUXBackgroundMap> maps = maps_.values();
    std::sort(maps.begin(), maps.end(), [](const QVUXBackgroundMap &a, const QVUXBackgroundMap &b) {
        return QVUXNaturalStringCompare(a.name(), b.name());
    });
    return maps;
}

bool QVUXBackgroundMapSettings::contains(const QUuid &id) const
{
    return maps_.contains(id);
}

int QVUXBackgroundMapSettings::numBackgroundMaps() const
{
    return maps_.size();
}

bool QVUXBackgroundMapSettings::hasBackgroundMap() const
{
    return !maps_.isEmpty();
}

QVUXBackgroundMap QVUXBackgroundMapSettings::recent(const QString &format) const
{
    // Two lookups in a row: a format without a recent map gives a null id, and that id, like one
    // whose map is gone, gives a default-constructed map.
    return maps_.value(recentByFormat_.value(format));
}

QString QVUXBackgroundMapSettings::recentFormat() const
{
    return recentFormat_;
}

QString QVUXBackgroundMapSettings::recentVisibleFormat() const
{
    return recentVisibleFormat_;
}

QUuid QVUXBackgroundMapSettings::lastBackgroundMap() const
{
    return lastMapId_;
}

bool QVUXBackgroundMapSettings::isReadable() const
{
    return readable_;
}

bool QVUXBackgroundMapSettings::save(const QVUXBackgroundMap &map)
{
    // A null map counts as success without anything being written.
    return map.isNull() || saveToParameterDefaultsManager(map);
}

void QVUXBackgroundMapSettings::remove(const QUuid &id)
{
    removeFromParameterDefaultsManager(id);
}

void QVUXBackgroundMapSettings::setLastBackgroundMap(const QUuid &id)
{
    DefaultManager manager = openDefaults();
    if (!writable(manager))
        return;
    // An id that is not among the loaded maps is stored as null, so a new map has to be saved
    // before it can be made the last one.
    lastMapId_ = maps_.contains(id) ? id : QUuid();
    saveMetadata(manager);
}

void QVUXBackgroundMapSettings::reload()
{
    loadFromParameterDefaultsManager();
}

void QVUXBackgroundMapSettings::loadFromParameterDefaultsManager()
{
    maps_.clear();
    DefaultManager manager = openDefaults();
    // Remembered because writable() refuses every change while it is false, which keeps an
    // incomplete state in memory from being written over the stored maps.
    readable_ = manager.isReadable();
    if (!readable_) {
        QVUXLogManager::instance()->logWarning(
            tr("Background Maps Settings: the stored background maps cannot be read. They are "
               "left as they are, and no change is saved until they can be read again"));
        return;
    }

    // The first hash leads from a set's name to its id, the second from that id to the values. For
    // a map, the set's name is the map's own id.
    const QHash<QString, QString> sets = manager.getDefaultSets();
    const QHash<QString, DefaultManager::Values> valuesOfSets = manager.getValuesForDefaultSets();
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        // The metadata set is listed among the maps and would otherwise be loaded as one.
        if (it.key() == kMetadataSet)
            continue;
        QUuid id(it.key());
        // A name that is not a UUID parses as null, and a repeated one would replace a map already
        // loaded; both get a new id. setIds_ ties it to the stored set, so saving still updates
        // that set.
        if (id.isNull() || maps_.contains(id))
            id = QUuid::createUuid();
        const DefaultManager::Values values = valuesOfSets.value(it.value());
        if (values.isEmpty())
            continue;

        QVUXBackgroundMap map;
        map.setId(id);
        map.setName(values.value(kName));
        map.setFormat(values.value(kFormat));
        map.setDataset(values.value(kDataset));
        map.setDirectives(QVUXStringToList(values.value(kDirectives), kListSeparator));
        map.setCoordSys(values.value(kCoordSys));
        map.setCoordSysParams(QVUXStringToList(values.value(kCoordSysParams), kListSeparator));
        setIds_.insert(id, it.value());
        maps_.insert(id, map);
    }
    // Comes last because the recent maps are checked against the maps just loaded.
    loadMetadata(manager);
}

void QVUXBackgroundMapSettings::loadMetadata(DefaultManager &manager)
{
    const QString id = metadataId(manager);
    if (id.isEmpty())
        return;
    const DefaultManager::Values values = manager.getValuesForDefaultSet(id);
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() == kMostRecentFormat) {
            recentFormat_ = it.value();
        } else if (it.key() == kMostRecentVisibleFormat) {
            recentVisibleFormat_ = it.value();
        } else if (it.key() == kLastMapId) {
            lastMapId_ = QUuid(it.value());
        } else {
            const QUuid mapId(it.value());
            // An entry counts only if its map still exists and still has that format. If WMS
            // points to a map that has since been changed to WMTS, the entry is ignored.
            if (maps_.contains(mapId) && maps_.value(mapId).format() == it.key())
                recentByFormat_.insert(it.key(), mapId);
        }
    }
}

QString QVUXBackgroundMapSettings::metadataId(DefaultManager &manager)
{
    const QString existing = manager.getPrimaryDefaultSetName().value(kMetadataSet);
    if (!existing.isEmpty())
        return existing;
    const QString created = manager.createDefaultSet(
        kMetadataSet, {{kMostRecentFormat, {}}, {kMostRecentVisibleFormat, {}}}, true);
    // The old map is taken over only when the metadata set is first created. The set must exist by
    // then: migration saves a map, which leads back here through saveMetadata() and has to find
    // the set instead of creating it again.
    if (!created.isEmpty())
        migrateFromOldSettings();
    return created;
}

bool QVUXBackgroundMapSettings::writable(const DefaultManager &manager) const
{
    // A file that has become unreadable since the last load would be set aside by the next write.
    return readable_ && manager.isReadable();
}

bool QVUXBackgroundMapSettings::saveToParameterDefaultsManager(const QVUXBackgroundMap &map)
{
    DefaultManager manager = openDefaults();
    if (!writable(manager))
        return false;

    const DefaultManager::Values values{
        {kName, map.name()},
        {kFormat, map.format()},
        {kDataset, map.dataset()},
        {kDirectives, QVUXListToString(map.directives(), kListSeparator)},
        {kCoordSys, map.coordSys()},
        {kCoordSysParams, QVUXListToString(map.coordSysParams(), kListSeparator)},
    };

    // Empty for a map that has not been stored yet, which then goes straight to createDefaultSet()
    // under its own id as name.
    QString setId = setIds_.value(map.id());
    // Another process may have removed the set meanwhile: the map just saved is then stored anew
    // rather than dropped.
    if (setId.isEmpty() || !manager.updateDefaultSetValues(setId, values))
        setId = manager.createDefaultSet(map.id().toString(), values, false);

    // The copies in memory change only once the store has taken the map, so a failed save leaves
    // the previous version in use.
    if (!setId.isEmpty()) {
        maps_.insert(map.id(), map);
        setIds_.insert(map.id(), setId);
        recentFormat_ = map.format();
        // A hidden format becomes the recent format but not the recent visible one, from which the
        // Others choice of the dialog starts.
        if (isFormatVisible(map.format()))
            recentVisibleFormat_ = map.format();
        recentByFormat_.insert(map.format(), map.id());
    }
    saveMetadata(manager);
    incrementSharedRevision();
    return !setId.isEmpty();
}

void QVUXBackgroundMapSettings::saveMetadata(DefaultManager &manager)
{
    DefaultManager::Values values;
    // Each format name becomes a key whose value is the id of its latest map; loadMetadata() reads
    // the entries back the same way.
    for (auto it = recentByFormat_.begin(); it != recentByFormat_.end(); ++it)
        values.insert(it.key(), it.value().toString());
    values.insert(kMostRecentFormat, recentFormat_);
    values.insert(kMostRecentVisibleFormat, recentVisibleFormat_);
    values.insert(kLastMapId, lastMapId_.toString());
    manager.updateDefaultSetValues(metadataId(manager), values);
    incrementSharedRevision();
}

void QVUXBackgroundMapSettings::removeFromParameterDefaultsManager(const QUuid &id)
{
    DefaultManager manager = openDefaults();
    if (!writable(manager))
        return;

    const QString setId = setIds_.value(id);
    if (!setId.isEmpty())
        manager.removeDefaultSet(setId);
    // Copied before the removal, since its format is still needed to find the recent entry.
    const QVUXBackgroundMap map = maps_.value(id);
    maps_.remove(id);
    setIds_.remove(id);
    // The entry goes only if it points to this map; another map of the same format that was saved
    // later stays the recent one.
    if (recentByFormat_.value(map.format()) == id)
        recentByFormat_.remove(map.format());

    // Clearing the last map writes the metadata and raises the counter itself. In the other case
    // the stored metadata may still name the removed map, and loadMetadata() skips such an entry.
    if (id == lastMapId_)
        setLastBackgroundMap({});
    else
        incrementSharedRevision();
}

void QVUXBackgroundMapSettings::migrateFromOldSettings()
{
    const auto old = openInspectorSettings();
    QString format = old->value("Format", "NONE").toString();
    // Without an old map there is nothing to take over, and the new metadata set stays as created.
    if (format.isEmpty() || format == "NONE")
        return;

    QVUXBackgroundMap map;
    map.setDataset(old->value("Dataset").toString());
    QString directives;
    // For OTHERS the real format and its directives are under separate keys. For a stored Format
    // of WMS, that name is used directly and the map is called My WMS Map.
    if (format == "OTHERS") {
        format = old->value("OtherFormat").toString();
        directives = old->value("OtherDirectives").toString();
    } else {
        directives = old->value("Directives").toString();
    }
    map.setFormat(format);
    // The old settings hold the directives as a quoted list, unlike the separator used for the
    // default sets.
    map.setDirectives(QVUXSplitQuotedList(directives));
    map.setCoordSys(old->value("ReprojectCoordSys").toString());
    map.setCoordSysParams(old->value("ReprojectCoordSysParams").toStringList());
    map.setId(QUuid::createUuid());
    map.setName(tr("My %1 Map").arg(format));

    save(map);
    // Has to follow save(), because an id that is not yet loaded would be replaced by a null one.
    setLastBackgroundMap(map.id());
}

void QVUXBackgroundMapSettings::clearCache()
{
    maps_.clear();
    setIds_.clear();
    recentByFormat_.clear();
}

void QVUXBackgroundMapSettings::initSharedMemory()
{
    // The user's private folder: a name that all users share would let one user's objects stand in
    // for another's, and other users cannot reach into this one.
    const QString folder = QVUXTempDir();
    // This text is logged if there is no folder; otherwise mapRevision() is called and replaces it
    // on failure.
    QString reason = "the user has no private temporary folder";
    const QString path = folder + '/' + kRevisionFile;
    if (!folder.isEmpty())
        sharedRevision_ = mapRevision(path, reason);
    if (sharedRevision_) {
        revision_ = getSharedRevision();
    } else {
        // Failing to attach is not fatal: maps still load and save, but getSharedRevision() then
        // returns 0 every time and checkRevision() cannot notice changes from elsewhere.
        QVUXLogManager::instance()->logWarning(
            QString("Background Maps Settings: failed to attach to the shared memory ('%1': %2); "
                    "changes made in other windows show after a restart.")
                .arg(path, reason));
    }
}

void QVUXBackgroundMapSettings::initRevisionTimer()
{
    connect(&revisionTimer_, &QTimer::timeout, this, &QVUXBackgroundMapSettings::checkRevision);
    revisionTimer_.start(kPollIntervalMs);
}

int QVUXBackgroundMapSettings::getSharedRevision()
{
    if (!sharedRevision_)
        return 0;
    // Other processes write this value at the same time, so it is read and raised atomically.
    return std::atomic_ref<qint32>(*sharedRevision_).load();
}

void QVUXBackgroundMapSettings::incrementSharedRevision()
{
    if (sharedRevision_)
        std::atomic_ref<qint32>(*sharedRevision_).fetch_add(1);
    // Runs the check as soon as control is back in the event loop, so this process does not wait
    // up to a second for its own change. Several changes in a row lead to one reload, as the later
    // checks find the counter already seen.
    QTimer::singleShot(0, this, &QVUXBackgroundMapSettings::checkRevision);
}

void QVUXBackgroundMapSettings::checkRevision()
{
    // Read once, before loading. A change that arrives during the load raises the counter past
    // this value, so the next poll loads again; reading it afterwards could miss that change.
    const int shared = getSharedRevision();
    // Any difference counts, not just a larger value, so the counter may wrap around.
    if (shared == revision_)
        return;
    loadFromParameterDefaultsManager();
    const int old = revision_;
    revision_ = shared;
    // Sent last, so that listeners read the reloaded maps.
    emit revisionChanged(old, shared);
}
