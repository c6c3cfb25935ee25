/*
 * Checks the table widget together with its models, delegates and header. The fixture stacks them:
 * the handler owns the real rows, the blank row model adds an empty row below them, and the table
 * shows the result. Edits go in through the view or the blank row model and are compared with what
 * the handler holds. The remaining tests use the models without a table, among them one for
 * sorting and one for ticked rows under a filter.
 */
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "platform/widgets/delegates/QVUXStyledItemCellDelegate.h"
#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/models/QVUXRowSelectModel.h"
#include "platform/widgets/models/QVUXTableModel.h"
#include "platform/widgets/tables/QVUXHeaderView.h"
#include "platform/widgets/tables/QVUXSelectAllCheckBox.h"
#include "platform/widgets/tables/QVUXTableDataHandlerBase.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>

using namespace vuxtest;

namespace {

constexpr auto kWarn = QAbstractItemModelTester::FailureReportingMode::Warning;

// Fills the second column of a row as it is created, which is where "new" in the expected contents
// comes from.
class Handler : public QVUXTableDataHandlerBase
{
protected:
    void onRowCreated(int row) override { setData(row, 1, "new"); }
};

class Table : public testing::Test
{
protected:
    Table()
    {
        handler.model()->setHorizontalHeaderLabels({"Name", "Kind"});
        blankRows.setSourceModel(handler.model());
        table.setModel(&blankRows);
        table.setMoveButtonsVisible(true);
        table.enableCopyPaste("KEY");
        show(table);
        // Key presses for cut, delete and Tab are sent to the view, so it takes the focus.
        view->setFocus();
    }

    // Writes past the blank row straight into the handler. The second column is set last and
    // replaces the text put there on creation: "a" gives a:A.
    void fill(const QStringList &names)
    {
        for (int row = 0; row < names.size(); ++row) {
            handler.setData(row, 0, names[row]);
            handler.setData(row, 1, names[row].toUpper());
        }
    }

    // Cells are joined by colons and rows by spaces, as in "a:A b:B"; a row of two empty cells
    // shows as ":".
    QString contents() const
    {
        QStringList rows;
        for (const QStringList &cells : handler.data())
            rows += cells.join(':');
        return rows.join(' ');
    }

    QAbstractButton *tool(const QString &name) const { return child<QAbstractButton>(table, name); }
    // Rows are counted in the blank row model, so the number of real rows is the index of the
    // blank one.
    void goTo(int row, int column = 0) { view->setCurrentIndex(blankRows.index(row, column)); }

    // The order of these members matters: the tester and the view are initialised from members
    // above them, and the models are destroyed after the table that shows them.
    Handler handler;
    QVUXBlankRowModel blankRows;
    QAbstractItemModelTester tester{&blankRows, kWarn};
    QVUXTableWidget table;
    QVUXTableView *view = table.tableView();
};

} // namespace

TEST_F(Table, OnlyAValueTurnsTheBlankRowIntoARealOne)
{
    blankRows.setRequiredCellColumn(0);
    // A persistent index keeps pointing at the cell while the blank row turns into a real one.
    const QPersistentModelIndex blank = blankRows.index(0, 0);
    EXPECT_TRUE(QVUXStyledItemDelegate::isCellInvalid(blank));
    screenshot(table);
    // Neither an empty text nor a value in another role creates a row. The role's value is still
    // kept and must be found in the real row later.
    blankRows.setData(blank, "");
    blankRows.setData(blank, 4, ItemRole::ValueKind);
    EXPECT_EQ(handler.rowCount(), 0);

    goTo(0);
    view->edit(blank);
    typeText(child<QLineEdit>(*view), "a");
    view->commitOpenEditor();
    EXPECT_EQ(contents(), "a:new");
    EXPECT_EQ(blank.data(ItemRole::ValueKind).toInt(), 4);
    // One real row and the fresh blank row below it.
    EXPECT_EQ(blankRows.rowCount(), 2);
    EXPECT_TRUE(handler.isValid());
}

