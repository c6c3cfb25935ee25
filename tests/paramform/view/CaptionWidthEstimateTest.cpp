/*
 * Compares the estimated width of a caption with widths measured here in the same font, and checks
 * that the widest captions are picked by index.
 */
#include "paramform/view/CaptionWidthEstimate.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(CaptionWidthEstimate, MeasuresTheCaptionWithTheColonThatItsLabelShows)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    CaptionWidthEstimate estimate(font);
    // Adds up single characters, without kerning between them, so it may differ from the advance
    // of the whole text.
    const auto advances = [&](const QString &text) {
        int width = 0;
        for (const QChar c : text)
            width += metrics.horizontalAdvance(c);
        return width;
    };
    // As the label reads: a colon added, kept, or moved past the blanks before it.
    for (const char *caption : {"Name", "Name:", "Name :"})
        EXPECT_EQ(estimate.roughWidth(QString::fromUtf8(caption)), advances("Name:")) << caption;
    EXPECT_EQ(estimate.roughWidth("Overwrite?"), advances("Overwrite?"));
    EXPECT_EQ(estimate.roughWidth(""), 0);
    EXPECT_EQ(estimate.roughWidth("Größe"), advances("Größe:")) << "beyond Latin-1 as well";
}

TEST(CaptionWidthEstimate, RanksTheWidestFirst)
{
    // The result holds positions, not widths: 90 is at 1 and 60 at 3. Asking for more than there
    // are gives them all.
    EXPECT_EQ(CaptionWidthEstimate::widest({30, 90, 10, 60}, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(CaptionWidthEstimate::widest({30, 90}, 8), (std::vector<int>{1, 0}));
    EXPECT_TRUE(CaptionWidthEstimate::widest({}, 8).empty());
}
