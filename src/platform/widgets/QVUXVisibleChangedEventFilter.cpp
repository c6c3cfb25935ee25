/*
 * Turns a widget's Show and Hide events into one signal, and returns false so that the widget
 * still receives them.
 */
#include "platform/widgets/QVUXVisibleChangedEventFilter.h"

#include <QEvent>
#include <QWidget>

QVUXVisibleChangedEventFilter::QVUXVisibleChangedEventFilter(QWidget *widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

bool QVUXVisibleChangedEventFilter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        emit visibilityChanged(event->type() == QEvent::Show);
    return false;
}
