/*
 * Drives the expression builder as a user would, by clicks and keystrokes, in its basic mode (a
 * table of parts) and its advanced mode (a text editor). The fixture builds a form on a small
 * host, opens the builder on that form, and offers helpers to fill cells and read the result. Row
 * edits flow from the table into the expression editor and the form's parameter, and result()
 * checks that the builder and the form agree. Basic mode stores the part lengths in front of the
 * text; advanced mode stores the text alone.
 */
#include "editors/QVUXParameterEditor.h"
#include "editors/expression/ExpressionParts.h"
#include "editors/expression/QVUXExpressionBuilder.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordionItem.h"
#include "platform/widgets/selection/QVUXListPromptDlg.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>

using namespace vuxtest;

namespace {

// Marks a value built in basic mode. The length of each part follows, separated by %, then a colon
// and the joined text, so the rows can be cut out again: 1%1:ab is two constants, not one.
constexpr char kPrefix[] = "_VUX_BASIC_STRING_:";

/// A host with user parameters and attributes.
class Host : public ui::param::def::IUIContext
{
public:
    using ValueType = ui::param::def::ValueType;
    using IUIContext::getSupportedValueTypes;

    // Attribute and UserParameter are what let the table offer more than constants. The
    // using-declaration above keeps any other base overloads visible, which this override would
    // hide.
    ui::param::def::ValueTypes getSupportedValueTypes() const override
    {
        return ValueType::Literal | ValueType::Attribute | ValueType::UserParameter;
    }
    bool supportsFeatureFunctions() const override { return true; }
    QList<ui::param::def::PublishedParameter> getUserParameters() const override
    {
        return {{.type = "TEXT", .name = "COUNTRY"}, {.type = "TEXT", .name = "YEAR"}};
    }
    // The last name contains {}, so picking it needs an element index; the others can be inserted
    // as they are.
    QList<vxw::AttributeDef> getAttributeList() const override
    {
        return {{"road"}, {"name"}, {"area"}, {"lanes{}.width"}};
    }
};

class Builder : public testing::Test
{
protected:
    using Values = QVUXQueryView::Values;

    // The old builder goes first, because it was constructed on the form that the next statement
    // replaces. Pointers obtained from an earlier builder are dead after this call.
    QVUXExpressionBuilder &open(const QStringList &lines, bool arithmetic = false)
    {
        builder.reset();
        form = std::make_unique<ui::param::model::Form>(lines, &host);
        builder = std::make_unique<QVUXExpressionBuilder>(*form, arithmetic);
        builder->resize(700, 600);
        show(*builder);
        screenshot(*builder);
        return *builder;
    }

    // A null string means no default line at all, so the parameter starts without a value. The
    // test is isNull(), so an empty but non-null string still adds the line.
    QVUXExpressionBuilder &openString(const QString &value = {})
    {
        QStringList lines{"GUI TEXT_EDIT_OR_ATTR PARM_LINE Text:"};
        if (!value.isNull())
            lines.prepend("DEFAULT_MACRO PARM_LINE " + value);
        return open(lines);
    }

    // These accessors look the widgets up on each call, so they stay right after the builder is
    // opened again.
    QVUXTableView *table() const { return child<QVUXTableView>(*builder); }
    QAbstractItemModel *parts() const { return table()->model(); }
    QVUXCodeEditor *editor() const { return child<QVUXCodeEditor>(*builder, "expressionEditor"); }
    // Returns null instead of failing, since some tests check that the button is absent.
    QPushButton *optionsButton() const
    {
        const QList<QPushButton *> found = builder->findChildren<QPushButton *>("optionsButton");
        return found.isEmpty() ? nullptr : found.first();
    }

