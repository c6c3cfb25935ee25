/*
 * Keeps the parents of a matching entry visible while filtering, and offers drags as copies so
 * that entries stay in the list.
 */
#include "platform/widgets/codeeditor/accordion/QVUXAccordionProxyModel.h"

#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"

QVUXAccordionProxyModel::QVUXAccordionProxyModel(QObject *parent)
    : QVUXNaturalSortProxyModel(parent)
{
    setRecursiveFilteringEnabled(true);
}

QMimeData *QVUXAccordionProxyModel::mimeData(const QModelIndexList &indexes) const
{
    // value(0) yields an invalid index for an empty list, and further indexes are ignored.
    const TextInsertion insertion = TextInsertion::fromIndex(indexes.value(0));
    return insertion.text.isEmpty() ? nullptr : insertion.toMimeData();
}

Qt::DropActions QVUXAccordionProxyModel::supportedDragActions() const
{
    return Qt::CopyAction;
}
