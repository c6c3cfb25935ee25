/*
 * Collects usage counts as "group/name" keys in memory and adds them to statistics.ini when
 * flushed. The log methods only queue, and submitStats() and destroyStatisticsTracker() write.
 */
#include "platform/core/QVUXStatisticsTracker.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QLocale>

#include <memory>

namespace {
// No lock guards the tracker or its queue, so calls belong on one thread.
std::unique_ptr<QVUXStatisticsTracker> tracker;
}

QVUXStatisticsTracker *QVUXStatisticsTracker::statisticsTracker()
{
    // Created on first use, and anew with an empty queue after a destroy. The private constructor
    // rules out std::make_unique.
    if (!tracker)
        tracker.reset(new QVUXStatisticsTracker);
    return tracker.get();
}

void QVUXStatisticsTracker::destroyStatisticsTracker()
{
    // The destructor does not write, so without this flush the queued counts would be lost.
    if (tracker)
        tracker->flush();
    tracker.reset();
}

void QVUXStatisticsTracker::submitStats()
{
    count("Sessions", "Started");
    flush();
}

void QVUXStatisticsTracker::logLocalizationStats()
{
    count("Locales", QLocale().name());
}

void QVUXStatisticsTracker::logReaderWriterStats(const QString &sourceFormat,
                                                 const QString &destinationFormat,
                                                 const QString &kind, const QString &sourceCoordSys,
                                                 const QString &destinationCoordSys)
{
    // Kind "Source" and format "X" count under "Source/Readers/X"; an empty name is skipped in
    // count().
    count(kind + "/Readers", sourceFormat);
    count(kind + "/Writers", destinationFormat);
    count(kind + "/Source Coordinate Systems", sourceCoordSys);
    count(kind + "/Destination Coordinate Systems", destinationCoordSys);
}

void QVUXStatisticsTracker::logPythonVersionStats(const QString &choice)
{
    count("Python", choice);
}

void QVUXStatisticsTracker::count(const QString &group, const QString &name)
{
    if (!name.isEmpty())
        pending_.append(group + '/' + name);
}

void QVUXStatisticsTracker::flush()
{
    // Emptied before the setting is checked, so counts gathered while statistics are off are
    // dropped, not kept for later.
    const QStringList keys = std::exchange(pending_, {});
    if (keys.isEmpty() || !QVUXSettingsMgr::GetSettingBool("Statistics/enabled", true))
        return;
    // A missing key reads as 0. A key queued twice counts twice, as each read sees the previous
    // write: 4 becomes 5, then 6.
    QSettings counts(QVUXUserAppDataDirectory() + "/statistics.ini", QSettings::IniFormat);
    for (const QString &key : keys)
        counts.setValue(key, counts.value(key).toLongLong() + 1);
}
