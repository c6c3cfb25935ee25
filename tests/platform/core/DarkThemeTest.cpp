#include "platform/core/QVUXThemeSettings.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSlider>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace {

void useDarkTheme()
{
    QApplication::setStyle(QStyleFactory::create("fusion"));
    QApplication::setPalette(QVUXThemeSettings::darkPalette());
    QVUXThemeSettings::adaptStyleToPalette();
}

/// The pixels of \a image in \a area lighter than \a lightness.
int lightPixels(const QImage &image, const QRect &area, int lightness)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y).lightness() > lightness;
    }
    return count;
}

} // namespace

// On the dark palette a field has a frame before it has the focus, and a slider's ticks show.
TEST(DarkTheme, FieldFramesAndSliderTicksAreVisible)
{
    useDarkTheme();
    const int window = QApplication::palette().color(QPalette::Window).lightness();

    QLineEdit field;
    field.resize(120, 26);
    const QImage edit = field.grab().toImage();
    EXPECT_GT(edit.pixelColor(0, 13).lightness(), window + 30);

    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 10);
    slider.setTickInterval(5);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.resize(200, 30);
    const QImage ticks = slider.grab().toImage();
    const QRect below(0, ticks.height() / 2 + 1, ticks.width(), ticks.height() / 2 - 1);
    EXPECT_GE(lightPixels(ticks, below, window + 60), 3);
}
