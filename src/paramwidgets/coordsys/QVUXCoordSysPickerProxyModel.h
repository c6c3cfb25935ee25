#pragma once

#include "vuxprompter_export.h"

#include <QSortFilterProxyModel>

/// Shows the rows of a catalogue and, after them, a bold row that stands for the gallery.
class VUXPROMPTER_EXPORT QVUXCoordSysPickerProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QObject::parent;
    using QSortFilterProxyModel::QSortFilterProxyModel;

    static QString moreText();

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
};
