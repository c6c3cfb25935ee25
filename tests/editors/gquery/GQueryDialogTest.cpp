// The geometry query dialog, opened from a text parameter's menu and driven by keys and clicks.
#include "authoring/CellTable.h"
#include "editors/EditorFixture.h"
#include "editors/gquery/GQueryComposer.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"

#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>

using namespace vuxtest;

namespace {

// Column numbers of the clause table, passed to CellTable as plain integers; their order has to
// follow the dialog's columns.
enum Column { Part, Left, Op, Right, Negate };

// Puts a condition between the fixed first and last lines, giving the complete text that the
// parameter stores.
QString query(const QString &where)
{
    return QString(gquery::kQueryHead) + "\nwhere " + where + '\n' + gquery::kQueryTail;
}

// Fixture with one geometry query parameter, P. A test passes edit() a function that operates the
// open dialog, and checks value() once edit() has returned, when OK or Cancel has taken effect.
class GQueryDialog : public EditorFixture
{
protected:
    void SetUp() override { open({"GUI OPTIONAL GQUERY P Geometry Parts:"}); }

    /// Opens the dialog on \a value from the value menu, and has \a answer operate it.
    void edit(const QString &value, std::function<void(QDialog &)> answer)
    {
        parameter().setDisplayValue(value);
        // The value was set on the parameter behind the widget's back, so the widget has to catch
        // up before its menu is used.
        widget().updateFromParameter();
        // Registered before the menu entry is triggered, because a modal dialog holds up the
        // triggering call until it closes. The handler keeps its own copy of the answer.
        expectModal<QDialog>([answer](QDialog &dialog) {
            // Leaves only this handler on failure, so a different dialog is not operated by
            // mistake.
            ASSERT_EQ(dialog.objectName(), "GQueryDialog");
            screenshot(dialog);
            answer(dialog);
        });
        QAction *entry = nullptr;
        for (QAction *action : widget().mainMenu()->actions()) {
            if (action->text() == "Edit &Geometry Query...")
                entry = action;
        }
        // A failure here returns from edit() alone; the calling test carries on with its next
        // check.
        ASSERT_TRUE(entry);
        entry->trigger();
        settle();
    }

    QVUXParameter &widget() const { return *view->parameterNamed("P"); }
    QString value() const { return parameter().displayValueString(); }

    // Plain text of the preview pane, which leaves out the group markers that the stored query
    // keeps.
    static QString preview(const QDialog &dialog)
    {
        return child<QTextBrowser>(dialog, "Preview")->toPlainText();
    }
    // The criterion is itself a parameter in a query view embedded in the dialog, so its stored
    // value is read, not its label.
    static QString criterion(const QDialog &dialog)
    {
        return child<QVUXQueryView>(dialog)->parameterNamed("BOOL_OP")->parameter()->value();
    }
    static bool okEnabled(const QDialog &dialog)
    {
        return button(dialog, QDialogButtonBox::Ok)->isEnabled();
    }
    static QVUXCodeEditor *editor(const QDialog &dialog)
    {
        return child<QVUXCodeEditor>(dialog, "GQueryCodeEditor");
    }
    // The mode is told from the window title, the same sign a user sees.
    static bool isAdvanced(const QDialog &dialog)
    {
        return dialog.windowTitle().endsWith(" - Advanced");
    }

    /// Picks an entry of the left-value chooser in its list, by the keyboard.
    static void chooseLeft(CellTable &table, int row, const QString &entry)
    {
        // An entry that asks for more input opens a prompt during the choice, so a test has to
        // announce its answer before calling this.
        auto *box = dynamic_cast<QComboBox *>(table.openEditor(row, Left));
        ASSERT_TRUE(box);
        const int target = box->findText(entry);
        // Also bounds the key loops below: with a target of -1 the upward loop could not end.
        ASSERT_GE(target, 0) << entry;
        box->showPopup();
        QAbstractItemView *list = box->view();
        // Keys are sent to the popup's list, which has to be on screen before it can take them.
        ASSERT_TRUE(waitUntil([list] { return list->isVisible(); }));
        // Steps one key at a time until the row is reached, from whichever side the current entry
        // lies on.
        while (list->currentIndex().row() < target)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex().row() > target)
            QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        settle();
        // Closes the cell editor so that the choice reaches the table before the test reads it.
        table.view()->commitOpenEditor();
        settle();
    }

    static void answerPrompt(const QString &typed)
    {
        expectModal<QVUXQueryDialog>([typed](QVUXQueryDialog &prompt) {
            QVUXParameter *input = parameterWidget(prompt, "INPUT");
            // Some prompts offer a list: if it holds the wanted text the entry is selected,
            // otherwise the text is typed into the input field.
            if (auto *box = prompt.findChild<QComboBox *>(); box && box->findText(typed) >= 0)
                box->setCurrentIndex(box->findText(typed));
            else
                typeText(input->lineEdit(), typed);
            clickOk(prompt);
        });
    }
};

} // namespace

