/*
 * Checks how lines are split into tokens and how object names are made valid, unique and short
 * enough.
 */
#include "platform/core/Names.h"
#include "support/TestSupport.h"

TEST(Names, TokenizingHonoursQuotes)
{
    EXPECT_EQ(QVUXTokenizeLine(R"(  a "b c"  "d""e" f%g+h )"),
              (QStringList{"a", "b c", R"(d"e)", "f%g+h"}));
    EXPECT_EQ(QVUXTokenizeLine(R"(a "b c")", QVUXTokenQuotes::Keep),
              (QStringList{"a", R"("b c")"}));
    EXPECT_EQ(QVUXTokenizeLine(R"("" x)"), (QStringList{"", "x"}));
    EXPECT_TRUE(QVUXTokenizeLine("   ").isEmpty());
}

TEST(Names, ValidObjectNameAppliesEachRule)
{
    QVUXNameRules rules;
    rules.invalidCharacters = "/\\:*";
    rules.letterCase = QVUXNameCase::Lower;
    rules.reservedWords = {"select", "TABLE"};
    rules.maxLength = 8;
    // With at most 8 characters, a taken "parcels" cannot become "parcels_1", which has 9, so it
    // is cut to "parcel_1". If that is taken too, the number rises to give "parcel_2".
    const std::tuple<QString, QSet<QString>, QString> cases[] = {
        {"Roads/Main", {}, "roads_ma"},
        {"a\nb", {}, "a_b"},
        {"SELECT", {}, "select_"},
        {"Table", {}, "table_"},
        {"parcels", {"parcels"}, "parcel_1"},
        {"parcels1", {"parcels1", "parcel_1"}, "parcel_2"},
        {"", {}, ""},
    };
    for (const auto &[name, taken, expected] : cases)
        EXPECT_EQ(QVUXValidObjectName(name, rules, taken), expected) << name;

    rules.maxLength = 6;
    EXPECT_EQ(QVUXValidObjectName("select", rules, {}), "selec_") << "the mark must fit";
}

TEST(Names, MaxLengthCountsTheQualifierOnlyWhenTheFormatSaysSo)
{
    // Here 5 limits only the part after the dot, so "roads" remains. Once the prefix counts, the
    // first 5 characters of the whole are "owner".
    QVUXNameRules rules;
    rules.maxLength = 5;
    EXPECT_EQ(QVUXValidObjectName("owner.roads_2024", rules, {}), "owner.roads");
    rules.maxLengthIncludesPrefix = true;
    EXPECT_EQ(QVUXValidObjectName("owner.roads_2024", rules, {}), "owner");
}

TEST(Names, FindNewNameStaysWithinTheLimit)
{
    EXPECT_EQ(QVUXFindNewName("a", {}), "a");
    EXPECT_EQ(QVUXFindNewName("a", {"a", "a_1"}), "a_2");
    // The name is first cut to "abcd"; as that is taken, it is cut further to make room for "_1".
    EXPECT_EQ(QVUXFindNewName("abcdef", {"abcd"}, 4), "ab_1");
    EXPECT_EQ(QVUXFindNewName("abcdef", {}, 4), "abcd");
}
