/*
 * Drives the table parameter widget through forms built from text lines and checks the value
 * string it writes. A typical case gives a column definition and a value, acts by clicks, keys or
 * button names, then compares the rows, the value and whether OK is enabled. The value is one flat
 * list of cells, row after row in definition order, while the handler's rows come in display
 * order, so an expectation must use the right order. Typed cell text counts only once the open
 * editor is committed. The last test works on the data handler alone, without a widget.
 */
#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXGuiLineTableDlg.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/core/Passwords.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/tables/QVUXHeaderView.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "support/FormTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QStandardItemModel>
#include <QTest>

using namespace vuxtest;
using Rows = QList<QStringList>;

namespace {

// Name and type alternate between the % signs, giving two columns; the value "a 1 b 2" therefore
// fills two rows.
constexpr char kNameAndWidth[] = "Name%STRING%Width%INT";

/// A form with one table, T.
struct TableForm : FormDialog
{
    // The rest of the macro line after "T " is the value, so its own spaces, even trailing ones,
    // are significant. Lines in moreLines follow the table and may refer to it.
    TableForm(const QString &config, const QString &value, const QStringList &moreLines = {})
        : FormDialog(
            QStringList{"DEFAULT_MACRO T " + value, "GUI GUI_LINE_TABLE T " + config + " Fields:"}
            + moreLines)
    {}

    // Hides the base's value(name), so another parameter of a TableForm has to be read as
    // FormDialog::value(name).
    QString value() const { return FormDialog::value("T"); }
    // Cells are in display order, and the blank row that the view offers for typing is not among
    // them.
    Rows rows() const { return handler->data(); }
    void press(const QString &name) const { click(child<QAbstractButton>(*table, name)); }
    QModelIndex cell(int row, int column) const { return view->model()->index(row, column); }

    void clickCell(int row, int column) const
    {
        // visualRect() is in viewport coordinates, so the click must go to the viewport and not to
        // the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(cell(row, column)).center());
    }

    void enter(int row, int column, const QString &text) const
    {
        // The click opens the editor that the next line looks up. ASSERT_TRUE leaves only this
        // helper when there is none, so the calling test still goes on to its own checks.
        clickCell(row, column);
        auto *editor = qobject_cast<QVUXParameter *>(view->indexWidget(cell(row, column)));
        ASSERT_TRUE(editor);
        typeValue(editor, text);
        // Without the commit the text would still sit in the editor and the checks after it would
        // see the old value.
        view->commitOpenEditor();
        settle();
    }

    // Initialised in this order after the base has built the form: handler and view are both taken
    // from table, so table must stay first.
    QVUXParameterGuiLineTable *table = widget<QVUXParameterGuiLineTable>("T");
    ParameterTableDataHandler *handler = table->parameterDataHandler();
    QVUXTableView *view = child<QVUXTableView>(*table);
};

} // namespace

TEST(Table, ReadsValuesIntoDisplayOrderAndWritesThemBack)
{
    const QString columns = R"(a%"OPTIONAL STRING"%b%"OPTIONAL STRING"%c%"OPTIONAL STRING")";
    const struct
    {
        // The third case shows stored column 2 first, so "a b c d" gives c a b, and the left-over
        // d starts a second row in stored column 0, shown in the middle. Rewritten, that row gets
        // two empty cells, hence the two trailing spaces. In the fourth case the rewrite drops the
        // blank middle row.
        QString options, value;
        Rows rows;
        QString written;
    } cases[] = {
        {"", "a \"b, \"\"é\"\"\" c", {{"a", "b, \"é\"", "c"}}, "a \"b, \"\"é\"\"\" c"},
        {"", "\"\" b c", {{"", "b", "c"}}, "\"\" b c"},
        {"COL_DISPLAY_ORDER:2,0,1%", "a b c d", {{"c", "a", "b"}, {"", "d", ""}}, "a b c d  "},
        {"ROW_DELIM:;%COL_DELIM:,%",
         "a,b,c;,,;d,e,f",
         {{"a", "b", "c"}, {"", "", ""}, {"d", "e", "f"}},
         "a,b,c;d,e,f"},
    };
    for (const auto &each : cases) {
        const TableForm form(each.options + columns, each.value);
        EXPECT_EQ(form.rows(), each.rows) << each.value;
        // Given and not edited, the value stays as it was written; a change writes all rows anew.
        EXPECT_EQ(form.value(), each.value);
        EXPECT_TRUE(form.okEnabled());
        // One of two equal rows is removed after the paste, so the rows end as they began and a
        // difference in the value can come only from writing it anew.
        form.view->selectRow(0);
        form.press("copyRows");
        form.press("pasteRows");
        form.press("removeRows");
        EXPECT_EQ(form.value(), each.written);
    }
}

