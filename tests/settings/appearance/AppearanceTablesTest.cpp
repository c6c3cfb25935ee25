/*
 * Checks that palettes and link styles can be written as the single string that their table holds
 * and read back unchanged, including names with spaces, quotes or nothing in them.
 */
#include "settings/appearance/AppearanceTables.h"

#include <gtest/gtest.h>

using namespace appearancetables;

namespace {

QVUXColourI rgb(int red, int green, int blue, int alpha = 255)
{
    QVUXColourI colour;
    colour.first = red;
    colour.second = green;
    colour.third = blue;
    colour.alpha = alpha;
    return colour;
}

} // namespace

TEST(AppearanceTables, APaletteAndLinkStylesGoThroughTheirTablesUnchanged)
{
    const QList<PaletteColor> colours{
        {true, "Sea, deep \"blue\"", rgb(20, 40, 200), rgb(10, 20, 100)},
        {false, "", rgb(255, 255, 255, 128), {}},
    };
    const QString palette = paletteValue(colours);
    // Two colours of four cells each (name, light, dark, default) make 8 pieces. The spaces within
    // the first name must therefore not be written as plain spaces, or the count would rise.
    EXPECT_EQ(palette.split(' ').size(), 8) << palette.toStdString();
    EXPECT_EQ(paletteFromValue(palette), colours);

    const QList<QVUXLinkStyle> styles{
        {"Default", rgb(0, 0, 0), rgb(240, 240, 240), "SolidLine", "Normal"},
        {"Rejected ä", rgb(200, 0, 0), {}, "DashDotLine", "ExtraThick"},
    };
    EXPECT_EQ(linkStylesFromValue(linkStylesValue(styles)), styles);
}

// Cells a user left empty, or a row cut short, lose nothing that is whole.
TEST(AppearanceTables, ATransparentDarkColourIsNoneAndAShortRowIsDropped)
{
    // Moss fills its four cells. Rest brings two and is dropped, so one colour remains. Moss's
    // dark shade 1,2,3,0 has alpha 0 and is read as no colour at all.
    const QList<PaletteColor> read =
        paletteFromValue("Moss 10,20,30,255 1,2,3,0 true Rest 1,1,1,255");
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].name, "Moss");
    EXPECT_EQ(read[0].dark, QVUXColourI{});
    EXPECT_TRUE(read[0].isDefault);
    EXPECT_TRUE(linkStylesFromValue("").isEmpty());
}
