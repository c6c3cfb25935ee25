/*
 * Builds a text browser that Tab leaves, with its links handed to QVUXRouteLinks().
 */
#include "platform/widgets/controls/QVUXTextEdit.h"

#include "platform/widgets/LinkOpener.h"

QVUXTextEdit::QVUXTextEdit(const QString &name, QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(name);
    setTabChangesFocus(true);
    QVUXRouteLinks(this);
}
