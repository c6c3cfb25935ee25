#include "settings/packages/QVUXPackageFilterProxyModel.h"

#include "platform/widgets/ItemRole.h"

QVUXPackageFilterProxyModel::QVUXPackageFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    matcher_.setCaseSensitivity(Qt::CaseInsensitive);
}

void QVUXPackageFilterProxyModel::setPattern(const QString &pattern)
{
    pattern_ = pattern;
    matcher_.setPattern(pattern);
    invalidateFilter();
}

bool QVUXPackageFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                   const QModelIndex &sourceParent) const
{
    if (pattern_.isEmpty())
        return true;
    const QString text =
        sourceModel()->index(sourceRow, 0, sourceParent).data(ItemRole::SearchText).toString();
    return matcher_.indexIn(text) >= 0;
}
