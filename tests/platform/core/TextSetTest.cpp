/*
 * Exercises a set of texts that remembers insertion order, first on small tables of input and
 * expected content, then on 5000 numbers that take it through growth, union and clearing.
 */
#include "platform/core/TextSet.h"
#include "support/TestSupport.h"

TEST(TextSet, HoldsEachTextOnceInTheOrderFirstAdded)
{
    const struct
    {
        QStringList added;
        QStringList held;
    } cases[] = {
        {{}, {}},
        {{"b", "a", "b", "c", "a"}, {"b", "a", "c"}},
        // The empty text and the null text are one text, as in a QSet.
        {{QString(), "", "x"}, {QString(), "x"}},
        {{"a", "A", "a "}, {"a", "A", "a "}},
    };
    for (const auto &[added, held] : cases) {
        SCOPED_TRACE(added.join('|'));
        TextSet set;
        for (const QString &text : added) {
            // Asked before the insert, which must return true just when the text was not yet held.
            const bool wasHeld = set.contains(text);
            EXPECT_EQ(set.insert(text), !wasHeld) << text;
        }
        EXPECT_EQ(set.texts(), held);
        for (const QString &text : held)
            EXPECT_TRUE(set.contains(text));
        EXPECT_FALSE(set.contains(u"missing"));
    }
}

TEST(TextSet, FindsEveryTextAfterGrowingAndUniting)
{
    constexpr int kTexts = 5000;
    TextSet evens;
    TextSet all;
    // Far below the 5000 texts to come, so the set has to outgrow its reservation.
    all.reserve(3);
    for (int i = 0; i < kTexts; ++i) {
        if (i % 2 == 0)
            EXPECT_TRUE(evens.insert(QString::number(i)));
        EXPECT_TRUE(all.insert(QString::number(kTexts - 1 - i)));
    }
    EXPECT_FALSE(all.insert("17"));

    TextSet copy;
    copy.unite(evens);
    EXPECT_EQ(copy.texts(), evens.texts());
    copy.unite(all);
    ASSERT_EQ(copy.size(), kTexts);
    // The evens first, then the odd texts in the order in which `all` holds them.
    EXPECT_EQ(copy.texts().at(1), "2");
    // The 2500 evens fill positions 0 to 2499; `all` runs downwards from 4999, so position 2500
    // holds 4999.
    EXPECT_EQ(copy.texts().at(kTexts / 2), QString::number(kTexts - 1));
    for (int i = 0; i < kTexts; ++i)
        EXPECT_TRUE(copy.contains(QString::number(i))) << i;

    copy.clear();
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_FALSE(copy.contains(u"2"));
    // True again, since clearing must empty the lookup as well as the list.
    EXPECT_TRUE(copy.insert("2"));
}
