#pragma once

#include "editors/gquery/GQueryVocabulary.h"
#include "vuxprompter_export.h"

#include <optional>

/// \file
/// Reads a geometry query back into the rows of the clause table, where the query has the shape
/// that GQueryComposer writes: its first and last lines, one clause a line (or one In or Between
/// group over several), each clause in a form that the composer produces. Any other query is not
/// simple, and is edited as text.
///
///     if (const auto parsed = parseGeometryQuery(query))
///         showRows(parsed->clauses, parsed->criterion, parsed->composite);

namespace gquery {

struct ParsedQuery
{
    /// The right values are those that their cells hold.
    QList<TestClause> clauses;
    /// "OR", "AND" or "COMPOSITE"; empty for the empty query, which leaves the criterion alone.
    QString criterion;
    /// The clause numbers with their connectives and parentheses, for the composite criterion.
    QString composite;
};

VUXPROMPTER_EXPORT std::optional<ParsedQuery> parseGeometryQuery(const QString &query);

/// Reads one clause. \a prefix and \a suffix receive the parentheses and blanks that stand before
/// and after it on its line. The operator and right value are still in their query form.
VUXPROMPTER_EXPORT bool parseTestClause(const QString &line, TestClause &clause, QString &prefix,
                                        QString &suffix);

/// The axis that \a path names, as "/parent::geometry" does; false for no axis of the table.
VUXPROMPTER_EXPORT bool axisFromPath(const QString &path, QString &axis);

} // namespace gquery
