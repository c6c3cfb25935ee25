/*
 * Parses a condition's text into a tree and evaluates that tree against parameter values, with
 * Undetermined as a third outcome beside Holds and Fails. The reader is a recursive descent over
 * one shared cursor, so the order of the calls that move it is part of the grammar. The tree keeps
 * no link to its text or to a state, so one parse can serve many evaluations.
 */
#include "platform/paramdef/Conditions.h"

#include "platform/core/Qapt.h"

#include <QHash>
#include <QRegularExpression>

namespace ui::condexpr {

namespace {

using Kind = Expression::Kind;

// The outermost expression has depth 0, so 33 levels are read and a 34th makes the whole text
// malformed. This also bounds the recursion of evaluate() and dependencies() over parsed trees.
constexpr int kDeepestNesting = 32;

class ExpressionReader
{
public:
    explicit ExpressionReader(const QString &text)
        : text_(text)
    {}

    std::optional<Expression> readWhole()
    {
        std::optional<Expression> expression = read(0);
        // `ENABLED(A) x` fails on the leftover word, `ENABLED(A))` on the position, which stops at
        // the extra parenthesis.
        return word().isEmpty() && position_ == text_.size() ? expression : std::nullopt;
    }

private:
    std::optional<Expression> read(int depth)
    {
        static const QHash<QString, Kind> kinds = {
            {"EQUALS", Kind::Equals},     {"MATCHES", Kind::MatchesRegex},
            {"ENABLED", Kind::IsEnabled}, {"ALL", Kind::AllOf},
            {"ANY", Kind::AnyOf},         {"NOT", Kind::Not},
            {"MAYBE", Kind::Maybe}};

        const auto kind = kinds.constFind(word());
        if (depth > kDeepestNesting || kind == kinds.cend() || !take(u'('))
            return std::nullopt;
        Expression expression;
        expression.kind = *kind;
        const bool isTest =
            *kind == Kind::Equals || *kind == Kind::MatchesRegex || *kind == Kind::IsEnabled;
        const bool ok = isTest ? readTest(expression) : readOperands(expression, depth);
        return ok && take(u')') ? std::optional(expression) : std::nullopt;
    }

    bool readTest(Expression &test)
    {
        test.parameter = word();
        if (test.kind != Kind::IsEnabled) {
            if (!take(u','))
                return false;
            // word() stops at commas and parentheses, so a value that contains one has to be
            // written encoded.
            test.text = QVUXQaptDecode(word());
        }
        return !test.parameter.isEmpty()
               && (test.kind != Kind::MatchesRegex || QRegularExpression(test.text).isValid());
    }

    // At least one operand is required, so `ALL()` is refused. NOT and MAYBE stop after one; a
    // comma there makes the closing take() in read() fail.
    bool readOperands(Expression &expression, int depth)
    {
        const bool takesSeveral = expression.kind == Kind::AllOf || expression.kind == Kind::AnyOf;
        do {
            const std::optional<Expression> operand = read(depth + 1);
            if (!operand)
                return false;
            expression.operands.append(*operand);
        } while (takesSeveral && take(u','));
        return true;
    }

    /// The text up to the next parenthesis or comma.
    QString word()
    {
        const int start = position_;
        while (position_ < text_.size() && text_[position_] != u'(' && text_[position_] != u')'
               && text_[position_] != u',')
            ++position_;
        return text_.mid(start, position_ - start).trimmed();
    }

    bool take(QChar mark)
    {
        while (position_ < text_.size() && text_[position_].isSpace())
            ++position_;
        if (position_ == text_.size() || text_[position_] != mark)
            return false;
        ++position_;
        return true;
    }

    const QString text_;
    int position_ = 0;
};

Result toResult(bool holds)
{
    return holds ? Result::Holds : Result::Fails;
}

Result compare(const Expression &test, const IParameterState &state)
{
    using ValueKind = IParameterState::Value::Kind;
    const IParameterState::Value value = state.value(test.parameter);
    if (value.kind != ValueKind::Known)
        return value.kind == ValueKind::Missing ? Result::Fails : Result::Undetermined;
    if (test.kind == Kind::Equals)
        return toResult(value.text == test.text);
    // The match is unanchored: the pattern `fast` also accepts `breakfast`. Validity is tested
    // again because an Expression can be built without parse().
    const QRegularExpression pattern(test.text);
    return toResult(pattern.isValid() && pattern.match(value.text).hasMatch());
}

/// One operand that gives @p decisive decides; otherwise an undetermined one leaves it open.
Result combine(const Expression &expression, const IParameterState &state, Result decisive)
{
    // The opposite of the decisive result is also the answer without operands: ALL of nothing
    // holds, ANY of nothing fails.
    Result result = toResult(decisive == Result::Fails);
    for (const Expression &operand : expression.operands) {
        const Result each = evaluate(operand, state);
        if (each == decisive)
            return decisive;
        // The loop goes on, since a later operand may still decide: ALL over Undetermined and
        // Fails gives Fails.
        if (each == Result::Undetermined)
            result = each;
    }
    return result;
}

} // namespace

std::optional<Expression> parse(const QString &text)
{
    return ExpressionReader(text).readWhole();
}

Result evaluate(const Expression &expression, const IParameterState &state)
{
    switch (expression.kind) {
    case Kind::Equals:
    case Kind::MatchesRegex:
        return compare(expression, state);
    case Kind::IsEnabled:
        return toResult(state.isEnabled(expression.parameter));
    case Kind::AllOf:
        return combine(expression, state, Result::Fails);
    case Kind::AnyOf:
        return combine(expression, state, Result::Holds);
    case Kind::Not: {
        // For a single operand, combine() passes its result through unchanged, and negation keeps
        // Undetermined as it is.
        const Result operand = combine(expression, state, Result::Fails);
        return operand == Result::Undetermined ? operand : toResult(operand == Result::Fails);
    }
    case Kind::Maybe:
        // Undetermined becomes Holds here, so MAYBE itself never leaves a condition open.
        return toResult(combine(expression, state, Result::Fails) != Result::Fails);
    }
    return Result::Undetermined;
}

QStringList dependencies(const Expression &expression)
{
    QStringList names;
    if (!expression.parameter.isEmpty())
        names.append(expression.parameter);
    for (const Expression &operand : expression.operands)
        names += dependencies(operand);
    return names;
}

} // namespace ui::condexpr
