/*
 * Maps single selection onto the list-based setSelection() and selection() of the subclasses.
 */
#include "platform/widgets/selection/IQVUXSelectionWidget.h"

void IQVUXSelectionWidget::setSingleSelection(const QString &item)
{
    setSelection({item});
}

QString IQVUXSelectionWidget::singleSelection() const
{
    return selection().value(0);
}
