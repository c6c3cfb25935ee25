#pragma once

/// \file
/// What the path widgets make of paths, apart from any window.

#include "platform/paramdef/Parameter.h"
#include "vuxprompter_export.h"

#include <QString>
#include <QStringList>

class QMimeData;

bool isSingleFileOutput(const ui::param::def::FileSettings &settings);
bool isSingleFolderOutput(const ui::param::def::FileSettings &settings);
bool isGeodatabaseOutput(const ui::param::def::FileSettings &settings);

enum class ZipConversion { ToZip, FromZip };

/// An output path inside or outside an archive: "/o/roads.shp" and "/o/roads.zip/roads.shp" for a
/// file, "/o/tiles" and "/o/tiles/tiles.zip" for a folder. A file path that is the archive itself
/// ("/o/roads.zip") leaves it for its stem and `replacement` ("/o/roads" + ".shp"). Any other path
/// comes back unchanged.
VUXPROMPTER_EXPORT QString zipPathFor(const QString &path,
                                      const ui::param::def::FileSettings &settings,
                                      const QString &replacement, ZipConversion conversion);
/// Whether the path names an archive or something inside one.
bool isZippedPath(const QString &path);

/// Percent-encodes the URLs within a text.
VUXPROMPTER_EXPORT QString withEncodedUrls(QString text);

/// What a field makes of paths and URLs that were dropped or pasted: each path (its folder, if
/// the settings ask for one), or why the field can't take them.
struct DroppedPaths
{
    QStringList paths;
    QString refusal; ///< Empty when the paths are taken.
};
DroppedPaths pathsFromMimeData(const QMimeData &data, const ui::param::def::FileSettings &settings);
/// Why the field would refuse the drop; empty when it would take it. Cheap enough for each move
/// of a drag.
QString dropRefusal(const QMimeData &data, const ui::param::def::FileSettings &settings);
