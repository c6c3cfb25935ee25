#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

/// Counts how the product is used, in "statistics.ini" of the user's data folder. Nothing leaves
/// the machine, and nothing is counted once the setting "Statistics/enabled" is false.
class VUXPLATFORM_EXPORT QVUXStatisticsTracker
{
public:
    static QVUXStatisticsTracker *statisticsTracker();
    /// Writes what is still pending.
    static void destroyStatisticsTracker();

    /// Counts a session and writes what is pending.
    void submitStats();
    void logLocalizationStats();
    /// \a kind is "Source", "Destination", "Translate", "Batch" or "Generate".
    void logReaderWriterStats(const QString &sourceFormat, const QString &destinationFormat,
                              const QString &kind, const QString &sourceCoordSys,
                              const QString &destinationCoordSys);
    /// Counts a Python interpreter that the user chose, such as "PythonPreferredVersion 64=38".
    void logPythonVersionStats(const QString &choice);

private:
    QVUXStatisticsTracker() = default;

    void count(const QString &group, const QString &name);
    void flush();

    QStringList pending_;
};
