#pragma once

#include "vuxprompter_export.h"

#include <QString>

class IVUXString;

/// \file
/// Asking for a reader, a writer or both. See DialogApi.h for what all exported functions share.
///
/// Directives are a quoted comma list of names and values. They go in as the format's settings and
/// as keywords for the dialog, and come out as the runtime macros of the choice. Handing format,
/// dataset, coordinate system and directives back shows the same choice again.
///
/// A forced format is read as QVUXFormatPrompt::setForceFormat() says, and may be null.

extern "C" {

/// Asks for a reader or, with \a destination, a writer. \a datasetOut is the first dataset; any
/// others are in the directive "_EXTRA_DATASETS". Writes nothing when cancelled.
///
/// With \a validateOnly the outputs are always written, and a forced format that asks for the
/// settings alone has them checked and not shown.
VUXPROMPTER_EXPORT int
showFormatsDialog(const QString &format, const QString &dataset, const QString &title,
                  QString &formatOut, QString &metafileOut, QString &datasetOut, QString &coordSys,
                  QString &directives, QString &metaMacrosOut, QString &idListOut,
                  const char *forceFormat, quint64 parent, int destination, bool validateOnly);

VUXPROMPTER_EXPORT int showSourceDialog(const IVUXString &format, const IVUXString &dataset,
                                        const IVUXString &title, IVUXString &formatOut,
                                        IVUXString &metafileOut, IVUXString &datasetOut,
                                        IVUXString &coordSys, IVUXString &directives,
                                        IVUXString &metaMacrosOut, IVUXString &idListOut,
                                        const char *forceFormat, quint64 parent);

VUXPROMPTER_EXPORT int showDestDialog(const IVUXString &format, const IVUXString &dataset,
                                      const IVUXString &title, IVUXString &formatOut,
                                      IVUXString &metafileOut, IVUXString &datasetOut,
                                      IVUXString &coordSys, IVUXString &directives,
                                      IVUXString &metaMacrosOut, const char *forceFormat,
                                      quint64 parent);

/// Completes \a directives with the format's other settings and answers whether they are valid.
/// Only a \a forceFormat that begins with "@" keeps the dialog from showing.
VUXPROMPTER_EXPORT bool validateSettingsBox(const IVUXString &format, IVUXString &dataset,
                                            IVUXString &directives, const char *forceFormat,
                                            bool source, quint64 parent);

/// Asks for a reader and a writer at once. Writes nothing when cancelled.
VUXPROMPTER_EXPORT int showTranslateDialog(
    const char *sourceFormat, const char *sourceDataset, const char *destFormat,
    const char *destDataset, const char *title, const char *sourceForceFormat,
    const char *destForceFormat, IVUXString &sourceFormatOut, IVUXString &sourceDatasetOut,
    IVUXString &sourceMetafile, IVUXString &sourceCoordSys, IVUXString &sourceDirectives,
    IVUXString &sourceMetaMacrosOut, IVUXString &sourceIdListOut, IVUXString &destFormatOut,
    IVUXString &destDatasetOut, IVUXString &destMetafile, IVUXString &destCoordSys,
    IVUXString &destDirectives, IVUXString &destMetaMacrosOut, quint64 parent);

/// The reader for a dataset's extension. Without one, returns 0 and leaves \a format alone.
VUXPROMPTER_EXPORT int guessFormat(const IVUXString &dataset, IVUXString &format);
}
