/*
 * Turns a list of test clauses into the text of an XQuery query. composeQuery() has
 * createTestClause() write the clauses, then joins them with one connective or puts them into a
 * composite expression in place of their numbers. Inside a clause, pathOf() writes the left side
 * and clauseText() picks the comparison, with the operand helpers quoting the right value. In a
 * composite, negation and connectives are rewritten before the clauses go in, so that the text of
 * a clause is not touched. withoutGroupMarkers() takes out the markers that the In and Between
 * groups carry.
 */
#include "editors/gquery/GQueryComposer.h"

#include "platform/core/Lists.h"

#include <QRegularExpression>

namespace gquery {

namespace {

using Vocabulary = GQueryVocabulary;

// Accepts 5, -1.5e3 and .5, but not 1e or a lone sign.
const QRegularExpression &numberPattern()
{
    static const QRegularExpression pattern(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)");
    return pattern;
}

// The match is greedy, so a name with a quote in it, as in vux:get-attribute('a'b'), is captured
// whole as a'b; referenceOperand() then writes it as 'a''b'.
const QRegularExpression &attributePattern()
{
    static const QRegularExpression pattern(R"(^vux:get-attribute\('(.*)'\)$)",
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

const QRegularExpression &userParameterPattern()
{
    static const QRegularExpression pattern(R"(^\$\([A-Za-z0-9_]+\)$)");
    return pattern;
}

const QRegularExpression &elementNamePattern()
{
    static const QRegularExpression pattern(R"(^[A-Za-z_][A-Za-z0-9_]*$)");
    return pattern;
}

/// An attribute or a user parameter that the right value's editor wrote, in query form.
std::optional<QString> referenceOperand(const QString &rhs)
{
    if (const auto attribute = attributePattern().match(rhs); attribute.hasMatch())
        return "vux:get-attribute(" + xqueryStringLiteral(attribute.captured(1)) + ')';
    if (userParameterPattern().match(rhs).hasMatch())
        return rhs;
    return std::nullopt;
}

/// A right value that the query compares as a string. Its editor put a literal in quotes.
QString quotedOperand(const QString &rhs)
{
    if (auto reference = referenceOperand(rhs))
        return *reference;
    // The length test keeps a single quote character from counting as both ends. 'it's' loses its
    // outer quotes and becomes 'it''s'.
    const bool inQuotes = rhs.size() >= 2 && rhs.startsWith('\'') && rhs.endsWith('\'');
    return xqueryStringLiteral(inQuotes ? rhs.mid(1, rhs.size() - 2) : rhs);
}

/// A right value that the query takes as it is: a number, a name or a literal. Anything else is
/// made a string, which compares false with a number but keeps the query as it was written.
QString bareOperand(const QString &rhs)
{
    if (auto reference = referenceOperand(rhs))
        return *reference;
    // So 10 and 'abc' pass unchanged, while abc becomes 'abc'.
    if (numberPattern().match(rhs).hasMatch() || textOfStringLiteral(rhs))
        return rhs;
    return xqueryStringLiteral(rhs);
}

QString startOfPath(const QString &axis)
{
    // An axis outside the vocabulary is treated like an empty one, and the clause tests the
    // geometry itself.
    if (axis.isEmpty() || !Vocabulary::axisChoiceValues().contains(axis))
        return "$geom";
    return "$geom/" + axis + "::geometry";
}

QString elementName(const QString &element)
{
    // A text that does not have the form of a simple name is replaced by "name", so that the path
    // after @ can still be parsed.
    return elementNamePattern().match(element).hasMatch() ? element : QString("name");
}

bool isTraitPropertyOp(const QString &op)
{
    return Vocabulary::takesNoRightValue(op);
}

QString pathOf(const TestClause &clause)
{
    const QString start = startOfPath(clause.axis);
    const QString &type = clause.lhsType;
    const QString trait = xqueryStringLiteral(clause.lhsExtra);
    if (type == LhsType::kName)
        return start + "/@vux_geometry_name";
    if (type == LhsType::kType)
        return start + "/@vux_geometry_type";
    // The call is left open here: clauseText() has to add the property and the closing
    // parenthesis, as in "$vux:ISNULL)". This test must stay ahead of the plain trait case below,
    // which closes its call.
    if ((type == LhsType::kTrait && isTraitPropertyOp(clause.op)) || type == LhsType::kTraitType)
        return "vux:get-trait-property(" + start + ", " + trait + ", ";
    if (type == LhsType::kTrait)
        return "vux:get-trait(" + start + ", " + trait + ')';
    if (type == LhsType::kDefinitionReference)
        return '(' + start + ")/@vux_geometry_definition_reference";
    if (type == LhsType::kAppearanceFront)
        return "vux:appearance-front(" + start + ")/@" + elementName(clause.lhsExtra);
    if (type == LhsType::kAppearanceBack)
        return "vux:appearance-back(" + start + ")/@" + elementName(clause.lhsExtra);
    return start;
}

QString rangeClause(const QString &path, const QString &low, const QString &high)
{
    return '(' + path + "/number() >= " + low + "\nand " + path + "/number() <= " + high + ')';
}

/// Splits at each of the separators, except a "-" that begins a bound, which is its sign.
QStringList boundsOf(const QString &text, QStringView separators)
{
    // With "-" as separator, "-5--1" gives -5 and -1: the first sign meets an empty bound, the
    // second "-" follows 5 and splits, and the third starts a new bound.
    QStringList bounds{QString()};
    for (const QChar c : text) {
        if (separators.contains(c) && !(c == '-' && bounds.last().isEmpty()))
            bounds.append(QString());
        else
            bounds.last() += c;
    }
    return bounds;
}

QString inGroup(const QString &path, const QString &rhs)
{
    const QStringList items = QString(rhs).remove('\'').split(',');
    QString group = kInOpening;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString &item = items.at(i);
        if (i > 0)
            group += "or ";
        const QStringList parts = boundsOf(item, u"-");
        // An item with one bound is compared for equality, one with two is a range. "3,5-8" gives
        // a test for '3', then "or" and the range from 5 to 8, both included.
        if (parts.size() < 2)
            group += "vux:trait-equals(" + path + ", " + xqueryStringLiteral(item) + ')';
        else
            group += rangeClause(path, bareOperand(parts.at(0)), bareOperand(parts.at(1)));
        if (i + 1 < items.size())
            group += '\n';
    }
    return group + kInClosing;
}

QString betweenGroup(const QString &path, const QString &rhs)
{
    // Comma and hyphen both separate here, so "2,8" and "2-8" give the same range.
    const QStringList parts = boundsOf(QString(rhs).remove('\''), u",-");
    if (parts.size() < 2)
        return kBetweenOpening + ('(' + path + "/number() >=  and " + path + "/number() <= )")
               + kBetweenClosing;
    return kBetweenOpening + rangeClause(path, bareOperand(parts.at(0)), bareOperand(parts.at(1)))
           + kBetweenClosing;
}

QString hierarchyClause(const QString &path, const QString &position)
{
    // A geometry with neither parent nor child counts as root and as leaf, but not as interior.
    if (position == Hierarchy::kRoot)
        return path + "/count(parent::geometry) = 0";
    if (position == Hierarchy::kInterior)
        return path + "[count(child::geometry) > 0]/count(parent::geometry) > 0";
    if (position == Hierarchy::kLeaf)
        return path + "/count(child::geometry) = 0";
    return {};
}

bool comparesWithEmptyString(const QString &type)
{
    return type == LhsType::kName || type == LhsType::kAppearanceFront
           || type == LhsType::kAppearanceBack;
}

QString clauseText(const TestClause &clause)
{
    const QString path = pathOf(clause);
    const QString &op = clause.op;
    const QString &rhs = clause.rhs;
    const bool trait = clause.lhsType == LhsType::kTrait;

    if (op.compare(Op::kMatches, Qt::CaseInsensitive) == 0)
        return "matches(" + path + ", " + quotedOperand(rhs) + ')';
    if (op == Op::kTypeIn) {
        // The list "A B" becomes = ('A', 'B'), which in XQuery holds if one of the items is equal.
        QStringList items = QVUXSdfStringToList(rhs, " ");
        for (QString &item : items)
            item = xqueryStringLiteral(item);
        return path + " = (" + items.join(", ") + ')';
    }
    if (op == Op::kStringEquals)
        return path + " = " + quotedOperand(rhs);
    if (op == Op::kStringNotEquals)
        return path + " != " + quotedOperand(rhs);
    if (op == Op::kTraitEquals)
        return "vux:trait-equals(" + path + ", " + quotedOperand(rhs) + ')';
    if (op == Op::kTraitNotEquals)
        return "not(vux:trait-equals(" + path + ", " + quotedOperand(rhs) + "))";
    if (op == Op::kBoolEquals)
        return path + " = xs:boolean(" + quotedOperand(rhs) + ')';
    // Must come before the general test of kIs, which would take the trait type for a hierarchy
    // position. The path is an open call and is closed here.
    if (op == Op::kIs && clause.lhsType == LhsType::kTraitType)
        return "vux:trait-equals(" + path + "$vux:TYPE), " + quotedOperand(rhs) + ')';
    if (op == Op::kIs)
        return hierarchyClause(path, rhs);
    if (op == Op::kValueIn)
        return inGroup(path, rhs);
    if (op == Op::kBetween)
        return betweenGroup(path, rhs);
    if (op == Op::kLike)
        return "matches(xs:string(" + path + "), " + quotedOperand(rhs) + ')';
    if (op == Op::kContains)
        return "contains(xs:string(" + path + "), " + quotedOperand(rhs) + ')';
    if (op == Op::kBeginsWith)
        return "starts-with(xs:string(" + path + "), " + quotedOperand(rhs) + ')';
    if (op == Op::kEndsWith)
        return "ends-with(xs:string(" + path + "), " + quotedOperand(rhs) + ')';
    // Completes the call that pathOf() left open.
    if (op == Op::kHasAValue && trait)
        return path + "$vux:HASAVALUE)";
    if (op == Op::kHasAValue && comparesWithEmptyString(clause.lhsType))
        return path + " != ''";
    if (op == Op::kIsMissing && trait)
        return path + "$vux:ISMISSING)";
    if (op == Op::kIsMissing && comparesWithEmptyString(clause.lhsType))
        return path + " = ''";
    if (op == Op::kIsNull && trait)
        return path + "$vux:ISNULL)";
    if (op == Op::kIsEmpty && trait)
        return path + "$vux:ISEMPTY)";

    static const QStringList comparisons{"=", "!=", "<", ">", "<=", ">="};
    if (comparisons.contains(op))
        return path + "/number() " + op + ' ' + bareOperand(rhs);
    // An operator that this table never offers, as pasted rows may carry, tests nothing.
    return {};
}

/// Puts the clauses in place of their numbers, in one pass, so that numbers inside them stay.
QString substituteClauses(const QString &expression, const QStringList &clauses)
{
    static const QRegularExpression number(R"(\b[1-9][0-9]*\b)");
    QString result;
    qsizetype done = 0;
    for (auto matches = number.globalMatch(expression); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        bool isNumber = false;
        // The pattern excludes 0, so n - 1 is a valid index once n is within the list. With 3
        // clauses, "1 and 12" has its 1 replaced and its 12 left as it is.
        const int n = match.captured().toInt(&isNumber);
        if (!isNumber || n > clauses.size())
            continue;
        result += expression.mid(done, match.capturedStart() - done) + clauses.at(n - 1);
        done = match.capturedEnd();
    }
    return result + expression.mid(done);
}

/// Where the operand that begins at `start` ends: a clause number, a parenthesised expression, or
/// one of those negated already. -1 when there is none.
qsizetype endOfOperand(const QString &expression, qsizetype start)
{
    qsizetype at = start;
    // Steps over the word only, so that the scan below begins at its parenthesis.
    if (expression.mid(at, 4) == QLatin1String("not("))
        at += 3;
    if (at < expression.size() && expression.at(at).isDigit()) {
        while (at < expression.size() && expression.at(at).isDigit())
            ++at;
        return at;
    }
    if (at >= expression.size() || expression.at(at) != '(')
        return -1;
    for (int depth = 0; at < expression.size(); ++at) {
        if (expression.at(at) == '(')
            ++depth;
        else if (expression.at(at) == ')' && --depth == 0)
            return at + 1;
    }
    return -1;
}

/// XQuery negates by a function, so each NOT puts its operand in not( ). The innermost comes first,
/// so that an outer NOT takes a negated operand whole.
QString withNegationCalls(QString expression)
{
    static const QRegularExpression notWord(R"(\bnot\b\s*)",
                                            QRegularExpression::CaseInsensitiveOption);
    // Works from the end to the start. "not not 1" becomes "not not(1)" and then "not(not(1))".
    // Going on from at - 1 keeps the new text from being matched again.
    qsizetype from = expression.size();
    while (from >= 0) {
        QRegularExpressionMatch match;
        const qsizetype at = expression.lastIndexOf(notWord, from, &match);
        if (at < 0)
            break;
        const qsizetype end = endOfOperand(expression, match.capturedEnd());
        // Without an operand, as after unbalanced parentheses, the word is left as written.
        if (end >= 0) {
            const QString operand = expression.mid(match.capturedEnd(), end - match.capturedEnd());
            expression.replace(at, end - at, "not(" + operand + ')');
        }
        from = at - 1;
    }
    return expression;
}

QString compositePart(QString expression, const QStringList &clauses)
{
    static const QRegularExpression letterDigits("([a-z])([0-9]+)",
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression andWord("and", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orWord("or", QRegularExpression::CaseInsensitiveOption);
    // Separates "and2" into "and 2", because substituteClauses() looks for numbers at word
    // boundaries.
    expression.replace(letterDigits, "\\1 \\2");
    expression = withNegationCalls(expression);
    // Also brings the word to lower case, as XQuery keywords are case-sensitive: the AND in "1 AND
    // 2" becomes "and" on a new line.
    expression.replace(andWord, "\nand");
    expression.replace(orWord, "\nor");
    // Last, because the inserted clauses may contain "and", "or" or digits of their own.
    return substituteClauses(expression, clauses);
}

} // namespace

QString xqueryStringLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += '\'';
    // One pass over the characters, so that the & of a reference just written is not escaped
    // again. The text a<b comes out as 'a&lt;b', and textOfStringLiteral() reads this form back.
    for (const QChar c : text) {
        if (c == '\'')
            literal += "''";
        else if (c == '&')
            literal += "&amp;";
        else if (c == '<')
            literal += "&lt;";
        else if (c == '\n')
            literal += "&#10;";
        else if (c == '\r')
            literal += "&#13;";
        else
            literal += c;
    }
    return literal + '\'';
}

std::optional<QString> textOfStringLiteral(const QString &literal)
{
    // No value means that the text is not a well-formed literal, which differs from '' with its
    // empty string. The length test rejects a lone quote.
    if (literal.size() < 2 || !literal.startsWith('\'') || !literal.endsWith('\''))
        return std::nullopt;

    static const QHash<QString, QChar> named = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    QString text;
    const qsizetype end = literal.size() - 1;
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = literal.at(i);
        if (c == '\'') {
            // A quote inside must be doubled: 'it''s' gives it's, while 'it's' is rejected.
            if (i + 1 >= end || literal.at(i + 1) != '\'')
                return std::nullopt;
            text += '\'';
            ++i;
        } else if (c == '&') {
            const qsizetype semicolon = literal.indexOf(';', i);
            if (semicolon < 0 || semicolon >= end)
                return std::nullopt;
            const QString name = literal.mid(i + 1, semicolon - i - 1);
            bool isNumber = false;
            uint code = 0;
            if (name.startsWith("#x"))
                code = name.mid(2).toUInt(&isNumber, 16);
            else if (name.startsWith('#'))
                code = name.mid(1).toUInt(&isNumber, 10);
            // A failed conversion leaves code at 0. The surrogate range has no characters of its
            // own, so &#55296; (0xD800) is refused.
            const bool isCharacter =
                isNumber && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
            if (isCharacter) {
                // Above 0xFFFF one character takes two QChars, which fromUcs4() takes care of.
                const char32_t character = code;
                text += QString::fromUcs4(&character, 1);
            } else if (named.contains(name)) {
                text += named.value(name);
            } else {
                return std::nullopt;
            }
            // Moves to the semicolon; the loop then steps past it.
            i = semicolon;
        } else {
            text += c;
        }
    }
    return text;
}

QString createTestClause(const TestClause &clause)
{
    const QString text = clauseText(clause);
    return clause.negated ? "not(" + text + ')' : text;
}

QString composeQuery(const QList<TestClause> &clauses, const QString &criterion,
                     const QString &composite)
{
    // No clauses give an empty string, not a query with an empty condition.
    if (clauses.isEmpty())
        return {};

    QStringList texts;
    for (const TestClause &clause : clauses)
        texts.append(createTestClause(clause));

    // The criterion is compared without regard to case. A value other than "or" and "and" selects
    // the composite expression.
    const QString connective = criterion.toLower();
    const QString part = connective == "or" || connective == "and"
                             ? texts.join('\n' + connective + ' ')
                             : compositePart(composite, texts);
    return QString(kQueryHead) + "\nwhere " + part + '\n' + kQueryTail;
}

QString withoutGroupMarkers(QString query)
{
    // The markers are removed wherever they occur, and the clause text between them stays.
    for (const char *marker : {kInOpening, kInClosing, kBetweenOpening, kBetweenClosing})
        query.remove(QLatin1String(marker));
    return query;
}

} // namespace gquery
