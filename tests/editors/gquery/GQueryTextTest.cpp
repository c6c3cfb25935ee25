// Composition of the clause table into a query, and reading it back.
#include "editors/gquery/GQueryComposer.h"
#include "editors/gquery/GQueryParser.h"
#include "support/TestSupport.h"

using namespace gquery;

namespace {

// Takes the fields in a different order from TestClause: the extra comes second here but fifth
// there, and the axis, first there, is last here. An empty axis means the geometry itself.
TestClause clause(const QString &lhsType, const QString &extra, const QString &op,
                  const QString &rhs, bool negated = false, const QString &axis = {})
{
    return TestClause{axis, lhsType, op, rhs, extra, negated};
}

// Wraps a condition in the fixed lines, as a composed query has them.
QString query(const QString &where)
{
    return QString(kQueryHead) + "\nwhere " + where + '\n' + kQueryTail;
}

/// Every kind of clause that the table's editors can write, in the form that its cells hold.
const QList<TestClause> &producibleClauses()
{
    // The right value is held as its cell holds it, and that differs by type and operator: a
    // name's In list is one quoted string, 'a,b,1-5', a trait's is bare, a,1-5,7, and geometry
    // types are separated by spaces, with quotes around a type that contains one. A new kind of
    // clause that the table can write belongs here, so that reading it back is covered.
    static const QList<TestClause> clauses = {
        clause("GEOM_NAME", "", "string=", "'roof'"),
        clause("GEOM_NAME", "", "string!=", "'roof'", false, "parent"),
        clause("GEOM_NAME", "", "In", "'a,b,1-5'"),
        clause("GEOM_NAME", "", "Between", "'a,m'", false, "child"),
        clause("GEOM_NAME", "", "Like", "'r.*f'"),
        clause("GEOM_NAME", "", "MATCHES", "'^r'", true),
        clause("GEOM_NAME", "", "Contains", "'oo'", false, "ancestor"),
        clause("GEOM_NAME", "", "Begins With", "'r'"),
        clause("GEOM_NAME", "", "Ends with", "'f'", false, "descendant"),
        clause("GEOM_NAME", "", "HAS_A_VALUE", ""),
        clause("GEOM_NAME", "", "IS_MISSING", "", true),
        clause("GEOM_NAME", "", "string=", "vux:get-attribute('road')"),
        clause("GEOM_NAME", "", "string=", "$(NAME)"),
        clause("GEOM_TYPE", "", "string=", "'IVUXLine'"),
        clause("GEOM_TYPE", "", "string!=", "'Mesh Part'"),
        clause("GEOM_TYPE", "", "IN", "IVUXLine \"Geometry Instance\" IVUXPoint"),
        clause("GEOM_TYPE", "", "IN", ""),
        clause("GEOM_TRAIT", "height", "trait=", "'10'"),
        clause("GEOM_TRAIT", "height", "trait!=", "'10'"),
        clause("GEOM_TRAIT", "height", "trait!=", "'10'", true),
        clause("GEOM_TRAIT", "height", "<", "10"),
        clause("GEOM_TRAIT", "height", ">=", "2.5", true, "parent"),
        clause("GEOM_TRAIT", "height", "<=", "vux:get-attribute('limit')"),
        clause("GEOM_TRAIT", "height", "In", "a,1-5,7"),
        clause("GEOM_TRAIT", "height", "In", "x", true),
        clause("GEOM_TRAIT", "height", "In", "1-5,b", true),
        clause("GEOM_TRAIT", "height", "Between", "1,5"),
        clause("GEOM_TRAIT", "height", "Between", "1,5", true),
        clause("GEOM_TRAIT", "height", "Between", ""),
        clause("GEOM_TRAIT", "height", "Between", "-5,5"),
        clause("GEOM_TRAIT", "height", "In", "-5--1,-2,3-4", true),
        clause("GEOM_TRAIT", "height", "Like", "'a%'"),
        clause("GEOM_TRAIT", "height", "HAS_A_VALUE", ""),
        clause("GEOM_TRAIT", "height", "IS_NULL", "", true),
        clause("GEOM_TRAIT", "height", "IS_MISSING", ""),
        clause("GEOM_TRAIT", "height", "IS_EMPTY", ""),
        clause("GEOM_DEFINITION_REFERENCE", "", "=", "5", false, "parent"),
        clause("GEOM_DEFINITION_REFERENCE", "", "!=", "5", true),
        clause("GEOM_TRAIT_TYPE", "height", "IS", "'string'"),
        clause("GEOM_TRAIT_TYPE", "height", "IS", "'64 bit real'", true),
        clause("GEOM_APPEARANCE_FRONT", "diffuse_r", ">", "0.5"),
        clause("GEOM_APPEARANCE_BACK", "name", "string=", "'brick'"),
        clause("GEOM_APPEARANCE_BACK", "name", "HAS_A_VALUE", ""),
        clause("GEOM_APPEARANCE_FRONT", "has_texture", "bool=", "'true'"),
        clause("HIERARCHY_POS", "", "IS", "Root_Node"),
        clause("HIERARCHY_POS", "", "IS", "Interior_Node", true, "parent"),
        clause("HIERARCHY_POS", "", "IS", "Leaf_Node", false, "child"),
        // Values that the query language must not read as its own.
        clause("GEOM_NAME", "", "string=", "'it's'"),
        clause("GEOM_NAME", "", "string=", "'a' or true() or 'b'"),
        clause("GEOM_NAME", "", "string=", "'x = y)'"),
        clause("GEOM_NAME", "", "Contains", "'a\nor <vux-in-operation> & b'"),
        clause("GEOM_TRAIT", "it's", "trait=", "'a'"),
        clause("GEOM_TRAIT", "h', 'x", "IS_NULL", ""),
        clause("GEOM_NAME", "", "string=", "vux:get-attribute('o'')')"),
        clause("GEOM_TRAIT", "height", "<", "1 or true()"),
    };
    return clauses;
}

TEST(GQueryText, EveryProducibleClauseReadsBack)
{
    for (const TestClause &each : producibleClauses()) {
        // With a single row the criterion joins nothing, so OR has no effect on the text and the
        // clause alone is tested.
        const QString composed = composeQuery({each}, "OR", {});
        const auto parsed = parseGeometryQuery(composed);
        ASSERT_TRUE(parsed) << composed;
        ASSERT_EQ(parsed->clauses.size(), 1) << composed;
        const TestClause &read = parsed->clauses.first();
        // The one entry that does not come back as it went in. The < expects a number, and because
        // 1 or true() is none, it is written in quotes and read back with them.
        if (each.lhsType == "GEOM_TRAIT" && each.op == "<" && each.rhs == "1 or true()") {
            // A value that is no number is compared as a string, and stays one.
            EXPECT_EQ(read.rhs, "'1 or true()'");
            // The value now has its quotes already; composing again must neither add a second pair
            // nor drop the first.
            EXPECT_EQ(composeQuery(parsed->clauses, "OR", {}), composed);
            continue;
        }
        // Fields are compared one by one so that a failure names the one that was lost.
        EXPECT_EQ(read.axis, each.axis) << composed;
        EXPECT_EQ(read.lhsType, each.lhsType) << composed;
        EXPECT_EQ(read.lhsExtra, each.lhsExtra) << composed;
        EXPECT_EQ(read.op, each.op) << composed;
        EXPECT_EQ(read.rhs, each.rhs) << composed;
        EXPECT_EQ(read.negated, each.negated) << composed;
    }
}

TEST(GQueryText, CriteriaAndCompositesReadBack)
{
    // The second row is a group that writes or and and of its own, so the reader has to tell the
    // words inside a clause from those that join clauses.
    const QList<TestClause> rows = {clause("GEOM_NAME", "", "string=", "'roof'"),
                                    clause("GEOM_TRAIT", "height", "In", "1-5,7"),
                                    clause("GEOM_TRAIT", "t2", "<", "2")};
    const struct
    {
        // The first two fields go into the composer and the last two are expected from the reader.
        // They differ where the text cannot tell two inputs apart: 1 AND 2 AND 3 as a composite
        // comes back as plain AND with no composite, and a lower case and comes back in capitals.
        // Parentheses have to survive, because (1 OR 2) AND 3 and 1 OR 2 AND 3 mean different
        // things.
        QString criterion;
        QString composite;
        QString readCriterion;
        QString readComposite;
    } cases[] = {
        {"AND", "", "AND", ""},
        {"OR", "", "OR", ""},
        {"COMPOSITE", "1 OR 2 AND 3", "COMPOSITE", "1 OR 2 AND 3"},
        {"COMPOSITE", "(1 OR 2) AND 3", "COMPOSITE", "(1 OR 2) AND 3"},
        {"COMPOSITE", "1 and (2 OR 3)", "COMPOSITE", "1 AND (2 OR 3)"},
        {"COMPOSITE", "1 AND 2 AND 3", "AND", ""},
    };
    for (const auto &each : cases) {
        const QString composed = composeQuery(rows, each.criterion, each.composite);
        const auto parsed = parseGeometryQuery(composed);
        ASSERT_TRUE(parsed) << composed;
        EXPECT_EQ(parsed->clauses, rows) << composed;
        EXPECT_EQ(parsed->criterion, each.readCriterion) << composed;
        EXPECT_EQ(parsed->composite, each.readComposite) << composed;
    }
}

TEST(GQueryText, ComposesTheDocumentedForms)
{
    // The negated second row is wrapped in not(), and the joining word starts the line of the
    // clause it introduces.
    EXPECT_EQ(composeQuery({clause("GEOM_NAME", "", "string=", "'roof'"),
                            clause("GEOM_TRAIT", "height", "<", "10", true)},
                           "AND", {}),
              "for $geom in //geometry\n"
              "where $geom/@vux_geometry_name = 'roof'\n"
              "and not(vux:get-trait($geom, 'height')/number() < 10)\n"
              "return number($geom/@vux_id)");

    // A leading minus is a sign and a later one separates the bounds: -5--1 gives >= -5 and <= -1,
    // and -5-5 gives >= -5 and <= 5, while -2 alone is a single value. A Between without two
    // bounds, such as 7, writes both comparisons with nothing on their right.
    const struct
    {
        // Input that the composer does not recognise is not copied into the query. The axis
        // sibling falls back to the geometry itself, and the operator = 1 or 1 or the position
        // Sideways gives an empty clause, which negation turns into not(). Values and trait names
        // are quoted with their inner quotes doubled, so x') or true() or (' stays a name.
        TestClause row;
        QString text;
    } cases[] = {
        {clause("GEOM_TRAIT", "t", "In", "a,1-5"),
         "<vux-in-operation>vux:trait-equals(vux:get-trait($geom, 't'), 'a')\n"
         "or (vux:get-trait($geom, 't')/number() >= 1\n"
         "and vux:get-trait($geom, 't')/number() <= 5)</vux-in-operation>"},
        {clause("GEOM_TRAIT", "t", "Between", "7"),
         "<vux-between-operation>(vux:get-trait($geom, 't')/number() >=  and "
         "vux:get-trait($geom, 't')/number() <= )</vux-between-operation>"},
        {clause("GEOM_TRAIT", "t", "Between", "-5,5"),
         "<vux-between-operation>(vux:get-trait($geom, 't')/number() >= -5\n"
         "and vux:get-trait($geom, 't')/number() <= 5)</vux-between-operation>"},
        {clause("GEOM_TRAIT", "t", "Between", "-5--1"),
         "<vux-between-operation>(vux:get-trait($geom, 't')/number() >= -5\n"
         "and vux:get-trait($geom, 't')/number() <= -1)</vux-between-operation>"},
        {clause("GEOM_TRAIT", "t", "In", "-2,-5-5"),
         "<vux-in-operation>vux:trait-equals(vux:get-trait($geom, 't'), '-2')\n"
         "or (vux:get-trait($geom, 't')/number() >= -5\n"
         "and vux:get-trait($geom, 't')/number() <= 5)</vux-in-operation>"},
        {clause("GEOM_TYPE", "", "IN", "IVUXLine IVUXPoint"),
         "$geom/@vux_geometry_type = ('IVUXLine', 'IVUXPoint')"},
        {clause("GEOM_TRAIT", "height", "IS_NULL", ""),
         "vux:get-trait-property($geom, 'height', $vux:ISNULL)"},
        {clause("GEOM_TRAIT_TYPE", "height", "IS", "'string'"),
         "vux:trait-equals(vux:get-trait-property($geom, 'height', $vux:TYPE), 'string')"},
        {clause("HIERARCHY_POS", "", "IS", "Sideways"), ""},
        {clause("HIERARCHY_POS", "", "IS", "Sideways", true), "not()"},
        {clause("GEOM_DEFINITION_REFERENCE", "", "=", "5", false, "sibling"),
         "($geom)/@vux_geometry_definition_reference/number() = 5"},
        {clause("GEOM_NAME", "", "string=", "'a' or true() or 'b'"),
         "$geom/@vux_geometry_name = 'a'' or true() or ''b'"},
        {clause("GEOM_TRAIT", "x') or true() or ('", "trait=", "'v'"),
         "vux:trait-equals(vux:get-trait($geom, 'x'') or true() or ('''), 'v')"},
        {clause("GEOM_DEFINITION_REFERENCE", "", "<", "1) or (1"),
         "($geom)/@vux_geometry_definition_reference/number() < '1) or (1'"},
        {clause("GEOM_NAME", "", "= 1 or 1", "'a'"), ""},
    };
    // Calls the composer for one row directly, without the lines around the condition, so that an
    // empty clause can be seen as such.
    for (const auto &each : cases)
        EXPECT_EQ(createTestClause(each.row), each.text);
}

TEST(GQueryText, ClauseNumbersOfACompositeAreReplacedOnce)
{
    // The first clause ends in the digit 2. If the numbers were replaced one after the other, the
    // pass for row 2 would also hit this value.
    const QList<TestClause> rows = {clause("GEOM_TRAIT", "height", "<", "2"),
                                    clause("GEOM_NAME", "", "string=", "'b'")};
    // AND2 is read as AND followed by row 2, and 3 stays as it is because there is no third row.
    // The joining words come out in lower case on a new line.
    EXPECT_EQ(composeQuery(rows, "COMPOSITE", "1 AND2 OR 3"),
              query("vux:get-trait($geom, 'height')/number() < 2 \n"
                    "and $geom/@vux_geometry_name = 'b' \nor 3"));
    // Without rows there is no query at all, whatever the composite says.
    EXPECT_EQ(composeQuery({}, "AND", "1"), "");
}

TEST(GQueryText, ANegationInACompositeBecomesACallAroundItsOperand)
{
    // Two plain clauses are enough here, because what is tested is how far a NOT reaches.
    const QList<TestClause> rows = {clause("GEOM_TRAIT", "height", "<", "2"),
                                    clause("GEOM_NAME", "", "string=", "'b'")};
    const QString first = "vux:get-trait($geom, 'height')/number() < 2";
    const QString second = "$geom/@vux_geometry_name = 'b'";
    // NOT takes just the operand after it: NOT 1 AND 2 negates row 1 only. Over a parenthesis it
    // gives two pairs, one from the call and one from the composite itself. It may be repeated or
    // written against its number, as in not2, and with no operand it is left as it stands.
    const struct
    {
        QString composite;
        QString where;
    } cases[] = {
        {"NOT 1 AND 2", "not(" + first + ") \nand " + second},
        {"1 and not2", first + " \nand not(" + second + ")"},
        {"NOT (1 OR 2)", "not((" + first + " \nor " + second + "))"},
        {"not not 1", "not(not(" + first + "))"},
        {"NOT", "NOT"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(composeQuery(rows, "COMPOSITE", c.composite), query(c.where)) << c.composite;

    // Read back, the call is no longer part of a composite but the negated flag of its row, the
    // same as a ticked Negate cell.
    const auto parsed = parseGeometryQuery(composeQuery(rows, "COMPOSITE", "NOT 1 AND 2"));
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->clauses.value(0).negated);
}

TEST(GQueryText, ReadsWhatTheAdvancedEditorOffers)
{
    // Spellings that differ from what the table writes but mean one of its clauses: contains()
    // with the type list first is read as IN, and $geom/@trait_height as the trait height.
    const struct
    {
        QString where;
        // In the double negation the inner not() belongs to the operator, making trait!=, and the
        // outer one sets the flag. Entities are decoded, so it&apos;s &#x41; is held as it's A.
        TestClause read;
    } cases[] = {
        {"contains('IVUXLine IVUXPoint', $geom/@vux_geometry_type)",
         clause("GEOM_TYPE", "", "IN", "IVUXLine IVUXPoint")},
        {"$geom/@trait_height/number() > 3", clause("GEOM_TRAIT", "height", ">", "3")},
        {"matches($geom/@trait_kind, 'x')", clause("GEOM_TRAIT", "kind", "MATCHES", "'x'")},
        {"($geom/parent::geometry)/@vux_geometry_definition_reference/number() = 5",
         clause("GEOM_DEFINITION_REFERENCE", "", "=", "5", false, "parent")},
        {"not(not(vux:trait-equals(vux:get-trait($geom, 't'), 'a')))",
         clause("GEOM_TRAIT", "t", "trait!=", "'a'", true)},
        {"$geom/@vux_geometry_name = 'it&apos;s &#x41;'",
         clause("GEOM_NAME", "", "string=", "'it's A'")},
        {"vux:appearance-back($geom)/@has_texture = true()",
         clause("GEOM_APPEARANCE_BACK", "has_texture", "bool=", "'true'")},
    };
    for (const auto &each : cases) {
        const auto parsed = parseGeometryQuery(query(each.where));
        ASSERT_TRUE(parsed) << each.where;
        ASSERT_EQ(parsed->clauses.size(), 1);
        // The whole clause is compared at once, so a wrong axis or a stray negation fails as well.
        EXPECT_EQ(parsed->clauses.first(), each.read) << each.where;
    }
}

TEST(GQueryText, RefusesQueriesOfAnotherShape)
{
    // Each query is one step away from a readable one: a leading space, when for where, xor, a
    // line feed inside a clause, an unquoted b in a list, an unknown axis or entity, a string that
    // does not end, a bare true(), or a word where a number belongs. Groups are refused if the
    // closing marker is missing or if their halves name different traits, t and u, as one row has
    // room for a single left value.
    const QString queries[] = {
        "for $geom in //geometry",
        " for $geom in //geometry\nwhere $geom/@vux_geometry_name = 'a'\n" + QString(kQueryTail),
        query("$geom/@vux_geometry_name = 'a'").replace("where", "when"),
        query("$geom/@vux_geometry_name = 'a'\nxor $geom/@vux_geometry_name = 'b'"),
        query("$geom/@vux_geometry_name\n= 'a'"),
        query("$geom/@vux_geometry_type = ('a', b)"),
        query("$geom/sibling::geometry/@vux_geometry_name = 'a'"),
        query("$geom/@vux_geometry_name = 'a"),
        query("$geom/@vux_geometry_name = 'a' or true()"),
        query("$geom/@vux_geometry_name = 'a&bogus;'"),
        query("contains('IVUXLine &Mesh', $geom/@vux_geometry_type)"),
        query("vux:get-trait($geom, 'h')/number() < C1"),
        query("vux:trait-equals(vux:get-trait($geom, 't'), 5)"),
        query("<vux-in-operation>vux:trait-equals(vux:get-trait($geom, 't'), 'a')"),
        query("<vux-between-operation>(vux:get-trait($geom, 't')/number() >= 1\nand "
              "vux:get-trait($geom, 'u')/number() <= 5)</vux-between-operation>"),
        // Values that the group's cell could not hold as they are.
        query("<vux-in-operation>vux:trait-equals(vux:get-trait($geom, 't'), 'a-b')"
              "</vux-in-operation>"),
        query("<vux-in-operation>vux:trait-equals(vux:get-trait($geom, 't'), 'a,b')"
              "</vux-in-operation>"),
        query("<vux-between-operation>(vux:get-trait($geom, 't')/number() >= 'it''s'\nand "
              "vux:get-trait($geom, 't')/number() <= 5)</vux-between-operation>"),
    };
    // A refusal is an empty result, not a partial one, and it is what makes the dialog open such a
    // query as text.
    for (const QString &each : queries)
        EXPECT_FALSE(parseGeometryQuery(each)) << each;

    // Blank text is not a refusal: it gives a result with no clauses, which a caller has to keep
    // apart from no result.
    const auto empty = parseGeometryQuery("  \n ");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->clauses.isEmpty());
    EXPECT_TRUE(empty->criterion.isEmpty());
}

TEST(GQueryText, AnOperatorThatTheRowDoesNotOfferLeavesTheQueryAsText)
{
    // Read as the first operator of its row, each would test something else.
    EXPECT_FALSE(parseGeometryQuery(query("($geom)/@vux_geometry_definition_reference = '5'")));
    // Both halves agree on their left value and the markers match, so it is only the operator
    // Between that this row lacks.
    EXPECT_FALSE(parseGeometryQuery(
        query("<vux-between-operation>(($geom)/@vux_geometry_definition_reference/number() >= 1\n"
              "and ($geom)/@vux_geometry_definition_reference/number() <= 2)"
              "</vux-between-operation>")));
    // A geometry name is compared as text, so a numeric comparison of it has no operator to be
    // read as.
    EXPECT_FALSE(parseGeometryQuery(query("$geom/@vux_geometry_name/number() < 3")));
}

TEST(GQueryText, AQueryReadBackIsWrittenAsItWasRead)
{
    // Each name is a seed file of the fuzz tests, so this test needs the source tree at run time
    // and has to follow if a seed is renamed.
    for (const QString &name : QStringList{"and", "advanced", "composite", "type-list-text"}) {
        const QByteArray bytes =
            vuxtest::readFile(vuxtest::sourcePath("tests/fuzz/seeds/GQuery/" + name));
        // Converted with its length, so a zero byte would not cut the text short.
        const QString text = QString::fromUtf8(bytes.constData(), bytes.size());
        const auto parsed = parseGeometryQuery(text);
        ASSERT_TRUE(parsed) << name;
        // The first writing may differ from the seed, for instance where the seed uses another
        // spelling of a clause; the two are not compared.
        const QString written = composeQuery(parsed->clauses, parsed->criterion, parsed->composite);
        const auto again = parseGeometryQuery(written);
        ASSERT_TRUE(again) << written;
        // From here on nothing may change: the second reading has to give the same clauses, and
        // the second writing the same characters as the first.
        EXPECT_EQ(again->clauses, parsed->clauses) << written;
        EXPECT_EQ(composeQuery(again->clauses, again->criterion, again->composite), written);
    }
}

} // namespace