    QString cell(int row, int column) const
    {
        return parts()->index(row, column).data().toString();
    }
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < parts()->rowCount(); ++row)
            texts.append(cell(row, column));
        return texts;
    }

    /// Clicks a cell, which opens its editor.
    QWidget *clickCell(int row, int column) const
    {
        const QModelIndex index = parts()->index(row, column);
        // Scrolling comes first, as visualRect() is in viewport coordinates and a click outside
        // the visible part would miss the cell.
        table()->scrollTo(index);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualRect(index).center());
        QWidget *editor = table()->indexWidget(index);
        EXPECT_TRUE(editor) << "no editor at " << row << ", " << column;
        return editor;
    }

    /// Picks an entry of a cell's combo box by typing its start, and Return.
    void choose(int row, int column, const QString &start) const
    {
        // Typing selects the first entry with that start, so `start` must tell the entries apart:
        // "Y" finds YEAR. A failed ASSERT leaves just this helper, and the test goes on.
        auto *box = qobject_cast<QComboBox *>(clickCell(row, column));
        ASSERT_TRUE(box);
        QTest::keyClicks(box, start);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }

    /// Types a constant into a value cell, and leaves the cell as a user would.
    void typeConstant(int row, const QString &text) const
    {
        QWidget *cellEditor = clickCell(row, ExpressionParts::ValueColumn);
        // A multi-line cell editor takes Return as a line break, so it is left with Tab; a
        // single-line one is committed with Return.
        if (auto *lines = qobject_cast<QPlainTextEdit *>(cellEditor)) {
            lines->selectAll();
            QTest::keyClicks(lines, text);
            QTest::keyClick(lines, Qt::Key_Tab);
        } else {
            typeText(cellEditor, text);
            QTest::keyClick(cellEditor, Qt::Key_Return);
        }
        settle();
    }

    /// The value that the builder hands the host, as the parameter shows it.
    QString result(const QString &name = "PARM_LINE") const
    {
        // Asks the builder for its values, which can rewrite a value into built form, so tests
        // that want the untouched value read the form instead. Each call also checks that the form
        // holds what the builder handed out.
        Values values, extra;
        builder->queryValues(values, extra, false);
        EXPECT_EQ(values.value(name), form->parameterByName(name)->value());
        return form->parameterByName(name)->displayValueString();
    }

    /// Opens the options menu and triggers the entry that reads `text`.
    void chooseOption(const QString &text) const
    {
        // The button has its menu in advanced mode; in basic mode it switches directly and is
        // clicked instead.
        QMenu *menu = optionsButton()->menu();
        ASSERT_TRUE(menu);
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no option " << text;
    }

    // Declaration order matters: members are destroyed in reverse, so the builder goes before the
    // form it works on, and the form before the host it points to.
    Host host;
    std::unique_ptr<ui::param::model::Form> form;
    std::unique_ptr<QVUXExpressionBuilder> builder;
};

} // namespace

TEST_F(Builder, PartsPickedInTheTableComeBackAsBuiltAndReopenSo)
{
    openString();
    EXPECT_TRUE(builder->isBasic());
    EXPECT_EQ(builder->windowTitle(), "StringConcatenator Parameters - Basic");
    EXPECT_EQ(column(0), (QStringList{"", ""}));

    // An empty row is kept at the end, and filling it brings the next one, which is why rows 2 and
    // 3 can be chosen although the table starts with two.
    choose(0, 0, "Con");
    typeConstant(0, "Hello ");
    choose(1, 0, "Attr");
    choose(1, 1, "r");
    choose(2, 0, "User");
    choose(2, 1, "Y");
    choose(3, 0, "New");
    screenshot(*builder);
    EXPECT_EQ(column(0),
              (QStringList{"Constant", "Attribute Value", "User Parameter", "New Line", ""}));
    EXPECT_EQ(editor()->text(), "Hello @Value(road)$(YEAR)\n");
    EXPECT_TRUE(editor()->isReadOnly());

    // The lengths are those of the written references, not of the cell texts: "Hello " is 6,
    // @Value(road) is 12, $(YEAR) is 7 and the line break is 1.
    const QString built = QString(kPrefix) + "6%12%7%1:Hello @Value(road)$(YEAR)\n";
    EXPECT_EQ(result(), built);

    // The host keeps the value as the form writes it, and opens the builder on it again.
    openString(form->toDict().value("PARM_LINE"));
    EXPECT_EQ(column(1), (QStringList{"Hello ", "road", "YEAR", "", ""}));
    EXPECT_EQ(result(), built);
}

