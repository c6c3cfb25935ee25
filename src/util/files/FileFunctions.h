#pragma once

#include <QString>

/// \file
/// The system calls behind the file objects, on paths in the system's form.
namespace vuxfiles {

/// A regular file's bytes, mode and times at @p to, which appears whole or not at all. Anything
/// but a regular file is refused, so that a pipe or a device is never read.
bool copyRegularFile(const QString &from, const QString &to, bool overwrite);
/// A link with the same target as @p from.
bool copyLink(const QString &from, const QString &to, bool overwrite);
/// Without @p overwrite an existing @p to is left alone and the call fails.
bool renamePath(const QString &from, const QString &to, bool overwrite);
/// The absolute path with links resolved as far as the path exists.
QString resolvedPath(const QString &path);
/// Whether @p path is @p folder or lies below it, once both are resolved.
bool isSameOrInside(const QString &path, const QString &folder);

} // namespace vuxfiles
