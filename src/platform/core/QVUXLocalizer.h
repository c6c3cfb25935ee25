#pragma once

#include "vuxplatform_export.h"

#include <QString>

/// Translates texts that come from data: prompts, choices and format names.
namespace QVUXLocalizer {

/// \a text in the user's language, from the translation context "VUXData".
VUXPLATFORM_EXPORT QString localize(const QString &text);
/// The text that localize() turned into \a text.
VUXPLATFORM_EXPORT QString unLocalize(const QString &text);

} // namespace QVUXLocalizer
