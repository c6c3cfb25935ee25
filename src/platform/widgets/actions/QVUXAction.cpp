/*
 * Builds on QAction: the name becomes the object name, and one text serves as both tips.
 */
#include "platform/widgets/actions/QVUXAction.h"

QVUXAction::QVUXAction(const QString &text, const QString &name, QObject *parent)
    : QAction(text, parent)
{
    setObjectName(name);
}

QString QVUXAction::toolbarText() const
{
    return iconText();
}

void QVUXAction::setTips(const QString &tip)
{
    setStatusTip(tip);
    setToolTip(tip);
}