TEST_F(Builder, ChangingARowsTypeClearsItsValueAndAConstantComesBack)
{
    openString(QString(kPrefix) + "5:Hello");
    // Created after opening, as the spy is bound to this one builder.
    const QSignalSpy changes(builder.get(), &QVUXQueryView::parameterChanged);

    choose(0, 0, "Attr");
    // An attribute row without a name is invalid and adds nothing to the expression.
    EXPECT_EQ(cell(0, 1), "");
    EXPECT_FALSE(parts()->index(0, 1).data(ItemRole::Valid).toBool());
    EXPECT_EQ(editor()->text(), "");

    // The constant is remembered across the change of type, so switching back restores "Hello"
    // without typing.
    choose(0, 0, "Con");
    EXPECT_EQ(cell(0, 1), "Hello");
    EXPECT_EQ(editor()->text(), "Hello");
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().at(0).toString(), "PARM_LINE");
    EXPECT_EQ(changes.last().at(1).toString(), QString(kPrefix) + "5:Hello");
}

TEST_F(Builder, MultiLineConstantIsEditedWhole)
{
    // The length 4 counts a, \r, \n and b. The text edit shows the break as a plain \n, and
    // writing back restores \r\n, so one more letter gives 5.
    openString(QString(kPrefix) + "4:a\r\nb");
    EXPECT_EQ(cell(0, 1), "a... (MultiLine)");

    auto *text = qobject_cast<QPlainTextEdit *>(clickCell(0, 1));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->toPlainText(), "a\nb");
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "c");
    QTest::keyClick(text, Qt::Key_Tab);
    settle();
    EXPECT_EQ(result(), QString(kPrefix) + "5:a\r\nbc");
}

TEST_F(Builder, RequiredExpressionIsValidOnceBuiltAndOpeningChangesNothing)
{
    openString("a$(YEAR)");
    // Read from the form directly: opening the table must not add the prefix to a value that
    // nobody has changed.
    EXPECT_EQ(form->parameterByName("PARM_LINE")->value(), "a$(YEAR)");
    EXPECT_TRUE(builder->isBasic());

    openString();
    EXPECT_FALSE(builder->valid());
    choose(0, 0, "Con");
    typeConstant(0, "x");
    EXPECT_TRUE(builder->valid());
    EXPECT_EQ(form->parameterByName("PARM_LINE")->displayValueString(), QString(kPrefix) + "1:x");
}

TEST_F(Builder, AttributeValueOpensAsOneAttributeRow)
{
    // A lone attribute reference is stored as an attribute, not as a literal, yet it still has to
    // open as a row. Asking for the result writes it in built form.
    openString("@Value(area)");
    EXPECT_EQ(column(0), (QStringList{"Attribute Value", ""}));
    EXPECT_EQ(cell(0, 1), "area");
    EXPECT_EQ(result(), QString(kPrefix) + "12:@Value(area)");
}

TEST_F(Builder, AdvancedModeAfterAWarningAndBasicOnlyForWhatATableCanShow)
{
    openString("Hi @Value(name)");
    // The switch asks first, because advanced text no longer records where the parts begin and
    // end. Cancel must leave the table in place.
    expectMessage("Formatting may be affected", "Cancel");
    click(optionsButton());
    EXPECT_TRUE(builder->isBasic());

    expectMessage("Formatting may be affected", "OK");
    click(optionsButton());
    EXPECT_FALSE(builder->isBasic());
    EXPECT_EQ(builder->windowTitle(), "StringConcatenator Parameters - Advanced");
    EXPECT_EQ(editor()->text(), "Hi @Value(name)");
    EXPECT_FALSE(editor()->isReadOnly());
    EXPECT_EQ(optionsButton()->text(), "&Options");

    editor()->textEdit()->moveCursor(QTextCursor::End);
    // A function call has no row type, so the switch back is refused with a message and the text
    // is kept, stored without the prefix.
    QTest::keyClicks(editor()->textEdit(), " @Uppercase(x)");
    expectMessage("Unable to switch to basic mode.");
    chooseOption("&Switch To Basic");
    EXPECT_FALSE(builder->isBasic());
    EXPECT_EQ(result(), "Hi @Value(name) @Uppercase(x)");

    // References and the text between them can be cut into rows even without lengths: this gives
    // three parts and the empty last row.
    editor()->setText("$(COUNTRY)-@Value(road)");
    chooseOption("&Switch To Basic");
    EXPECT_TRUE(builder->isBasic());
    EXPECT_EQ(column(0), (QStringList{"User Parameter", "Constant", "Attribute Value", ""}));
    EXPECT_EQ(optionsButton()->text(), "Switch To Advanced");
}

