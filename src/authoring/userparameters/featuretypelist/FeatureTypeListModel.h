#pragma once

#include <QStandardItemModel>
#include <QStringList>

/// The rows of a fixed list of feature types, each with a display name that may be empty.
class FeatureTypeListModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column { DisplayNameColumn, FeatureTypeColumn, ColumnCount };

    struct Entry
    {
        QString featureType;
        QString displayName = {};
    };

    explicit FeatureTypeListModel(QObject *parent);

    /// Leaves out the rows without a feature type. A display name of blanks counts as none.
    QList<Entry> entries() const;
    void appendEntries(const QList<Entry> &entries);
    /// The texts that are not empty, in row order.
    QStringList texts(Column column) const;
    QString text(int row, Column column) const;

    /// Gives each row that has no display name its feature type for one.
    void fillDisplayNames();

    // Rows are dragged whole, although the view may hide their first cell.
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
};
