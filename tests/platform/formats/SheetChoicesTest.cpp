/*
 * Checks cell ranges and the text that stores a choice of sheets. A range is read from A1
 * notation, written back in one normal form, and cut to an extent or to the size of a preview. The
 * sheet tests encode two choices into one comma-separated value and decode it again, then decode
 * short and damaged values, where whatever is complete must survive.
 */
#include "platform/formats/SheetChoices.h"
#include "platform/formats/CellRange.h"

#include <gtest/gtest.h>

using namespace workbook;

namespace {

// Marks a side of a range that has no limit.
constexpr int kOpen = -1;

} // namespace

TEST(CellRange, ColumnLettersBothWays)
{
    // There is no letter for zero, so the count goes from Z (25) to AA (26), and from ZZ (701) to
    // AAA (702).
    for (const auto &[index, letters] :
         {std::pair{0, "A"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}}) {
        EXPECT_EQ(columnLetters(index), QString::fromLatin1(letters));
        EXPECT_EQ(columnIndex(QString::fromLatin1(letters).toLower()), index);
    }
    EXPECT_EQ(columnLetters(-1), "");
    EXPECT_EQ(columnIndex(u""), -1);
}

// The picker's Cell Range column and the reader's CELL_RANGE read one text alike.
TEST(CellRange, ReadsA1TextsAndWritesThemBack)
{
    struct Case
    {
        const char *text;
        // Left, top, right, bottom, counted from zero: B2:G9 is columns 1 to 6 and rows 1 to 8.
        CellRange range;
        const char *written;
    };
    const Case cases[] = {
        {"B2:G9", {1, 1, 6, 8}, "B2:G9"},
        {"$A$1:$C$5", {0, 0, 2, 4}, "A1:C5"},
        {" b2g9 ", {1, 1, 6, 8}, "B2:G9"},
        {"B5", {1, 4, 1, 4}, "B5:B5"},
        {"B5:", {1, 4, kOpen, kOpen}, "B5:"},
        {"2:", {kOpen, 1, kOpen, kOpen}, "2:"},
        {"C:C", {2, kOpen, 2, kOpen}, "C:C"},
        {":G9", {kOpen, kOpen, 6, 8}, ":G9"},
        {"", {}, ""},
        // Written backwards, corner by corner or side by side: the same cells.
        {"B3:A2", {0, 1, 1, 2}, "A2:B3"},
        {"G2:B9", {1, 1, 6, 8}, "B2:G9"},
        {"B9:G2", {1, 1, 6, 8}, "B2:G9"},
        {"D:B", {1, kOpen, 3, kOpen}, "B:D"},
        {"9:2", {kOpen, 1, kOpen, 8}, "2:9"},
    };
    for (const Case &c : cases) {
        const auto range = CellRange::fromA1(QString::fromLatin1(c.text));
        ASSERT_TRUE(range) << c.text;
        EXPECT_EQ(*range, c.range) << c.text;
        EXPECT_EQ(range->toA1(), QString::fromLatin1(c.written)) << c.text;
        // The written form must read back as the same range, even where it differs from the text
        // first given.
        EXPECT_EQ(CellRange::fromA1(range->toA1()), range) << c.text;
    }
    // A wrong separator, row zero, a third part, a row of eight digits and a letter outside A to
    // Z.
    for (const char *text : {"B2-G9", "A0", "B2:G9:H", "12345678:", "Ä1"})
        EXPECT_FALSE(CellRange::fromA1(QString::fromUtf8(text))) << text;
    // Gives an open range where fromA1 gives none.
    EXPECT_TRUE(CellRange::fromA1OrOpen("B2-G9").isOpen());
}

TEST(CellRange, ClipsToAnExtentAndBoundsAPreview)
{
    const CellRange extent{0, 0, 3, 20};
    EXPECT_EQ((CellRange{1, 1, 6, 8}.clippedTo(extent)), (CellRange{1, 1, 3, 8}));
    // Open sides take the limits of the extent, and an open extent cuts nothing.
    EXPECT_EQ(CellRange().clippedTo(extent), extent);
    EXPECT_EQ((CellRange{1, 1, 6, 8}.clippedTo({})), (CellRange{1, 1, 6, 8}));
    // At most 101 rows and 1001 columns, counted from the top left: columns 0 to 4999 end at 1000,
    // and rows 10 to 900 end at 110.
    EXPECT_EQ((CellRange{0, 0, 4999, 20}.boundedTo(101, 1001)), (CellRange{0, 0, 1000, 20}));
    EXPECT_EQ((CellRange{5, 10, 7, 900}.boundedTo(101, 1001)), (CellRange{5, 10, 7, 110}));
    // Open ends stay open, so a caller that needs a finite preview must clip to an extent first.
    EXPECT_EQ((CellRange{kOpen, 10, kOpen, kOpen}.boundedTo(101, 1001)),
              (CellRange{kOpen, 10, kOpen, kOpen}));
    EXPECT_TRUE((CellRange{1, kOpen, 1, kOpen}.contains(1, 1000000)));
    EXPECT_FALSE((CellRange{1, kOpen, 1, kOpen}.contains(2, 0)));
}

