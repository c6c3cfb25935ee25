/*
 * Checks the delegate that edits table cells with parameter widgets, on a small model in a shown
 * window with simulated keys and clicks. A definition line tells a column which widget to use;
 * committing writes the stored text to the cell and, beside it, its kind and validity, while
 * painting turns the stored text into a readable one. In the tests with sets, the text in column 0
 * picks the inner form that column 1 edits.
 */
#include "paramform/containers/QVUXParameterMultiParam.h"
#include "paramform/delegates/QVUXMultiParameterDelegate.h"
#include "platform/paramdef/Parser.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "support/FormTestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace vuxtest;
using namespace ui::param;

namespace {

class ParameterDelegate : public testing::Test
{
protected:
    ParameterDelegate()
    {
        table->setModel(&model);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(table);
        layout->addWidget(neighbour);
        window.resize(420, 240);
        show(window);
    }

    QVUXParameterDelegate *install(int column, const QString &line,
                                   def::SupportedValueTypes types = {})
    {
        auto *delegate =
            QVUXParameterDelegate::createParameterDelegate(&context, line, types, table);
        table->setItemDelegateForColumn(column, delegate);
        table->setColumnWidth(column, 180);
        return delegate;
    }

    /// Column 0 names the set of column 1.
    void installSets()
    {
        // circle has one parameter with a default, box two without, point none, and ring names
        // OUTER as its default parameter although INNER comes first. The line has to parse, as the
        // result is dereferenced below.
        const auto definition = def::parseGuiLine(
            R"(GUI MULTIPARAMETER SIZE CONTROL:SHAPE%SET:circle%"DEFAULT_VALUE RADIUS 1"%"GUI TEXT RADIUS Radius:")"
            R"(%SET:box%"GUI TEXT WIDTH Width:"%"GUI OPTIONAL TEXT HEIGHT Height:"%SET:point)"
            R"(%SET:ring%"GUI DEFAULT_PARAMETER OUTER"%"GUI TEXT INNER Inner:"%"GUI TEXT OUTER Outer:" Size)");
        auto *sets = qobject_cast<QVUXMultiParameterDelegate *>(
            QVUXParameterDelegate::createParameterDelegate(&context, *definition, true, table));
        sets->setOwnColumn(1);
        sets->setControlColumnDelegate(install(0, "GUI TEXT SHAPE Shape"), 0);
        table->setItemDelegateForColumn(1, sets);
        table->setColumnWidth(1, 180);
    }

    QModelIndex cell(int row, int column = 0) const { return model.index(row, column); }
    QString value(int row, int column = 0) const { return cell(row, column).data().toString(); }
    // Null when the current cell has no parameter widget open, so it also tells whether an edit
    // has ended.
    QVUXParameter *editor() const
    {
        return qobject_cast<QVUXParameter *>(table->indexWidget(table->currentIndex()));
    }

    QVUXParameter *edit(int row, int column = 0)
    {
        // editor() looks at the current index, so the cell has to become current first.
        table->setCurrentIndex(cell(row, column));
        table->edit(cell(row, column));
        return editor();
    }

    static void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }

    void enter(int row, int column, const QString &text)
    {
        edit(row, column);
        typeText(QApplication::focusWidget(), text);
        press(Qt::Key_Return);
    }

    void clickAt(const QPoint &position)
    {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, position);
    }

    QString shownText(const QModelIndex &index) const
    {
        // initStyleOption() is protected. Inside a derived class its address may be taken, and as
        // its type is that of a QStyledItemDelegate member it can be called on any such delegate;
        // being virtual, the call reaches the delegate's own override.
        struct Access : QStyledItemDelegate
        {
            static auto initializer() { return &Access::initStyleOption; }
        };
        QStyleOptionViewItem option;
        (static_cast<QStyledItemDelegate *>(table->itemDelegate(index))->*Access::initializer())(
            &option, index);
        return option.text;
    }

    // The order matters: members are destroyed last to first, so window goes before model and
    // context. The layout makes table and neighbour children of window, which deletes them.
    def::IUIContext context;
    QStandardItemModel model{4, 2};
    QWidget window;
    QTableView *table = new QTableView;
    QLineEdit *neighbour = new QLineEdit;
};

} // namespace

