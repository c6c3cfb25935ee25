#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

class QStandardItemModel;

/// A table of HTTP header names and values, with buttons to add, remove and move rows.
///
///     headers->setValues(service.getRequestHeaders(), service.isReadOnly());
///     connect(headers, &QVUXHttpHeaderTable::modified, this, &Pane::onModified);
///     service.setRequestHeaders(headers->getValues());
class VUXPLATFORM_EXPORT QVUXHttpHeaderTable : public QVUXTableWidget
{
    Q_OBJECT

public:
    explicit QVUXHttpHeaderTable(QWidget *parent = nullptr);

    /// Replaces the rows; a locked table can't be changed.
    void setValues(const NamedValues &headers, bool locked);
    /// The rows that have a name, blanks around it dropped.
    NamedValues getValues() const;

signals:
    /// The user changed, added, removed or moved a row.
    void modified();

private:
    QStandardItemModel *model_;
    bool loading_ = false;
};
