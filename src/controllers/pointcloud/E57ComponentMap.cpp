/*
 * Reads a comma-separated list of alternating names and components into ordered pairs, and looks a
 * component up by name.
 */
#include "controllers/pointcloud/E57ComponentMap.h"

#include "platform/core/Qapt.h"

#include <QStringList>

#include <algorithm>

E57ComponentPairs readE57ComponentMap(const QString &value)
{
    E57ComponentPairs pairs;
    if (value.isEmpty())
        return pairs;
    const QStringList items = value.split(',');
    // A last item without a partner is dropped.
    for (int i = 0; i + 1 < items.size(); i += 2) {
        const QString name = QVUXQaptDecode(items.at(i));
        const auto same = std::find_if(pairs.begin(), pairs.end(),
                                       [&](const auto &pair) { return pair.first == name; });
        // A repeated name keeps its first place but takes the last component: "a,1,b,2,a,3" gives
        // (a,3), (b,2).
        if (same != pairs.end())
            same->second = items.at(i + 1);
        else
            pairs.append({name, items.at(i + 1)});
    }
    return pairs;
}

QString e57ComponentOf(const E57ComponentPairs &pairs, const QString &element)
{
    const auto found = std::find_if(pairs.begin(), pairs.end(),
                                    [&](const auto &pair) { return pair.first == element; });
    return found != pairs.end() ? found->second : QString();
}
