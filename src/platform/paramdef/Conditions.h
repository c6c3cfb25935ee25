#pragma once

#include "vuxplatform_export.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace ui::condexpr {

enum class Result { Fails = 0, Undetermined = 1, Holds = 3 };

/// What a condition may ask about the parameters of a form.
class IParameterState
{
public:
    struct Value
    {
        enum class Kind { Missing, Known, Undetermined };

        Kind kind = Kind::Missing;
        QString text = {};
    };

    virtual ~IParameterState() = default;

    virtual Value value(const QString &name) const = 0;
    virtual bool isEnabled(const QString &name) const = 0;
};

/// A condition over the parameters of a form, such as `ALL(EQUALS(MODE,fast),NOT(ENABLED(SIZE)))`.
struct Expression
{
    enum class Kind {
        Equals,
        MatchesRegex,
        IsEnabled,
        AllOf,
        AnyOf,
        Not,
        Maybe, ///< Holds unless its operand is known to fail.
    };

    Kind kind = Kind::AllOf;
    QString parameter;
    QString text; ///< The value or the pattern.
    QList<Expression> operands;
};

/// Nothing when @p text is no condition.
VUXPLATFORM_EXPORT std::optional<Expression> parse(const QString &text);
VUXPLATFORM_EXPORT Result evaluate(const Expression &expression, const IParameterState &state);
/// The names of the parameters that @p expression looks at, possibly repeated.
VUXPLATFORM_EXPORT QStringList dependencies(const Expression &expression);

} // namespace ui::condexpr
