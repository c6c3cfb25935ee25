#pragma once

#include "vuxprompter_export.h"

#include <QtGlobal>

class IVUXFeature;
class IVUXSession;

/// \file
/// The feature type properties dialog for a host that holds a feature type as a feature (see
/// VUXObjSchema for how the feature holds it). See DialogApi.h for what all exported functions
/// share.

extern "C" {

/// Lets the user edit the feature type that \a feature holds, of the format whose properties
/// \a formatProperties gives as a comma list of alternating names and values in the local 8-bit
/// encoding ("FORMAT_NAME,SHAPEFILE,SOURCE,no"). Properties that it leaves out are the format
/// file's. Returns 1, with every change written into the feature, when the user accepted, and 0,
/// leaving the feature alone, when not.
VUXPROMPTER_EXPORT int showFeatureTypePropertiesDlg(IVUXSession *session, IVUXFeature *feature,
                                                    const char *formatProperties, quint64 parent);
}