TEST_F(GQueryDialog, BuildsAClauseFromTheBlankRowAndReturnsItsQuery)
{
    edit("", [](QDialog &dialog) {
        CellTable table(dialog);
        EXPECT_EQ(table.rowCount(), 1);
        // Filling in the right value alone is enough: the blank row takes its part, left value and
        // operator from defaults, and the text gets its quotes in the query.
        table.type(0, Right, "roof");
        EXPECT_EQ(table.text(0, Part), "This part");
        EXPECT_EQ(table.text(0, Left), "Geometry Name");
        EXPECT_EQ(table.text(0, Op), "=");
        EXPECT_EQ(preview(dialog), query("$geom/@vux_geometry_name = 'roof'"));
        clickOk(dialog);
    });
    EXPECT_EQ(value(), query("$geom/@vux_geometry_name = 'roof'"));
}

TEST_F(GQueryDialog, ReopensAQueryAsTheRowsThatMadeIt)
{
    // In the second case the whole marked group is one row: the test for 'a' and the range from 1
    // to 5 become the cell a,1-5. Its inner or and and do not make the criterion COMPOSITE,
    // whereas mixing them between rows does, as in the third case.
    const struct
    {
        QString where;
        QStringList cells; // part, left, operator, right of the first row
        QString criterion;
    } cases[] = {
        {"$geom/@vux_geometry_name = 'roof'\nand not(vux:get-trait($geom, 'height')/number() < 10)",
         {"This part", "Geometry Name", "=", "'roof'"},
         "AND"},
        {"<vux-in-operation>vux:trait-equals(vux:get-trait($geom/parent::geometry, 't'), 'a')\n"
         "or (vux:get-trait($geom/parent::geometry, 't')/number() >= 1\n"
         "and vux:get-trait($geom/parent::geometry, 't')/number() <= 5)</vux-in-operation>",
         {"The parent of this part", "Geometry Trait 't'", "In", "a,1-5"},
         "OR"},
        {"(vux:get-trait-property($geom, 'h', $vux:ISNULL) \nor $geom/@vux_geometry_type = "
         "('IVUXLine', 'IVUXPoint')) \nand $geom/count(child::geometry) = 0",
         {"This part", "Geometry Trait 'h'", "Is Null", ""},
         "COMPOSITE"},
    };
    for (const auto &each : cases) {
        edit(query(each.where), [&](QDialog &dialog) {
            EXPECT_FALSE(isAdvanced(dialog));
            CellTable table(dialog);
            EXPECT_EQ((QStringList{table.text(0, Part), table.text(0, Left), table.text(0, Op),
                                   table.text(0, Right)}),
                      each.cells);
            EXPECT_EQ(criterion(dialog), each.criterion);
            EXPECT_EQ(preview(dialog), gquery::withoutGroupMarkers(query(each.where)));
            clickOk(dialog);
        });
        // Closing with OK and no change must give back the same characters, including the group
        // markers and the space before a line feed in a composite.
        EXPECT_EQ(value(), query(each.where));
    }
}

TEST_F(GQueryDialog, AQueryTheTableCannotShowIsEditedAsText)
{
    // The condition x is no clause the table knows, so the dialog opens in advanced mode by
    // itself.
    const QString text = "for $geom in /geometry\nwhere x\nreturn number($geom/@vux_id)";
    edit(text, [&](QDialog &dialog) {
        EXPECT_TRUE(isAdvanced(dialog));
        EXPECT_EQ(editor(dialog)->text(), text);
        typeText(editor(dialog)->textEdit(), "for $geom in //geometry\nreturn 1");
        clickCancel(dialog);
    });
    // Cancel discards the typed text and leaves the parameter as it was.
    EXPECT_EQ(value(), text);
}

