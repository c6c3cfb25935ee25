/*
 * Checks how test clauses travel between stored strings, table rows and condition strings. Rows
 * written out give clauses, a criterion and an expression, and reading these gives rows again,
 * with any NOT moved between the logic text and the operator. The later tests cover the checks on
 * typed logic and the tool tip and display text made from the same stored form. Results are
 * flattened by the spelt() overloads, so that one comparison covers a whole result and a failure
 * prints readable text.
 */
#include "authoring/clauses/ClauseFormat.h"

#include "authoring/clauses/LogicValidation.h"
#include "authoring/clauses/QVUXTesterQueryView.h"
#include "authoring/conditions/ConditionFormat.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "support/TestSupport.h"

using namespace clauses;
using conditions::Syntax;
using ui::param::model::Form;

namespace {

const QVUXTestOperators &operators()
{
    // Built on the first call and shared by the tests from then on.
    static const QVUXTestOperators standard = QVUXTesterQueryView::defaultTesterOperatorSet();
    return standard;
}

Table load(const Stored &stored)
{
    // The callback accepts a single name as an attribute, which is why "road name" is read back
    // wrapped in @Value() while "other" stays plain.
    return read(stored, operators(), u';', [](const QString &name) { return name == "road name"; });
}

QStringList spelt(const QList<Row> &rows)
{
    QStringList texts;
    // A row that holds nothing but logic still gives its four separators, so ")" reads as ")||||".
    for (const Row &row : rows)
        texts << QStringList{row.logic, row.left, row.op, row.right, row.mode}.join('|');
    return texts;
}

QStringList spelt(const Stored &stored)
{
    return {stored.clauses, stored.criterion, stored.expression};
}

} // namespace

// A single NOT before a test becomes the operator's NOT_ prefix, and of two, one stays in the
// expression. NOT before a bracket stays there too. Joining with OR where the criterion passed in
// is AND yields COMPOSITE. A row of brackets adds no clause and uses up no number, so c is still
// test 3, and a last AND with no test after it is left out of the expression.
TEST(ClauseFormat, WritesRows)
{
    const Row a{"", "a", "=", "1", "TEST"};
    const struct
    {
        QList<Row> rows;
        Stored stored;
    } cases[] = {
        {{a, {"and not", "b", "!=", "", "TEST"}},
         {"TEST a = 1;TEST b NOT_!= \"\"", "AND", "1 AND 2"}},
        {{a, {"OR", "b", "=", "2", "TEST"}}, {"TEST a = 1;TEST b = 2", "COMPOSITE", "1 OR 2"}},
        {{{"(", "a", "=", "1", "TEST"},
          {"OR NOT (", "b", "=", "2", "TEST"},
          {"))"},
          {"AND", "c", "=", "3", "TEST"}},
         {"TEST a = 1;TEST b = 2;TEST c = 3", "COMPOSITE", "( 1 OR NOT ( 2 )) \n AND 3"}},
        {{a, {"AND"}}, {"TEST a = 1", "COMPOSITE", "1"}},
        {{{"NOT NOT", "a", "=", "1", "TEST"}}, {"TEST a NOT_= 1", "COMPOSITE", "NOT 1"}},
        {{{"", QVUXQaptEncode("@Value(a b)"), "ATTRIBUTE_IS_MISSING", "", "TEST"}},
         {"TEST a<space>b ATTRIBUTE_IS_MISSING \"\"", "AND", "1"}},
    };
    for (const auto &[rows, stored] : cases)
        EXPECT_EQ(spelt(write(rows, "AND", operators(), u';')), spelt(stored));
}

