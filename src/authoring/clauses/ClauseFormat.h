#pragma once

#include "authoring/clauses/QVUXTestOperator.h"
#include "vuxprompter_export.h"

#include <QList>
#include <QStringList>

#include <functional>

/// Between the texts in which test clauses are stored and the rows in which they are edited.
///
/// A stored clause reads `MODE left [NOT_]OPERATOR right`, and an expression such as
/// `1 AND ( 2 OR 3 )` combines the clauses by their numbers. A row has the piece of the expression
/// that stands before its clause, negation included.
namespace clauses {

// The parameters of a clause form
inline constexpr char kClausesName[] = "TEST_CLAUSE";
inline constexpr char kCriterionName[] = "BOOL_OP";
inline constexpr char kExpressionName[] = "COMPOSITE_TEST";
inline constexpr char kModeName[] = "TEST_MODE";
inline constexpr char kPreviewGroupName[] = "TEST_PREVIEW_GROUP";
inline constexpr char kPreviewName[] = "COMPOSITE_MSG";

// The pass criteria
inline constexpr char kOr[] = "OR";
inline constexpr char kAnd[] = "AND";
inline constexpr char kComposite[] = "COMPOSITE";

inline constexpr char kNot[] = "NOT";
/// The overall mode while each clause has its own.
inline constexpr char kPerTest[] = "PER_TEST";

/// The columns of the table, as they are shown.
enum Column { LogicColumn, LeftColumn, OperatorColumn, RightColumn, ModeColumn };

struct Row
{
    QString logic = {};
    QString left = {};
    QString op = {};
    QString right = {};
    QString mode = {};

    bool isLogicOnly() const { return left.isEmpty() && op.isEmpty() && right.isEmpty(); }
    bool operator==(const Row &) const = default;
};

struct Stored
{
    QString clauses = {};
    QString criterion = {};
    /// A line break stands for a row that holds nothing but logic.
    QString expression = {};

    bool operator==(const Stored &) const = default;
};

struct Table
{
    QList<Row> rows;
    /// The mode that all clauses share, or kPerTest; empty without clauses.
    QString mode;
};

using AttributeTest = std::function<bool(const QString &name)>;

/// Any unknown word is automatic.
VUXPROMPTER_EXPORT VUXTestEvaluator::TestMode modeOfWord(const QString &word);
VUXPROMPTER_EXPORT QString wordOfMode(VUXTestEvaluator::TestMode mode);

/// \a criterion holds unless the rows' logic says something else, which makes it kComposite.
VUXPROMPTER_EXPORT Stored write(const QList<Row> &rows, const QString &criterion,
                                const QVUXTestOperators &operators, QChar rowDelimiter);

/// Clauses of fewer than four fields are dropped, and so are those that a composite expression
/// does not name.
VUXPROMPTER_EXPORT Table read(const Stored &stored, const QVUXTestOperators &operators,
                              QChar rowDelimiter, const AttributeTest &isAttribute);

/// The value of the table parameter that shows the rows.
VUXPROMPTER_EXPORT QString toTableValue(const QList<Row> &rows, QChar rowDelimiter);

/// Each row's piece of the expression, with its negation where the user wrote it.
VUXPROMPTER_EXPORT QStringList extractCompositeExpression(const QList<Row> &rows);

/// One readable text for each clause.
VUXPROMPTER_EXPORT QStringList testList(const QString &clauses, const QVUXTestOperators &operators,
                                        const QString &rowDelimiter);

/// Whether the text holds AND or OR, in any case.
bool hasConjunction(const QString &logic);

} // namespace clauses
