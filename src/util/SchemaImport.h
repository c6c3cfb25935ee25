#pragma once

#include "vuxprompter_export.h"

#include <QString>

/// \file
/// What the dialogs share that take a schema over from a dataset.

class QAbstractButton;
class QWidget;

enum class SchemaNames { FeatureTypes, Attributes };

/// Warns that \a names may not fit the workspace's \a encoding. True when the user goes on
/// regardless.
VUXPROMPTER_EXPORT bool ignoreEncodingMismatchWarning(const QString &encoding, const QString &names,
                                                      SchemaNames kind, QWidget *parent);

/// Leaves importing to the user, or decides it, as a writer's "AUTOMATED_TRANSLATION" property
/// says.
VUXPROMPTER_EXPORT void setImportCheckState(QAbstractButton *button, const QString &directives);