TEST_F(ParameterDelegate, WritesValueKindAndValidity)
{
    const QSignalSpy written(install(0, "GUI TEXT_ENCODED A A"), &QVUXStyledItemDelegate::modelSet);
    enter(0, 0, "a b");
    EXPECT_EQ(value(0), "a<space>b");
    EXPECT_EQ(shownText(cell(0)), "a b");
    EXPECT_EQ(cell(0).data(ItemRole::ValueKind), int(def::ValueType::Literal));
    EXPECT_EQ(cell(0).data(ItemRole::Valid), true);
    EXPECT_EQ(editor(), nullptr);

    // The same text again must not write: modelSet stays at one signal for two edits.
    enter(0, 0, "a b");
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written.first().last(), "a b");

    enter(0, 0, "");
    EXPECT_EQ(cell(0).data(ItemRole::Valid), false);
}

TEST_F(ParameterDelegate, EndsTheEditAsTheUserMeansIt)
{
    install(0, "GUI TEXT A A");
    typeValue(edit(0), "cancelled");
    press(Qt::Key_Escape);
    EXPECT_EQ(value(0), "");

    typeValue(edit(0), "typed");
    // The cell changes under the open editor, and the typed text has to win when the edit ends.
    model.setData(cell(0), "refreshed");
    QWidget otherWindow;
    // A click in another window leaves the editor open; one on a neighbour in the same window
    // commits.
    QTest::mouseClick(&otherWindow, Qt::LeftButton);
    ASSERT_NE(editor(), nullptr);
    QTest::mouseClick(neighbour, Qt::LeftButton);
    EXPECT_EQ(value(0), "typed");
    EXPECT_EQ(editor(), nullptr);

    typeValue(edit(1), "down");
    press(Qt::Key_Down);
    EXPECT_EQ(value(1), "down");
    EXPECT_EQ(table->currentIndex(), cell(2));
}

