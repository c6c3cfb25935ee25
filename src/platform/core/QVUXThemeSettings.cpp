/*
 * Supplies colours and a palette for light and dark display, and a proxy style that makes Fusion's
 * controls visible on dark. The colour functions ask QVUXResourceManager::darkMode() at each call,
 * and the proxy does so at each paint, so neither keeps a copy of the mode. applyDarkTheme() sets
 * the palette and then lets adaptStyleToPalette() install the proxy. The proxy has the base style
 * draw first and adds its outlines on top.
 */
#include "platform/core/QVUXThemeSettings.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QSlider>
#include <QStyleOption>

#include <algorithm>

namespace QVUXThemeSettings {

namespace {

// QColor ignores the alpha of a QRgb, so values written without one, such as 0xffd6d6, come out
// opaque.
QColor themed(QRgb light, QRgb dark)
{
    return QVUXResourceManager::darkMode() ? dark : light;
}

/// The pen of an outline that a dark palette can show: a light one, brighter with the focus.
QColor outlineColour(const QStyleOption &option, qreal alpha)
{
    // The colour is taken from the active group whatever the widget's state, so a disabled widget
    // differs only by its alpha, which replaces the one asked for.
    const bool enabled = option.state & QStyle::State_Enabled;
    QColor outline = option.palette.color(QPalette::Active, QPalette::WindowText);
    outline.setAlphaF(enabled ? alpha : 0.2);
    return outline;
}

/// Fusion draws the frames of indicators and line edits, and a slider's ticks, darker than the
/// window, where a dark palette leaves nothing to see; and a slider shows no focus.
class OutlinedIndicatorStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        // The cast gives null for an option of another type, which the test below catches before
        // it is used.
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_Slider || !slider || !QVUXResourceManager::darkMode())
            return;
        painter->save();
        painter->setPen(outlineColour(*option, 0.7));
        drawSliderTicks(*slider, painter, widget);
        // Only focus that came by keyboard is framed; a click on the slider leaves it plain.
        if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
            painter->setPen(option->palette.color(QPalette::Highlight).lighter());
            painter->setBrush(Qt::NoBrush);
            // A pen one pixel wide is centred on its line, so half a pixel inwards keeps it inside
            // the widget: a width of 20 gives lines at 0.5 and 19.5, which cover pixels 0 and 19.
            painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        painter->restore();
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        const bool isFrame = element == PE_FrameLineEdit;
        // Tested at each paint, so an installed style adds nothing once the display is light
        // again.
        if ((element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton && !isFrame)
            || !QVUXResourceManager::darkMode())
            return;

        QColor outline = outlineColour(*option, isFrame ? 0.35 : 0.55);
        // A line edit shows its focus however it came, the check box and radio button only when it
        // came by keyboard.
        if ((option->state & State_HasFocus)
            && (isFrame || (option->state & State_KeyboardFocusChange)))
            outline = option->palette.color(QPalette::Highlight).lighter();

        const QRectF frame = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        if (element == PE_IndicatorRadioButton)
            painter->drawEllipse(frame);
        else
            painter->drawRect(frame);
        painter->restore();
    }

