#pragma once

#include "platform/widgets/tables/QVUXTableDataHandlerBase.h"
#include "vuxprompter_export.h"

#include <QHash>

class QAbstractItemDelegate;
class QVUXParameterDelegate;

namespace ui::param::def {
struct CheckboxSettings;
}

/// The rows and rules of a table whose columns are edited through delegates: what a new row holds,
/// what must be filled in, and which cells are valid. A ParameterTableWidget shows it.
///
///     auto *handler = new ParameterTableDataHandler({tr("Name"), tr("Width")}, this);
///     handler->addDelegate(1, widthDelegate);
///     table->setDataHandler(handler);
class VUXPROMPTER_EXPORT ParameterTableDataHandler : public QVUXTableDataHandlerBase
{
    Q_OBJECT

public:
    explicit ParameterTableDataHandler(QObject *parent = nullptr);
    ParameterTableDataHandler(const QStringList &headers, QObject *parent);

    void setHeaderLabels(const QStringList &headers);

    /// Deletes the delegate that the column had. The new one stays with its Qt parent.
    void addDelegate(int column, QAbstractItemDelegate *delegate);
    /// The caller owns the result, which is null for a column without a delegate.
    QAbstractItemDelegate *removeDelegate(int column);
    const QHash<int, QAbstractItemDelegate *> &delegates() const { return delegates_; }
    /// Null when the column has no delegate, or one of another kind.
    QVUXParameterDelegate *parameterDelegate(int column) const;
    /// Null unless the column's delegate edits a check box parameter.
    const ui::param::def::CheckboxSettings *checkBoxSettings(int column) const;

    /// What the columns with a delegate hold in a new row.
    void setDefaults(const QStringList &values);
    /// The same for a new row at one position.
    void setDefaults(int row, const QStringList &values);
    QStringList getDefaults() const;

    /// While the table is empty, the blank row is marked invalid in \a column.
    void setRequiresAtLeastOneRow(bool required, int column = 0);
    bool requiresAtLeastOneRow() const { return requiredCellColumn_ != kNoColumn; }
    /// -1 when the table may be empty.
    int requiredCellValueColumn() const { return requiredCellColumn_; }

    /// All cells of such a column are invalid until one of them holds a value.
    void setColumnRequiresAtLeastOneValue(int column, bool required);
    bool columnRequiresAtLeastOneValue(int column) const;

    bool isValid() const override;
    bool isValid(int row, int column) const;

    void setData(int row, int column, const QString &text, int role = Qt::EditRole) override;
    /// Stores the text as the column's delegate would after an edit, validity included.
    void setDataUsingDelegate(int row, int column, const QString &text);
    /// Replaces all rows, without regard to the defaults.
    void setRows(const QList<QStringList> &rows);

signals:
    void rowCreated(int row);
    void cellUpdated(int row, int column, const QString &data);

protected:
    void onRowCreated(int row) override;
    void onCellUpdated(int row, int column, const QString &text) override;

protected slots:
    virtual void onModelDataChanged();

private:
    static constexpr int kNoColumn = -1;
    static constexpr int kAnyRow = -1;

    void validateColumn(int column);

    QHash<int, QAbstractItemDelegate *> delegates_;
    QHash<int, QStringList> defaults_;
    int requiredCellColumn_ = kNoColumn;
    QList<int> requiredValueColumns_;
    bool loading_ = false;
    bool validating_ = false;
};
