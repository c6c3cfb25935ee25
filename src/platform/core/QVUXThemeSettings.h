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

/// The palette of the dark theme, for a host whose desktop offers none.
VUXPLATFORM_EXPORT QPalette darkPalette();

} // namespace QVUXThemeSettings
