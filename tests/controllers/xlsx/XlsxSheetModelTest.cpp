#include "controllers/xlsx/XlsxSheetModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using workbook::CellRange;

TEST(XlsxSheetModel, KeepsEachSheetsStateAsDataAndTellsOnlyOfWhatIsShown)
{
    XlsxSheetModel model;
    XlsxSheetModel::Columns columns;
    columns[1] = {1, "road", "vux_buffer"};
    model.appendSheet("Roads", CellRange{0, 2, 2, 9}, columns);
    model.appendSheet("Roads/ends", CellRange{0, 2, 1, 5}, {});

    // A sheet is read from under its first used row; a named range keeps to its cells.
    EXPECT_EQ(model.rowOf("Roads/ends"), 1);
    EXPECT_EQ(model.rowOf("Parks"), -1);
    EXPECT_TRUE(model.isChecked(0));
    EXPECT_EQ(model.fieldNamesRow(0), "3");
    EXPECT_EQ(model.headerRow(0), 2);
    EXPECT_EQ(model.rangeText(0), "4:");
    EXPECT_FALSE(model.isChecked(1));
    EXPECT_EQ(model.rangeText(1), "A4:B6");
    EXPECT_EQ(model.columns(0).value(1).name, "road");
    EXPECT_EQ(model.extent(1), (CellRange{0, 2, 1, 5}));

    // What the view does not show changes without a word, so the picker does not react to it.
    QSignalSpy changed(&model, &QStandardItemModel::dataChanged);
    model.setExtent(0, CellRange{0, 2, 3, 20});
    model.setColumns(0, {});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.extent(0).endColumn, 3);
    EXPECT_TRUE(model.columns(0).isEmpty());

    model.setFieldNamesRow(0, "");
    EXPECT_EQ(model.headerRow(0), XlsxSheetModel::kNoHeaderRow);
    EXPECT_EQ(changed.count(), 1);

    model.setChecked(1, true);
    model.updateHeaderCheckState();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), Qt::Checked);
    model.setChecked(0, false);
    model.updateHeaderCheckState();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(),
              Qt::PartiallyChecked);

    // Out of range rows read as nothing and take no writes.
    model.setRangeText(7, "A1");
    EXPECT_EQ(model.name(-1), QString());
    EXPECT_EQ(model.userRange(7), CellRange());
}
