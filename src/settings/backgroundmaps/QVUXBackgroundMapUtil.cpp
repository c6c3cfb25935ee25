#include "settings/backgroundmaps/QVUXBackgroundMapUtil.h"

#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/formats/FormatProperties.h"
#include "util/QuotedLists.h"

#include <QRegularExpression>

#include <algorithm>

using ui::param::model::getFormatProperty;

QStringList QVUXBackgroundMapUtil::availableFormats()
{
    static const QStringList formats{"TRAMIKONLINE", "BINGMAPS", "GSI_WMTS", "MAPBOX_WMTS", "HERE",
                                     "STAMEN",       "WMS",      "WMTS",     QString()};
    return formats;
}

QList<QVUXBackgroundMapUtil::BackgroundMapRecord> QVUXBackgroundMapUtil::sortedAvailableMaps()
{
    static const QList<BackgroundMapRecord> records = [] {
        QList<BackgroundMapRecord> sorted;
        bool withOthers = false;
        for (const QString &format : availableFormats()) {
            if (format.isEmpty())
                withOthers = true;
            else
                sorted.append({format, longFormatName(format)});
        }
        std::sort(sorted.begin(), sorted.end(),
                  [](const BackgroundMapRecord &a, const BackgroundMapRecord &b) {
                      return QVUXNaturalStringCompare(a.longName, b.longName);
                  });
        if (withOthers)
            sorted.append({QString(), tr("Others")});
        return sorted;
    }();
    return records;
}

QString QVUXBackgroundMapUtil::suggestedFormat()
{
    return "STAMEN";
}

bool QVUXBackgroundMapUtil::isFormatVisible(const QString &format)
{
    return getFormatProperty(format, "VISIBLE", {}).compare("YES", Qt::CaseInsensitive) == 0;
}

QString QVUXBackgroundMapUtil::longFormatName(const QString &format)
{
    return getFormatProperty(format, "FORMAT_LONG_NAME", format);
}

QString QVUXBackgroundMapUtil::getMapName(const QVUXBackgroundMap &map)
{
    const QStringList macros =
        QVUXSplitQuotedList(QVUXGetDirectiveValue(map.directives(), "RUNTIME_MACROS"));
    const QString macroName = QVUXDeQuotifyString(QVUXGetDirectiveValue(macros, "MAP"));
    if (!macroName.isEmpty())
        return macroName;

    const QString dataset = QVUXQaptDecode(QVUXDeQuotifyString(map.dataset()).trimmed());
    static const QRegularExpression separator("[\\\\/]");
    const int lastSeparator = dataset.lastIndexOf(separator);
    QString base = dataset.mid(lastSeparator + 1);
    const int lastDot = dataset.lastIndexOf('.');
    if (lastDot > lastSeparator)
        base.truncate(lastDot - lastSeparator - 1);
    return base.trimmed();
}