TEST_F(GQueryDialog, SwitchingToAdvancedAsksFirstAndKeepsTheGroupMarkers)
{
    const QString grouped =
        query("<vux-between-operation>(vux:get-trait($geom, 't')/number() >= 1\n"
              "and vux:get-trait($geom, 't')/number() <= 5)</vux-between-operation>");
    edit(grouped, [&](QDialog &dialog) {
        EXPECT_EQ(preview(dialog), gquery::withoutGroupMarkers(grouped));
        // Each message is announced before the click that raises it. With Cancel the dialog has to
        // stay in basic mode.
        expectMessage("Basic Editor may no longer be accessible", "Cancel");
        click(button(dialog, "Switch to Advanced"));
        EXPECT_FALSE(isAdvanced(dialog));

        expectMessage("Basic Editor may no longer be accessible", "OK");
        click(button(dialog, "Switch to Advanced"));
        EXPECT_TRUE(isAdvanced(dialog));
        // The editor receives the markers that the preview hides; they are what lets the two
        // comparisons be read back as one Between row.
        EXPECT_EQ(editor(dialog)->text(), grouped);
        EXPECT_EQ(editor(dialog)->textEdit()->focusPolicy(), Qt::StrongFocus);
        EXPECT_FALSE(editor(dialog)->isReadOnly());

        // The preference is written at once, without closing the dialog.
        QMenu *options = child<QPushButton>(dialog, "Advanced")->menu();
        // The button is still found under the name Advanced, although it now reads Options and
        // carries a menu.
        EXPECT_EQ(child<QPushButton>(dialog, "Advanced")->text(), "&Options");
        ASSERT_TRUE(options);
        QAction *prefer = nullptr;
        for (QAction *action : options->actions()) {
            if (action->text() == "&Default To Advanced Editor")
                prefer = action;
        }
        ASSERT_TRUE(prefer);
        EXPECT_FALSE(prefer->isChecked());
        prefer->trigger();
        // Read while the dialog is still open. The second edit() below depends on this setting.
        EXPECT_TRUE(QVUXSettingsMgr::GetSettingBool("Prefer Advanced GQuery Editor", false));
        clickOk(dialog);
    });
    EXPECT_EQ(value(), grouped);

    // Now even a simple query, and the empty one, open as text.
    edit("", [&](QDialog &dialog) {
        EXPECT_TRUE(isAdvanced(dialog));
        // In advanced mode an empty value starts from a query without a where line, which returns
        // the id of every geometry.
        EXPECT_EQ(editor(dialog)->text(), "for $geom in //geometry\nreturn number($geom/@vux_id)");
        clickCancel(dialog);
    });
}

TEST_F(GQueryDialog, TheRightValueFollowsTheLeftValueAndTheOperator)
{
    edit(query("$geom/@vux_geometry_name = 'roof'"), [&](QDialog &dialog) {
        CellTable table(dialog);
        table.pick(0, Left, "Geometry Definition Reference");
        EXPECT_EQ(table.text(0, Op), "=");
        // The old right value stays in its cell, so it is still written as a quoted string
        // although the left side is now a number.
        EXPECT_EQ(preview(dialog),
                  query("($geom)/@vux_geometry_definition_reference/number() = 'roof'"));
        // Text that is a number loses the quotes once the left side is numeric: 7, not '7'.
        table.type(0, Right, "7");
        EXPECT_EQ(preview(dialog),
                  query("($geom)/@vux_geometry_definition_reference/number() = 7"));

        // A number needs a value: OK waits for one.
        table.type(0, Right, "");
        EXPECT_TRUE(table.isMarked(0, Right));
        EXPECT_FALSE(okEnabled(dialog));
        table.type(0, Right, "8");
        EXPECT_TRUE(okEnabled(dialog));
        clickOk(dialog);
    });
    EXPECT_EQ(value(), query("($geom)/@vux_geometry_definition_reference/number() = 8"));
}