TEST(ClauseFormat, ReadsRowsAndTheirMode)
{
    // With OR the stored expression is ignored; with COMPOSITE it sets the order, so "2 AND 1"
    // puts b first. "NOT2" meets the stored NOT_= and the two cancel, which leaves a plain =. The
    // mode still comes out as PER_TEST there, although the one remaining row is a TEST. A number
    // too large for 32 bits gives a row with blank sides, and an incomplete or empty clause gives
    // none.
    const QString two = "NUM_TEST a = 1;TEST b NOT_= 2";
    const struct
    {
        Stored stored;
        QStringList rows;
        QString mode;
    } cases[] = {
        {{two, "OR", "ignored"}, {"|a|=|1|NUM_TEST", "OR NOT|b|=|2|TEST"}, "PER_TEST"},
        {{two, "COMPOSITE", "2 AND 1"}, {" NOT|b|=|2|TEST", " AND |a|=|1|NUM_TEST"}, "PER_TEST"},
        {{two, "COMPOSITE", "NOT2"}, {"|b|=|2|TEST"}, "PER_TEST"},
        {{two, "COMPOSITE", "(1 AND 99999999999)"},
         {"(|a|=|1|NUM_TEST", " AND ||=||NUM_TEST", ")||||"},
         "PER_TEST"},
        {{"TEST a = 1;TEST b = 2", "OR", "( 1 ) \n OR 2"},
         {"( |a|=|1|TEST", " ) ||||", " OR |b|=|2|TEST"},
         "TEST"},
        {{"TEST short =;;STRING_TEST a = 1", "OR"}, {"|a|=|1|STRING_TEST"}, "STRING_TEST"},
        {{"STRING_TEST a = 1;STRING_TEST a = 1", "OR"},
         {"|a|=|1|STRING_TEST", "OR|a|=|1|STRING_TEST"},
         "PER_TEST"},
        {{"TEST road<space>name ATTRIBUTE_IS_EMPTY \"\";TEST other ATTRIBUTE_IS_EMPTY \"\"", "OR"},
         {"|@Value(road<space>name)|ATTRIBUTE_IS_EMPTY||TEST", "OR|other|ATTRIBUTE_IS_EMPTY||TEST"},
         "TEST"},
        {{"  ", "COMPOSITE", "1"}, {}, ""},
    };
    for (const auto &[stored, rows, mode] : cases) {
        EXPECT_EQ(spelt(load(stored).rows), rows);
        EXPECT_EQ(load(stored).mode, mode) << stored.clauses;
    }
}

TEST(ClauseFormat, UnencodedValuesSurviveBothSyntaxes)
{
    // The values hold both delimiters, quotes, a line break and a keyword of the comma syntax, and
    // one name is blank. Each must come back as text and not split a clause.
    const QList<Row> rows{{"", "a;b", "=", "say \"\"hi\"\", it's\nlate", "TEST"},
                          {"OR", "", "=", "\"", "TEST"},
                          {"OR", "TEST_CLAUSE,\"", "=", "x", "TEST"}};
    for (const Syntax syntax : {Syntax::Semicolon, Syntax::Comma}) {
        const QChar delimiter = conditions::rowDelimiter(syntax).at(0);
        const QString condition =
            conditions::writeCondition(write(rows, "OR", operators(), delimiter), syntax);
        const Table table =
            read(conditions::readCondition(condition, syntax), operators(), delimiter, {});
        EXPECT_EQ(spelt(table.rows), spelt(rows));
    }
}

TEST(ClauseFormat, TestListToleratesShortClauses)
{
    // A clause with no operator is dropped. "c" has an operator but no value and is kept with a
    // blank one, while a test for null shows no value at all.
    EXPECT_EQ(QVUXTesterQueryView::getTestList(
                  "TEST a<space>b NOT_= 1;TEST;TEST x;TEST c =;TEST d NOT_ATTRIBUTE_IS_NULL \"\"",
                  operators(), ";"),
              (QStringList{"a b NOT_= 1", "c = ", "d NOT_ATTRIBUTE_IS_NULL"}));
}

TEST(ClauseFormat, LogicIsChecked)
{
    const QVUXValidateCompositeTestExpr expression;
    for (const QString &text : QStringList{"1", "not (1 or NOT 2)AND(3)"})
        EXPECT_TRUE(expression.accepts(text)) << text;
    for (const QString &text :
         QStringList{" ", "1 2", "( 1", "1 ) OR ( 2", "1 AND", "1 NOT 2", "()", "a"})
        EXPECT_FALSE(expression.accepts(text)) << text;
    // A check that called itself for each bracket could run out of stack at this depth.
    EXPECT_TRUE(expression.accepts(QString(100000, '(') + '1' + QString(100000, ')')));

    const QVUXValidateBooleanOperator words;
    QString message;
    // This check looks at the words and their sequence, not at whether brackets pair up, so a
    // closing bracket may come first.
    EXPECT_TRUE(words(") and (NOT", message));
    EXPECT_FALSE(words("AND OR", message));
    EXPECT_TRUE(message.contains("single AND or OR"));
    EXPECT_FALSE(words("XOR", message));
    EXPECT_TRUE(message.contains("AND, OR, NOT, and parentheses"));
}

