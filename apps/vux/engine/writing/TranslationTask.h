#pragma once

#include "platform/commands/DatasetAccess.h"

#include <QSet>

namespace vuxengine {

/// A reader or a writer, ready to be opened.
struct Endpoint
{
    DatasetAccess access;
    QString coordSys; ///< empty for that of the data
};

/// All that one run does.
struct TranslationTask
{
    Endpoint source;
    Endpoint destination;
    /// The attributes of the feature types that have a static schema.
    QHash<QString, QStringList> definitions = {};
    /// The canonical paths of files that other runs read.
    QSet<QString> otherSources = {};
};

} // namespace vuxengine
