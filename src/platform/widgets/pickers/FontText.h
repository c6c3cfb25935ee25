#pragma once

#include "platform/paramdef/Parameter.h"
#include "vuxplatform_export.h"

#include <QFont>

/// \file
/// Fonts as parameter values: "name[,size][,BOLD][,ITALIC][,STRIKEOUT][,UNDERLINE]".

inline constexpr char kDefaultFontFamily[] = "Arial";

/// What the text leaves out, or is unreadable in it, stays as in @p defaultFont.
VUXPLATFORM_EXPORT QFont QVUXStringToFont(const QString &text, const QFont &defaultFont);
/// Writes only the aspects that the settings include.
VUXPLATFORM_EXPORT QString QVUXFontToString(const QFont &font,
                                            const ui::param::def::FontSettings &settings);
