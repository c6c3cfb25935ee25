/*
 * Checks a composite test in one pass over its tokens, switching between two states: an operand is
 * due, or an operator or closing bracket is.
 */
#include "platform/core/VUXTestParser.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace {

bool isNumber(const QString &token)
{
    // Also true for an empty token, which the pattern below cannot yield.
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// Counts brackets in place of recursing, so that no nesting can exhaust the stack.
bool VUXTestParser::isWellFormed(const QString &expression)
{
    static const QRegularExpression tokenPattern(R"([()]|[^\s()]+)");

    bool expectsOperand = true;
    int depth = 0;
    for (auto matches = tokenPattern.globalMatch(expression); matches.hasNext();) {
        const QString token = matches.next().captured().toUpper();
        if (expectsOperand) {
            if (token == "(")
                ++depth;
            else if (isNumber(token))
                expectsOperand = false;
            else if (token != "NOT")
                return false;
        } else if (token == "AND" || token == "OR") {
            expectsOperand = true;
        } else if (token != ")" || --depth < 0) {
            // A closing bracket counts as a finished operand, so the state stays: "(1) AND 2"
            // passes, while "1)" takes depth to -1.
            return false;
        }
    }
    // An empty expression fails here, as its operand is still due.
    return !expectsOperand && depth == 0;
}
