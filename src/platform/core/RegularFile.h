#pragma once

#include "vuxplatform_export.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qvux {

/// Why readRegularFile() gave nothing.
enum class RegularFileProblem { None, Unopenable, NotAFile, TooLarge };

struct RegularFileContents
{
    std::optional<QByteArray> bytes;
    RegularFileProblem problem = RegularFileProblem::None;
    /// The system's reason when the file could not be opened.
    QString reason = {};
};

/// The contents of the file at @p path, if it is a regular file of at most @p maxSize bytes. It is
/// opened without blocking, so that a FIFO or a device in its place can neither stall nor flood
/// the reader, and it is never read past the bound.
VUXPLATFORM_EXPORT RegularFileContents readRegularFile(const QString &path, qint64 maxSize);

} // namespace qvux
