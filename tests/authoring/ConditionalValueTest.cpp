/*
 * Takes conditional values through their whole life: built from a widget's menu, reopened, edited,
 * cancelled and written back. The dialogs are modal and nested, so a test first registers with
 * expectModal() what to do in a dialog and then triggers the action that opens it; that action
 * returns when the dialog has ended. Inside, CellTable works the table of conditions and
 * editCondition() goes one dialog deeper. The last two tests use the table widget directly,
 * without a dialog round it.
 */
#include "authoring/CellTable.h"
#include "authoring/conditions/QVUXConditionalDlg.h"
#include "authoring/conditions/QVUXConditionalMap.h"
#include "support/MenuTestSupport.h"

#include <QTest>

using namespace vuxtest;
using clauses::LeftColumn;
using clauses::RightColumn;
using ui::param::def::ValueType;
using ui::param::model::Form;

namespace {

enum { ConditionColumn, ValueColumn };

constexpr char kFirst[] = "BOOL_OP;OR;COMPOSITE_TEST;1;TEST a = 1";
// Covers what a condition may hold besides plain text: a group with a line break after it, the
// placeholder for a blank value, and a user parameter, which Host supplies as X.
constexpr char kGrouped[] = "BOOL_OP;COMPOSITE;COMPOSITE_TEST;( 1 OR 2 ) \n AND 3;TEST a = 1;"
                            "TEST b != _VUX_BLANK_STRING_;TEST c = $(X)";

// Expects the default value first and then pairs of condition and value, so the number of items is
// odd. The count at the end includes the default: five items are two conditions and a default, and
// 5 / 2 + 1 gives 3.
QString conditional(const QStringList &items)
{
    return "DEFAULT_VALUE'" + items.join('\'')
           + QString("'VUX_NUM_CONDITIONS%1___").arg(items.size() / 2 + 1);
}

struct Host : TestContext
{
    Host()
    {
        // Without the conditional type and the parameter X, neither the menu entry nor the $(X)
        // values would have anything to rest on.
        valueTypes = ValueType::Literal | ValueType::UserParameter | ValueType::Conditional;
        userParameters = QStringList{"X"};
    }
};

QStringList rowLabels(const CellTable &table)
{
    QStringList labels;
    for (int row = 0; row < table.rowCount(); ++row)
        labels << table.view()->model()->headerData(row, Qt::Vertical).toString();
    return labels;
}

void editCondition(const CellTable &table, int row, std::function<void(QVUXQueryDialog &)> answer)
{
    // Must come before the key press, because F2 opens a modal dialog and keyClick() does not
    // return until that dialog has been answered.
    expectModal<QVUXQueryDialog>(std::move(answer));
    table.view()->setCurrentIndex(table.cell(row, ConditionColumn));
    QTest::keyClick(table.view(), Qt::Key_F2);
}

} // namespace

TEST(ConditionalValue, IsBuiltFromTheValueMenu)
{
    Host host;
    FormDialog form({"GUI TEXT NAME Name:", "GUI NO_CONDITIONAL OPTIONAL TEXT OTHER Other:"},
                    &host);
    EXPECT_FALSE(menuTexts(form.widget("OTHER")->mainMenu()).contains("Conditional Value..."));

    expectModal<QVUXConditionalDlg>([](QVUXConditionalDlg &dialog) {
        const CellTable table(dialog);
        // A new value starts with a blank first condition and a spare row above the default.
        EXPECT_EQ(rowLabels(table), (QStringList{"If", "Else If", "Else"}));
        for (const int row : {0, 1}) {
            // The row is captured by value, as the answer runs later, from within the dialog's own
            // event loop.
            editCondition(table, row, [row](QVUXQueryDialog &editor) {
                const CellTable tests(editor);
                EXPECT_EQ(tests.text(0, LeftColumn), "");
                tests.type(0, LeftColumn, "a");
                tests.type(0, RightColumn, QString::number(row + 1));
                typeValue(editor.parameterNamed("DEFAULT_VALUE"), row == 0 ? QString("it's") : "y");
                screenshot(editor);
                clickOk(editor);
            });
        }
        // Filling the spare row has brought a new one, so the default has moved to row 3.
        EXPECT_EQ(rowLabels(table), (QStringList{"If", "Else If", "Else If", "Else"}));
        table.type(3, ValueColumn, "z z");
        screenshot(dialog);
        clickOk(dialog);
    });
    menuEntry(form.widget("NAME"), {"Conditional Value..."})->trigger();

    // The default comes first in the stored text although it is the last row of the table. The
    // apostrophe separates the items, so one inside a value has to be encoded.
    EXPECT_EQ(form.value("NAME"), conditional({"z<space>z", kFirst, "it<apos>s",
                                               "BOOL_OP;OR;COMPOSITE_TEST;1;TEST a = 2", "y"}));
    EXPECT_EQ(form.widget("NAME")->lineEdit()->text(), "3 Possible Values");
    EXPECT_TRUE(form.okEnabled());
}

