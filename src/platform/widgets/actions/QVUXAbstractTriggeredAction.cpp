/*
 * Routes the action's own triggered signal to the virtual onTriggered(), so a subclass only has to
 * override that slot.
 */
#include "platform/widgets/actions/QVUXAbstractTriggeredAction.h"

QVUXAbstractTriggeredAction::QVUXAbstractTriggeredAction(const QString &text, const QString &name,
                                                         QObject *parent)
    : QVUXAction(text, name, parent)
{
    connect(this, &QAction::triggered, this, &QVUXAbstractTriggeredAction::onTriggered);
}
