#pragma once

#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "vuxplatform_export.h"

/// The values of a QVUXCachedDataModel in natural order.
class VUXPLATFORM_EXPORT QVUXSortedCachedDataProxyModel : public QVUXNaturalSortProxyModel
{
    Q_OBJECT

public:
    explicit QVUXSortedCachedDataProxyModel(QAbstractItemModel *source, QObject *parent = nullptr);
};
