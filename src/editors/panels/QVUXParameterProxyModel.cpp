#include "editors/panels/QVUXParameterProxyModel.h"

QVUXParameterProxyModel::QVUXParameterProxyModel(const QString &createEntryText, QObject *parent)
    : QVUXAccordionProxyModel(parent)
    , createEntryText_(createEntryText)
{}

bool QVUXParameterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (isCreateEntry(left))
        return false;
    return isCreateEntry(right) || QVUXAccordionProxyModel::lessThan(left, right);
}

bool QVUXParameterProxyModel::isCreateEntry(const QModelIndex &index) const
{
    return index.data().toString() == createEntryText_;
}
