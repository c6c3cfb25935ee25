#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXAccordionProxyModel.h"

/// Sorts the attributes of a side panel by name, ahead of the entries that carry a sort key.
class QVUXAttributeProxyModel : public QVUXAccordionProxyModel
{
    Q_OBJECT

public:
    using QVUXAccordionProxyModel::QVUXAccordionProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
