/*
 * Checks the selection widgets: a flat list with a filter, a tree built from dotted names, a modal
 * picker and a list with a user-defined order. The helpers find items by their visible text and
 * toggle them by keyboard, so the tests go through the view and read the outcome from selection().
 * In two tests a model tester watches the item model while items, selection and filter change.
 */
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/selection/QVUXListPromptDlg.h"
#include "platform/widgets/selection/QVUXOrderedAttributeListWidget.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "platform/widgets/selection/QVUXSelectionTreeWidget.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeView>

using namespace vuxtest;

namespace {

// Finds the first item with exactly this text at any depth. Without a match the result is an
// invalid index.
QModelIndex row(const QTreeView *view, const QString &text)
{
    const QAbstractItemModel *model = view->model();
    return model
        ->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive)
        .value(0);
}

// Space toggles the current item, so calling this for a ticked item unticks it.
void tick(QTreeView *view, const QString &text)
{
    view->setCurrentIndex(row(view, text));
    QTest::keyClick(view, Qt::Key_Space);
}

} // namespace

TEST(Selection, SelectAllActsOnTheFilteredItemsAndHiddenOnesStaySelected)
{
    QVUXSelectionWidget widget;
    const QAbstractItemModelTester tester(widget.view()->model(),
                                          QAbstractItemModelTester::FailureReportingMode::Warning);
    // "zone" is what the user sees, while selection() returns "@Value(zone)". Its order of -1 puts
    // it ahead of the others.
    widget.setItems({"road10", "road2", "river", "zone"},
                    {{"zone", {.order = -1, .value = "@Value(zone)"}}});
    widget.setInvalidItems({"gone"}, "Attribute missing");
    // "gone" survives because it was listed as invalid; "unknown" is in neither list and is
    // dropped.
    widget.setSelection({"@Value(zone)", "gone", "unknown"});
    EXPECT_EQ(row(widget.view(), "gone").data(Qt::ToolTipRole).toString(), "Attribute missing");
    EXPECT_EQ(child<QCheckBox>(widget, "selectAll")->checkState(), Qt::PartiallyChecked);

    // The filter ignores case and leaves the two roads. Selecting all adds them and keeps the
    // hidden selected items. road2 comes before road10 because numbers are compared by value.
    typeText(widget.filterEdit(), "ROAD");
    click(child<QCheckBox>(widget, "selectAll"));
    EXPECT_EQ(widget.selection(), QStringList({"@Value(zone)", "gone", "road2", "road10"}));
}

TEST(Selection, TreeTicksBranchesUnlessNodesAreExplicit)
{
    for (const bool explicitNodes : {false, true}) {
        QVUXSelectionTreeWidget tree;
        const QAbstractItemModelTester tester(
            tree.view()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        tree.setExplicitNodeSelection(explicitNodes);
        // The last two names contain empty parts, which the tree model must cope with as well.
        tree.setItems({"public.roads", "public.rivers", "old.deep.roads", ".hidden", ""});
        tree.setSelection({"old.deep.roads"});
        show(tree);
        // Branches above a selected item are opened, so the user can see the tick.
        EXPECT_TRUE(tree.view()->isExpanded(row(tree.view(), "deep")));

        // Ticking a branch selects its leaves, or just the branch itself when nodes are explicit.
        tick(tree.view(), "public");
        EXPECT_EQ(tree.selection(),
                  explicitNodes ? QStringList({"old.deep.roads", "public"})
                                : QStringList({"old.deep.roads", "public.rivers", "public.roads"}));
        screenshot(tree);
    }
}

TEST(Selection, DialogReturnsTheDoubleClickedItemOrNothing)
{
    const QVUXSelectionRequest request{
        .title = "Pick", .items = {"a", "b", "c"}, .selected = {"c"}, .singleSelection = true};
    expectModal([](QDialog &dialog) {
        auto *view = child<QTreeView>(dialog);
        EXPECT_EQ(view->currentIndex().data().toString(), "c");
        const QPoint position = view->visualRect(row(view, "b")).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, position);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, position);
    });
    // The double click both picks "b" and closes the dialog, without OK.
    EXPECT_EQ(QVUXSelectionDialog(request, nullptr).value_or(QStringList()), QStringList("b"));

    // Cancelling gives no value at all, which callers can tell apart from an empty list.
    expectModal(clickCancel);
    EXPECT_FALSE(QVUXSelectionDialog(request, nullptr));
}

TEST(Selection, OrderedListKeepsTheUsersOrderAndAsksForListElements)
{
    QVUXOrderedAttributeListWidget widget("Attributes");
    widget.setItems({"a", "b", "parts{}.ring{}.x"});
    widget.setSelection({"b", "a"});
    show(widget);

    expectModal<QVUXListPromptDlg>([](QDialog &dialog) {
        // Each {} asks for an index. The last box is set to 3 and the first stays at 0, giving
        // parts{0}.ring{3}.x.
        dialog.findChildren<QSpinBox *>().last()->setValue(3);
        clickOk(dialog);
    });
    tick(child<QTreeView>(widget), "parts{}.ring{}.x");
    auto *chosen = child<QAbstractItemView>(widget, "chosenItems");
    // The chosen items start as b, a; moving row 0 down swaps them.
    chosen->setCurrentIndex(chosen->model()->index(0, 0));
    click(child<QAbstractButton>(widget, "moveDown"));
    EXPECT_EQ(widget.selection(), QStringList({"a", "b", "parts{0}.ring{3}.x"}));
    screenshot(widget);

    // Ticking the list attribute again asks for indexes again, and cancelling leaves the earlier
    // choice in place. Ticking "b" then removes it.
    expectModal(clickCancel);
    tick(child<QTreeView>(widget), "parts{}.ring{}.x");
    tick(child<QTreeView>(widget), "b");
    EXPECT_EQ(widget.selection(), QStringList({"a", "parts{0}.ring{3}.x"}));
}

// Anything quadratic would run into the time limit.
TEST(Selection, CopesWithAHundredThousandItems)
{
    // Five leaves share a branch, which makes 20,000 branches: item 35 becomes s7.t35.
    QStringList items;
    for (int i = 0; i < 100'000; ++i)
        items += QString("s%1.t%2").arg(i / 5).arg(i);

    QVUXSelectionTreeWidget tree({.keepOrder = true});
    show(tree);
    tree.setItems(items);
    tree.setSelection(items);
    settle();
    tree.filterEdit()->setText("7");
    // Acts on the filtered items right after the filter text changes, with no event processing in
    // between. The filter looks at the whole name, so s7.t35 is unticked because of its branch.
    tree.setSelectAll(false);
    settle();
    EXPECT_EQ(tree.selection().size(), items.size() - items.filter("7").size());
}
