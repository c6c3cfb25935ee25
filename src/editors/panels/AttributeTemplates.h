#pragma once

#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"

/// How the languages of the code editor refer to an attribute. "%0" stands for its name.
namespace AttributeTemplate {
inline constexpr char kExpression[] = "@Value(%0)";
inline constexpr char kPython[] = "feature.getAttribute('%0')";
inline constexpr char kJavaScript[] = "vux_get_attribute(\"%0\")";
inline constexpr char kXQuery[] = "vux:get-attribute(\"%1\")";
inline constexpr char kXQueryBraced[] = "{vux:get-attribute(\"%1\")}";
} // namespace AttributeTemplate

/// Marks the place of a list's element number in an insert text.
inline constexpr char kElementPlaceholder[] = "{#}";

/// Puts the name in place of the template's "%0" or "%1", escaped where that is a script's string
/// literal.
QString fillAttributeTemplate(const QString &insertTemplate, const QString &name);

/// The filled template; for a list attribute, with the place of the first element number selected.
TextInsertion attributeInsertion(const QString &insertTemplate, const QString &name);
