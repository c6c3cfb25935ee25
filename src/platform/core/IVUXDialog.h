#pragma once

#include "vuxplatform_export.h"

#include <QtGlobal>

class IVUXString;
class IVUXStringArray;

/// The questions that a session can put to the user. Made and destroyed by IVUXSession.
class VUXPLATFORM_EXPORT IVUXDialog
{
public:
    virtual ~IVUXDialog() = default;

    virtual void setParentWindow(quint64 handle) = 0;

    /// Asks for a reader and its dataset. \a directives may hold settings, an earlier answer,
    /// "TITLE" and "HELP". When the user accepts, the result is 1 and they are replaced by
    /// "RUNTIME_MACROS", "META_MACROS", "METAFILE", "COORDSYS" and "IDLIST".
    virtual int sourcePrompt(const IVUXString &defaultFormat, const IVUXString &defaultDataset,
                             IVUXString &format, IVUXString &dataset,
                             IVUXStringArray &directives) = 0;
};
