#pragma once

#include "platform/widgets/dialogs/QVUXHelpAssistant.h"
#include "vuxplatform_export.h"

#include <QStandardItemModel>

/// An editable table of two columns, read and written as a list of pairs.
class VUXPLATFORM_EXPORT QVUXStringPairListModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit QVUXStringPairListModel(QObject *parent = nullptr);

    using QStandardItemModel::setData;
    using QStandardItemModel::setHeaderData;

    void setHeaderData(const QVUXStringPair &titles);
    void setData(const QVUXStringPairList &pairs);
    /// Leaves out rows that are wholly empty.
    QVUXStringPairList getData() const;
};
