#pragma once

#include "featuretypes/attributes/AttributeTableRow.h"
#include "featuretypes/attributes/QVUXAttributeTableModel.h"
#include "vuxprompter_export.h"

#include <QWidget>

#include <optional>

class AttributeType;
class QTimer;
class QVUXAttributeTableModel;
class QVUXCheckBox;
class QVUXCheckedItemProxyModel;
class QVUXLineEdit;
class QVUXTableView;
class QVUXTableWidget;
class VUXFormat;
class VUXSchema;

/// A feature type's attributes in a sortable table with a "Filter" field and a "Select All"
/// box, and, where rows may be added, the buttons to add, remove and move them. The base of the
/// format attribute table and the user attribute table.
class VUXPROMPTER_EXPORT QVUXAttributeTable : public QWidget
{
    Q_OBJECT
public:
    enum TableType { UserAttributes = 0, FormatAttributes = 1 };
    enum Option {
        FixedRows = 0x1,          ///< no rows are added, removed or moved
        NamesNeverEditable = 0x2, ///< names stay as they are, even in an editable table
        AlwaysEditable = 0x4,     ///< editable even where the reader does not allow it
    };
    Q_DECLARE_FLAGS(Options, Option)

    QVUXAttributeTable(const VUXFormat *format, VUXSchema *schema, TableType type, Options options,
                       QWidget *parent = nullptr);
    ~QVUXAttributeTable() override;

    /// Refuses a null or unchanged format.
    virtual bool setFormat(const VUXFormat *format);
    virtual void updateFromSchema() {}
    virtual void updateFromInputSchema() {}
    virtual void setFocusOnFilter();

    const VUXFormat *format() const { return format_; }
    VUXSchema *schema() const { return schema_; }

    /// Appends a row and returns it.
    AttributeTableRow *addRow();
    /// \a inViewOrder clears the filter first and gives every row as the view sorts them.
    QList<AttributeTableRow *> rows(bool inViewOrder = false) const;
    QList<AttributeTableRow *> unsortedRows() const;
    /// Copies of the rows, to be put back with setRowRecords().
    QList<QVUXAttributeTableModel::RowRecord> rowRecords() const;
    void setRowRecords(const QList<QVUXAttributeTableModel::RowRecord> &records);
    int rowCount() const;
    std::optional<AttributeType> createAttributeTypeFromRow(const AttributeTableRow *row) const;
    /// The type text that the row makes, also when the format cannot read it.
    QString attributeTypeStringFromRow(const AttributeTableRow *row) const;
    /// Starts editing the name of the attribute \a name.
    void editAttribute(const QString &name);
    bool valid(QString &message) const;
    bool filtering() const;
    void hideSections(const QList<int> &columns);

    void setHorizontalHeaderLabels(const QStringList &labels);
    QStringList horizontalHeaderLabels() const;
    void setVerticalHeaderLabels(const QStringList &labels);
    QStringList verticalHeaderLabels() const;

    virtual void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    bool isNamesEditable() const;
    bool isRowsAddableAndReorderable() const { return !options_.testFlag(FixedRows); }
    void setSelectionEditable(bool editable);
    bool isSelectionEditable() const;
    void refreshView();

    QVUXTableView *view() const { return view_; }

public slots:
    void removeAllRows();

signals:
    /// The attributes changed: data, exposure or rows.
    void tableDataChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void setupModel();
    virtual void setupView() {}
    void setModel(QVUXAttributeTableModel *model);
    QVUXAttributeTableModel *model() const { return model_; }
    void setTable(QVUXTableWidget *table);
    QVUXTableWidget *table() const { return table_; }
    void setupFilter();
    QVUXCheckedItemProxyModel *proxy() const { return proxy_; }
    QVUXCheckBox *selectAllBox() const { return selectAll_; }
    QVUXLineEdit *filterField() const { return filter_; }
    Options options() const { return options_; }
    void updateButtons();

    QVUXTableView *view_ = nullptr;

private slots:
    void applyFilter();
    void onSelectAll(bool checked);
    void updateSelectAll();

private:
    const VUXFormat *format_;
    VUXSchema *schema_;
    QVUXCheckedItemProxyModel *proxy_ = nullptr;
    QVUXLineEdit *filter_ = nullptr;
    QVUXCheckBox *selectAll_ = nullptr;
    QTimer *filterTimer_ = nullptr;
    TableType tableType_;
    bool editable_;
    QVUXAttributeTableModel *model_ = nullptr;
    QVUXTableWidget *table_ = nullptr;
    Options options_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QVUXAttributeTable::Options)
