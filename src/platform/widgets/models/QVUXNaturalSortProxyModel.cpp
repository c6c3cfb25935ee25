/*
 * Compares two strings in natural order and leaves every other pair of values to Qt's own
 * comparison.
 */
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"

#include "platform/core/Strings.h"

QVUXNaturalSortProxyModel::QVUXNaturalSortProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

bool QVUXNaturalSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant leftValue = left.data(sortRole());
    const QVariant rightValue = right.data(sortRole());
    // One side that is no string is enough for Qt's path, so numbers sort by value.
    if (leftValue.userType() != QMetaType::QString || rightValue.userType() != QMetaType::QString)
        return QSortFilterProxyModel::lessThan(left, right);
    return QVUXNaturalStringCompare(leftValue.toString(), rightValue.toString());
}
