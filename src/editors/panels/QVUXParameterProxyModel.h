#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXAccordionProxyModel.h"

/// Sorts the parameters of a side panel in natural order, with the entry that creates one last.
class QVUXParameterProxyModel : public QVUXAccordionProxyModel
{
    Q_OBJECT

public:
    explicit QVUXParameterProxyModel(const QString &createEntryText, QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    bool isCreateEntry(const QModelIndex &index) const;

    QString createEntryText_;
};
