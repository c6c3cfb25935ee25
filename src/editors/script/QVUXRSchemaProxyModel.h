#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXAccordionProxyModel.h"

/// Sorts and filters the tree of data frames, and writes what is dragged or double-clicked as R:
/// a data frame by its name, a column as frame$column.
class QVUXRSchemaProxyModel : public QVUXAccordionProxyModel
{
    Q_OBJECT

public:
    using QVUXAccordionProxyModel::QVUXAccordionProxyModel;

    /// The references of the rows at `indexes`, in that order, joined with ",".
    QString referenceText(const QModelIndexList &indexes) const;

    QMimeData *mimeData(const QModelIndexList &indexes) const override;
};
