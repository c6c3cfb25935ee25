#pragma once

#include "platform/formats/FormatDirection.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

// Single facts about a format, by short name. An unknown format has none.

namespace ui::param::model {

VUXPLATFORM_EXPORT QString getFormatProperty(const QString &format, const QString &key,
                                             const QString &fallback = {});

/// The lines of the reader's or writer's settings form.
VUXPLATFORM_EXPORT QStringList getFormatProperties(const QString &format, bool isSource);

} // namespace ui::param::model

/// "FILE", "FILEDIR", "DIRONLY", "URL", "FILE_OR_URL", "DATABASE", "NONE" and so on.
VUXPLATFORM_EXPORT QString QVUXFormatDatasetType(const QString &format);

/// The record and lists of a format's metafile. "READER_FORMAT_PARAMETER" and
/// "WRITER_FORMAT_PARAMETER" hold the keys and values of the two directions as comma lists.
VUXPLATFORM_EXPORT QHash<QString, QString> QVUXFormatProperties(const QString &format);

VUXPLATFORM_EXPORT QString QVUXFormatMetafileParameter(const QString &format, const QString &key,
                                                       FormatDirection direction,
                                                       const QStringList &parameters = {});

/// What an empty dataset field shows.
VUXPLATFORM_EXPORT QString QVUXFormatDatasetHint(const QString &format, bool isSource);

/// The names of the attributes that a writer with a fixed schema has; empty for any other.
VUXPLATFORM_EXPORT QString QVUXFormatCannedSchema(const QString &format);
VUXPLATFORM_EXPORT bool QVUXFormatSupportsDynamicSchema(const QString &format);

/// Alternating names and values of every setting of the format: the value that `macros`
/// (alternating too) give it, else its default.
VUXPLATFORM_EXPORT QStringList QVUXBuildParametersListForGetProperties(const QString &format,
                                                                       const QStringList &macros,
                                                                       bool isReader);
