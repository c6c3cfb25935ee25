/*
 * Reads the text of a geometry query back into the rows of the clause table, and gives no result
 * as soon as one piece does not fit. parseGeometryQuery cuts the text into lines, gathers the
 * lines of a marked group, and passes each row to parseGroup, parseEmptyBetween or
 * parseTestClause. parseTestClause peels off parentheses and negations, finds the first entry of
 * forms() that matches, and reads the left side from what that entry captured. parseGroup runs the
 * same function on each of its lines. The operator and the right value stay in query notation
 * until parseGeometryQuery turns them into what the row and its cell hold, in that order.
 */
#include "editors/gquery/GQueryParser.h"

#include "editors/gquery/GQueryComposer.h"
#include "platform/core/Lists.h"

#include <QRegularExpression>

namespace gquery {

namespace {

using Vocabulary = GQueryVocabulary;

// The operands that the composer writes. Matching them whole, rather than "anything", keeps a
// value such as 'a = b' or 'x)' from being split at the wrong place.
#define LITERAL R"('(?:[^']|'')*')"
// One right value: a literal, an attribute call, a $(...) reference, a number or a bare word. It
// has no capturing group of its own, so a form that wraps it in parentheses gets exactly one more
// group and the numbers after it stay as counted.
#define OPERAND                                                                                    \
    "(?:" LITERAL R"(|vux:get-attribute\()" LITERAL R"(\)|\$\([A-Za-z0-9_]+\))"                    \
    R"(|[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?|[A-Za-z_][A-Za-z0-9_]*)"                     \
    ")"
// Adds one capturing group to the pattern, even where the path has no axis; the group is then
// empty. With "$geom/child::geometry" it holds "/child::geometry", which axisFromPath reduces to
// the name.
#define AXIS R"(((?:/[a-z]+::geometry)?))"
// The closing parentheses and spaces that end a line, as the last group of a form. It takes part
// in each match, if only with empty text, and readForms relies on that to find it by the last
// captured index.
#define TAIL R"(([ )]*)$)"
#define COMPARISON "(=|!=|>|>=|<|<=)"

QRegularExpression pattern(const char *text)
{
    return QRegularExpression(QString::fromLatin1(text));
}

// One shape that a clause can have. The kind tells readForms which captured group holds which
// part, so a change to the groups of an expression needs the same change in its case there.
struct Form
{
    enum Kind {
        StringFunction,
        Matches,
        TypeListText,
        TypeList,
        TraitEquals,
        BooleanCall,
        BooleanConstant,
        Number,
        NumberCall,
        Root,
        Interior,
        Leaf,
        StringComparison,
        TraitProperty,
    };
    Kind kind;
    QRegularExpression expression;
};

// The first match wins, so the order matters. "matches(xs:string(...), ...)" would also fit
// Matches, and "$geom/@a/number() = 5" or the "count(...) = 0" of Root and Leaf would also fit
// StringComparison, so the narrower forms stand before the wider ones.
const QList<Form> &forms()
{
    static const QList<Form> list = {
        {Form::StringFunction,
         pattern(R"(^(matches|contains|starts-with|ends-with)\(xs:string\((.*)\), ()" OPERAND
                 R"()\))" TAIL)},
        {Form::Matches, pattern(R"(^matches\((.*), ()" OPERAND R"()\))" TAIL)},
        {Form::TypeListText, pattern(R"(^contains\(()" LITERAL R"(), (.*)\))" TAIL)},
        {Form::TypeList, pattern(R"(^(.*) = \(((?:)" LITERAL R"((?:, )" LITERAL R"()*)?)\))" TAIL)},
        {Form::TraitEquals, pattern(R"(^vux:trait-equals\((.*), ()" OPERAND R"()\))" TAIL)},
        {Form::BooleanCall, pattern(R"(^(.*) = xs:boolean\(()" OPERAND R"()\))" TAIL)},
        {Form::BooleanConstant, pattern(R"(^(.*) = (true|false)\(\))" TAIL)},
        {Form::Number, pattern(R"(^(.*)/number\(\) )" COMPARISON " (" OPERAND ")" TAIL)},
        {Form::NumberCall, pattern(R"(^number\((.*)\) )" COMPARISON " (" OPERAND ")" TAIL)},
        {Form::Root, pattern(R"(^\$geom)" AXIS R"(/count\(parent::geometry\) = 0)" TAIL)},
        {Form::Interior,
         pattern(R"(^\$geom)" AXIS
                 R"(\[count\(child::geometry\) > 0\]/count\(parent::geometry\) > 0)" TAIL)},
        {Form::Leaf, pattern(R"(^\$geom)" AXIS R"(/count\(child::geometry\) = 0)" TAIL)},
        {Form::StringComparison, pattern(R"(^(.*) (=|!=) ()" OPERAND ")" TAIL)},
        {Form::TraitProperty, pattern(R"(^(vux:get-trait-property\(.*, \$vux:([A-Z]+)\)))" TAIL)},
    };
    return list;
}

// What the left side of a comparison tells about a row. The axis is still the path step from the
// query, such as "/child::geometry"; axisFromPath checks it and makes it a name.
struct LeftSide
{
    QString type;
    QString extra;
    QString axis;
};

// Tries patterns that must each cover the whole left side, so a path with anything extra gives
// none and the query is refused. Group 1 is the axis except in the appearance pattern, where
// "front" or "back" comes first.
std::optional<LeftSide> readLeftSide(const QString &left)
{
    static const QRegularExpression name(pattern(R"(^\$geom)" AXIS R"(/@vux_geometry_name$)"));
    static const QRegularExpression type(pattern(R"(^\$geom)" AXIS R"(/@vux_geometry_type$)"));
    static const QRegularExpression traitAttribute(
        pattern(R"(^\$geom)" AXIS R"(/@trait_([A-Za-z0-9_]+)$)"));
    static const QRegularExpression trait(
        pattern(R"(^vux:get-trait\(\$geom)" AXIS ", (" LITERAL R"()\)$)"));
    static const QRegularExpression reference(
        pattern(R"(^\(\$geom)" AXIS R"(\)/@vux_geometry_definition_reference$)"));
    static const QRegularExpression appearance(
        pattern(R"(^vux:appearance-(front|back)\(\$geom)" AXIS R"(\)/@([A-Za-z_][A-Za-z0-9_]*)$)"));
    static const QRegularExpression property(
        pattern(R"(^vux:get-trait-property\(\$geom)" AXIS ", (" LITERAL R"(), \$vux:[A-Z]+\)$)"));

    if (const auto m = name.match(left); m.hasMatch())
        return LeftSide{LhsType::kName, {}, m.captured(1)};
    if (const auto m = type.match(left); m.hasMatch())
        return LeftSide{LhsType::kType, {}, m.captured(1)};
    if (const auto m = traitAttribute.match(left); m.hasMatch())
        return LeftSide{LhsType::kTrait, m.captured(2), m.captured(1)};
    if (const auto m = trait.match(left); m.hasMatch())
        return LeftSide{LhsType::kTrait, textOfStringLiteral(m.captured(2)).value_or(QString()),
                        m.captured(1)};
    if (const auto m = reference.match(left); m.hasMatch())
        return LeftSide{LhsType::kDefinitionReference, {}, m.captured(1)};
    if (const auto m = appearance.match(left); m.hasMatch())
        return LeftSide{QString::fromLatin1(m.captured(1) == "front" ? LhsType::kAppearanceFront
                                                                     : LhsType::kAppearanceBack),
                        m.captured(3), m.captured(2)};
    if (const auto m = property.match(left); m.hasMatch()) {
        // The property after the trait's name decides the row type: $vux:TYPE asks for the storage
        // type, while the others test the trait itself and differ only in the operator.
        const bool storageType = left.contains(QLatin1String("$vux:TYPE"));
        return LeftSide{QString::fromLatin1(storageType ? LhsType::kTraitType : LhsType::kTrait),
                        textOfStringLiteral(m.captured(2)).value_or(QString()), m.captured(1)};
    }
    return std::nullopt;
}

// Gets the property without its "$vux:" part, as the TraitProperty form captures it. A property
// not listed here gives an empty operator.
QString traitPropertyOperator(const QString &property)
{
    if (property == "HASAVALUE")
        return Op::kHasAValue;
    if (property == "ISEMPTY")
        return Op::kIsEmpty;
    if (property == "ISMISSING")
        return Op::kIsMissing;
    if (property == "ISNULL")
        return Op::kIsNull;
    return {};
}

/// The items of an "IN" list as one SDF list; none when an item is no string literal.
std::optional<QString> typeList(const QString &literals)
{
    static const QRegularExpression literal(pattern(LITERAL));
    QStringList items;
    for (auto matches = literal.globalMatch(literals); matches.hasNext();) {
        // Walking from literal to literal skips the commas between them, and a comma inside quotes
        // stays part of its item. An empty list gives no items and is still a valid result.
        const auto text = textOfStringLiteral(matches.next().captured());
        if (!text)
            return std::nullopt;
        items.append(*text);
    }
    return QVUXListToSdfString(items, " ");
}

/// Strips the negations around a clause; their number.
int stripNegations(QString &line)
{
    // Takes one negation per pass, from the outside in. The greedy group gives up only the last
    // parenthesis: "not(A))" becomes "A)" with a count of 1, and the parenthesis left over belongs
    // to the composite expression and ends up in the suffix.
    static const QRegularExpression negation(R"(^not *\((.*)\)$)");
    int count = 0;
    for (auto m = negation.match(line); m.hasMatch(); m = negation.match(line)) {
        line = m.captured(1).trimmed();
        ++count;
    }
    return count;
}

/// The leading parentheses of a line belong to a composite expression, except the one that opens
/// the path of a definition reference.
QString takePrefix(QString &line)
{
    static const QRegularExpression leading(R"(^([ (]+))");
    static const QRegularExpression reference(
        pattern(R"(^\$geom)" AXIS R"(\)/@vux_geometry_definition_reference)"));
    QString prefix;
    if (const auto m = leading.match(line); m.hasMatch()) {
        prefix = m.captured(1);
        line.remove(0, prefix.size());
    }
    // For "(($geom)/@vux_geometry_definition_reference" the step above has taken both parentheses.
    // The inner one goes back to the line, since readLeftSide expects it there, and the prefix
    // keeps one.
    if (reference.match(line).hasMatch()) {
        line.prepend('(');
        prefix.remove(prefix.lastIndexOf('('), 1);
    }
    return prefix;
}

// The parts of a matched clause, still in query notation. The hierarchy forms set fixedLeft,
// because their pattern already covers the left side and leaves no text for readLeftSide.
struct Read
{
    QString left;
    QString op;
    QString rhs;
    QString suffix;
    std::optional<LeftSide> fixedLeft;
};

// The count of negations is both input and output: a trait-equals form uses one up for its
// operator, and the caller works out the negated column from what remains.
std::optional<Read> readForms(const QString &line, int &negations)
{
    for (const Form &form : forms()) {
        const QRegularExpressionMatch m = form.expression.match(line);
        if (!m.hasMatch())
            continue;
        const QString suffix = m.captured(m.lastCapturedIndex());
        switch (form.kind) {
        case Form::StringFunction:
            // The function's name passes through as the operator here; parseGeometryQuery
            // translates it with operatorOfFunction.
            return Read{m.captured(2), m.captured(1), m.captured(3), suffix, {}};
        case Form::Matches:
            return Read{m.captured(1), Op::kMatches, m.captured(2), suffix, {}};
        case Form::TypeListText: {
            // The list as the type list's editor writes it, which is how it is read back.
            const std::optional<QString> list = textOfStringLiteral(m.captured(1));
            // Returning from inside the loop ends the search, so a list that cannot be read is not
            // offered to the later, wider forms.
            if (!list)
                return std::nullopt;
            return Read{m.captured(2),
                        Op::kTypeIn,
                        QVUXListToSdfString(QVUXSdfStringToList(*list, " "), " "),
                        suffix,
                        {}};
        }
        case Form::TypeList: {
            const auto items = typeList(m.captured(2));
            if (!items)
                return std::nullopt;
            return Read{m.captured(1), Op::kTypeIn, *items, suffix, {}};
        }
        case Form::TraitEquals: {
            // A single "not" around the call reads as the operator for inequality, not as a
            // negated row. With two, one goes into the operator and the other still negates the
            // row.
            const bool negated = negations > 0;
            if (negated)
                --negations;
            return Read{m.captured(1),
                        QString::fromLatin1(negated ? Op::kTraitNotEquals : Op::kTraitEquals),
                        m.captured(2),
                        suffix,
                        {}};
        }
        case Form::BooleanCall:
        case Form::BooleanConstant:
            // The value is an operand such as 'true' from the xs:boolean call, or the bare word
            // from true(); cellText puts quotes around the bare word when the row's test type
            // needs them.
            return Read{m.captured(1), Op::kBoolEquals, m.captured(2), suffix, {}};
        case Form::Number:
        case Form::NumberCall:
            return Read{m.captured(1), m.captured(2), m.captured(3), suffix, {}};
        case Form::Root:
        case Form::Interior:
        case Form::Leaf: {
            // The position is implied by which form matched, so it becomes the right value; the
            // only thing left to take from the text is the axis.
            const char *position = form.kind == Form::Root       ? Hierarchy::kRoot
                                   : form.kind == Form::Interior ? Hierarchy::kInterior
                                                                 : Hierarchy::kLeaf;
            return Read{{},
                        Op::kIs,
                        QString::fromLatin1(position),
                        suffix,
                        LeftSide{LhsType::kHierarchyPosition, {}, m.captured(1)}};
        }
        case Form::StringComparison:
            // The prefix makes "string=" or "string!=", which keeps these apart from the plain "="
            // and "!=" that the number forms return.
            return Read{
                m.captured(1), QString("string") + m.captured(2), m.captured(3), suffix, {}};
        case Form::TraitProperty:
            return Read{m.captured(1), traitPropertyOperator(m.captured(2)), {}, suffix, {}};
        }
    }
    return std::nullopt;
}

// Text that is not one of the four function names comes back unchanged, so it can be applied to
// the operator of any clause.
QString operatorOfFunction(const QString &op)
{
    if (op == "matches")
        return Op::kLike;
    if (op == "contains")
        return Op::kContains;
    if (op == "starts-with")
        return Op::kBeginsWith;
    if (op == "ends-with")
        return Op::kEndsWith;
    return op;
}

/// The right value as its cell holds it, from its form in the query; none when the query compares
/// with something that the cell's editor cannot write.
std::optional<QString> cellText(const TestClause &clause)
{
    // An empty text is a valid, empty cell, unlike no value at all, which makes the caller refuse
    // the whole query.
    if (Vocabulary::takesNoRightValue(clause.op))
        return QString();

    // Depends on the operator as well as on the left side, so the clause must have its final
    // operator by now.
    const bool quoted =
        Vocabulary::isQuotesNeededForTestType(Vocabulary::testTypeAdjustedForOperator(clause));
    const QString &rhs = clause.rhs;
    // The group readers and the type lists have made the values plain already.
    if (clause.op == Op::kValueIn || clause.op == Op::kBetween || clause.op == Op::kTypeIn)
        return quoted && !rhs.isEmpty() ? '\'' + rhs + '\'' : rhs;

    static const QRegularExpression attribute(
        pattern(R"(^vux:get-attribute\(()" LITERAL R"()\)$)"));
    if (const auto m = attribute.match(rhs); m.hasMatch())
        return "vux:get-attribute('" + textOfStringLiteral(m.captured(1)).value_or(QString())
               + "')";
    // Like the attribute call above, a reference goes into the cell without outer quotes, even
    // where the test type would quote a plain value.
    if (rhs.startsWith(QLatin1String("$(")))
        return rhs;
    if (!quoted) {
        // A bare word would be a path into the document; the composer writes none.
        static const QRegularExpression word(R"(^[A-Za-z_])");
        const bool isWord = word.match(rhs).hasMatch();
        if (isWord && Vocabulary::testTypeAdjustedForOperator(clause) == TestType::NumericTest)
            return std::nullopt;
        return rhs;
    }
    if (const auto text = textOfStringLiteral(rhs))
        return text->isEmpty() ? QString() : '\'' + *text + '\'';
    // A boolean written as a bare word, as true() is; other bare words are no string.
    if (clause.op == Op::kBoolEquals)
        return '\'' + rhs + '\'';
    return std::nullopt;
}

/// The comparison of a name with the empty string tests whether it has one.
void readEmptyComparison(TestClause &clause)
{
    // The right value is still the query's literal here. This has to run before cellText, which
    // turns '' into an empty cell and so removes the sign that is looked for. A trait keeps its
    // comparison.
    const bool empty = clause.rhs == "''";
    const bool hasName =
        clause.lhsType == LhsType::kName || Vocabulary::testType(clause) == TestType::StringTest;
    if (!empty || !hasName || clause.lhsType == LhsType::kTrait)
        return;
    if (clause.op == Op::kStringEquals) {
        clause.op = Op::kIsMissing;
        clause.rhs.clear();
    } else if (clause.op == Op::kStringNotEquals) {
        clause.op = Op::kHasAValue;
        clause.rhs.clear();
    }
}

/// Takes the parentheses that close \a negations from what follows a group.
bool closeNegations(QString &after, int negations)
{
    // Each negation opened one parenthesis before the group, so each takes one away behind it:
    // ")))" after one negation leaves "))" for the composite expression. Too few parentheses mean
    // that the group is not balanced.
    for (int n = 0; n < negations; ++n) {
        const qsizetype close = after.indexOf(')');
        if (close < 0)
            return false;
        after.remove(close, 1);
    }
    return true;
}

// The two markers of a group and its kind. The kind decides how the values are joined in the cell
// and which operator the row gets.
struct Group
{
    const char *opening;
    const char *closing;
    bool in;
};

/// Reads the lines of an In or Between group into one clause.
bool parseGroup(QStringList lines, const Group &group, TestClause &clause, QString &prefix,
                QString &suffix)
{
    const qsizetype opening = lines.first().indexOf(QLatin1String(group.opening));
    const qsizetype closing = lines.last().lastIndexOf(QLatin1String(group.closing));
    // Both markers may stand on the same line, and then the closing one must come after the
    // opening one.
    if (opening < 0 || closing < 0 || (lines.size() == 1 && closing < opening))
        return false;

    // What stands around the markers: a composite expression's parentheses, and negations.
    static const QRegularExpression head(R"(^([ (]*?)((?:not *\()*)$)");
    // Splits what precedes the marker in two: "((not(" gives the composite prefix "((" and one
    // negation.
    const auto before = head.match(lines.first().left(opening));
    QString after = lines.last().mid(closing + qsizetype(strlen(group.closing)));
    static const QRegularExpression tail(R"(^[ )]*$)");
    if (!before.hasMatch() || !tail.match(after).hasMatch())
        return false;
    const int negations = int(before.captured(2).count('('));
    if (!closeNegations(after, negations))
        return false;
    prefix = before.captured(1);
    suffix = after;

    // The end is cut first because the first and last line can be the same string. Removing the
    // opening marker earlier would shift the text and make the closing index wrong.
    lines.last().truncate(closing);
    lines.first().remove(0, opening + qsizetype(strlen(group.opening)));

    for (qsizetype k = 0; k < lines.size(); ++k) {
        // A range stands in parentheses over two lines, "(x >= 1" and "and x <= 5)". Its outer
        // pair, the first "(" here and the last ")" of the next line, is removed so that each line
        // reads as a clause of its own.
        if (k + 1 < lines.size() && lines.at(k + 1).trimmed().startsWith(QLatin1String("and"))) {
            QString &line = lines[k];
            QString &next = lines[k + 1];
            if (line.indexOf('(') < 0 || next.lastIndexOf(')') < 0)
                return false;
            line.remove(line.indexOf('('), 1);
            next.remove(next.lastIndexOf(')'), 1);
        }
        QString line = lines.at(k).trimmed();
        QString joiner;
        if (line.startsWith(QLatin1String("and"))) {
            line.remove(0, 3);
            // In an In group "and" ties the two ends of a range and "or" starts the next item, so
            // the lines for 1 to 5 and for 8 give "1-5,8". In a Between group the two bounds are
            // parted by a comma, as in "1,5".
            joiner = group.in ? "-" : ",";
        } else if (line.startsWith(QLatin1String("or"))) {
            line.remove(0, 2);
            joiner = ",";
        } else if (k > 0) {
            return false;
        }

        TestClause item;
        QString itemPrefix;
        QString itemSuffix;
        // Parentheses and negations are accepted only around the whole group, where one row can
        // hold them; on a single line inside it they have no place in the cell.
        if (!parseTestClause(line, item, itemPrefix, itemSuffix) || !itemPrefix.trimmed().isEmpty()
            || !itemSuffix.trimmed().isEmpty() || item.negated)
            return false;
        QString value = item.rhs;
        if (const auto text = textOfStringLiteral(value))
            value = *text;
        // The cell holds the group as one list, split at "," and at a "-" that follows a value's
        // first character, without quotes; a value with any of them would come back as others.
        if (value.contains(',') || value.contains('\'') || value.indexOf('-', 1) > 0)
            return false;
        // The first line sets the left side for the row. The later lines add only their values and
        // must name the same thing on the same axis, since a row has just one left side.
        if (k == 0) {
            clause = item;
            clause.rhs = value;
        } else {
            if (item.lhsType != clause.lhsType || item.lhsExtra != clause.lhsExtra
                || item.axis != clause.axis)
                return false;
            clause.rhs += joiner + value;
        }
    }
    // Replaces the operator that the first line brought along, such as ">=", by that of the group.
    clause.op = QString::fromLatin1(group.in ? Op::kValueIn : Op::kBetween);
    clause.negated = negations % 2 == 1;
    if (group.in)
        clause.rhs.remove('\'');
    return true;
}

/// A Between group without both bounds has them empty, on one line.
bool parseEmptyBetween(const QString &line, TestClause &clause, QString &prefix, QString &suffix)
{
    // With no bounds there is no right value for the forms to match, so the line gets a pattern of
    // its own. The two spaces after ">=" are those on either side of the missing lower bound. Both
    // left sides must be the same text.
    static const QRegularExpression empty(
        R"(^([ (]*?)((?:not *\()*)<vux-between-operation>\((.*)/number\(\) >=  and (.*)/number\(\) <= \)</vux-between-operation>([ )]*)$)");
    const auto m = empty.match(line);
    if (!m.hasMatch() || m.captured(3) != m.captured(4))
        return false;
    const auto left = readLeftSide(m.captured(3));
    if (!left || !axisFromPath(left->axis, clause.axis))
        return false;
    const int negations = int(m.captured(2).count('('));
    QString after = m.captured(5);
    if (!closeNegations(after, negations))
        return false;
    clause.lhsType = left->type;
    clause.lhsExtra = left->extra;
    clause.op = Op::kBetween;
    clause.rhs.clear();
    clause.negated = negations % 2 == 1;
    prefix = m.captured(1);
    suffix = after;
    return true;
}

} // namespace

// An empty path is valid and clears the axis. On failure the axis keeps its former value.
bool axisFromPath(const QString &path, QString &axis)
{
    if (path.isEmpty()) {
        axis.clear();
        return true;
    }
    static const QLatin1String ending("::geometry");
    if (!path.startsWith('/') || !path.endsWith(ending))
        return false;
    // Drops the slash and the ending: "/child::geometry" has 16 characters, and 16 - 1 - 10 leaves
    // the 5 of "child". The name counts only if the vocabulary offers it as a choice.
    const QString name = path.mid(1, path.size() - 1 - ending.size());
    if (name.isEmpty() || !Vocabulary::axisChoiceValues().contains(name))
        return false;
    axis = name;
    return true;
}

// Reads one clause without its connective, for a row or for a line inside a group. On failure the
// prefix and the axis may already have been written, so the outputs are of use only when it
// returns true.
bool parseTestClause(const QString &text, TestClause &clause, QString &prefix, QString &suffix)
{
    QString line = text.trimmed();
    // Parentheses go before negations, because a negation is recognised only at the very start of
    // the line; in "(not(A))" the first parenthesis would hide it.
    prefix = takePrefix(line);
    int negations = stripNegations(line);

    const std::optional<Read> read = readForms(line, negations);
    if (!read)
        return false;

    const std::optional<LeftSide> left =
        read->fixedLeft ? read->fixedLeft : readLeftSide(read->left);
    if (!left || !axisFromPath(left->axis, clause.axis))
        return false;

    clause.lhsType = left->type;
    clause.lhsExtra = left->extra;
    clause.op = read->op;
    clause.rhs = read->rhs;
    // Pairs of negations cancel out, so only an odd number left over marks the row as negated.
    clause.negated = negations % 2 == 1;
    suffix = read->suffix;
    return true;
}

// An empty query gives a result without clauses, while no value means that the table cannot
// represent the text.
std::optional<ParsedQuery> parseGeometryQuery(const QString &query)
{
    ParsedQuery parsed;
    if (query.trimmed().isEmpty())
        return parsed;

    static const QRegularExpression lineBreaks("[\r\n]+");
    QStringList lines = query.split(lineBreaks);
    // The size is tested first, since taking an element needs one to be there. The two calls also
    // remove the head and the tail, so that only clause lines remain. Both must match exactly;
    // even a line break after the tail leaves an empty last line and the query is refused.
    if (lines.size() < 2 || lines.takeFirst() != kQueryHead || lines.takeLast() != kQueryTail)
        return std::nullopt;

    QString connective;
    bool mixed = false;
    bool sawAnd = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Kept to notice a change from one connective to the other. It is empty for the first two
        // clauses, as the first connective has nothing to differ from.
        const QString previous = connective;
        QString line = lines.at(i).trimmed();
        if (i == 0) {
            if (!line.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive))
                return std::nullopt;
            line = line.mid(5).trimmed();
        } else if (line.startsWith(QLatin1String("AND"), Qt::CaseInsensitive)) {
            connective = Criterion::kAnd;
            sawAnd = true;
            line = line.mid(3).trimmed();
        } else if (line.startsWith(QLatin1String("OR"), Qt::CaseInsensitive)) {
            connective = Criterion::kOr;
            line = line.mid(2).trimmed();
        } else {
            return std::nullopt;
        }

