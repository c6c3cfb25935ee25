/*
 * Narrows the dialog for several names to one: the base class gets a single name, so first() has
 * an entry to return.
 */
#include "platform/widgets/selection/QVUXListPromptDlg.h"

QVUXListPromptDlg::QVUXListPromptDlg(const QString &title, const QString &listAttribute,
                                     QWidget *parent)
    : QVUXMultiListPromptDlg(title, {listAttribute}, parent)
{}

QString QVUXListPromptDlg::selectedListAttribute() const
{
    return selectedListAttributes().first();
}
