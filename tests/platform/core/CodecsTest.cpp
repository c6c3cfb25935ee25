/*
 * Checks the conversions that pack lists and values into single strings, along with directive
 * lists, natural sorting and the replacement of newlines. The list and Qapt tests share one set of
 * awkward texts, which they encode and decode again, so a text added there is tried by both.
 */
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

namespace {

const QStringList kAwkward = {"",        " ",        "a b",    "a,b",          "\"",      "\"\"",
                              "\"x\"",   "5\" pipe", "a%",     "%%",           "a\nb",    "\r",
                              "<space>", "<u0020>",  "Zürich", "$(A)@B('c');", "\u00a0|+"};

TEST(Lists, SplittingUndoesJoiningAlsoWhenNested)
{
    for (const QString &separator : QStringList{",", " ", "%", "%%", "\n"}) {
        for (const QString &item : kAwkward) {
            // A list of one empty item must survive as well. Since empty text splits into no items
            // at all, joining has to write that item as something visible.
            for (const QStringList &list : {QStringList{item}, {item, ""}, {"", item, item}}) {
                const QString text = QVUXListToString(list, separator);
                EXPECT_EQ(QVUXStringToList(text, separator), list) << text;
                const QStringList outer{text, "x"};
                EXPECT_EQ(QVUXStringToList(QVUXListToString(outer, separator), separator), outer);
            }
        }
    }
}

TEST(Lists, ReadsTextThatJoiningNeverWrites)
{
    // A quote inside an item, as in 5" pipe, is an ordinary character, but in a="x,y" the pair
    // still shields the comma.
    const std::pair<QString, QStringList> cases[] = {
        {"", {}},
        {"\"\",b", {"", "b"}},
        {"5\" pipe,b", {"5\" pipe", "b"}},
        {"a=\"x,y\",b", {"a=\"x,y\"", "b"}},
        {"\"a\" \"b\",c", {"\"a\" \"b\"", "c"}},
    };
    for (const auto &[text, items] : cases)
        EXPECT_EQ(QVUXStringToList(text, ","), items) << text;
    EXPECT_EQ(QVUXStringToList(R"("a""b")", ",", QVUXSplitOption::KeepDoubledQuotes),
              QStringList{R"(a""b)"});
    EXPECT_EQ(QVUXPathSplitter(R"( /a  "/b c" )"), (QStringList{"/a", "/b c"}));
}

TEST(Qapt, IsReversibleAndLeavesNothingThatSplits)
{
    for (const QString &text : kAwkward) {
        const QString encoded = QVUXQaptEncode(text);
        EXPECT_EQ(QVUXQaptDecode(encoded), text);
        EXPECT_FALSE(encoded.contains(QRegularExpression("[\\s,;%\"'|+\u00a0]"))) << encoded;
    }
    EXPECT_EQ(QVUXQaptEncode("@Value(a b)"), "<at>Value<openparen>a<space>b<closeparen>");
    for (const QString &text :
         QStringList{"<basename>.shp", "<Unused>", "a < b > c", "<", "<>", "<u0041>"})
        EXPECT_EQ(QVUXQaptDecode(text), text);
}

TEST(Directives, AreFoundByNameNeverByValue)
{
    // Names stand at even positions, so the B at index 1 is the value of A and must stay. Both B
    // pairs go, and the value of the first, 1, is returned.
    QStringList directives{"A", "B", "B", "1", "C", "", "B", "2"};
    EXPECT_EQ(QVUXRemoveDirectiveNameAndValue(directives, "B"), "1");
    EXPECT_EQ(directives, (QStringList{"A", "B", "C", ""}));

    QString macros = "A,1";
    QVUXAppendExtraDatasetsToMacros({"/a b", "/c,d"}, macros);
    EXPECT_EQ(QVUXStringToList(
                  QVUXGetDirectiveValue(QVUXStringToList(macros, ","), kExtraDatasetsMacro), ","),
              (QStringList{"/a b", "/c,d"}));
}

TEST(Strings, SortNaturally)
{
    // Digits compare as numbers: 2 comes before 10, and 02 counts as 2. The long run of digits
    // exceeds any 64-bit integer.
    QStringList list{"b", "A10", "a2", "a02x", "a", "a99999999999999999999999"};
    QVUXSortStringList(list);
    EXPECT_EQ(list, (QStringList{"a", "a2", "a02x", "A10", "a99999999999999999999999", "b"}));
}

TEST(Strings, ReplaceNewlinesPutsTextOnOneLineAndSharesTextWithoutBreaks)
{
    // A \r\n pair is one break and gives one space, while \n\r is two breaks and gives two.
    const std::pair<QString, QString> cases[] = {
        {"", ""},       {"a b", "a b"},     {"a\r\nb", "a b"},      {"a\nb\rc", "a b c"},
        {"\n\r", "  "}, {"a\n\nb", "a  b"}, {"a\r\n\r\nb", "a  b"}, {"\r\n", " "},
    };
    for (const auto &[text, oneLine] : cases)
        EXPECT_EQ(QVUXReplaceNewlines(text), oneLine) << qPrintable(text);

    const QString plain = "no break";
    EXPECT_TRUE(QVUXReplaceNewlines(plain).isSharedWith(plain));
}

} // namespace