TEST(Table, AValueGivenAndAcceptedUneditedComesBackByteForByte)
{
    // An empty row, a trailing row delimiter and a doubled space are details that a rewrite from
    // the parsed rows need not keep.
    for (const QString &value :
         {QString("alpha one;beta two"), QString("a b;;c d;"), QString("x  y;\"p q\" r")}) {
        // Has to be set up first, because runPrompt() returns only after the dialog has been
        // closed.
        expectModal<QVUXQueryDialog>(clickOk);
        const PromptOutcome outcome = runPrompt(
            {"DEFAULT_MACRO T " + value, "GUI OPTIONAL GUI_LINE_TABLE T ROW_DELIM:;%a%\"OPTIONAL "
                                         "STRING\"%b%\"OPTIONAL STRING\" Rows:"});
        EXPECT_EQ(outcome.code, PromptResult::Accepted);
        EXPECT_EQ(outcome.text.toStdString(), ("T\n" + value).toStdString());
    }
}

TEST(Table, ACellRefusesAPastedNulOrLineBreak)
{
    const TableForm form(kNameAndWidth, "a 1");
    form.clickCell(0, 0);
    auto *editor = qobject_cast<QVUXParameter *>(form.view->indexWidget(form.cell(0, 0)));
    ASSERT_TRUE(editor);
    // The NUL is added as a QChar because a C string literal would end there and the paste would
    // be a plain "x".
    for (const QString &pasted : {QString("x") + QChar(0) + "y", QString("x\ny")}) {
        QApplication::clipboard()->setText(pasted);
        editor->lineEdit()->setFocus();
        QTest::keySequence(editor->lineEdit(), QKeySequence::Paste);
        // The paste is refused as a whole, not reduced to its good characters, and the field keeps
        // a reason to show.
        EXPECT_EQ(editor->lineEdit()->text(), "a");
        EXPECT_FALSE(editor->lineEdit()->refusal().isEmpty());
    }
    form.view->commitOpenEditor();
    EXPECT_EQ(form.value(), "a 1");
}

TEST(Table, CopiedRowsAreTextTooAndPastedTextMakesRows)
{
    const TableForm form(kNameAndWidth, "a 1 \"b\tc\" 2");
    form.view->selectRow(1);
    form.press("copyRows");
    // Tabs part the cells and a newline ends the row, so the cell that itself holds a tab has to
    // be quoted.
    EXPECT_EQ(QApplication::clipboard()->text(), "\"b\tc\"\t2\n");

    // Both line endings occur, and doubled quotes inside a quoted cell stand for one: "q ""u"""
    // becomes q "u".
    QApplication::clipboard()->setText("x y\t10\r\n\"q \"\"u\"\"\"\t20\n");
    // Pasted rows go in below the current row, here between the two existing ones.
    form.view->setCurrentIndex(form.cell(0, 0));
    form.press("pasteRows");
    EXPECT_EQ(form.rows(), (Rows{{"a", "1"}, {"x y", "10"}, {"q \"u\"", "20"}, {"b\tc", "2"}}));
}

// The flat list of an import: the shown columns' texts row by row, hidden columns left empty.
TEST(Table, AppendsCellsAsRowsOfTheShownColumns)
{
    const QString columns = R"(a%"OPTIONAL STRING"%b%"OPTIONAL STRING"%c%"OPTIONAL STRING")";
    const TableForm plain(columns, "x y z");
    // Four texts over three columns fill one row and start another, whose last two cells stay
    // empty.
    plain.table->appendTableData({"a1", "b1", "c1", "a2"});
    EXPECT_EQ(plain.rows(), (Rows{{"x", "y", "z"}, {"a1", "b1", "c1"}, {"a2", "", ""}}));

    const TableForm hidden("HIDE_COLS:1%" + columns, "");
    // With column 1 hidden, two texts make a row. The doubled spaces in the expected value are the
    // empty hidden cells.
    hidden.table->appendTableData({"a1", "c1", "a2", "c2"});
    EXPECT_EQ(hidden.value(), "a1  c1 a2  c2");
}

