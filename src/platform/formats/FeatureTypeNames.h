#pragma once

#include "vuxplatform_export.h"

#include <QString>

/// \file
/// How a format names its feature types, read from the format file by short name.

/// The format's word for a feature type, such as "Table" or "Layer"; "Feature Type" when it has
/// none.
VUXPLATFORM_EXPORT QString QVUXFormatFeatureTypeName(const QString &format);

/// The caption of a feature type name in the format's terms ("Table Name:") and, through
/// \a qualifierLabel when given, that of its qualifier ("Schema:").
VUXPLATFORM_EXPORT QString QVUXLocalizedFeatureTypeNameAndQualifierLabel(
    const QString &format, QString *qualifierLabel = nullptr);

/// "qualifier.name", or the name alone when there is no qualifier.
VUXPLATFORM_EXPORT QString QVUXGetQualifiedSchemaName(const QString &name, const QString &qualifier,
                                                      const QString &format);

/// Undoes QVUXGetQualifiedSchemaName for a database format: the text before the first "." is the
/// qualifier. A name of any other format, or one that begins with a dot, is all name.
VUXPLATFORM_EXPORT void QVUXGetSchemaNameAndSchemaQualifierName(const QString &qualified,
                                                                const QString &format,
                                                                QString &name, QString &qualifier);
