#pragma once

#include "authoring/clauses/ClauseFormat.h"
#include "vuxprompter_export.h"

#include <optional>

namespace ui::param::model {
class Form;
}

/// The texts in which conditions, and lists of conditions with their values, are stored.
namespace conditions {

/// Names the value for all other cases.
inline constexpr char kDefaultValueName[] = "DEFAULT_VALUE";

enum class Syntax {
    Semicolon, ///< a parameter's: `BOOL_OP;OR;COMPOSITE_TEST;1;TEST a = 1`
    Comma,     ///< a test filter's: `BOOL_OP,OR,COMPOSITE_TEST,"""1""",TEST_CLAUSE,<encoded>`
};

struct Branch
{
    QString condition;
    QString value;

    bool operator==(const Branch &) const = default;
};

/// If, Else If ... and Else.
struct Statement
{
    QList<Branch> branches;
    std::optional<QString> otherwise;
};

/// What separates the clauses of one condition.
VUXPROMPTER_EXPORT QString rowDelimiter(Syntax syntax);

/// Empty without an expression. References to the user parameters of \a form stay readable.
VUXPROMPTER_EXPORT QString writeCondition(const clauses::Stored &tests, Syntax syntax,
                                          const ui::param::model::Form *form = nullptr);
/// The criterion is OR unless the condition names one.
VUXPROMPTER_EXPORT clauses::Stored readCondition(const QString &condition, Syntax syntax);

/// The condition as the user reads it, a test to a line.
VUXPROMPTER_EXPORT QString displayText(const QString &condition, Syntax syntax,
                                       const QVUXTestOperators &operators);

/// Names and values in turn.
VUXPROMPTER_EXPORT QStringList writeStatement(const Statement &statement, Syntax syntax);
VUXPROMPTER_EXPORT Statement readStatement(const QStringList &values, Syntax syntax);

/// The one text that a parameter stores for a statement of the semicolon syntax.
VUXPROMPTER_EXPORT QString writeConditionalValue(const QStringList &values, int conditionCount);
VUXPROMPTER_EXPORT QStringList readConditionalValue(const QString &text);

} // namespace conditions