TEST_F(Table, RowsAreAddedMovedAndRemovedButPinnedOnesStay)
{
    fill({"a", "b", "else"});
    // The flags sit on one cell, yet they hold for the whole row.
    handler.model()->item(2, 1)->setData(true, ItemRole::NotMovable);
    handler.model()->item(2, 1)->setData(true, ItemRole::NotRemovable);
    const QSignalSpy moved(&table, &QVUXTableWidget::endMoveRows);

    goTo(0);
    click(tool("moveDown"));
    EXPECT_EQ(contents(), "b:B a:A else:ELSE");
    // The signal carries the old row and the new one.
    EXPECT_EQ(moved.value(0), QVariantList({0, 1}));
    // "a" is now directly above the pinned row and cannot go further down.
    EXPECT_FALSE(tool("moveDown")->isEnabled());

    goTo(2);
    EXPECT_FALSE(tool("removeRows")->isEnabled());
    // Started from the pinned row, the new row is inserted above it, so the pinned one stays last.
    click(tool("addRow"));
    EXPECT_EQ(contents(), "b:B a:A :new else:ELSE");

    view->selectAll();
    // With everything selected, Delete removes what it may and leaves the pinned row.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(contents(), "else:ELSE");
}

TEST_F(Table, RowsArePastedOnlyWhereTheKeyIsTheSame)
{
    fill({"a", "b", ""});
    goTo(0);
    QTest::keySequence(view, QKeySequence::Cut);
    // After the cut, "b" is the current row, and the pasted row goes below it.
    click(tool("pasteRows"));
    EXPECT_EQ(contents(), "b:B a:A :");
    // Row 2 is empty and is filled by the paste; row 3 is the blank row, where the paste adds a
    // new one. The same cut row can be pasted repeatedly.
    goTo(2);
    click(tool("pasteRows"));
    goTo(3);
    click(tool("pasteRows"));
    EXPECT_EQ(contents(), "b:B a:A a:A a:A");

    // The copied rows were stored under the old key, so they no longer count as something to
    // paste.
    table.enableCopyPaste("OTHER");
    EXPECT_FALSE(tool("pasteRows")->isEnabled());
}

TEST_F(Table, ACellDelegateFollowsItsRowAndStoresTheChoicesValue)
{
    fill({"a", "b"});
    auto *choices = new QVUXChoiceDelegate(view);
    // The cell shows "Numeric" while the value "N" goes into the role set below.
    choices->setChoices({"S", "N"}, {"String", "Numeric"});
    choices->setValueRole(ItemRole::ComparisonOp);
    auto *cells = new QVUXStyledItemCellDelegate(view);
    // Registered for the second row. Once the first row is removed, that cell is in row 0, and the
    // delegate must have moved with it.
    cells->addDelegate(handler.model()->index(1, 1), choices);
    view->setItemDelegateForColumn(1, cells);
    const QSignalSpy set(cells, &QVUXStyledItemDelegate::modelSet);
    blankRows.removeRow(0);

    goTo(0, 1);
    view->edit(view->currentIndex());
    auto *box = child<QVUXComboBox>(*view);
    QTest::keyClicks(box, "N");
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    EXPECT_EQ(contents(), "b:Numeric");
    EXPECT_EQ(handler.data(0, 1, ItemRole::ComparisonOp), "N");
    EXPECT_EQ(set.size(), 1);

    // A text that is not among the choices is written but makes the table invalid.
    cells->setModelData("unknown", handler.model(), handler.model()->index(0, 1));
    EXPECT_FALSE(handler.isValid());
}

TEST_F(Table, HeadingsReportTheirCheckBoxesAndDisclosure)
{
    fill({"a"});
    handler.model()->setColumnCount(3);
    QVUXHeaderView *header = view->headerView();
    header->setHeading(1, "Read", true);
    header->setHeading(2, "");
    blankRows.setHeaderData(2, Qt::Horizontal, QVUXHeaderView::DisclosureClosed,
                            ItemRole::HeaderDisclosure);
    table.setSelectAllCheckboxVisible(true);
    const QSignalSpy ticked(header, &QVUXHeaderView::checkBoxClicked);
    const QSignalSpy disclosed(header, &QVUXHeaderView::disclosureStateChanged);
    const auto clickSection = [header](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(section) + 10, header->height() / 2});
    };
    // The sections need their final positions before clickSection() reads them.
    settle();
    screenshot(table);

    clickSection(1);
    click(tool("selectAll"));
    blankRows.setHeaderData(1, Qt::Horizontal, true, ItemRole::HeaderDisabled);
    clickSection(1);
    // The disclosure starts closed, so the click reports section 2 with true.
    clickSection(2);
    EXPECT_TRUE(ticked == QList<QVariantList>({{1, true}, {1, true}}));
    EXPECT_TRUE(disclosed == QList<QVariantList>({{2, true}}));
}

