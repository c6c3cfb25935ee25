#pragma once

#include "vuxprompter_export.h"

#include <QtGlobal>

class IVUXString;

/// \file
/// The galleries. See DialogApi.h for what all exported functions share.

extern "C" {

VUXPROMPTER_EXPORT void showFormatGallery(quint64 parent);

/// Starts at \a coordSys and replaces it by the user's choice, or leaves it alone when cancelled.
VUXPROMPTER_EXPORT int showCoordSysGallery(IVUXString &coordSys, quint64 parent);
VUXPROMPTER_EXPORT void browseCoordSysGallery(quint64 parent);
VUXPROMPTER_EXPORT void browseTransformationsGallery(quint64 parent);
}
