#pragma once

#include "vuxplatform_export.h"

#include <QSortFilterProxyModel>

/// Sorts and filters a table whose first column holds check boxes: that column sorts by check
/// state, the others in natural order, and the filter matches text in any column, ignoring case.
class VUXPLATFORM_EXPORT QVUXCheckedItemProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QVUXCheckedItemProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
