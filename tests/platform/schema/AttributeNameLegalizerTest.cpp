/*
 * Checks how requested attribute names become names that a format accepts, first with hand-built
 * rule sets and then with the validators that writers supply. A small factory fills in the common
 * settings, and the tests set the rarer fields directly. Each call passes RuleAll, so an expected
 * text is the outcome of all the rules together. An empty result stands for an empty request or
 * for a name that could not be made unique.
 */
#include "platform/schema/AttributeNameLegalizer.h"
#include "platform/schema/VUXObjFormat.h"
#include "support/TestSupport.h"

namespace {

using Legalizer = AttributeNameLegalizer;

// A maxLength of 0 sets no limit, and names are compared with case unless the caller says
// otherwise.
Legalizer rules(unsigned caseRule, unsigned maxLength, const QSet<QString> &used = {},
                bool caseSensitive = true)
{
    Legalizer legalizer;
    legalizer.caseRule = caseRule;
    legalizer.maxLength = maxLength;
    legalizer.caseSensitive = caseSensitive;
    legalizer.usedNames = used;
    return legalizer;
}

TEST(AttributeNameLegalizer, AppliesEachRuleInTurn)
{
    struct Case
    {
        Legalizer legalizer;
        QString requested;
        QString expected;
    };
    // With limitWholeName off, the part up to the dot is added to the limit: "abc.defghij" may
    // have 3 + 1 + 5 = 9 characters and becomes "abc.defgh".
    Legalizer dotted = rules(Legalizer::CaseAsIs, 5);
    dotted.limitWholeName = false;
    Legalizer dotInvalid = dotted;
    // Invalid characters are replaced before the length is cut. Once the dot is an underscore
    // there is no prefix left to allow for, so the whole name is held to 5: "abc_d".
    dotInvalid.invalidChars = {'.'};
    Legalizer kept = rules(Legalizer::CaseUpper, 2);
    // A kept name passes untouched, although it breaks the case rule, the limit of 2 and the ban
    // on blanks.
    kept.keptNames = {"long name"};
    kept.invalidChars = {' '};
    Legalizer protectedName = rules(Legalizer::CaseFirstUpper, 0);
    protectedName.protectedNames = {"Name"};
    Legalizer reserved = rules(Legalizer::CaseAsIs, 0);
    // Reserved names match without regard to case even in a case-sensitive legalizer, so "SELECT"
    // has to give way.
    reserved.reservedNames = {"select"};
    Legalizer blanks = rules(Legalizer::CaseLower, 0);
    blanks.invalidChars = {' ', '-'};

    // A suffix takes its room from the name: "abcdef" is cut to "abcd", which is used, so two
    // characters yield to "00". The letter prefix goes on before the cut, so "9abc" with limit 4
    // becomes "Q_9abc" and then "Q_9a". É gets the prefix too, so an accented letter does not
    // count as a first letter. The limit counts whole characters: three emoji pass a limit of 3
    // though they fill six UTF-16 units.
    const QList<Case> cases{
        {rules(Legalizer::CaseAsIs, 4, {"abcd"}), "abcdef", "ab00"},
        {rules(Legalizer::CaseAsIs, 0, {"road"}, false), "Road", "Road00"},
        {dotted, "abc.defghij", "abc.defgh"},
        {dotted, "äb.defghij", "äb.defghi"}, // the allowance counts the bytes before the dot
        {dotInvalid, "abc.defghij", "abc_d"},
        {kept, "long name", "long name"},
        {protectedName, "Name", "Name"},
        {protectedName, "name", "Name00"},
        {reserved, "SELECT", "SELECT00"},
        {blanks, "Road-Name X", "road_name_x"},
        {rules(Legalizer::CaseLetterFirst, 0), "1st", "Q_1st"},
        {rules(Legalizer::CaseLetterFirst, 0), "_id", "Q__id"},
        {rules(Legalizer::CaseLetterFirst, 0), "Élan", "Q_Élan"},
        {rules(Legalizer::CaseLetterFirst, 4), "9abc", "Q_9a"},
        {rules(Legalizer::CaseLowerLetterFirst, 0), "Road", "road"},
        {rules(Legalizer::CaseNoNumberFirst, 0), "2nd", "_2nd"},
        {rules(Legalizer::CaseNoNumberFirst, 0), "x2", "x2"},
        {rules(Legalizer::CaseFirstLower, 0), "Road", "road"},
        {rules(Legalizer::CaseAsIs, 3), "\U0001F600\U0001F600\U0001F600\U0001F600",
         "\U0001F600\U0001F600\U0001F600"},
        {rules(Legalizer::CaseAsIs, 0), "", ""},
    };
    // Each case is copied because legalize may add to the used names of its legalizer, and the
    // list is const.
    for (Case test : cases)
        EXPECT_EQ(test.legalizer.legalize(test.requested, Legalizer::RuleAll), test.expected)
            << test.requested;
}

TEST(AttributeNameLegalizer, GivesUpWhenNoSuffixFits)
{
    Legalizer two = rules(Legalizer::CaseAsIs, 2, {"ab"});
    // With limit 2 the suffix replaces the whole name, so taking "00" to "99" leaves no candidate.
    for (int i = 0; i < 100; ++i)
        two.usedNames.insert(QString::asprintf("%02d", i));
    EXPECT_EQ(two.legalize("ab", Legalizer::RuleAll), "");

    // A two-digit suffix cannot fit into one character.
    Legalizer one = rules(Legalizer::CaseAsIs, 1, {"a"});
    EXPECT_EQ(one.legalize("a", Legalizer::RuleAll), "");
}

TEST(AttributeNameLegalizer, RemembersOnlyWhenAskedTo)
{
    Legalizer forgetful = rules(Legalizer::CaseAsIs, 0);
    EXPECT_EQ(forgetful.legalize("a", Legalizer::RuleAll), "a");
    EXPECT_EQ(forgetful.legalize("a", Legalizer::RuleAll), "a");
    EXPECT_TRUE(forgetful.usedNames.isEmpty());

    // A repeated request gets its earlier answer, so the second "A" is no clash. "a" is a new
    // request that clashes when case is ignored, and used names are then held in lower case.
    Legalizer memo = rules(Legalizer::CaseAsIs, 0, {}, false);
    memo.remembersNames = true;
    EXPECT_EQ(memo.legalize("A", Legalizer::RuleAll), "A");
    EXPECT_EQ(memo.legalize("A", Legalizer::RuleAll), "A");
    EXPECT_EQ(memo.legalize("a", Legalizer::RuleAll), "a00");
    EXPECT_EQ(memo.usedNames, (QSet<QString>{"a", "a00"}));
}

TEST(AttributeNameLegalizer, WritersStateTheRulesOfTheirDrivers)
{
    const auto legal = [](const QString &format, const QString &name) {
        return VUXObjFormat::create(format, FormatDirection::Writer)
            ->attributeNameValidator()
            .legalize(name, Legalizer::RuleAll);
    };
    EXPECT_EQ(legal("SHAPEFILE", "population_2020"), "population");
    EXPECT_EQ(legal("POSTGIS", "Road-Name#1"), "road_name_1");
    EXPECT_EQ(legal("GEOPACKAGE", "FID"), "FID00");
    EXPECT_EQ(legal("GML", "2020 count"), "_2020_count");
    EXPECT_EQ(legal("GEOJSON", "any name at all"), "any name at all");
    EXPECT_EQ(legal("PGDUMP", "Road-Name#1"), "road_name_1");
    // Here '#' is allowed while the dot, comma, exclamation mark and blanks are replaced, and the
    // result is cut to 31 characters.
    EXPECT_EQ(legal("MAPINFO", "a.b,c!d#1 of a name past its limit"),
              "a_b_c_d#1_of_a_name_past_its_li");
    EXPECT_EQ(legal("FILEGDB", "2020 count#"), "_2020_count_");
    EXPECT_EQ(legal("FILEGDB", "Select"), "Select00");
    EXPECT_EQ(legal("GPX", "a<b>c"), "a_b_c");
}

} // namespace
