#pragma once

#include "vuxprompter_export.h"

#include <QStringList>

/// \file
/// What the name of a dataset gives away, and failing that, what is in it.

/// A reader format; both names are empty when there is no guess.
struct FormatGuess
{
    QString format;
    QString longName;
};

/// Whether \a dataset lists several paths or holds a wild card.
VUXPROMPTER_EXPORT bool isMultipleDatasets(const QString &dataset);

/// The short name of the reader for a path's extension, trying "tar.gz" before "gz". Empty when
/// there is none, and for a zip archive, which may hold anything.
VUXPROMPTER_EXPORT QString guessFormatFromDataset(const QString &path);

/// The reader for a dataset. Where its name does not decide, as for a zip archive, a folder or an
/// unusual name, the worker asks GDAL which driver opens it, which takes a moment; the format whose
/// reader that driver is is the guess. Empty when nothing reads the dataset.
VUXPROMPTER_EXPORT QString guessFormatOfDataset(const QString &path);

/// Tries the recent readers, then those that an ambiguous extension most likely means, then all.
VUXPROMPTER_EXPORT FormatGuess guessFormatsForDataset(QString extension);

/// The first candidate that reads either form of the extension on this platform or, failing that,
/// the last that does so on another.
VUXPROMPTER_EXPORT FormatGuess readerFormatsForExtension(const QStringList &candidates,
                                                         const QStringList &excluded,
                                                         const QString &extension,
                                                         const QString &secondForm);