TEST(ClauseFormat, ToolTipShowsOnlyTheColumnsThatTellSomething)
{
    const auto toolTip = [](const QString &stored) {
        Form form(QVUXTesterQueryView::defaultGuiLines(operators(), ";", true));
        form.setValues({{"TEST_CLAUSE", stored}, {"BOOL_OP", "AND"}});
        return QVUXTesterQueryView::generateCustomTooltip(form);
    };

    const QString single = toolTip("TEST a<space>b BEGINS_WITH <lt>x");
    // The value is decoded from its stored form and then escaped for HTML. The row ends right
    // after it, which shows that no mode column follows.
    EXPECT_TRUE(single.contains("<td>a b</td><td>Begins With</td><td>&lt;x</td></tr>")) << single;
    for (const QString &absent : QStringList{"Logic", "Mode", "Pass Criteria", "Composite"})
        EXPECT_FALSE(single.contains(absent)) << absent;
    EXPECT_TRUE(toolTip("TEST a = 1;NUM_TEST b = 2")
                    .contains("<td>AND</td><td>b</td><td>=</td><td>2</td><td>Numeric</td>"));
    EXPECT_TRUE(toolTip("NUM_TEST b = 2").contains("Comparison Mode"));

    // A form without the clause parameters falls back to its own tool tip.
    Form other(QStringList{"DEFAULT_MACRO A 1", "GUI TEXT A Alpha"});
    EXPECT_EQ(QVUXTesterQueryView::generateCustomTooltip(other), other.toolTip());
}

TEST(ConditionFormat, SpellsConditions)
{
    using namespace conditions;
    const Stored tests{"TEST a = 1;TEST b != \"\"", "AND", "1 AND 2"};
    // The blank value, two quotes in a clause, is spelt as a placeholder in this syntax.
    EXPECT_EQ(writeCondition(tests, Syntax::Semicolon),
              "BOOL_OP;AND;COMPOSITE_TEST;1 AND 2;TEST a = 1;TEST b != _VUX_BLANK_STRING_");
    // Here a whole clause is one field, so its spaces are encoded, and the expression carries an
    // extra layer of quotes.
    EXPECT_EQ(writeCondition({"TEST a = 1", "OR", "1"}, Syntax::Comma),
              R"(BOOL_OP,OR,COMPOSITE_TEST,"""1""",TEST_CLAUSE,TEST<space>a<space>=<space>1)");
    // With an empty expression nothing is written, even though a clause is present.
    EXPECT_EQ(writeCondition({"TEST a = 1", "OR", ""}, Syntax::Semicolon), "");

    EXPECT_EQ(spelt(readCondition("", Syntax::Semicolon)), (QStringList{"", "OR", ""}));
    EXPECT_EQ(spelt(readCondition("BOOL_OP;AND;TEST a = 1", Syntax::Semicolon)),
              (QStringList{"TEST a = 1", "AND", ""}));
    EXPECT_EQ(readCondition(R"(TEST_CLAUSE,"TEST a = """"""""")", Syntax::Comma).clauses,
              "TEST a = \"\"");
}

TEST(ConditionFormat, DisplayTextShowsEightTestsAtMost)
{
    // Names the tests a, b, c and so on, so that a number in the expression can be matched to its
    // test: 2 is b.
    const auto shown = [](int count, const QString &criterion, const QString &expression) {
        QStringList tests;
        for (int i = 0; i < count; ++i)
            tests << QString("TEST %1 = 1").arg(QChar('a' + i));
        return conditions::displayText(
            conditions::writeCondition({tests.join(';'), criterion, expression}, Syntax::Semicolon),
            Syntax::Semicolon, operators());
    };
    EXPECT_EQ(shown(2, "AND", "1 AND 2"), "a = 1 AND\nb = 1");
    EXPECT_EQ(shown(3, "COMPOSITE", "( 2 OR 1 ) \n AND 3"), "( b = 1 OR\na = 1 ) AND\nc = 1");
    EXPECT_TRUE(shown(10, "OR", "1").endsWith("g = 1 OR\nh = 1\n<2 more test(s)>..."));
    // With more than eight tests the numbers can't all be replaced by shown tests, so the list
    // keeps the stored order and the expression follows as it was written.
    EXPECT_TRUE(shown(9, "COMPOSITE", "9 OR 1")
                    .endsWith("h = 1\n<1 more test(s)>...\n\nComposite Test: 9 OR 1"));
}