TEST_F(GQueryDialog, AnOperatorWithoutRightValueClosesItsCell)
{
    edit(query("vux:get-trait($geom, 'h')/number() < 3"), [&](QDialog &dialog) {
        CellTable table(dialog);
        table.pick(0, Op, "Is Null");
        EXPECT_FALSE(table.cell(0, Right).flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(preview(dialog), query("vux:get-trait-property($geom, 'h', $vux:ISNULL)"));
        // Going back to an operator that takes a value opens the cell again, but empty: the former
        // 3 is not restored.
        table.pick(0, Op, "=");
        EXPECT_TRUE(table.cell(0, Right).flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(table.cell(0, Right).data(Qt::EditRole).toString(), "");
        table.type(0, Right, "x");
        clickOk(dialog);
    });
    // With = a trait is compared through vux:trait-equals and a quoted string, not through
    // number() as the < was.
    EXPECT_EQ(value(), query("vux:trait-equals(vux:get-trait($geom, 'h'), 'x')"));
}

TEST_F(GQueryDialog, ATraitAsksForItsNameAndACancelLeavesTheCell)
{
    edit("", [&](QDialog &dialog) {
        CellTable table(dialog);
        // Turns the blank row into a Geometry Name clause, the state that the cancelled prompt has
        // to leave in place.
        table.type(0, Right, "5");

        expectModal<QVUXQueryDialog>([](QVUXQueryDialog &prompt) { clickCancel(prompt); });
        chooseLeft(table, 0, "Geometry Trait...");
        EXPECT_EQ(table.text(0, Left), "Geometry Name");

        answerPrompt("o'clock");
        chooseLeft(table, 0, "Geometry Trait...");
        // The cell shows the name as typed; only the query doubles its quote, giving 'o''clock'.
        EXPECT_EQ(table.text(0, Left), "Geometry Trait 'o'clock'");
        EXPECT_EQ(table.text(0, Op), "=");
        clickOk(dialog);
    });
    EXPECT_EQ(value(), query("vux:trait-equals(vux:get-trait($geom, 'o''clock'), '5')"));
}

TEST_F(GQueryDialog, AnAppearanceColourBecomesARowForEachChannel)
{
    edit(query("$geom/@vux_geometry_name = 'a'"), [&](QDialog &dialog) {
        CellTable table(dialog);
        answerPrompt("Diffuse Color");
        chooseLeft(table, 0, "Front Appearance Element...");
        // One clause has become three, and the fourth row is the blank one, which adds nothing to
        // the query.
        ASSERT_EQ(table.rowCount(), 4);
        EXPECT_EQ(table.text(0, Left), "Front Appearance: Diffuse Color (R)");
        EXPECT_EQ(table.text(1, Left), "Front Appearance: Diffuse Color (G)");
        EXPECT_EQ(table.text(2, Left), "Front Appearance: Diffuse Color (B)");
        // The added rows take over the part of the row they came from.
        EXPECT_EQ(table.text(2, Part), "This part");
        // Row numbers serve as values, so each line of the result tells which row wrote it.
        for (int row = 0; row < 3; ++row)
            table.type(row, Right, QString::number(row));
        clickOk(dialog);
    });
    EXPECT_EQ(value(), query("vux:appearance-front($geom)/@diffuse_r/number() = 0\n"
                             "or vux:appearance-front($geom)/@diffuse_g/number() = 1\n"
                             "or vux:appearance-front($geom)/@diffuse_b/number() = 2"));
}

TEST_F(GQueryDialog, ATypedValueCannotChangeTheQuery)
{
    // Written unchanged between quotes, this would end the string after x and add a condition that
    // is true for every geometry. Doubling both inner quotes keeps it one string.
    const QString hostile = "x' or true() or 'y";
    edit("", [&](QDialog &dialog) {
        CellTable table(dialog);
        table.type(0, Right, hostile);
        clickOk(dialog);
    });
    EXPECT_EQ(value(), query("$geom/@vux_geometry_name = 'x'' or true() or ''y'"));

    edit(value(), [&](QDialog &dialog) {
        CellTable table(dialog);
        EXPECT_FALSE(isAdvanced(dialog));
        // Reading turns each doubled quote back into one, so the cell shows what was typed, in its
        // outer quotes.
        EXPECT_EQ(table.text(0, Right), '\'' + hostile + '\'');
        clickOk(dialog);
    });
    // A second pass through the dialog must not double the quotes again.
    EXPECT_EQ(value(), query("$geom/@vux_geometry_name = 'x'' or true() or ''y'"));
}

TEST_F(GQueryDialog, EveryChangeOfTheTableOrCriterionRefreshesThePreview)
{
    edit(query("$geom/@vux_geometry_name = 'a'\nor $geom/@vux_geometry_name = 'b'"),
         [&](QDialog &dialog) {
             CellTable table(dialog);
             table.view()->setCurrentIndex(table.cell(1, Negate));
             // Space toggles the check box of the current cell, so the Negate cell is made current
             // first.
             QTest::keyClick(table.view(), Qt::Key_Space);
             EXPECT_EQ(preview(dialog), query("$geom/@vux_geometry_name = 'a'\n"
                                              "or not($geom/@vux_geometry_name = 'b')"));

             auto *criterion = dynamic_cast<QComboBox *>(
                 child<QVUXQueryView>(dialog)->parameterNamed("BOOL_OP")->findChild<QComboBox *>());
             ASSERT_TRUE(criterion);
             criterion->setFocus();
             // One step down moves the criterion from OR to AND, which the preview shows without
             // further confirmation.
             QTest::keyClick(criterion, Qt::Key_Down);
             EXPECT_EQ(preview(dialog), query("$geom/@vux_geometry_name = 'a'\n"
                                              "and not($geom/@vux_geometry_name = 'b')"));

             // The negation moves with its row, while the and stays between the two.
             table.press(0, "moveDown");
             EXPECT_EQ(preview(dialog), query("not($geom/@vux_geometry_name = 'b')\n"
                                              "and $geom/@vux_geometry_name = 'a'"));
             // With one row left, the connecting word goes too.
             table.press(1, "removeRows");
             EXPECT_EQ(preview(dialog), query("not($geom/@vux_geometry_name = 'b')"));
             clickOk(dialog);
         });
    EXPECT_EQ(value(), query("not($geom/@vux_geometry_name = 'b')"));
}
