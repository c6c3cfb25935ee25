#pragma once

#include <QString>

namespace vuxhost {

/// What the host reads at most of one text file, as the library's dialogs do.
constexpr qint64 kMaxTextFileBytes = 64 * 1024 * 1024;

struct TextFile
{
    QString text;
    QString error; ///< Empty when the text was read.
};

/// The text of a regular file, in the encoding that its "#! ENCODING" line or byte-order mark
/// declares, else UTF-8. A pipe, a device, a folder, a file larger than kMaxTextFileBytes and
/// bytes that do not decode are refused with a reason.
TextFile readTextFile(const QString &path);

} // namespace vuxhost
