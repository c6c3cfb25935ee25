#pragma once

#include "vuxplatform_export.h"

#include <QMap>
#include <QObject>
#include <QStringList>

class QStandardItemModel;

/// Owns the item model of an editable table and reads and writes it as text. Subclasses follow the
/// changes through the on... operations. Every cell of a row has an item.
class VUXPLATFORM_EXPORT QVUXTableDataHandlerBase : public QObject
{
    Q_OBJECT

public:
    explicit QVUXTableDataHandlerBase(QObject *parent = nullptr);

    QStandardItemModel *model() const;
    int rowCount() const;
    int columnCount() const;

    /// All rows.
    virtual QList<QStringList> data(int role = Qt::EditRole) const;
    QString data(int row, int column, int role = Qt::EditRole) const;
    /// The table grows to hold the cell.
    virtual void setData(int row, int column, const QString &text, int role = Qt::EditRole);

    /// Whether no enabled cell is marked invalid.
    virtual bool isValid() const;

    /// Maps a column to its first number. The column counts up from there and can't be edited.
    void setAutoNumColumns(const QMap<int, int> &columns);

signals:
    /// Emitted after any change of cells or rows.
    void dataChanged();

protected:
    /// Called for a row that was inserted without items, but not for one that was moved.
    virtual void onRowCreated(int row);
    virtual void onCellUpdated(int row, int column, const QString &text);

private:
    void onRowsInserted(int first, int last);
    void createItems(int firstRow, int lastRow);
    void renumberFrom(int firstRow);

    QStandardItemModel *model_;
    QMap<int, int> autoNumColumns_;
};
