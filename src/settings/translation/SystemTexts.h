#pragma once

#include "platform/core/Registry.h"
#include "vuxprompter_export.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

/// \file
/// Registry values, numbers and paths as the partner Python detection reads and writes them.

/// The toolkit's encodings of narrow text.
enum class NarrowEncoding { Utf8 = 0, System = 27 };

VUXPROMPTER_EXPORT std::optional<QByteArray>
readRegistryString(QVUXRegistryRoot root, const QByteArray &keyPath, const QByteArray &valueName);
/// The value up to its first NUL below the local machine's root, or @p fallback when it is missing
/// or empty.
VUXPROMPTER_EXPORT QByteArray readRegistryStringOr(const QByteArray &keyPath,
                                                   const QByteArray &valueName,
                                                   const QByteArray &fallback);
/// Decimal text; the first 500 come from a table made once.
VUXPROMPTER_EXPORT QByteArray numberToString(uint64_t number);
/// The path through the file object in @p separators mode, URLs and data-source addresses as they
/// are. A separator is added when the path ended in one and @p keepTrailingSeparator is set, or
/// when it names a folder and @p directorySeparator is set.
VUXPROMPTER_EXPORT QString normalizePath(const QString &path, bool keepTrailingSeparator,
                                         bool directorySeparator, uint32_t separators);
/// The same for narrow text in UTF-8 (@p utf8) or the system's encoding.
VUXPROMPTER_EXPORT QByteArray normalizeNarrowPath(const QByteArray &path,
                                                  bool keepTrailingSeparator,
                                                  bool directorySeparator, uint32_t separators,
                                                  bool utf8);
VUXPROMPTER_EXPORT QByteArray toNarrowString(const QString &text, NarrowEncoding encoding);
VUXPROMPTER_EXPORT QString fromNarrowString(const QByteArray &text, NarrowEncoding encoding);
/// @p bytes as text when they are UTF-8, else with each byte past ASCII written as \xNN.
VUXPROMPTER_EXPORT QString bytesToUtf8ForLogging(const QByteArray &bytes);
