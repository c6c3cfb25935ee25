#pragma once

#include "platform/connections/objects/IVUXNamedConnectionImportData.h"

/// Which of the file's entries a chosen name stands for: the first of that name, unless its key
/// is empty and a later entry of the name has one to offer. -1 when the file has none.
inline int importEntryFor(const QVector<IVUXNamedConnectionImportData::ConnectionInfo> &infos,
                          const QString &name)
{
    int first = -1;
    for (int index = 0; index < infos.size(); ++index) {
        if (infos[index].name != name)
            continue;
        if (first >= 0)
            return index;
        if (!infos[index].key.isEmpty())
            return index;
        first = index;
    }
    return first;
}