// Each case gives a parameter definition, the value of the first condition, and a value used for
// both the second condition and the default. Accepting both dialogs without a change must give
// back the identical string, including the encoding and the line break in the grouped condition.
TEST(ConditionalValue, ReopensAsItWasWrittenForEveryKindOfWidget)
{
    const QList<QStringList> cases{
        {"TEXT P", "a<comma>b", "$(X)"},
        {"CHOICE P one%\"and two\"", "and<space>two", "@Abort(no<space>way)"},
        {"LOOKUP_CHOICE P One,1%Two,2", "2", "1"},
        {"LISTBOX P a%\"b c\"", "a b<space>c", "a"},
        {"FLOAT P", "1e<plus>5", "2"},
        {"CHECKBOX P YES%NO", "YES", "NO"},
        {"TEXT_EDIT P \"\"", "x<lf>y", "z"},
    };
    Host host;
    for (const QStringList &each : cases) {
        SCOPED_TRACE(each[0].toStdString());
        FormDialog form({"GUI " + each[0] + " Value:"}, &host);
        const QString stored = conditional({each[2], kGrouped, each[1], kFirst, each[2]});
        form.widget("P")->setToValue(stored);
        EXPECT_TRUE(form.okEnabled());

        expectModal<QVUXConditionalDlg>([](QVUXConditionalDlg &dialog) {
            const CellTable table(dialog);
            editCondition(table, 0, clickOk);
            // Two conditions, the spare row and the default.
            EXPECT_EQ(table.rowCount(), 4);
            EXPECT_FALSE(table.isMarked(0, ValueColumn));
            clickOk(dialog);
        });
        form.widget("P")->doBrowseButton();
        EXPECT_EQ(form.value("P"), stored);
    }
}

TEST(ConditionalValue, CancelLeavesEvenADamagedValueAsItIs)
{
    Host host;
    FormDialog form({"GUI TEXT P Value:"}, &host);
    // The count of 9 does not match the items, the last condition has no value, and the second one
    // has unbalanced brackets and numbers without a test. The dialogs must open on this all the
    // same.
    const QString damaged = "DEFAULT_VALUE'z'COMPOSITE_TEST'x'BOOL_OP;COMPOSITE;COMPOSITE_TEST;"
                            ") 0 (( 7;TEST;? a NOT_ \"'y'odd'VUX_NUM_CONDITIONS9___";
    form.widget("P")->setToValue(damaged);

    expectModal<QVUXConditionalDlg>([](QVUXConditionalDlg &dialog) {
        const CellTable table(dialog);
        editCondition(table, 0, clickCancel);
        editCondition(table, 1, [](QVUXQueryDialog &editor) {
            // A condition that can't be read in full must not be accepted as it stands.
            EXPECT_FALSE(button(editor, QDialogButtonBox::Ok)->isEnabled());
        });
        table.type(0, ValueColumn, "changed");
        clickCancel(dialog);
    });
    form.widget("P")->setToConditional();
    // Compares with the text as it was stored, so cancelling may not even tidy it up, and the
    // "changed" typed above must be lost.
    EXPECT_EQ(form.value("P"), damaged);
}

