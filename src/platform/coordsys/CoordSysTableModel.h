#pragma once

#include "vuxplatform_export.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

struct CoordSysRecord;

/// The catalogue of coordinate systems as a table. It filters and sorts by itself, because a proxy
/// model is too slow to follow the keys with this many rows.
class VUXPLATFORM_EXPORT CoordSysTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Scope {
        All,
        Proj, ///< Without the product's own short names.
    };

    enum Column { AnyColumn = -1, Name, Description, Type, Datum, Ellipsoid, Area, ColumnCount };

    explicit CoordSysTableModel(Scope scope, QObject *parent = nullptr);

    /// The cells of a system's row in one case-folded text.
    static QString searchText(const CoordSysRecord &system);

    const CoordSysRecord &system(int row) const;
    /// The row of the system that \a value names, or -1 when it is not listed.
    int rowOf(const QString &value) const;
    /// Lists the systems whose \a column holds every word of \a text, in any case.
    void setFilter(int column, const QString &text);

    /// Gives each name a check box. A tick stays while the filter hides its row.
    void setCheckable(bool checkable);
    /// In the order in which they were ticked.
    QVector<CoordSysRecord> checkedSystems() const;
    void uncheckAll();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    /// Column -1 brings back the catalogue's own order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    static QString cellText(const CoordSysRecord &system, int column);
    static QString typeText(const CoordSysRecord &system);

    bool passesFilter(int position) const;
    void listRows();

    const QVector<CoordSysRecord> &systems_;
    const int first_;
    // These three hold positions in systems_.
    QVector<int> sorted_;
    QVector<int> rows_;
    QVector<int> checked_;
    int filterColumn_ = AnyColumn;
    QStringList filterWords_;
    bool checkable_ = false;
};