TEST(SheetChoices, WritesAndReadsBackTwoSheets)
{
    SheetChoice parks;
    // The comma in the name tests that a comma inside a part is not taken for a separator.
    parks.name = "Parks, north";
    parks.attributes = {{0, "name", "vux_char", {"20", ""}},
                        {1, "area", "vux_decimal", {"10", "2"}},
                        {1, "area.formula", "vux_buffer", {"", ""}}};
    parks.range = {kOpen, 1, 2, kOpen};
    parks.formulas = true;
    parks.fieldNamesRow = "1";
    parks.workbook = "/data/Kleine Karte ü.xlsx";
    parks.extent = CellRange{0, 0, 3, 9};
    parks.unchosen = QStringList{"Roads", "Parks/big"};
    parks.formatting = true;
    SheetChoice roads;
    roads.name = "Roads";
    roads.range = {1, 3, 5, 7};
    roads.fieldNamesRow = "3";
    roads.extent = CellRange{0, 2, 2, 40};
    roads.hyperlinks = true;

    const QString value = SheetChoice::encode({parks, roads});
    // Four parts for each sheet: name, attributes, range and options.
    EXPECT_EQ(value.split(',').size(), 8);
    EXPECT_EQ(SheetChoice::workbookOf(value), parks.workbook);

    const QVector<SheetChoice> read = SheetChoice::decode(value);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].name, parks.name);
    EXPECT_EQ(read[0].attributes, parks.attributes);
    EXPECT_EQ(read[0].range, parks.range);
    EXPECT_EQ(read[0].extent, parks.extent);
    EXPECT_EQ(read[0].unchosen, parks.unchosen);
    EXPECT_EQ(read[0].workbook, parks.workbook);
    EXPECT_TRUE(read[0].formulas && read[0].formatting && !read[0].hyperlinks);
    // Only the first sheet records the workbook and the sheets left out.
    EXPECT_EQ(read[1].workbook, "");
    EXPECT_EQ(read[1].unchosen, QStringList());
    EXPECT_EQ(read[1].range, roads.range);
    EXPECT_EQ(read[1].fieldNamesRowNumber(), 3);
    EXPECT_TRUE(read[1].hyperlinks && !read[1].formulas);
    // Encoding what was decoded gives the same text, so nothing is lost or reordered.
    EXPECT_EQ(SheetChoice::encode(read), value);

    // Empty sizes are left out, and the brackets go too when both are empty.
    EXPECT_EQ(read[0].attributes[1].typeText(), "vux_decimal(10, 2)");
    EXPECT_EQ(read[0].attributes[1].typeText(","), "vux_decimal(10,2)");
    EXPECT_EQ(read[0].attributes[0].typeText(), "vux_char(20)");
    EXPECT_EQ(read[0].attributes[2].typeText(), "vux_buffer");
    EXPECT_EQ(SheetChoice::encode({}), "");
}

// Values from older versions and damaged ones: what is whole is read, the rest passed over.
TEST(SheetChoices, ReadsShortAndDamagedValues)
{
    EXPECT_TRUE(SheetChoice::decode("").isEmpty());
    // Three parts are no complete group, so no sheet is read.
    EXPECT_TRUE(SheetChoice::decode("Sheet1,,").isEmpty());
    EXPECT_EQ(SheetChoice::workbookOf("Sheet1,,"), "");

    // Options of an older version: no extent, no hyperlinks or formatting.
    const auto old = SheetChoice::decode("Sheet1,,1<comma>3<comma>0<comma>,YES<comma>NO<comma>2");
    ASSERT_EQ(old.size(), 1);
    EXPECT_FALSE(old[0].extent.has_value());
    EXPECT_FALSE(old[0].fieldNamesRow.has_value());
    // The text stores top, bottom, left, right, unlike the order of the fields: 1, 3, 0 and an
    // empty side become left 0, top 1, right open, bottom 3.
    EXPECT_EQ(old[0].range, (CellRange{0, 1, kOpen, 3}));
    EXPECT_TRUE(old[0].formulas);

    // An extent that is not four sides is recorded as damaged; a column that is no number is -1;
    // a group without a name and a trailing part are passed over.
    const auto damaged = SheetChoice::decode(
        ",,,,Sheet2,x<comma>a<comma>t<comma><comma><comma>,x<comma>y,NO<comma>NO<comma><comma>"
        "<comma>1<comma>2,tail");
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_EQ(damaged[0].name, "Sheet2");
    // The outer optional says that an extent was recorded, the inner one whether it could be read.
    // That keeps a damaged extent apart from the absent one of an older value.
    ASSERT_TRUE(damaged[0].extent.has_value());
    EXPECT_FALSE(damaged[0].extent->has_value());
    ASSERT_EQ(damaged[0].attributes.size(), 1);
    EXPECT_EQ(damaged[0].attributes[0].column, -1);
    // "x<comma>y" gives no usable sides, so the range falls back to open.
    EXPECT_TRUE(damaged[0].range.isOpen());
}
