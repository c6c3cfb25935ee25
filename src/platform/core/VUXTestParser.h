#pragma once

#include "vuxplatform_export.h"

class QString;

/// The grammar of a composite test, whose numbers name test clauses. Words may be in any case.
///
///     expression = operand { ("AND" | "OR") operand }
///     operand    = number | "NOT" operand | "(" expression ")"
namespace VUXTestParser {

VUXPLATFORM_EXPORT bool isWellFormed(const QString &expression);

} // namespace VUXTestParser
