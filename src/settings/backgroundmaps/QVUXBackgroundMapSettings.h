#pragma once

#include "settings/backgroundmaps/QVUXBackgroundMap.h"

#include <QHash>
#include <QObject>
#include <QTimer>

namespace ui::param::model {
class DefaultManager;
}

/// The user's background maps, shared by every process of the product. Each map is one saved set
/// of the background-map defaults context; a metadata set remembers the map saved last of each
/// format and the map chosen last. A counter in a file of the user's own, which every store maps
/// into its memory, tells each store that another one has written, and the store then reloads and
/// emits revisionChanged(). The counter takes no lock, so no store waits on another.
///
///     QVUXBackgroundMapSettings store;
///     store.save(map);
///     for (const QVUXBackgroundMap &each : store.sortedBackgroundMaps()) ...
class VUXPROMPTER_EXPORT QVUXBackgroundMapSettings : public QObject
{
    Q_OBJECT

public:
    explicit QVUXBackgroundMapSettings(QObject *parent = nullptr);
    ~QVUXBackgroundMapSettings() override;

    /// The map with \a id; a null map when there is none.
    QVUXBackgroundMap backgroundMap(const QUuid &id) const;
    QList<QUuid> backgroundMapIds() const;
    QList<QVUXBackgroundMap> backgroundMaps() const;
    /// In natural order of their names.
    QList<QVUXBackgroundMap> sortedBackgroundMaps() const;
    bool contains(const QUuid &id) const;
    int numBackgroundMaps() const;
    bool hasBackgroundMap() const;

    /// The map of \a format saved last; a null map when there is none.
    QVUXBackgroundMap recent(const QString &format) const;
    QString recentFormat() const;
    QString recentVisibleFormat() const;
    QUuid lastBackgroundMap() const;

    /// False while the stored maps cannot be read. The store then writes nothing, so that the file
    /// stays as it is until someone repairs it.
    bool isReadable() const;

    /// Stores \a map, a new one or over the one with its id. A map without an id is ignored.
    /// False when the map could not be written.
    bool save(const QVUXBackgroundMap &map);
    void remove(const QUuid &id);
    /// Remembers the map chosen last; an id that the store does not hold forgets it.
    void setLastBackgroundMap(const QUuid &id);

    /// Reads every map again. Emits nothing.
    void reload();

signals:
    /// Some store has changed the maps, and this one has read them again.
    void revisionChanged(int oldRevision, int newRevision);

private:
    using DefaultManager = ui::param::model::DefaultManager;

    void loadFromParameterDefaultsManager();
    void loadMetadata(DefaultManager &manager);
    QString metadataId(DefaultManager &manager);
    bool saveToParameterDefaultsManager(const QVUXBackgroundMap &map);
    void saveMetadata(DefaultManager &manager);
    void removeFromParameterDefaultsManager(const QUuid &id);
    void migrateFromOldSettings();
    void clearCache();
    bool writable(const DefaultManager &manager) const;

    void initSharedMemory();
    void initRevisionTimer();
    int getSharedRevision();
    void incrementSharedRevision();
    void checkRevision();

    QHash<QUuid, QVUXBackgroundMap> maps_;
    QHash<QUuid, QString> setIds_;
    QString recentFormat_;
    QString recentVisibleFormat_;
    QHash<QString, QUuid> recentByFormat_;
    QTimer revisionTimer_;
    /// The counter that all stores of the user share; null when it could not be had.
    qint32 *sharedRevision_ = nullptr;
    int revision_ = 0;
    QUuid lastMapId_;
    bool readable_ = true;
};
