/*
 * Splits the text of an interval into two bounds and their inclusiveness, leaving the bounds as
 * text.
 */
#include "platform/parammodel/RangeText.h"

namespace {

/// The one comma outside all parentheses; -1 if there are none or several, or the parentheses do
/// not pair.
int separatingComma(const QString &bounds)
{
    int comma = -1;
    int depth = 0;
    // Stops once a closing parenthesis has no partner; the negative depth then yields -1. Commas
    // inside calls such as `@Evaluate(max(a,b))` are passed over.
    for (int i = 0; i < bounds.size() && depth >= 0; ++i) {
        const QChar c = bounds.at(i);
        if (c == '(' || c == ')') {
            depth += c == '(' ? 1 : -1;
        } else if (c == ',' && depth == 0) {
            if (comma >= 0)
                return -1;
            comma = i;
        }
    }
    return depth == 0 ? comma : -1;
}

} // namespace

std::optional<QVUXNumericRange> QVUXParseRangeString(const QString &text)
{
    const QString range = text.trimmed();
    if (!(range.startsWith('[') || range.startsWith('('))
        || !(range.endsWith(']') || range.endsWith(')')))
        return std::nullopt;

    // For `[1,5)` this is `1,5`: the lower bound 1 is inclusive, the upper bound 5 is not.
    const QString bounds = range.mid(1, range.size() - 2);
    const int comma = separatingComma(bounds);
    if (comma < 0)
        return std::nullopt;
    return QVUXNumericRange{{bounds.left(comma).trimmed(), range.startsWith('[')},
                            {bounds.mid(comma + 1).trimmed(), range.endsWith(']')}};
}
