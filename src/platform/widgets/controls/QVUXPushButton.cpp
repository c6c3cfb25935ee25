/*
 * Passes text and parent to QPushButton, then sets the object name.
 */
#include "platform/widgets/controls/QVUXPushButton.h"

QVUXPushButton::QVUXPushButton(const QString &name, const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setObjectName(name);
}