// F2 opens a cell's list, and the arrows choose in it as in any combo box.
TEST(Table, TheArrowsChooseInAnEmptyChoiceCell)
{
    const TableForm form(R"(Kind%"OPTIONAL CHOICE K road%river%lake"%Name%"OPTIONAL STRING")", "");
    form.view->setFocus();
    form.view->setCurrentIndex(form.cell(0, 0));
    QTest::keyClick(form.view, Qt::Key_F2);
    // The editor takes the focus from the table; if it did not, the arrow keys would go to the
    // table itself.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, form.view);
    QTest::keyClick(editor, Qt::Key_Down);
    ASSERT_TRUE(QApplication::focusWidget() && QApplication::focusWidget() != form.view)
        << "the editor closed";
    // The focus is looked up again for each key, since the widget that has it may change once the
    // list is in use.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    // Two steps down from an empty choice reach the second entry.
    EXPECT_EQ(form.rows().value(0).value(0), "river");
}

TEST(Table, WithoutColumnsLoadsNoRows)
{
    // No line can define such a table.
    using namespace ui::param;
    def::Parameter table;
    table.name = "T";
    table.settings = def::TableSettings();
    def::Form definition;
    definition.parameters.append(table);
    model::Form form(definition);
    // Two cells, but no column to put them in; the table must come up with no rows.
    form.parameterByName("T")->setValue("a b");

    // Works on the parameter held by the form, so the form is declared first and outlives it.
    const QVUXParameterGuiLineTable widget(*form.parameterByName("T"), nullptr);
    EXPECT_EQ(widget.parameterDataHandler()->rowCount(), 0);
}

TEST(Table, TypingInTheBlankRowAddsOneWithDefaultsAndBadCellsHoldTheFormBack)
{
    // With defaults, each column takes three fields. Nothing stands between the two % signs after
    // STRING_ENCODED, so Name has an empty default, and Width has 10.
    const TableForm form("HAS_DEFAULTS%Name%STRING_ENCODED%%Width%INT%10", "");
    // Watches the model through all the edits below and reports changes that break the item model
    // rules.
    const QAbstractItemModelTester tester(form.view->model());
    EXPECT_FALSE(form.okEnabled());

    form.enter(0, 0, "road name");
    // Typing the name alone makes the row; Width comes from its default, and the encoded column
    // stores its space as <space>.
    EXPECT_EQ(form.value(), "road<space>name 10");
    EXPECT_TRUE(form.okEnabled());

    form.enter(0, 1, "wide");
    EXPECT_FALSE(form.okEnabled());
    EXPECT_EQ(form.table->getValidator()->message(), "Not all fields are filled.");
    screenshot(*form.table->window());
}

TEST(Table, RowsAreMovedCopiedAndRemovedAndKeepTheirNumbering)
{
    const TableForm form("AUTO_NUMBER_COLS:0%HAS_DEFAULTS%No%INT%1%Name%STRING%", "1 a 2 b");
    QStringList announced;
    // Records the whole value at each change, so the checks also catch extra or half-finished
    // announcements.
    QObject::connect(form.table, &QVUXParameter::valueChanged,
                     [&](const QString &value) { announced.append(value); });

    form.view->selectRow(0);
    form.press("moveDown");
    form.press("copyRows");
    form.press("pasteRows");
    // Copying announces nothing. The move swaps the names while the numbers stay 1 and 2, and the
    // pasted row is numbered 3.
    EXPECT_EQ(announced, QStringList({"1 b 2 a", "1 b 2 a 3 a"}));

    form.view->selectRow(0);
    announced.clear();
    form.press("removeRows");
    // With b gone, the rows numbered 2 and 3 become 1 and 2 within the same single announcement.
    EXPECT_EQ(announced, QStringList{"1 a 2 a"});
}

