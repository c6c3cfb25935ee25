/*
 * Orders rows by check state when both cells have one and the two differ, and otherwise by natural
 * comparison of their sort-role text.
 */
#include "platform/widgets/models/QVUXCheckedItemProxyModel.h"

#include "platform/core/Strings.h"

QVUXCheckedItemProxyModel::QVUXCheckedItemProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterKeyColumn(-1);
}

bool QVUXCheckedItemProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant leftState = left.data(Qt::CheckStateRole);
    const QVariant rightState = right.data(Qt::CheckStateRole);
    // Unchecked is 0 and Checked is 2, so ascending order puts unticked rows first.
    if (leftState.isValid() && rightState.isValid() && leftState != rightState)
        return leftState.toInt() < rightState.toInt();
    return QVUXNaturalStringCompare(left.data(sortRole()).toString(),
                                    right.data(sortRole()).toString());
}
