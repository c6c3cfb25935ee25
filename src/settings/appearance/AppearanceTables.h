#pragma once

#include "platform/core/BookmarkPalette.h"
#include "vuxprompter_export.h"

#include <QList>
#include <QString>

/// \file
/// The values of the Appearance page's two tables, the bookmark palette and the link styles: their
/// rows as records, and back. A row is its cells separated by blanks, the name encoded, row after
/// row.
///
///     appearancetables::paletteFromValue(appearancetables::paletteValue(colours)) == colours

namespace appearancetables {

/// Name, light colour, dark colour, use as default.
VUXPROMPTER_EXPORT QString paletteValue(const QList<PaletteColor> &colours);
/// A dark colour that is transparent or none is not set. An incomplete last row is dropped.
VUXPROMPTER_EXPORT QList<PaletteColor> paletteFromValue(const QString &value);

/// Name, light colour, dark colour, width, line type.
VUXPROMPTER_EXPORT QString linkStylesValue(const QList<QVUXLinkStyle> &styles);
/// A dark colour that is transparent is not set. An incomplete last row is dropped.
VUXPROMPTER_EXPORT QList<QVUXLinkStyle> linkStylesFromValue(const QString &value);

} // namespace appearancetables
