#include "platform/widgets/models/ProxyChain.h"

#include <QAbstractProxyModel>

QAbstractItemModel *baseModel(QAbstractItemModel *model)
{
    const auto *proxy = qobject_cast<QAbstractProxyModel *>(model);
    return proxy && proxy->sourceModel() ? baseModel(proxy->sourceModel()) : model;
}

QModelIndex toBaseIndex(const QModelIndex &index)
{
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model());
    return proxy ? toBaseIndex(proxy->mapToSource(index)) : index;
}

QModelIndex fromBaseIndex(const QAbstractItemModel *model, const QModelIndex &baseIndex)
{
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model);
    return proxy ? proxy->mapFromSource(fromBaseIndex(proxy->sourceModel(), baseIndex)) : baseIndex;
}
