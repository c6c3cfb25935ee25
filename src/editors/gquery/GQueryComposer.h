#pragma once

#include "editors/gquery/GQueryVocabulary.h"
#include "vuxprompter_export.h"

#include <optional>

/// \file
/// Turns the clause table of the geometry query dialog into one XQuery, line by line in the shape
/// that GQueryParser reads back:
///
///     for $geom in //geometry
///     where $geom/@vux_geometry_name = 'roof'
///     and not(vux:get-trait($geom, 'height')/number() < 10)
///     return number($geom/@vux_id)
///
/// Every value that the user typed becomes an XQuery string literal or a number, so that no value
/// can change what the query does.

namespace gquery {

inline constexpr char kQueryHead[] = "for $geom in //geometry";
inline constexpr char kQueryTail[] = "return number($geom/@vux_id)";
inline constexpr char kInOpening[] = "<vux-in-operation>";
inline constexpr char kInClosing[] = "</vux-in-operation>";
inline constexpr char kBetweenOpening[] = "<vux-between-operation>";
inline constexpr char kBetweenClosing[] = "</vux-between-operation>";

/// The pass criteria, as the dialog's form holds them.
namespace Criterion {
inline constexpr char kOr[] = "OR";
inline constexpr char kAnd[] = "AND";
inline constexpr char kComposite[] = "COMPOSITE";
} // namespace Criterion

/// \a text as an XQuery string literal in single quotes. It holds no line break and no "<", so
/// that neither a line nor a group marker of the query can come from a value.
VUXPROMPTER_EXPORT QString xqueryStringLiteral(const QString &text);
/// The text of an XQuery string literal in single quotes; none when \a literal is not one.
VUXPROMPTER_EXPORT std::optional<QString> textOfStringLiteral(const QString &literal);

/// The clause of one row, without the connective that joins it to the others.
VUXPROMPTER_EXPORT QString createTestClause(const TestClause &clause);

/// The whole query; the empty text when there are no clauses. \a composite is used with the
/// composite criterion, and names clauses by their numbers from 1.
VUXPROMPTER_EXPORT QString composeQuery(const QList<TestClause> &clauses, const QString &criterion,
                                        const QString &composite);

/// The query without the markers that group the lines of one clause.
VUXPROMPTER_EXPORT QString withoutGroupMarkers(QString query);

} // namespace gquery
