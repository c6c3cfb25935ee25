#pragma once

#include "platform/paramdef/Form.h"
#include "platform/paramdef/Parameter.h"
#include "vuxplatform_export.h"

#include <QList>
#include <QStringList>

#include <optional>

// The language is described in docs/definition-language.md.

namespace ui::param::def {

/// Why a line was skipped. The reason never quotes the line, which may hold a secret.
struct ParseError
{
    int lineNumber = 0; ///< From 1.
    QString reason;
};

/// Reads a form. Lines of other languages are passed over. A definition line that does not parse
/// is skipped and reported: to @p errors when given, otherwise to the log.
VUXPLATFORM_EXPORT Form parseForm(const QStringList &lines, QList<ParseError> *errors = nullptr);

/// Reads the one parameter of a GUI line, whose word "GUI" may be missing, or of a DEFAULT_MACRO
/// line. Nothing for any other line; @p reason then says why.
VUXPLATFORM_EXPORT std::optional<Parameter> parseGuiLine(const QString &line,
                                                         QString *reason = nullptr);

/// Every type keyword of the language, without suffixes.
VUXPLATFORM_EXPORT QStringList typeKeywords();

} // namespace ui::param::def
