#pragma once

#include "vuxplatform_export.h"

#include <QSortFilterProxyModel>

/// Sorts texts as people do, "road2" before "road10", and filters without regard to case.
class VUXPLATFORM_EXPORT QVUXNaturalSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QVUXNaturalSortProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
