#pragma once

#include <QAbstractListModel>
#include <QPointer>

/// The rows of a catalogue that match a typed text, best first.
class CompletionMatches : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setCatalogue(QAbstractItemModel *catalogue, int searchRole);
    /// Matches among @p favourites come first, in that order.
    void search(const QString &text, const QStringList &favourites);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QPointer<QAbstractItemModel> catalogue_;
    int searchRole_ = Qt::DisplayRole;
    QVector<int> rows_;
};
