#pragma once

#include "vuxplatform_export.h"

#include <QByteArray>

#include <optional>

/// \file
/// The system registry that partner products describe themselves in, read only. Here it is an INI
/// tree of our own: the first vux/registry/<root>.ini below the XDG configuration folders, with a
/// section for each key path and a line "name=value" for each value:
///
///     [SOFTWARE\VORN\TramikPro]
///     RealVersion=2.5.1
///
/// Key paths and value names ignore case, as the registry's do; backslashes are kept as written.

enum class QVUXRegistryRoot { LocalMachine, CurrentUser };

/// The data of one value, without a terminating NUL; nothing when the key or value is missing.
VUXPLATFORM_EXPORT std::optional<QByteArray> QVUXReadRegistryValue(QVUXRegistryRoot root,
                                                                   const QByteArray &keyPath,
                                                                   const QByteArray &valueName);
