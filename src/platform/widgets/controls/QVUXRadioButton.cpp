/*
 * Passes text and parent to QRadioButton, then sets the object name.
 */
#include "platform/widgets/controls/QVUXRadioButton.h"

QVUXRadioButton::QVUXRadioButton(const QString &name, const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
    setObjectName(name);
}
