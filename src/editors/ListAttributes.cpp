/*
 * Recognises names that hold "{}" and runs the modal prompt that replaces them.
 */
#include "editors/ListAttributes.h"

#include "platform/widgets/selection/QVUXListPromptDlg.h"

#include <QPointer>

bool isListAttribute(const QString &name)
{
    return name.contains("{}");
}

std::optional<QString> promptListElement(const QString &title, const QString &listAttribute,
                                         QWidget *parent)
{
    // If the parent dies while the dialog runs, this pointer turns null and the delete below does
    // nothing.
    const QPointer dialog = new QVUXListPromptDlg(title, listAttribute, parent);
    std::optional<QString> element;
    if (dialog->exec() == QDialog::Accepted)
        element = dialog->selectedListAttribute();
    delete dialog;
    return element;
}