TEST_F(Builder, PreferenceOpensLaterExpressionsAsText)
{
    openString("a");
    expectMessage("Formatting may be affected", "OK");
    click(optionsButton());
    chooseOption("&Default To Advanced Editor");
    EXPECT_TRUE(QVUXExpressionBuilder::getPreferAdvanced());
    EXPECT_FALSE(builder->isBasic());

    // The preference is read through a static getter and outlives the builder, so a new one starts
    // in advanced mode without the warning. The stored value then stays a bare "a".
    openString("a");
    EXPECT_FALSE(builder->isBasic());
    EXPECT_EQ(editor()->text(), "a");
    QAction *prefer = nullptr;
    for (QAction *action : optionsButton()->menu()->actions())
        if (action->text() == "&Default To Advanced Editor")
            prefer = action;
    ASSERT_TRUE(prefer);
    EXPECT_TRUE(prefer->isChecked());
    EXPECT_EQ(result(), "a");
}

TEST_F(Builder, ValuesFromOutsideAreLoadedOnlyWhenNew)
{
    openString();
    choose(0, 0, "Con");
    typeConstant(0, "x");

    // The same expression coming back from the widget leaves the rows alone.
    const QString current = builder->getExpressionString();
    builder->setQueryValues({{"PARM_LINE", current}}, true);
    EXPECT_EQ(column(0), (QStringList{"Constant", ""}));

    // This expression differs from the current one, so the rows are rebuilt; $(COUNTRY) has 10
    // characters.
    builder->setCurrentValuesFromPresets({{"PARM_LINE", "$(COUNTRY)"}});
    EXPECT_EQ(column(0), (QStringList{"User Parameter", ""}));
    EXPECT_EQ(result(), QString(kPrefix) + "10:$(COUNTRY)");
}

TEST_F(Builder, LiteralOnlyParameterHasNoTable)
{
    open({"DEFAULT_MACRO PARM_LINE a", "GUI LITERAL TEXT_EDIT PARM_LINE Text:"});
    EXPECT_FALSE(builder->isBasic());
    // With literals alone there are no parts to choose, so there is no mode to switch to and no
    // button.
    EXPECT_EQ(optionsButton(), nullptr);
    EXPECT_EQ(editor()->text(), "a");
}