TEST(ConditionalValue, OkWaitsForAConditionsRequiredValue)
{
    Host host;
    FormDialog form({"GUI TEXT P Value:"}, &host);
    form.widget("P")->setToValue(conditional({"z", kFirst, "x"}));

    expectModal<QVUXConditionalDlg>([](QVUXConditionalDlg &dialog) {
        const CellTable table(dialog);
        // The parameter is not optional, so an empty value blocks OK until another is typed.
        table.type(0, ValueColumn, "");
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        table.type(0, ValueColumn, "y");
        clickOk(dialog);
    });
    form.widget("P")->setToConditional();
    EXPECT_EQ(form.value("P"), conditional({"z", kFirst, "y"}));
}

// The parameter is optional, so the empty default is acceptable. With no condition left, the
// result is an empty literal and not a conditional value that holds just a default.
TEST(ConditionalValue, RemovingEverythingLeavesAPlainEmptyValue)
{
    Host host;
    FormDialog form({"GUI OPTIONAL TEXT P Value:"}, &host);
    form.widget("P")->setToValue(conditional({"", kFirst, "x"}));

    expectModal<QVUXConditionalDlg>([](QVUXConditionalDlg &dialog) {
        const CellTable table(dialog);
        table.press(0, "removeRows");
        // The removed row is made up for by a blank one, so the table keeps the shape it has for a
        // new value.
        EXPECT_EQ(rowLabels(table), (QStringList{"If", "Else If", "Else"}));
        clickOk(dialog);
    });
    form.widget("P")->setToConditional();
    EXPECT_EQ(form.value("P"), "");
    EXPECT_EQ(form.widget("P")->parameter()->displayValueType(), ValueType::Literal);
}

TEST(ConditionalValue, TheWidgetMayGoWhileItsDialogsAreOpen)
{
    Host host;
    FormDialog form({"GUI TEXT P Value:"}, &host);
    QVUXParameter *widget = form.widget("P");
    // The widget is deleted two dialogs deep, while its own setToConditional() is still running.
    // That call has to return without touching the object again, and nothing may be stored.
    expectModal<QVUXConditionalDlg>([widget](QVUXConditionalDlg &dialog) {
        editCondition(CellTable(dialog), 0, [widget](QVUXQueryDialog &) { delete widget; });
    });
    widget->setToConditional();
    // The value is read through the form, because the widget pointer is dangling by now.
    EXPECT_EQ(form.form.parameterByName("P")->value(), "");
}

TEST(ConditionalValue, LineBreaksNeverBreakThePromptsLinesAndComeBack)
{
    Host host;
    const QStringList lines{
        "GUI TEXT P Value:",
        R"(GUI GUI_LINE_TABLE T ROW_DELIM:\n%Name%STRING_ENCODED%Size%INT Rows)"};
    // The condition holds a raw line break in its expression. The table value has one between its
    // rows and an encoded one inside a cell.
    const Form::Values values{{"P", conditional({"z", kGrouped, "x"})}, {"T", "a<lf>b 1\nc 2"}};

    expectModal<QVUXQueryDialog>([&values](QVUXQueryDialog &dialog) {
        dialog.queryView()->setQueryValues(values, true);
        clickOk(dialog);
    });
    // The answer is a name line and a value line for each of the two parameters. A line break let
    // through from a value would make more than four lines.
    const QStringList answer = runPrompt(lines, &host).text.split('\n');
    ASSERT_EQ(answer.size(), 4);
    EXPECT_TRUE(answer[1].contains("$(X)"));

    const QStringList defaults{"DEFAULT_MACRO P " + answer[1], "DEFAULT_MACRO T " + answer[3]};
    // The written values must be understood whether they come before the definitions, after them,
    // or without any.
    EXPECT_EQ(Form(defaults + lines, &host).toDict(), values);
    EXPECT_EQ(Form(lines + defaults, &host).toDict(), values);
    EXPECT_EQ(Form(defaults, &host).toStringList(), answer);
}

