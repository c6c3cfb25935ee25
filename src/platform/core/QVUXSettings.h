#pragma once

#include "vuxplatform_export.h"

#include <QSettings>

#include <functional>

/// A settings store of ours, in an INI file. Writers of the file take turns under a lock that the
/// kernel releases when its holder dies, and clear the lock file of QSettings that a writer killed
/// half-way leaves behind, empty or naming a dead process; without that, every later write would
/// wait half a minute for the lock file to grow stale. A store is made under the lock as well,
/// since QSettings then writes what other stores of the file in this process left unsynced.
///
///     const auto settings = QVUXSettingsMgr::getVUXSettings();
///     settings->setValue(key, value);
///     if (!settings->sync())
///         tell the user
class VUXPLATFORM_EXPORT QVUXSettings : public QSettings
{
    Q_OBJECT

public:
    QVUXSettings(const QString &organization, const QString &application);
    /// Writes what is left to write.
    ~QVUXSettings() override;

    /// What QSettings::sync does, under the lock; false when the file could not be written.
    bool sync();
    /// The same for any settings object.
    static bool sync(QSettings &settings);
    /// Has @p change read and write what the file holds now, with no other writer between the
    /// read and the write, and syncs; false when the file could not be written. @p change must
    /// not sync.
    bool update(const std::function<void(QSettings &)> &change);
    /// Sets @p key to @p value, or removes it for an invalid value, and syncs. Where the file does
    /// not take it, the value before is put back: QSettings would otherwise keep serving the new
    /// one to every store of the file in this process, as if it were stored.
    static bool store(QSettings &settings, const QString &key, const QVariant &value);

protected:
    bool event(QEvent *event) override;

private:
    class WriterLock;
    /// Syncs @p settings while the caller holds the writer lock.
    static bool syncLocked(QSettings &settings);
    QVUXSettings(const QString &organization, const QString &application, const WriterLock &);
};
