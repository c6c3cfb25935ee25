/*
 * Covers small helpers for quoted lists, colour texts and icons, mostly by converting there and
 * back. The icon tests write one-colour SVG images to scratch folders and read the middle pixel of
 * the result, which shows which image was picked. The last test scans the source tree for image
 * names instead.
 */
#include "platform/core/Paths.h"
#include "platform/core/QVUXThemeSettings.h"
#include "support/TestSupport.h"
#include "util/Colours.h"
#include "util/Icons.h"
#include "util/QuotedLists.h"

#include <QApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStyle>

using namespace vuxtest;
using QVUXColourSettings::ColorSpace;

namespace {

TEST(QuotedLists, QuoteOnlyCommasQuotesAndBlanks)
{
    // Quotes appear around the items with a blank, a comma or a quote, and a quote inside is
    // doubled. The empty item becomes nothing between two commas, and a tab needs no quotes.
    const QStringList items{"a", "", "b c", "%1,", "\"", "t\tab"};
    const QString text = "a,,\"b c\",\"%1,\",\"\"\"\",t\tab";
    EXPECT_EQ(QVUXJoinQuotedList(items), text);
    EXPECT_EQ(QVUXSplitQuotedList(text), items);
    EXPECT_EQ(QVUXSplitQuotedList("a\"\"b"), QStringList{"a\"b"});
}

TEST(Colours, ReadAndWriteTexts)
{
    // A missing alpha is written as 255. The range depends on the space: 300 is a valid hue but
    // too large for red, which gives an empty text.
    const std::tuple<QString, ColorSpace, QString> cases[] = {
        {"255,0,0", ColorSpace::RGB, "255,0,0,255"},
        {"1,2,3,128", ColorSpace::CMYK, "1,2,3,128"},
        {"0,0,0,255,200", ColorSpace::CMYK, "0,0,0,255,200"},
        {"1,2,3,x,y,z", ColorSpace::RGB, "1,2,3,255"},
        {"300,0,0", ColorSpace::HSV, "300,0,0,255"},
        {"300,0,0", ColorSpace::RGB, ""},
        {"12,x,3", ColorSpace::RGB, ""},
        {"1,2", ColorSpace::RGB, ""},
        {"1,2,3,-1", ColorSpace::RGB, ""},
    };
    for (const auto &[text, space, written] : cases)
        EXPECT_EQ(QVUXColorIToText(QVUXTextToColorI(text, space), true), written) << text;
}

TEST(Colours, KeepTheirSpaceThroughQColor)
{
    for (const QColor &color :
         {QColor(1, 2, 3, 4), QColor::fromHsv(300, 2, 3), QColor::fromHsl(1, 2, 3),
          QColor::fromCmyk(1, 2, 3, 4, 5), QColor()})
        EXPECT_EQ(QVUXColorIToQColor(QVUXQColorToColorI(color)), color);
    // A grey has no hue, which QColor reports as -1, and that is out of range here.
    EXPECT_FALSE(QVUXColorIIsValid(QVUXQColorToColorI(QColor(9, 9, 9).toHsv())));

    // Two colours share a width of 64, so x = 10 falls in the first and x = 50 in the second. The
    // alpha of 9 is not drawn: the swatch must be fully red.
    const QImage swatch =
        QVUXSwatchIcon({64, 14}, {QColor(255, 0, 0, 9), Qt::blue}).pixmap(64, 14).toImage();
    EXPECT_EQ(swatch.pixelColor(10, 5), QColor(Qt::red));
    EXPECT_EQ(swatch.pixelColor(50, 5), QColor(Qt::blue));
}

QString writeImage(const QString &name, const QByteArray &colour)
{
    return writeFile(name, "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>"
                           "<rect width='16' height='16' fill='"
                               + colour + "'/></svg>");
}

QColor colourOf(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    // The rectangle fills the image, so the middle of the 16 pixel picture has its colour.
    return icon.pixmap(16, mode).toImage().pixelColor(8, 8);
}

TEST(Icons, FollowTheThemeAndAreCachedUnlessDroppedIn)
{
    // The run may have been started under the dark palette, for pictures of the dialogs.
    QApplication::setPalette(QApplication::style()->standardPalette());
    qputenv("VUX_HOME", QFile::encodeName(scratchPath("home")));
    EXPECT_TRUE(getIcon(":/images/late.png").isNull());
    writeImage("home/images/late.svg", "red");
    // The miss was remembered, so a file that turns up later is not seen.
    EXPECT_TRUE(getIcon(":/images/late.png").isNull());

    writeImage("home/images/a.svg", "red");
    // The suffix selects the variant, and the icon is asked for by its plain name with .png
    // although the file is an .svg.
    writeImage("home/images/a_dark.svg", "blue");
    writeImage("home/images/a_disabled.svg", "black");
    EXPECT_EQ(colourOf(getIcon(":/images/a.png")), QColor(Qt::red));
    EXPECT_EQ(colourOf(getIcon(":/images/a.png"), QIcon::Disabled), QColor(Qt::black));
    QApplication::setPalette(QVUXThemeSettings::darkPalette());
    // The same name must now give another picture, so a cache keyed by name alone would fail here.
    EXPECT_EQ(colourOf(getIcon(":/images/a.png")), QColor(Qt::blue));

    const QString dropIn = QVUXUserAppDataDirectory() + "/resources/images/";
    // This creates the drop-in folder before b is first asked for. Unlike above, that miss must
    // not be remembered.
    writeImage(dropIn + "other.svg", "red");
    EXPECT_TRUE(getIcon(":/images/b.png").isNull());
    writeImage(dropIn + "b.svg", "red");
    EXPECT_FALSE(getIcon(":/images/b.png").isNull());
}

TEST(Icons, EveryImageNamedInTheSourcesCanBeDrawn)
{
    const QRegularExpression imageName(R"("(:/?images/[\w/.-]+\.png)\")");
    QSet<QString> names;
    for (QDirIterator it(sourcePath("src"), {"*.cpp", "*.h"}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        for (const QString &line : QString::fromUtf8(readFile(it.next())).split('\n')) {
            // Text from a "///" onwards is cut off, so names that appear just in documentation are
            // not required to exist.
            for (auto matches = imageName.globalMatch(line.section("///", 0, 0));
                 matches.hasNext();)
                names.insert(matches.next().captured(1));
        }
    }
    for (const QString &name : names)
        EXPECT_FALSE(getIcon(name).pixmap(16).isNull()) << name;
}

} // namespace
