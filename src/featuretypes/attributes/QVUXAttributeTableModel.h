#pragma once

#include "featuretypes/attributes/AttributeTableRow.h"
#include "platform/schema/AttributeTypeTemplate.h"
#include "vuxprompter_export.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

class QSortFilterProxyModel;
class VUXDataTypeMgr;
class VUXFormat;
class VUXSchema;

/// The model behind every attribute table: one AttributeTableRow per attribute, the types that
/// the format offers, and the tri-state "exposed" state that the table's "Select All" box shows.
/// Derived models give the header and the rows. Columns are numbered alike in all tables.
class VUXPROMPTER_EXPORT QVUXAttributeTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        ExposedColumn = 0,
        NameColumn = 1,
        TypeColumn = 2,
        WidthColumn = 3,
        PrecisionColumn = 4,
        ValueColumn = 5,
        IndexColumn = 6,
    };
    /// Check state of column 0, besides Qt::CheckStateRole.
    static constexpr int kCheckRole = Qt::UserRole + 11;

    QVUXAttributeTableModel(const VUXFormat *format, VUXSchema *schema,
                            AttributeTypeEditContext context, QObject *parent = nullptr);
    ~QVUXAttributeTableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;

    /// Refuses a null or the current format; remembers the current one as the previous.
    virtual bool setFormat(const VUXFormat *format);
    virtual void update() {}
    virtual void updateFromInputSchema() {}
    virtual bool valid(QString &message) const;

    const VUXFormat *format() const { return format_; }
    VUXSchema *schema() const { return schema_; }

    /// A row and the type kept for it, as rowRecords() copies them.
    struct RowRecord
    {
        AttributeTableRow row;
        std::optional<AttributeType> type;
    };
    /// Copies of every row, in the model's order.
    QList<RowRecord> rowRecords() const;
    /// Replaces every row by \a records.
    void setRowRecords(const QList<RowRecord> &records);

    /// The rows that \a proxy shows, in its order.
    QList<AttributeTableRow *> data(const QSortFilterProxyModel *proxy) const;
    QList<AttributeTableRow *> unsortedData() const;
    QSet<QString> attributeNamesSet() const;
    QHash<QString, AttributeTypeTemplate> attributeTemplateTypeDict() const { return types_; }
    QStringList dataTypeList() const { return typeList_; }

    /// The row's type, parsed by \a types or by the format's manager.
    std::optional<AttributeType> attributeTypeFromRow(const AttributeTableRow *row,
                                                      const VUXDataTypeMgr *types = nullptr) const;
    /// The type text that the row's Type, Width, Precision and Index make.
    QString getAttributeTypeStringFromRow(const AttributeTableRow *row) const;
    /// Gives the new last row \a index the type of the row above, when it has none yet.
    void setAttributeTypeFromPreviousRow(const QModelIndex &index);

    Qt::CheckState checkState() const { return checkState_; }
    void selectAll(bool exposed);
    void setProxyModel(QSortFilterProxyModel *proxy);

    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    void setSelectionEditable(bool editable) { selectionEditable_ = editable; }
    bool isSelectionEditable() const { return selectionEditable_; }
    void setNamesNeverEditable(bool never) { namesNeverEditable_ = never; }
    bool isNamesNeverEditable() const { return namesNeverEditable_; }

    void setHorizontalHeaderLabels(const QStringList &labels);
    QStringList horizontalHeaderLabels() const { return horizontalLabels_; }
    void setVerticalHeaderLabels(const QStringList &labels);
    QStringList verticalHeaderLabels() const { return verticalLabels_; }

    /// The longest Width text among rows whose width is typed in the cell.
    QString longestItemInWidthColumn() const { return longestWidth_; }

public slots:
    /// Makes the model's order that of the proxy's sorting.
    void onSortingChanged();
    void updateCheckState();

signals:
    void exposedChanged(bool exposed);

protected:
    virtual void setupHeader() = 0;
    /// Builds the type dictionary from the format; derived models call it first.
    virtual void setupModelData() = 0;
    virtual void onCheckStateChanged(Qt::CheckState oldState, Qt::CheckState newState);

    /// The argument \a number of the type that column \a typeColumn of \a index's row names.
    const AttributeTypeArgument *attributeTypeArgument(const QModelIndex &index, int typeColumn,
                                                       int number) const;
    const AttributeTypeArgument *rowArgument(const AttributeTableRow *row, int number) const;
    QString findMatchingAttributeTypeName(const QString &typeText) const;
    void setAttributeTypeForRow(const std::optional<AttributeType> &type, AttributeTableRow *row);
    bool isRowValid(const AttributeTableRow *row, QString &message) const;

    AttributeTableRow *rowAt(int row) const;
    /// The type kept for a row, parallel to the rows.
    std::optional<AttributeType> keptType(int row) const;
    void setKeptType(int row, const std::optional<AttributeType> &type);
    /// Appends a row and its kept type, without telling views.
    AttributeTableRow *appendRowRecord(const AttributeTableRow &row,
                                       const std::optional<AttributeType> &type);
    void replaceRowRecord(int row, const AttributeTableRow &record,
                          const std::optional<AttributeType> &type);
    void removeRowRecords(int first, int count);
    void clearTypeDictionary();

    QStringList horizontalToolTips_;
    const VUXFormat *previousFormat_ = nullptr;
    /// The names of the attributes that the model stands for.
    QStringList attributeNames_;
    AttributeTypeEditContext context_;
    QString longestWidth_;

private:
    struct Entry
    {
        std::unique_ptr<AttributeTableRow> row;
        std::optional<AttributeType> type;
    };
    QList<int> visibleRows() const;

    QStringList horizontalLabels_;
    QStringList verticalLabels_;
    const VUXFormat *format_;
    VUXSchema *schema_;
    QHash<QString, AttributeTypeTemplate> types_;
    QStringList typeOrder_; ///< the dictionary's names in the order they were found
    QStringList typeList_;
    std::vector<Entry> entries_;
    Qt::CheckState checkState_ = Qt::Unchecked;
    QPointer<QSortFilterProxyModel> proxy_;
    bool editable_ = true;
    bool selectionEditable_ = true;
    bool namesNeverEditable_ = false;
};
