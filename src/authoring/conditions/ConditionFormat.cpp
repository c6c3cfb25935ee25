/*
 * Converts conditions and statements between their structures and two stored syntaxes, and makes
 * the text that a user reads. Readers and writers are pairs that must change together, since each
 * reader undoes the quoting, encoding and order of its writer. A condition holds a criterion, an
 * expression over test numbers and the clauses; a statement puts conditions and values in turn
 * next to a default value. For a parameter, writeConditionalValue() packs such a list into one
 * text.
 */
#include "authoring/conditions/ConditionFormat.h"

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Parameter.h"

#include <QCoreApplication>

#include <algorithm>

using namespace clauses;
using ui::param::model::Parameter;

namespace conditions {

namespace {

constexpr char kTestListName[] = "TEST_LIST";
constexpr char kEmptyField[] = "\"\"";
// Replaces kEmptyField in semicolon conditions: writeCondition() puts it in and
// readSemicolonCondition() turns it back.
constexpr char kEmptyFieldToken[] = "_VUX_BLANK_STRING_";
constexpr char kExpressionQuotes[] = "\"\"\"";
// Has to equal the number of quotes in kExpressionQuotes, as reading takes off one layer in each
// pass.
constexpr int kExpressionQuoteLayers = 3;
constexpr int kMostTestsShown = 8;

Stored readSemicolonCondition(const QString &condition)
{
    const QStringList items = QVUXStringToList(condition, ";");
    const int lastName = std::max(items.indexOf(kExpressionName), items.indexOf(kCriterionName));
    // The clauses start after the last name and its value. In "BOOL_OP;OR;COMPOSITE_TEST;1;TEST a
    // = 1" the last name is item 2, so they start at item 4. Without either name the whole text is
    // clauses. They are joined again with semicolons because that is also their own delimiter.
    const int firstClause = lastName < 0 ? 0 : lastName + 2;
    const auto named = QVUXNameValuePairStringListToDict(items.mid(0, firstClause));
    return {items.mid(firstClause).join(u';').replace(kEmptyFieldToken, kEmptyField),
            named.value(kCriterionName, kOr), named.value(kExpressionName)};
}

Stored readCommaCondition(const QString &condition)
{
    const QString decoded = QVUXQaptDecode(condition);
    const auto named = QVUXNameValuePairStringListToDict(QVUXSdfStringToList(decoded, ","));
    Stored tests{named.value(kClausesName), named.value(kCriterionName, kOr),
                 named.value(kExpressionName)};
    // Clauses that come in quotes have had their own doubled. In others, four quotes are data.
    if (decoded.section(QString(kClausesName) + u',', 1).startsWith(u'"'))
        tests.clauses = QVUXDeQuotifyString(tests.clauses).replace("\"\"\"\"", kEmptyField);
    for (int layer = 0; layer < kExpressionQuoteLayers; ++layer)
        tests.expression = QVUXDeQuotifyString(tests.expression);
    return tests;
}

// Turns "1 AND 2" with the tests "a = 1" and "b = 2" into "a = 1 AND", a line break and "b = 2".
// The line breaks go in before the tests, so an OR inside a test's text is not split.
QString withTestsForNumbers(const QString &expression, const QStringList &tests)
{
    QStringList parts = expression.split(u' ', Qt::SkipEmptyParts);
    for (QString &part : parts) {
        part.replace(kOr, "OR\n").replace(kAnd, "AND\n");
        // Counts down so that 12 is not taken for 1 or 2. Stopping at the first match keeps digits
        // in the inserted test from being replaced in turn.
        for (int number = tests.size(); number > 0; --number) {
            if (const QString digits = QString::number(number); part.contains(digits)) {
                part.replace(digits, tests[number - 1]);
                break;
            }
        }
    }
    return parts.join(u' ').replace("\n ", "\n");
}

QString moreTestsLine(int count)
{
    return u'\n'
           + QCoreApplication::translate("QVUXConditionalMap", "<%0 more test(s)>...").arg(count);
}

void appendBranches(const QStringList &pairs, QList<Branch> &branches)
{
    // A last item without a partner is left out.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        branches.append({pairs[i], pairs[i + 1]});
}

} // namespace

QString rowDelimiter(Syntax syntax)
{
    return syntax == Syntax::Semicolon ? QString(";") : QString("\n");
}

QString writeCondition(const Stored &tests, Syntax syntax, const ui::param::model::Form *form)
{
    if (tests.expression.isEmpty())
        return {};

    QStringList items{kCriterionName, tests.criterion, kExpressionName};
    if (syntax == Syntax::Semicolon) {
        items << tests.expression << QString(tests.clauses).replace(kEmptyField, kEmptyFieldToken);
        return items.join(u';');
    }
    // Only this syntax encodes the clauses, so form has no effect on a semicolon condition.
    items << kExpressionQuotes + tests.expression + kExpressionQuotes << kClausesName
          << Parameter::encodeParameterValue(tests.clauses, form);
    return items.join(u',');
}

Stored readCondition(const QString &condition, Syntax syntax)
{
    return syntax == Syntax::Semicolon ? readSemicolonCondition(condition)
                                       : readCommaCondition(condition);
}

QString displayText(const QString &condition, Syntax syntax, const QVUXTestOperators &operators)
{
    const Stored stored = readCondition(condition, syntax);
    const QStringList tests = testList(stored.clauses, operators, rowDelimiter(syntax));
    const QStringList shown = tests.mid(0, kMostTestsShown);
    // Ten tests give eight shown and an extra of 2.
    const int extra = tests.size() - shown.size();

    if (stored.criterion != kComposite)
        return shown.join(u' ' + stored.criterion + u'\n')
               + (extra > 0 ? moreTestsLine(extra) : QString());

    const QString expression = QString(stored.expression).remove(u'\n');
    if (extra == 0)
        return withTestsForNumbers(expression, tests);
    // Here the expression keeps its numbers, as not all of the tests they refer to are listed.
    return shown.join(" \n") + moreTestsLine(extra) + "\n\n"
           + QCoreApplication::translate("QVUXConditionalMap", "Composite Test: ") + expression;
}

QStringList writeStatement(const Statement &statement, Syntax syntax)
{
    QStringList pairs;
    for (const Branch &branch : statement.branches)
        pairs << branch.condition << branch.value;

    // The default value is written, even if empty, as soon as there is a branch. Without branches
    // and default, the semicolon syntax gives an empty list, which writeConditionalValue() turns
    // into empty text.
    QStringList values;
    if (const QString otherwise = statement.otherwise.value_or(QString());
        !otherwise.isEmpty() || !pairs.isEmpty())
        values << kDefaultValueName << otherwise;
    if (syntax == Syntax::Semicolon)
        return values + pairs;
    return values << kTestListName << QVUXListToSdfString(pairs, ",");
}

Statement readStatement(const QStringList &values, Syntax syntax)
{
    Statement statement;
    // Walks over pairs. A name that is neither of the known ones is itself a condition in the
    // semicolon syntax and is skipped in the comma syntax.
    for (int i = 0; i + 1 < values.size(); i += 2) {
        if (values[i] == kTestListName)
            appendBranches(QVUXSdfStringToList(values[i + 1], ","), statement.branches);
        else if (values[i] == kDefaultValueName)
            statement.otherwise = values[i + 1];
        else if (syntax == Syntax::Semicolon)
            statement.branches.append({values[i], values[i + 1]});
    }
    return statement;
}

QString writeConditionalValue(const QStringList &values, int conditionCount)
{
    if (values.isEmpty())
        return {};
    // Else counts as a branch too, so two conditions store a 3.
    const QString branchCount =
        Parameter::kNumConditionsParam + QString::number(conditionCount + 1) + "___";
    return QVUXListToString(values + QStringList(branchCount), "'");
}

QStringList readConditionalValue(const QString &text)
{
    const QStringList items = QVUXStringToList(text, "'");
    // Drops the branch count at the end without reading it. For empty text the length is held at 0
    // instead of -1.
    return items.mid(0, std::max(items.size() - 1, 0));
}

} // namespace conditions
