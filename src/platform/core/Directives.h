#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

/// \file
/// Directives and macros: flat lists of alternating names and values.

/// The macro that carries a reader's datasets after the first, as a comma list.
inline constexpr char kExtraDatasetsMacro[] = "_EXTRA_DATASETS";

/// The value of the first directive called \a name; a null string when there is none.
VUXPLATFORM_EXPORT QString QVUXGetDirectiveValue(const QStringList &directives,
                                                 const QString &name);
/// Removes every directive called \a name and returns the value of the first.
VUXPLATFORM_EXPORT QString QVUXRemoveDirectiveNameAndValue(QStringList &directives,
                                                           const QString &name);
/// Whether two directive lists say the same: the same names with the same values, in any order.
/// Of a name given twice, the first value holds, as for QVUXGetDirectiveValue.
VUXPLATFORM_EXPORT bool QVUXCompareDirectives(const QStringList &left, const QStringList &right);

/// Adds \a extraDatasets, if there are any, to the comma list \a macros.
VUXPLATFORM_EXPORT void QVUXAppendExtraDatasetsToMacros(const QStringList &extraDatasets,
                                                        QString &macros);
/// \a directives with the pairs of "RUNTIME_MACROS" in its place.
VUXPLATFORM_EXPORT QStringList QVUXFlattenDirectives(const QStringList &directives);
