#pragma once

#include "platform/formats/QVUXFormatMetafile.h"
#include "vuxplatform_export.h"

#include <QDir>
#include <QMap>

/// The folder of the user's own formats, made on first use.
VUXPLATFORM_EXPORT QDir getFormatsDir();

/// Of a custom format: the path of its definition, and the reader that it is built on.
inline constexpr char kCustomFormatFileKey[] = "VXS_FILE";
inline constexpr char kCustomFormatSourceKey[] = "VXS_SOURCE_FORMAT";
/// The file names, wild cards and all, of the datasets that a custom format was made for, joined
/// with '|': it is guessed for those alone.
inline constexpr char kCustomFormatNamesKey[] = "VXS_SOURCE_NAMES";

/// The short name that the contents of a custom format's file give it; empty when they give none.
QString customFormatName(const QByteArray &definition);

/// Reads a custom format (.vxs): a reader of \a formats under a name of its own, with some settings
/// fixed and the others exposed. The result is empty, and the log says why, when the file names no
/// format.
QVUXFormatMetafile readCustomFormat(const QString &path,
                                    const QMap<QString, QVUXFormatMetafile> &formats);
