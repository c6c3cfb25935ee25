/*
 * Attaches the source and sorts by its first column at once, in ascending order.
 */
#include "platform/widgets/completion/QVUXSortedCachedDataProxyModel.h"

QVUXSortedCachedDataProxyModel::QVUXSortedCachedDataProxyModel(QAbstractItemModel *source,
                                                               QObject *parent)
    : QVUXNaturalSortProxyModel(parent)
{
    setSourceModel(source);
    sort(0);
}
