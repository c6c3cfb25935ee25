#pragma once

#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "vuxplatform_export.h"

#include <QSet>

/// A sort and filter proxy that can put a check box on each row. Ticks outlast sorting and
/// filtering.
class VUXPLATFORM_EXPORT QVUXRowSelectModel : public QVUXNaturalSortProxyModel
{
    Q_OBJECT

public:
    using QVUXNaturalSortProxyModel::QVUXNaturalSortProxyModel;

    void setCheckable(bool checkable);

    /// The ticked rows of the SOURCE model, ascending, with those that the filter hides.
    QList<int> selected() const;
    int numSelected() const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

public slots:
    /// Both act on the rows that pass the filter.
    void selectAll();
    void deselectAll();

private:
    bool hasCheckBox(const QModelIndex &index) const;
    void tickRows(int first, int last, bool ticked);

    QSet<QPersistentModelIndex> ticked_;
    bool checkable_ = false;
};