// The rows start as x, "y y" and an empty value, followed by the placeholder in row 3 and the
// default in row 4. Removing row 2 and moving x down leaves "y y", x, placeholder, default.
TEST(ConditionalMap, RowsMoveAndPasteAboveThePlaceholder)
{
    Form form(QStringList{"GUI TEXT OUT Output:"});
    QVUXConditionalMap map(nullptr, {.parameter = form.parameterByName("OUT")});
    map.setValues({"DEFAULT_VALUE", "z", kFirst, "x", kGrouped, "y<space>y", kFirst, ""});
    show(map);
    const CellTable table(map);
    const auto values = [&map] {
        QStringList list;
        map.getValues(list);
        // Skips the keyword and the default value, so that only pairs of condition and value
        // remain.
        return list.mid(2);
    };
    const auto isEnabled = [&map](const QString &name) {
        return child<QAbstractButton>(map, name)->isEnabled();
    };
    EXPECT_TRUE(table.isMarked(2, ValueColumn));
    EXPECT_EQ(map.numConditions(), 2);
    screenshot(map);
    table.press(2, "removeRows");

    table.press(0, "moveDown");
    // x is now the last condition, and it may not move below the placeholder.
    EXPECT_FALSE(isEnabled("moveDown"));
    table.press(1, "copyRows");
    // Row 2 is the placeholder; the copy of x goes in above it, and the placeholder becomes row 3.
    table.press(2, "pasteRows");
    EXPECT_EQ(values(), (QStringList{kGrouped, "y<space>y", kFirst, "x", kFirst, "x"}));
    EXPECT_EQ(rowLabels(table), (QStringList{"If", "Else If", "Else If", "Else If", "Else"}));
    EXPECT_TRUE(map.renamedOutputs().isEmpty());

    table.view()->selectRow(3);
    EXPECT_FALSE(isEnabled("removeRows") || isEnabled("copyRows"));
    // The default row has no condition to edit and takes no paste.
    table.view()->setCurrentIndex(table.cell(4, ValueColumn));
    EXPECT_FALSE(isEnabled("editCondition") || isEnabled("pasteRows"));

    table.type(0, ValueColumn, "first");
    table.type(0, ValueColumn, "second");
    // Two edits in a row are reported as one step from the value that was set to the last one
    // typed. Both are given decoded.
    EXPECT_EQ(map.renamedOutputs(), (QHash<QString, QString>{{"y y", "second"}}));
}

TEST(ConditionalMap, ATestFilterNamesAnOutputAfterItsFirstTest)
{
    Host host;
    Form form(QStringList{"GUI TEXT OUT Output Port:"}, &host);
    // With parameterCondition off, the list starts with TEST_LIST instead of DEFAULT_VALUE.
    QVUXConditionalMap map(&host,
                           {.parameter = form.parameterByName("OUT"), .parameterCondition = false});
    show(map);
    QStringList values;
    map.getValues(values);
    EXPECT_EQ(values, (QStringList{"TEST_LIST", ""}));

    const CellTable table(map);
    editCondition(table, 0, [](QVUXQueryDialog &editor) {
        EXPECT_EQ(editor.windowTitle(), "Test Conditions");
        const CellTable tests(editor);
        tests.type(0, LeftColumn, "a,b");
        tests.type(0, RightColumn, "$(X)");
        tests.type(1, LeftColumn, "c");
        clickOk(editor);
    });
    values.clear();
    map.getValues(values);
    // Puts the map's own output back in, so the texts below also show that it can be read again.
    map.setValues(values);
    EXPECT_EQ(table.text(0, ConditionColumn), "a,b = $(X) OR\nc = ");
    // The name comes from the first test. In "$(X)" the dollar sign and both brackets turn into
    // underscores, which gives "__X_".
    EXPECT_EQ(table.text(0, ValueColumn), "a,b = __X_");
}