TEST_F(Builder, ArithmeticBuilderEditsTextWithFunctionsFromThePanel)
{
    open({"GUI TEXT_EDIT_OR_ATTR EXPRESSION Expression:"}, true);
    EXPECT_FALSE(builder->isBasic());
    EXPECT_EQ(optionsButton(), nullptr);
    EXPECT_EQ(builder->windowTitle(), "ExpressionEvaluator Parameters");
    // isHidden() covers a table hidden itself, and isVisibleTo() one that sits in a hidden parent.
    EXPECT_TRUE(table()->isHidden() || !table()->isVisibleTo(builder.get()));

    QAbstractItemView *functions = nullptr;
    for (QVUXAccordionItem *item : editor()->accordionItems())
        if (item->title() == "Math Functions")
            functions = child<QAbstractItemView>(*item);
    ASSERT_TRUE(functions);
    click(button(*editor(), "Math Functions"));
    // The list may not be visible the moment its header is clicked, and the clicks below need its
    // final geometry.
    ASSERT_TRUE(waitUntil([&] { return functions->isVisible(); }));
    const QModelIndexList found = functions->model()->match(
        functions->model()->index(0, 0), Qt::DisplayRole, "abs", 1, Qt::MatchStartsWith);
    ASSERT_FALSE(found.isEmpty());
    functions->scrollTo(found.first());
    const QPoint place = functions->visualRect(found.first()).center();
    // The single click goes first, because QAbstractItemView treats a double-click on an item that
    // was not the last one pressed as a plain press.
    QTest::mouseClick(functions->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(functions->viewport(), Qt::LeftButton, {}, place);
    EXPECT_TRUE(editor()->text().startsWith("@abs(")) << editor()->text();
    EXPECT_EQ(result("EXPRESSION"), editor()->text());
}

TEST_F(Builder, ArithmeticDivisionNoticeComesOnceWhenTheHostAsks)
{
    open({"GUI TEXT_EDIT_OR_ATTR EXPRESSION Expression:"}, true);
    // Static, so it must be set here whatever earlier tests left behind. The notice is due during
    // the typing and clears the flag.
    QVUXParameterEditor::promptForFloatDivision = true;
    expectMessage("Division operator behavior changed");
    QTest::keyClicks(editor()->textEdit(), "3/2");
    EXPECT_FALSE(QVUXParameterEditor::promptForFloatDivision);
    // Makes sure that the typed text has reached the parameter before the result is read.
    builder->commitViewChanges();
    EXPECT_EQ(result("EXPRESSION"), "3/2");
}

TEST_F(Builder, MovedAndRemovedRowsChangeTheExpression)
{
    openString(QString(kPrefix) + "1%1:ab");
    table()->selectRow(0);
    click(child<QAbstractButton>(*builder, "moveDown"));
    EXPECT_EQ(editor()->text(), "ba");
    EXPECT_EQ(result(), QString(kPrefix) + "1%1:ba");

    // The selection has to follow the moved row: after the move the rows are b and a, and removing
    // the selected one leaves "b".
    click(child<QAbstractButton>(*builder, "removeRows"));
    EXPECT_EQ(editor()->text(), "b");
}

TEST_F(Builder, AttributeDoubleClickedInThePanelBecomesARowInBasicMode)
{
    openString("x");
    expectMessage("Formatting may be affected", "OK");
    click(optionsButton());
    editor()->textEdit()->moveCursor(QTextCursor::End);

    auto *attributes = child<QAbstractItemView>(*editor()->accordionItems().first());
    // The search is recursive, so it finds the attribute whether the panel is a flat list or a
    // tree.
    const QModelIndexList road =
        attributes->model()->match(attributes->model()->index(0, 0), Qt::DisplayRole, "road", 1,
                                   Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(road.isEmpty());
    const QPoint place = attributes->visualRect(road.first()).center();
    QTest::mouseClick(attributes->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(attributes->viewport(), Qt::LeftButton, {}, place);
    EXPECT_EQ(editor()->text(), "x@Value(road)");

    chooseOption("&Switch To Basic");
    EXPECT_EQ(column(0), (QStringList{"Constant", "Attribute Value", ""}));
    EXPECT_EQ(result(), QString(kPrefix) + "1%12:x@Value(road)");
}

TEST_F(Builder, ListAttributeAsksForItsElement)
{
    openString();
    choose(0, 0, "Attr");
    // Registered between the two choices, since picking the type asks nothing and picking the list
    // attribute opens the prompt.
    expectModal<QVUXListPromptDlg>(clickOk);
    choose(0, 1, "l");
    // Accepting the prompt unchanged takes element 0, and with an index in place the cell counts
    // as valid.
    EXPECT_EQ(cell(0, 1), "lanes{0}.width");
    EXPECT_TRUE(parts()->index(0, 1).data(ItemRole::Valid).toBool());
    EXPECT_EQ(editor()->text(), "@Value(lanes{0}.width)");
}