        TestClause clause;
        QString prefix;
        QString suffix;
        bool read = false;
        const Group in{kInOpening, kInClosing, true};
        const Group between{kBetweenOpening, kBetweenClosing, false};
        for (const Group *group : {&in, &between}) {
            if (!line.contains(QLatin1String(group->opening)))
                continue;
            QStringList groupLines{line};
            // Moves the index of the outer loop along, so that lines taken into the group are not
            // read again as rows. If no closing marker comes, the lines run out and parseGroup
            // refuses the group.
            while (!groupLines.last().contains(QLatin1String(group->closing))
                   && i + 1 < lines.size())
                groupLines.append(lines.at(++i).trimmed());
            read = (!group->in && groupLines.size() == 1
                    && parseEmptyBetween(line, clause, prefix, suffix))
                   || parseGroup(groupLines, *group, clause, prefix, suffix);
            if (!read)
                return std::nullopt;
            break;
        }
        if (!read && !parseTestClause(line, clause, prefix, suffix))
            return std::nullopt;

        if (!parsed.clauses.isEmpty()) {
            if (!connective.isEmpty())
                parsed.composite += ' ' + connective + ' ';
            if (connective != previous && !previous.isEmpty())
                mixed = true;
        }
        // The expression is built for every query, before it is known whether it will be needed.
        // The lines "where (A", "and B)" and "or C" give "(1 AND 2) OR 3". The clause is appended
        // further down, hence the size plus 1 as its number.
        parsed.composite += prefix + QString::number(parsed.clauses.size() + 1) + suffix;