TEST(Table, CheckBoxesFollowCellHeadingAndRowClicks)
{
    // The check box types are quoted because their y%n contains the column separator. y is checked
    // and n is not, so Read starts with one box of each.
    const TableForm form("Name%STRING%Read%\"CHECKBOX R y%n\"%Write%\"CHECKBOX W y%n\"",
                         "a y n b n n");
    QVUXHeaderView *header = form.table->header();
    EXPECT_EQ(header->checkState(1), Qt::PartiallyChecked);
    screenshot(*form.table->window());

    form.clickCell(1, 1);
    EXPECT_EQ(header->checkState(1), Qt::Checked);

    // Disables the Write box of row 0 only. The heading then sets row 1 and leaves row 0 at n.
    form.table->enableParameterPart("W/0", false, {});
    emit header->checkBoxClicked(2, true);
    EXPECT_EQ(form.value(), "a y n b y y");

    QHeaderView *rows = form.view->verticalHeader();
    const QPoint secondRow(4, rows->sectionViewportPosition(1) + 8);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, secondRow);
    // Both boxes of the second row were set, so one click on its row heading clears both.
    EXPECT_EQ(form.value(), "a y n b n n");

    form.table->setReadOnly(true);
    form.clickCell(1, 1);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, secondRow);
    EXPECT_EQ(form.value(), "a y n b n n");
    EXPECT_FALSE(header->isCheckBoxEnabled(1));
    // Row 2 is the blank row for typing, which a read-only table hides along with the add button.
    EXPECT_TRUE(form.view->isRowHidden(2));
    EXPECT_FALSE(child<QAbstractButton>(*form.table, "addRow")->isVisible());
}

TEST(Table, ADisabledColumnIsNotValidatedInOldOrNewRows)
{
    // T/WIDTH names the column's own parameter. With SIZED at no it is disabled, so the bad number
    // "wide" does not hold the form back.
    const TableForm form("Name%STRING%Width%\"INT WIDTH\"", "a wide",
                         {"DEFAULT_MACRO SIZED no", "GUI ACTIVECHECK SIZED yes%no,T/WIDTH Sized"});
    form.enter(1, 0, "b");
    EXPECT_TRUE(form.okEnabled());
    EXPECT_FALSE(form.handler->model()->item(1, 1)->isEnabled());

    // Enabling the column brings validation back for both rows: "wide" is no number and the new
    // row's Width is empty, which is the trailing space in the value.
    form.widget("SIZED")->setToValue("yes");
    EXPECT_FALSE(form.okEnabled());
    EXPECT_EQ(form.value(), "a wide b ");
}

TEST(Table, FoldsUnusedColumnsAndWidensTheDialogForThem)
{
    const TableForm form("DISCLOSURE_COL:1%Name%STRING%Alias%\"OPTIONAL STRING\""
                         "%Comment%\"OPTIONAL STRING\"",
                         "a b ");
    EXPECT_FALSE(form.view->isColumnHidden(1));
    EXPECT_TRUE(form.view->isColumnHidden(2));

    const int width = form.dialog.width();
    QVUXHeaderView *header = form.table->header();
    // Section 3 lies past the three defined columns; clicking its heading unfolds the unused
    // Comment column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 10, header->height() / 2));
    EXPECT_FALSE(form.view->isColumnHidden(2));
    EXPECT_GT(form.dialog.width(), width);
    EXPECT_EQ(form.value(), "a b ");
    screenshot(*form.table->window());
}

