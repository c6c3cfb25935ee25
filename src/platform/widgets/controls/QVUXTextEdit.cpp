#include "platform/widgets/controls/QVUXTextEdit.h"

QVUXTextEdit::QVUXTextEdit(const QString &name, QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(name);
    setTabChangesFocus(true);
    setOpenExternalLinks(true);
}
