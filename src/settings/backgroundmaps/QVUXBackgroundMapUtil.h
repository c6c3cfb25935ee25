#pragma once

#include "settings/backgroundmaps/QVUXBackgroundMap.h"

#include <QObject>

/// What background maps are made of: the formats of tile and map services that can serve as one,
/// plus "Others" for any reader format, and the short name that a map's settings suggest.
class VUXPROMPTER_EXPORT QVUXBackgroundMapUtil : public QObject
{
    Q_OBJECT

public:
    struct BackgroundMapRecord
    {
        QString format; ///< Empty for the "Others" entry.
        QString longName;
    };

    /// The service formats, and the empty text that stands for any other format.
    static QStringList availableFormats();
    /// The service formats by long name, then "Others". Read once for the process.
    static QList<BackgroundMapRecord> sortedAvailableMaps();
    /// The format a new map starts with.
    static QString suggestedFormat();

    static bool isFormatVisible(const QString &format);
    /// The format's long name, or its short name when it has none.
    static QString longFormatName(const QString &format);

    /// The value of the map's "MAP" runtime macro, else the base name of its dataset; may be empty.
    static QString getMapName(const QVUXBackgroundMap &map);
};