TEST(Table, ASetsDefaultsGoIntoItsOwnColumnWhateverTheDisplayOrder)
{
    const TableForm form(
        "COL_DISPLAY_ORDER:1,2,0%Name%\"OPTIONAL STRING\"%Method%\"STRING METHOD\"%Options%"
        R"("MULTIPARAMETER OPTIONS CONTROL:METHOD%SET:Buffer%""GUI FLOAT R Radius""%""DEFAULT_VALUE R 5""")",
        "kept");
    // Method is stored second but shown first. Choosing Buffer there fills the set's defaults into
    // Options, shown next to it, and must leave "kept" in Name, shown last.
    form.enter(0, 0, "Buffer");
    EXPECT_EQ(form.rows(), Rows({{"Buffer", "R,5,VUX_CONTROLLER_CHOICE,Buffer", "kept"}}));
}

TEST(Table, APasswordGivenInTheClearIsNeitherShownNorHandedBack)
{
    const FormDialog form({"DEFAULT_MACRO T ann m4rker",
                           "GUI GUI_LINE_TABLE T IN_DIALOG%User%STRING%Secret%PASSWORD Logins:"});
    EXPECT_FALSE(form.widget("T")->lineEdit()->text().contains("m4rker"));
    // Everything after the first space is the stored password cell, which must decrypt to the
    // given text.
    EXPECT_EQ(QVUXRSADecrypt(form.value("T").section(' ', 1)), "m4rker");
    EXPECT_FALSE(form.value("T").contains("m4rker"));
}

TEST(Table, FollowsANewConfigurationWithoutLosingTheValue)
{
    const TableForm form(kNameAndWidth, "a 1 b 2");
    // Turns the display order round and makes Name a number. The stored value stays as it is, but
    // a and b are now invalid.
    form.table->parameter()->setConfigString("COL_DISPLAY_ORDER:1,0%Name%INT%Width%INT");
    settle();
    EXPECT_EQ(form.rows(), Rows({{"1", "a"}, {"2", "b"}}));
    EXPECT_EQ(form.value(), "a 1 b 2");
    EXPECT_FALSE(form.okEnabled());
}

TEST(Table, InADialogIsEditedThereOrByTyping)
{
    const TableForm form(QString("IN_DIALOG%") + kNameAndWidth, "a 1");
    EXPECT_EQ(form.table->lineEdit()->text(), "a,1");

    form.type("T", "a b,2");
    EXPECT_EQ(form.value(), "\"a b\" 2");
    // A comma and then an open quote leave the line unfinished, and the value stays at the last
    // complete row meanwhile.
    QTest::keyClicks(form.table->lineEdit(), ",");
    QTest::keyClicks(form.table->lineEdit(), "\"c");
    EXPECT_EQ(form.value(), "\"a b\" 2");

    expectModal<QVUXGuiLineTableDlg>([&](QVUXGuiLineTableDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Enter Values for 'Fields'");
        // Cells are edited through the same view while the dialog is open, and the change reaches
        // the value at once: it is still there after Cancel.
        form.enter(0, 1, "3");
        clickCancel(dialog);
    });
    click(form.table->browseButton());
    EXPECT_EQ(form.value(), "\"a b\" 3");
    // The field is written anew from the rows, so the unfinished text typed before is gone.
    EXPECT_EQ(form.table->lineEdit()->text(), "a b,3");
}

TEST(TableDataHandler, AColumnThatNeedsAValueIsInvalidUntilOneCellHasAGoodOne)
{
    ParameterTableDataHandler handler({"Width"}, nullptr);
    handler.addDelegate(
        0, QVUXParameterDelegate::createParameterDelegate(
               nullptr, "GUI OPTIONAL INT W Width", QVUXParameterDelegate::Options(), &handler));
    handler.setRows({{""}, {""}});
    handler.setColumnRequiresAtLeastOneValue(0, true);
    // A blank is fine for an optional number by itself; it fails here only because the column
    // needs a value and has none.
    EXPECT_FALSE(handler.isValid(1, 0));

    handler.setData(0, 0, "wide");
    EXPECT_FALSE(handler.isValid(0, 0));
    // Any text in the column lifts the demand on the blank cells, even "wide", which is itself
    // invalid.
    EXPECT_TRUE(handler.isValid(1, 0));

    handler.setData(0, 0, "3");
    EXPECT_TRUE(handler.isValid());

    // The first call sets the default for new rows and the second overrides it for row 3. Growing
    // from two rows to four adds 1 and 4, while the existing blank in row 1 is not filled.
    handler.setDefaults({"1"});
    handler.setDefaults(3, {"4"});
    handler.model()->setRowCount(4);
    EXPECT_EQ(handler.data(), Rows({{"3"}, {""}, {"1"}, {"4"}}));
}
