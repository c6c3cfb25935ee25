#pragma once

#include "platform/core/QVUXResourceManager.h"

/// The icon for a resource name such as ":/images/add.png", in the current theme.
inline QIcon getIcon(const QString &name)
{
    return QVUXResourceManager::getIcon(name);
}
