/*
 * Hooks a question into the ordered list: a newly ticked name with "{}" is replaced by the one
 * with the element number, and other names pass unchanged.
 */
#include "platform/widgets/selection/QVUXOrderedAttributeListWidget.h"

#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/selection/QVUXListPromptDlg.h"

QVUXOrderedAttributeListWidget::QVUXOrderedAttributeListWidget(const QString &caption,
                                                               QWidget *parent)
    : QVUXOrderedItemListWidget(parent)
    , caption_(caption)
{}

QString QVUXOrderedAttributeListWidget::resolveItem(const QString &item)
{
    if (!item.contains("{}"))
        return item;
    const ScopedDialog<QVUXListPromptDlg> prompt(caption_, item, this);
    // Cancelling gives an empty text, on which followTicks() drops the item and its tick.
    return prompt.accepted() ? prompt->selectedListAttribute() : QString();
}