TEST_F(ParameterDelegate, TabVisitsTheEditorsButtonsBeforeTheNextCell)
{
    install(0, "GUI TEXT A A", def::SupportedValueType::Null);
    QVUXParameter *widget = edit(0);
    typeValue(widget, "x");
    // The first Tab stops at the menu button, and only the second commits and moves to column 1.
    press(Qt::Key_Tab);
    EXPECT_TRUE(widget->mainMenuButton()->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_EQ(value(0), "x");
    EXPECT_EQ(table->currentIndex(), cell(0, 1));
}

TEST_F(ParameterDelegate, AnActiveChoiceCommitsThroughItsInnerWidget)
{
    install(0, "GUI ACTIVECHOICE MODE a%b,OTHER Mode");
    model.setData(cell(0), "a");
    edit(0)->proxyParameter()->setToValue("b");
    QTest::mouseClick(neighbour, Qt::LeftButton);
    EXPECT_EQ(value(0), "b");
}

TEST_F(ParameterDelegate, ShowsValuesWithoutGivingAwaySecrets)
{
    using Type = def::SupportedValueType;
    QVUXParameterDelegate *delegate =
        install(0, "GUI TEXT_ENCODED A A", Type::Attribute | Type::Null);
    delegate->setOldAttributeMapper(true);
    const auto shown = [this](const QString &stored) {
        model.setData(cell(0), stored);
        return shownText(cell(0));
    };
    EXPECT_EQ(shown("one<lf>two"), "one... (MultiLine)");
    EXPECT_EQ(shown("VUX_NULL_VALUE"), "<Null Or Missing>");
    EXPECT_EQ(shown("@Value(road)"), "road");
    // Without the icon the attribute has to show as such in its text.
    delegate->setShowCellIcon(false);
    EXPECT_EQ(shown("@Value(road)"), "@Value(road)");

    // The mask is 8 characters long while the text in the brackets has 6, so it does not mirror
    // the secret's length. Comparing with its own first character leaves open which character is
    // used.
    const QString masked = shown("vux_decrypt(abcdef)");
    EXPECT_EQ(masked, QString(8, masked.front()));
    model.item(0)->setEnabled(false);
    EXPECT_EQ(shownText(cell(0)), "<Unused>");
    delegate->showUnusedOnDisabled(false);
    EXPECT_EQ(shownText(cell(0)), masked);
}

TEST_F(ParameterDelegate, TogglesACheckBoxWithoutAnEditor)
{
    install(0, "GUI CHECKBOX A on%off A");
    model.setData(cell(0), "unknown");
    model.item(0)->setFlags(model.item(0)->flags() | Qt::ItemIsUserCheckable);
    const QRect rect = table->visualRect(cell(0));

    // The box in the middle of the cell reacts, not the corner. A value that is neither on nor off
    // becomes on.
    clickAt(rect.topLeft() + QPoint(3, 3));
    EXPECT_EQ(value(0), "unknown");
    clickAt(rect.center());
    EXPECT_EQ(value(0), "on");
    screenshot(window);
    press(Qt::Key_Space);
    EXPECT_EQ(value(0), "off");
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(ParameterDelegate, ALineThatDoesNotParseLeavesPlainCells)
{
    QVUXParameterDelegate *delegate = install(0, "nonsense");
    EXPECT_EQ(delegate->parameter(), nullptr);
    // There is no parameter to judge the cell by, and the call has to cope with that.
    delegate->refreshCellValidity(&model, cell(0));
    enter(0, 0, "plain");
    EXPECT_EQ(shownText(cell(0)), "plain");
}

TEST_F(ParameterDelegate, AnEditorMayOutliveItsDelegate)
{
    QVUXParameterDelegate *delegate = install(0, "GUI TEXT A A");
    // The editor is a child of the table's viewport, so deleting the delegate leaves it alive, and
    // the parameter it edits has to stay usable too.
    QVUXParameter *widget = edit(0);
    table->setItemDelegateForColumn(0, nullptr);
    delete delegate;
    typeValue(widget, "still here");
    EXPECT_EQ(widget->parameter()->value(), "still here");
}

TEST_F(ParameterDelegate, ChoosingASetWritesItsDefaults)
{
    installSets();
    enter(0, 0, "circle");
    enter(1, 0, "box");
    enter(2, 0, "point");
    enter(3, 0, "no such set");
    screenshot(window);

    EXPECT_EQ(value(0, 1), "RADIUS,1,VUX_CONTROLLER_CHOICE,circle");
    EXPECT_EQ(shownText(cell(0, 1)), "1");
    EXPECT_EQ(cell(0, 1).data(ItemRole::Valid), true);
    EXPECT_TRUE(cell(0, 1).data(Qt::ToolTipRole).toString().contains("Radius"));
    // box has a required WIDTH without a default, so its freshly written value is invalid.
    EXPECT_EQ(cell(1, 1).data(ItemRole::Valid), false);
    EXPECT_EQ(value(3, 1), "");
}

TEST_F(ParameterDelegate, EditsASetsDefaultParameterInTheCell)
{
    installSets();
    enter(0, 0, "circle");
    enter(0, 1, "9");
    EXPECT_EQ(value(0, 1), "RADIUS,9,VUX_CONTROLLER_CHOICE,circle");

    // Written straight to the model, past the editor of column 0, yet the editor of column 1 has
    // to open with circle's default 1.
    model.setData(cell(1, 0), "circle");
    auto *other = qobject_cast<QVUXParameterMultiParam *>(edit(1, 1));
    EXPECT_EQ(other->defaultParameterWidget()->parameter()->value(), "1");
    EXPECT_FALSE(other->browseButton()->isVisible());
    press(Qt::Key_Escape);

    enter(2, 0, "ring");
    auto *ring = qobject_cast<QVUXParameterMultiParam *>(edit(2, 1));
    screenshot(window);
    EXPECT_EQ(ring->defaultParameterWidget()->parameter()->name(), "OUTER");
    EXPECT_TRUE(ring->browseButton()->isVisible());
    EXPECT_EQ(ring->mainMenuButton()->menu()->actions().first()->text(), "Edit Parameters...");
}

TEST_F(ParameterDelegate, EditsAnyOtherSetInADialog)
{
    installSets();
    enter(0, 0, "box");
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        typeValue(parameterWidget(dialog, "WIDTH"), "4");
        clickOk(dialog);
    });
    // box has two parameters and names no default one, so a click opens the dialog instead of an
    // editor in the cell.
    clickAt(table->visualRect(cell(0, 1)).center());
    EXPECT_EQ(value(0, 1), "WIDTH,4,HEIGHT,,VUX_CONTROLLER_CHOICE,box");
    EXPECT_EQ(cell(0, 1).data(ItemRole::Valid), true);
}
