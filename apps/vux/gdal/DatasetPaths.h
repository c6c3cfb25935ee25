#pragma once

#include "platform/commands/DatasetAccess.h"

namespace vuxgdal {

/// The datasets of a reader, one by one, named as GDAL knows them. For a format that lives in
/// files, wild cards are matched, a folder or a zip archive stands for the format's files in it,
/// and a web address is read over the network. Throws DatasetError for an entry that stands for
/// nothing.
QStringList sourceDatasets(const DatasetAccess &access);

/// The files that match a pattern with `*`, `?` and `**` (any depth of folders), sorted.
QStringList matchingFiles(const QString &pattern);

} // namespace vuxgdal