TEST_F(Table, ColumnsFillTheViewAndTabSkipsSome)
{
    fill({"a", "b"});
    view->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    view->setMinimumColumnSize(1, 200);
    view->setResizeMode(QVUXTableView::ResizeMode::FitToView);
    // Both widths must be filled exactly. At 280 the second column still keeps its 200, leaving at
    // most 80 for the first.
    for (const int width : {700, 280}) {
        table.resize(width, 200);
        settle();
        EXPECT_EQ(view->horizontalHeader()->length(), view->viewport()->width());
        EXPECT_GE(view->columnWidth(1), 200);
    }

    // From the first cell Tab passes over column 1 and lands in the next row.
    view->setSkipColsForKeyboardNavigation({1});
    goTo(0);
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(view->currentIndex() == blankRows.index(1, 0));
}

TEST(BlankRowModel, NumbersFollowTheRowsAndTheMinimumIsKept)
{
    Handler handler;
    handler.model()->setColumnCount(2);
    // Column 0 is numbered from 10. Writing to row 1 creates two rows; when the first goes, "b" is
    // renumbered to 10.
    handler.setAutoNumColumns({{0, 10}});
    handler.setData(1, 1, "b");
    QVUXBlankRowModel blankRows;
    blankRows.setSourceModel(handler.model());
    blankRows.setMinimumRows(1);

    blankRows.removeRow(0);
    EXPECT_TRUE(handler.data() == QList<QStringList>({{"10", "b"}}));
    // Asks for two rows although one real row is left. The minimum of one brings back a fresh row,
    // numbered 10 and filled by onRowCreated().
    blankRows.removeRows(0, 2);
    EXPECT_TRUE(handler.data() == QList<QStringList>({{"10", "new"}}));
}

TEST(BlankRowModel, AddsRowsBehindASortingProxy)
{
    QStringListModel names({"b10", "b2"});
    QVUXNaturalSortProxyModel sorted;
    sorted.setSourceModel(&names);
    sorted.sort(0);
    QVUXBlankRowModel blankRows;
    blankRows.setSourceModel(&sorted);
    const QAbstractItemModelTester tester(&blankRows, kWarn);

    // Sorted, the names read b2, b10, with the blank row at index 2. The new name is appended to
    // the source but appears at index 1, so the row moves while it is being created.
    blankRows.setData(blankRows.index(2, 0), "b3");
    EXPECT_EQ(names.stringList(), QStringList({"b10", "b2", "b3"}));
    EXPECT_EQ(blankRows.index(1, 0).data().toString(), "b3");
}

TEST(RowSelectModel, TicksOutlastTheFilter)
{
    QVUXTableModel source({"road|1", "river|2", "zone|3"}, {"Name", "Id"}, "|");
    QVUXRowSelectModel model;
    model.setSourceModel(&source);
    model.setCheckable(true);
    const QAbstractItemModelTester tester(&model, kWarn);
    QVUXSelectAllCheckBox selectAll;
    selectAll.setModel(&model);

    // Ticks "zone" in source row 2. The filter then leaves just "river", and selecting all adds
    // source row 1 without losing the hidden tick.
    model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole);
    model.setFilterFixedString("RIV");
    click(&selectAll);
    EXPECT_TRUE(model.selected() == QList<int>({1, 2}));
    model.setFilterFixedString({});
    // "road" was hidden when all were selected, so it is still unticked.
    EXPECT_EQ(selectAll.checkState(), Qt::PartiallyChecked);
}
