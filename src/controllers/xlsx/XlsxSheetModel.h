#pragma once

#include "platform/formats/CellRange.h"
#include "vuxprompter_export.h"

#include <QMap>
#include <QMetaType>
#include <QStandardItemModel>

#include <functional>

/// The sheets and named ranges of a workbook, one row each: whether it is read, its field names
/// row and its cell range as the user edits them, and, as data of the row, the sheet's used extent
/// and the columns last read from it. The view edits the first three; the picker reads and writes
/// all of them through the accessors here.
///
///     model.appendSheet("Data", extent, columns); // checked, field names from the first used row
///     model.userRange(model.rowOf("Data"));
class VUXPROMPTER_EXPORT XlsxSheetModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column { NameColumn = 0, HeaderColumn = 1, RangeColumn = 2 };

    /// What one column of a sheet yields: its name and the types of the plain and the derived
    /// attributes.
    struct ColumnInfo
    {
        int column = -1;
        QString name;
        QString type;
        QString formulaType;
        QString commentType;
        QString formattingType;
        QString hyperlinkType;
        QString rasterDataType;
        QString rasterInfoType;
    };
    using Columns = QMap<int, ColumnInfo>;

    /// A row's Field Names Row when it is empty or no row.
    static constexpr int kNoHeaderRow = -2;

    explicit XlsxSheetModel(QObject *parent = nullptr);

    /// Adds a sheet as a workbook read gives it: a sheet is read, a named range is not; both take
    /// their field names from the first used row, and a named range keeps to its cells.
    void appendSheet(const QString &name, const workbook::CellRange &extent,
                     const Columns &columns);
    void removeAllSheets();

    QString name(int row) const;
    /// The row of the sheet of that name; -1 when there is none.
    int rowOf(const QString &name) const;

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    /// Checks the rows for which \a isChecked says so.
    void checkRows(const std::function<bool(const QString &name)> &isChecked);
    /// Checks or unchecks every row and the heading.
    void setAllChecked(bool checked);
    /// The heading's check box as the rows stand: checked, unchecked or partly.
    void updateHeaderCheckState();

    QString fieldNamesRow(int row) const;
    void setFieldNamesRow(int row, const QString &text);
    /// The field names row as an index from 0; kNoHeaderRow when there is none.
    int headerRow(int row) const;

    QString rangeText(int row) const;
    void setRangeText(int row, const QString &text);
    /// The cell range that the user gave; open where the text is empty or no range.
    workbook::CellRange userRange(int row) const;
    /// Marks each row's cell range as valid or not for the delegate.
    void markRangeValidity();

    /// The used extent as read; open sides where the reader gave none.
    workbook::CellRange extent(int row) const;
    void setExtent(int row, const workbook::CellRange &extent);
    Columns columns(int row) const;
    void setColumns(int row, const Columns &columns);

private:
    QStandardItem *itemAt(int row, int column) const;
};

Q_DECLARE_METATYPE(workbook::CellRange)
Q_DECLARE_METATYPE(XlsxSheetModel::Columns)
