/*
 * Builds named tool buttons and keeps their accessible name in step with their tool tip. A button
 * with a menu but neither text nor icon is painted here as a down arrow; QToolButton paints the
 * others.
 */
#include "platform/widgets/controls/QVUXToolButton.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

QVUXToolButton::QVUXToolButton(QWidget *parent)
    : QToolButton(parent)
{}

QVUXToolButton::QVUXToolButton(const QString &name, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(name);
}

QVUXToolButton *QVUXToolButton::createToolButton(const QString &name, const QIcon &icon,
                                                 const QString &toolTip, QWidget *parent)
{
    auto *button = new QVUXToolButton(name, parent);
    button->setIcon(icon);
    button->setToolTip(toolTip);
    return button;
}

void QVUXToolButton::setHorizontalEllipsis()
{
    constexpr QChar kEllipsis(0x2026);
    setText(kEllipsis);
    // A name that is already set stays; a tool tip set later still replaces "Browse".
    if (accessibleName().isEmpty())
        setAccessibleName(tr("Browse"));
}

void QVUXToolButton::setMenu(QMenu *menu)
{
    QToolButton::setMenu(menu);
    setPopupMode(InstantPopup);
}

bool QVUXToolButton::event(QEvent *event)
{
    // An emptied tool tip leaves the last accessible name in place.
    if (event->type() == QEvent::ToolTipChange && !toolTip().isEmpty())
        setAccessibleName(toolTip());
    return QToolButton::event(event);
}

void QVUXToolButton::paintEvent(QPaintEvent *event)
{
    if (!menu() || !text().isEmpty() || !icon().isNull()) {
        QToolButton::paintEvent(event);
        return;
    }

    // The style's own menu indicator is a speck in a corner.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Assigning, not adding, drops the menu flag that initStyleOption() set, so the style draws
    // the arrow without its own indicator.
    option.features = QStyleOptionToolButton::Arrow;
    option.arrowType = Qt::DownArrow;
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    QStylePainter(this).drawComplexControl(QStyle::CC_ToolButton, option);
}
