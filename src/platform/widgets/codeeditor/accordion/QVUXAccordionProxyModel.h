#pragma once

#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"

/// Sorts side-panel entries in natural order, filters them, and packs them for a drag into the
/// editor.
class VUXPLATFORM_EXPORT QVUXAccordionProxyModel : public QVUXNaturalSortProxyModel
{
    Q_OBJECT

public:
    explicit QVUXAccordionProxyModel(QObject *parent = nullptr);

    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
};
