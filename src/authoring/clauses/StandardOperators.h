#pragma once

#include "authoring/clauses/QVUXTestOperator.h"

/// \file
/// The operators that the library brings, and the pieces of their editors' definitions that the
/// tester dialog uses too.

/// New objects on each call, so that two lists share no editor.
QVUXTestOperators createStandardOperators();

/// The types that are no dates or times, as the configuration of a LOOKUP_CHOICE.
QString basicTypeChoices();

enum class RegexMatch { Contains, Exact };

// Definition lines of right-value editors
QString rangeEditorLine(bool encoded, const QString &prompt);
QString regexEditorLine(RegexMatch match, bool encoded, const QString &prompt);
QString encodingEditorLine(const QString &prompt);
