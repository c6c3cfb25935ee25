#pragma once

#include "vuxprompter_export.h"

#include <QString>

#include <span>

/// \file
/// What authoring knows of each user parameter type: one row a type. The user parameter dialog
/// lists the rows that have a label, the configuration checks read the editor and the default,
/// and the configuration editor runs the dialog that the row names.
///
///     if (const AuthorableType *type = findAuthorableType("RANGE_SLIDER"))
///         config = type->defaultConfig;
///
/// A new type needs its keyword and widget registered first; the row here makes it authorable.

namespace userparameters {

/// The dialog that edits a type's configuration.
enum class ConfigEditorKind {
    None, ///< The user has no say in the configuration.
    Text,
    Choices,
    ChoicesOrTree, ///< Choices that may be shown as a tree.
    Lookups,
    FileFilters,
    NumericRange,
    GeometryPick,
    UrlProtocols,
    WebServices,
};

struct AuthorableType
{
    /// A bare keyword.
    const char *keyword;
    /// What the dialog's type list shows; the type is not offered when this is null.
    const char *label = nullptr;
    /// Offered only where the form has attributes to name.
    bool namesAttributes = false;
    const char *defaultConfig = "";
    ConfigEditorKind editor = ConfigEditorKind::None;
    /// Whether the type is of use without a configuration.
    bool configOptional = false;
};

VUXPROMPTER_EXPORT std::span<const AuthorableType> authorableTypes();
/// Null for a type that has no row.
VUXPROMPTER_EXPORT const AuthorableType *findAuthorableType(const QString &keyword);
/// The row's label in the user's language.
VUXPROMPTER_EXPORT QString authorableTypeLabel(const AuthorableType &type);

} // namespace userparameters
