#pragma once

#include "vuxplatform_export.h"

#include <QAbstractListModel>
#include <QSet>

/// Lists the rows of several flat models one after another. It owns none, and drops one that is
/// destroyed.
class VUXPLATFORM_EXPORT QVUXConcatenateListsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit QVUXConcatenateListsModel(QObject *parent = nullptr);

    void appendSourceModel(QAbstractItemModel *model);
    void insertSourceModel(int position, QAbstractItemModel *model);

    /// Gives every row a check state, which this model keeps by the row's text.
    void setCheckable(bool checkable);
    bool isCheckable() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Source
    {
        QAbstractItemModel *model;
        int rowCount;
    };

    void follow(QAbstractItemModel *model);
    void recount(QAbstractItemModel *model);
    int firstRowOf(const QAbstractItemModel *model) const;
    QModelIndex sourceIndex(const QModelIndex &index) const;

    QList<Source> sources_;
    QSet<QString> checked_;
    bool checkable_ = false;
};
