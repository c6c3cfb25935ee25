#pragma once

#include "vuxplatform_export.h"

#include <QAbstractTableModel>
#include <QStringList>

/// A read-only table over rows of text.
class VUXPLATFORM_EXPORT QVUXTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Each of @p rows holds its cells joined by @p separator.
    QVUXTableModel(const QStringList &rows, const QStringList &columnTitles,
                   const QString &separator, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<QStringList> rows_;
    QStringList columnTitles_;
};
