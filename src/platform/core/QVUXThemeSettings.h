#pragma once

#include "vuxplatform_export.h"

#include "platform/core/QVUXLogManager.h"

#include <QColor>
#include <QPalette>

/// The product's own colours, chosen to suit the application's palette, light or dark.
namespace QVUXThemeSettings {

/// The background of an invalid value; ordinary text stays readable on it.
VUXPLATFORM_EXPORT QColor invalidRed();
VUXPLATFORM_EXPORT QColor logPenColor(QVUXLogLevel level);
VUXPLATFORM_EXPORT QColor tableViewDisabledHeaderColor();

/// The authoring application's theme: "DarkMode", "Deuteranopia" or "Default". Unless the user
/// chose one, the desktop's.
VUXPLATFORM_EXPORT QString themeName();
/// Whether the desktop's theme, as the application's palette shows it, is dark.
VUXPLATFORM_EXPORT bool osThemeIsDark();

VUXPLATFORM_EXPORT QPalette darkPalette();
/// Gives the whole application the dark theme, for a host whose desktop offers none.
VUXPLATFORM_EXPORT void applyDarkTheme();
/// Under a dark palette, has the application's style outline check boxes and radio buttons. The
/// library does this by itself only to an application object that it made.
VUXPLATFORM_EXPORT void adaptStyleToPalette();

} // namespace QVUXThemeSettings
