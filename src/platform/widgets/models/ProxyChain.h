#pragma once

#include "vuxplatform_export.h"

#include <QModelIndex>

/// The model at the bottom of any proxies.
VUXPLATFORM_EXPORT QAbstractItemModel *baseModel(QAbstractItemModel *model);

/// The cell of the base model that @p index shows; invalid for one that a proxy made up.
VUXPLATFORM_EXPORT QModelIndex toBaseIndex(const QModelIndex &index);

/// The cell of @p model that shows @p baseIndex.
VUXPLATFORM_EXPORT QModelIndex fromBaseIndex(const QAbstractItemModel *model,
                                             const QModelIndex &baseIndex);
