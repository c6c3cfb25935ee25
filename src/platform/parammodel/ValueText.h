#pragma once

#include "vuxplatform_export.h"

#include <QString>

#include <optional>

class QRegularExpression;

/// The spellings of references inside a value.
namespace ui::param::model {

/// Whether the name may stand between "$(" and ")": it has no white space and none of `&+*@|()`.
VUXPLATFORM_EXPORT bool isUserParameterName(const QString &name);
/// Finds a `$(name)` anywhere in a text and captures the name.
VUXPLATFORM_EXPORT const QRegularExpression &userParameterReferencePattern();
/// `$(name)`
VUXPLATFORM_EXPORT QString userParameterReference(const QString &name);
/// The name, if the whole text is one `$(name)`.
VUXPLATFORM_EXPORT std::optional<QString> referencedUserParameter(const QString &text);

/// `@Value(name)`
VUXPLATFORM_EXPORT QString attributeReference(const QString &name);
/// The name, if the whole text is one `@Value(name)` with nothing to evaluate inside.
VUXPLATFORM_EXPORT std::optional<QString> referencedAttribute(const QString &text);

} // namespace ui::param::model