private:
    /// Over the ticks that Fusion drew, in the pen set: one at each interval, as Fusion places
    /// them.
    void drawSliderTicks(const QStyleOptionSlider &slider, QPainter *painter,
                         const QWidget *widget) const
    {
        // An empty range has no interval to divide, so it gets no ticks.
        if (slider.tickPosition == QSlider::NoTicks || slider.maximum <= slider.minimum)
            return;
        const bool horizontal = slider.orientation == Qt::Horizontal;
        const QRect handle = subControlRect(CC_Slider, &slider, SC_SliderHandle, widget);
        const int length = pixelMetric(PM_SliderLength, &slider, widget);
        // The handle's leading edge travels the slider's length less its own. With a width of 210,
        // a handle of 10 and a range of 0 to 100, the span is 200, so value 50 lies at 100 and its
        // tick at 105, the middle of the handle.
        const int span = (horizontal ? slider.rect.width() : slider.rect.height()) - length;
        int interval = slider.tickInterval > 0 ? slider.tickInterval : slider.pageStep;
        // A page step of 0 would otherwise keep the loop at the same value for good.
        interval = std::max(interval, 1);
        constexpr int kTick = 3;
        for (int value = slider.minimum; value <= slider.maximum; value += interval) {
            const int at = sliderPositionFromValue(slider.minimum, slider.maximum, value, span,
                                                   slider.upsideDown)
                           + length / 2;
            const auto tick = [&](int from, int to) {
                if (horizontal)
                    painter->drawLine(at, from, at, to);
                else
                    painter->drawLine(from, at, to, at);
            };
            // The handle's rectangle serves only to place the ticks across the slider: with its
            // top at 5, the upper tick runs from 2 to 4, and with its bottom at 20, the lower one
            // from 21 to 23.
            const int before = horizontal ? handle.top() : handle.left();
            const int after = horizontal ? handle.bottom() : handle.right();
            if (slider.tickPosition & QSlider::TicksAbove)
                tick(before - kTick, before - 1);
            if (slider.tickPosition & QSlider::TicksBelow)
                tick(after + 1, after + kTick);
            // Leaves before the addition can pass the maximum, which could overflow near the
            // largest int. For 0 to 100 in steps of 30 it stops at 90, since 90 is above 70.
            if (value > slider.maximum - interval)
                break;
        }
    }
};

} // namespace

QColor invalidRed()
{
    return themed(0xffd6d6, 0x6b2b2b);
}

QColor logPenColor(QVUXLogLevel level)
{
    // Relies on the order of the levels: whatever ranks at or above Error is red, and what is
    // neither that nor a warning takes the palette's text colour.
    if (level >= QVUXLogLevel::Error)
        return themed(0xc01818, 0xff7b72);
    if (level == QVUXLogLevel::Warning)
        return themed(0x1a55c4, 0x79b8ff);
    return QGuiApplication::palette().text().color();
}

QColor tableViewDisabledHeaderColor()
{
    return themed(0x767676, 0x9a9ea3);
}

QString themeName()
{
    const QString chosen =
        QVUXSettingsMgr::value(QStringLiteral("Current Loomhall Theme")).toString();
    // Only these three names are accepted; a missing or different text falls through to the choice
    // by display mode.
    if (chosen == QLatin1String("DarkMode") || chosen == QLatin1String("Deuteranopia")
        || chosen == QLatin1String("Default"))
        return chosen;
    return osThemeIsDark() ? QStringLiteral("DarkMode") : QStringLiteral("Default");
}

bool osThemeIsDark()
{
    return QVUXResourceManager::darkMode();
}

QPalette darkPalette()
{
    // This constructor derives the remaining roles from the button and window colours; the lines
    // below replace those that need a set value.
    QPalette palette(QColor(0x3a3e43), QColor(0x2e3135));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Without a group, setColor() sets the role for all groups, so the disabled colour has to
        // follow it or be overwritten. The same goes for Base below.
        palette.setColor(role, 0xe6e8ea);
        palette.setColor(QPalette::Disabled, role, 0x868b91);
    }
    palette.setColor(QPalette::Base, 0x212326);
    palette.setColor(QPalette::Disabled, QPalette::Base, 0x2e3135);
    palette.setColor(QPalette::AlternateBase, 0x292c30);
    palette.setColor(QPalette::PlaceholderText, 0x90959b);
    palette.setColor(QPalette::Highlight, 0x2f6fb8);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, 0x79b8ff);
    return palette;
}

void applyDarkTheme()
{
    QApplication::setPalette(darkPalette());
    adaptStyleToPalette();
}

void adaptStyleToPalette()
{
    // Once installed, the proxy no longer counts as a QFusionStyle, so a second call does not wrap
    // it again. Other styles are left alone. QApplication takes ownership of the new style.
    if (QVUXResourceManager::darkMode() && QApplication::style()->inherits("QFusionStyle"))
        QApplication::setStyle(new OutlinedIndicatorStyle("fusion"));
}

} // namespace QVUXThemeSettings
