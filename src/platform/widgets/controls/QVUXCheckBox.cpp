/*
 * Hands text and parent to QCheckBox and stores the name as object name.
 */
#include "platform/widgets/controls/QVUXCheckBox.h"

QVUXCheckBox::QVUXCheckBox(const QString &name, const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    setObjectName(name);
}
