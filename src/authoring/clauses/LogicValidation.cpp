/*
 * Checks the logic a user types for test clauses, either as a whole numbered expression or as the
 * words before one clause. Both checks return true for valid text and otherwise hand the message
 * to refuse() and return its result.
 */
#include "authoring/clauses/LogicValidation.h"

#include "authoring/clauses/ClauseFormat.h"
#include "platform/core/VUXTestParser.h"
#include "platform/parammodel/validators/StringValidator.h"

using namespace ui::param::model;

bool QVUXValidateCompositeTestExpr::operator()(const QString &text, QString &message) const
{
    return VUXTestParser::isWellFormed(text)
           || refuse(message, StringValidator::tr("Test expression must consist of numbers, AND, "
                                                  "OR, NOT, and properly nested parentheses"));
}

bool QVUXValidateBooleanOperator::operator()(const QString &text, QString &message) const
{
    // Parentheses become spaces, so ") AND (NOT" yields AND and NOT. Their nesting is not checked,
    // as a group may close in a later row. Empty text passes.
    const QStringList words =
        text.toUpper().replace(u'(', u' ').replace(u')', u' ').split(u' ', Qt::SkipEmptyParts);
    int conjunctions = 0;
    for (const QString &word : words) {
        if (word == clauses::kNot)
            continue;
        if (word != clauses::kAnd && word != clauses::kOr)
            return refuse(message, StringValidator::tr("Composite expression must consist of AND, "
                                                       "OR, NOT, and parentheses"));
        // NOT may occur any number of times, but "AND OR" is refused at its second word.
        if (++conjunctions > 1)
            return refuse(message, StringValidator::tr("Composite expression must contain a single "
                                                       "AND or OR specification"));
    }
    return true;
}