        // The order of the next steps matters: the function name becomes an operator, a comparison
        // with '' may replace it, the vocabulary checks the outcome, and only then can cellText
        // choose the form of the value.
        clause.op = operatorOfFunction(clause.op);
        readEmptyComparison(clause);
        // A storage type is compared by a trait-equals form, which reads as the operator "trait="
        // or, negated, "trait!="; the row offers it as "IS", and a negation gets its own column.
        // Any other operator that the row does not offer would change what the query tests.
        const QString readOp = clause.op;
        clause.op = Vocabulary::verifiedOperator(clause);
        if (clause.op != readOp) {
            const bool storageType =
                clause.lhsType == LhsType::kTraitType
                && (readOp == Op::kTraitEquals || readOp == Op::kTraitNotEquals);
            if (!storageType)
                return std::nullopt;
            // Flipping respects a negation that is already there. One "not" around trait-equals
            // arrives as "trait!=" without negation and becomes a negated "IS"; two arrive as
            // "trait!=" with negation and become a plain "IS".
            if (readOp == Op::kTraitNotEquals)
                clause.negated = !clause.negated;
        }
        const std::optional<QString> cell = cellText(clause);
        if (!cell)
            return std::nullopt;
        clause.rhs = *cell;
        parsed.clauses.append(clause);
    }

    if (mixed) {
        parsed.criterion = Criterion::kComposite;
    } else {
        // With one kind of connective, parentheses do not change the result, so the expression is
        // dropped and the criterion says enough. A query with a single clause has no connective
        // and gets OR.
        parsed.criterion = QString::fromLatin1(sawAnd ? Criterion::kAnd : Criterion::kOr);
        parsed.composite.clear();
    }
    return parsed;
}

} // namespace gquery
