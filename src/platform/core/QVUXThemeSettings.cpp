#include "platform/core/QVUXThemeSettings.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettingsMgr.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace QVUXThemeSettings {

namespace {

QColor themed(QRgb light, QRgb dark)
{
    return QVUXResourceManager::darkMode() ? dark : light;
}

/// Fusion draws the frame of an indicator darker than the window, where a dark palette leaves
/// nothing to see.
class OutlinedIndicatorStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if ((element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
            || !QVUXResourceManager::darkMode())
            return;

        const bool enabled = option->state & State_Enabled;
        QColor outline = option->palette.color(QPalette::Active, QPalette::WindowText);
        outline.setAlphaF(enabled ? 0.55 : 0.2);
        if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
            outline = option->palette.color(QPalette::Highlight).lighter();

        const QRectF frame = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        if (element == PE_IndicatorCheckBox)
            painter->drawRect(frame);
        else
            painter->drawEllipse(frame);
        painter->restore();
    }
};

} // namespace

QColor invalidRed()
{
    return themed(0xffd6d6, 0x6b2b2b);
}

QColor logPenColor(QVUXLogLevel level)
{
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
    QPalette palette(QColor(0x3a3e43), QColor(0x2e3135));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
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
    if (QVUXResourceManager::darkMode() && QApplication::style()->inherits("QFusionStyle"))
        QApplication::setStyle(new OutlinedIndicatorStyle("fusion"));
}

} // namespace QVUXThemeSettings
