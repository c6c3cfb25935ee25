/*
 * Works the tester table through its dialogs and checks what would be stored, which cells are
 * marked and when OK is enabled. The TesterView fixture opens a dialog on stored clauses; a test
 * then edits cells through CellTable and reads the outcome with written(). Rows, overall mode and
 * expression depend on one another, so many checks change one of them and look at the others. The
 * last test does the same for a small dialog derived from the base tester dialog, where the
 * criterion and the expression are entered beside the table.
 */
#include "authoring/CellTable.h"
#include "authoring/clauses/QVUXBaseTesterDialog.h"
#include "authoring/clauses/QVUXTesterQueryView.h"
#include "paramwidgets/choices/QVUXParameterMessage.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace clauses;
using namespace vuxtest;
using ui::param::model::Form;

namespace {

class TesterView : public testing::Test
{
protected:
    // Builds from the inside out: the context is filled before the form that points to it, the
    // form gets its values before the view is made on it, and the table helper comes last because
    // it looks for the table in the finished dialog. To open a second time, reset the dialog
    // first, or the form would be replaced under a living view.
    void open(const QString &stored = {}, const QString &criterion = "OR",
              const QString &expression = {})
    {
        const QVUXTestOperators operators = QVUXTesterQueryView::defaultTesterOperatorSet();
        context.attributes = QStringList{"road name"};
        form = std::make_unique<Form>(QVUXTesterQueryView::defaultGuiLines(operators, ";", true),
                                      &context);
        form->setValues(
            {{"TEST_CLAUSE", stored}, {"BOOL_OP", criterion}, {"COMPOSITE_TEST", expression}});
        view = new QVUXTesterQueryView(*form, operators);
        dialog = std::make_unique<QVUXQueryDialog>(view, nullptr);
        dialog->setModal(false);
        show(*dialog);
        settle();
        table.emplace(*dialog);
    }

    // The order is clauses, criterion, expression, mode, and the expected lists rely on it.
    QStringList written() const
    {
        const QVUXQueryView::Values values = view->getCurrentValuesForPresets();
        return {values["TEST_CLAUSE"], values["BOOL_OP"], values["COMPOSITE_TEST"],
                values["TEST_MODE"]};
    }

    bool okEnabled() const { return button(*dialog, QDialogButtonBox::Ok)->isEnabled(); }
    QString message() const
    {
        return parameterWidget<QVUXParameterMessage>(*view, "COMPOSITE_MSG")->message()->text();
    }
    void setOverallMode(const QString &mode) const
    {
        view->parameterNamed("TEST_MODE")->setToValue(mode);
    }

    // Members are destroyed in reverse order, so the dialog goes before the form it shows, and the
    // form before its context. Keep this order.
    TestContext context;
    std::unique_ptr<Form> form;
    std::unique_ptr<QVUXQueryDialog> dialog;
    QVUXTesterQueryView *view = nullptr;
    // CellTable holds a reference and can't be assigned, so reopening constructs a new one in
    // place.
    std::optional<CellTable> table;
};

class SampleTesterDialog : public QVUXBaseTesterDialog
{
public:
    SampleTesterDialog()
        : QVUXBaseTesterDialog(nullptr, kRecommendedSupportedValueTypes, "SAMPLE", {"a"}, nullptr)
    {
        // These calls come first because the table, group box and button layout used below are
        // fetched from the base class. They also run after the base constructor has ended, when a
        // virtual call can reach addCustomColumns().
        initInputParameterQuery();
        createCommonElements(true, "STRING_OR_ATTR", {});
        createButtonBoxLayout();

        // The cell keeps the short keyword under its own role and shows the readable name. The
        // view does not take ownership of a column delegate, so the dialog is made its parent.
        auto *operators = new QVUXChoiceDelegate(this);
        operators->setValueRole(kComparisonOpRole);
        operators->setChoices({"=", "RANGE"}, {"Equals", "In Range"});
        // The column is asked for and not given as a number, since the extra first column shifts
        // the others.
        testClauseTable()->tableView()->setItemDelegateForColumn(opColumn(), operators);

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(testClauseGroupBox(), 1);
        layout->addWidget(queryView());
        layout->addLayout(buttonBoxLayout());
    }

    using QVUXBaseTesterDialog::queryView;

private:
    void addCustomColumns() override { model()->insertColumn(0); }
};

} // namespace

TEST_F(TesterView, TypingBuildsClauses)
{
    open();
    EXPECT_FALSE(okEnabled());
    table->type(0, LeftColumn, "a b");
    table->type(0, RightColumn, "1");
    // The row now has an operator but neither side filled in, so its left cell is marked. Giving
    // it a right side is enough: the blank name is then stored as two quotes.
    table->pick(1, OperatorColumn, "Contains");
    EXPECT_TRUE(table->isMarked(1, LeftColumn));
    EXPECT_FALSE(okEnabled());
    table->type(1, RightColumn, "x;y");
    table->type(1, LogicColumn, "AND");
    // NOT alone names no joiner, so the row takes the AND in use. The NOT itself goes into the
    // operator as NOT_=, which keeps the criterion a simple AND.
    table->type(2, LogicColumn, "NOT");
    table->type(2, LeftColumn, "c");

    EXPECT_TRUE(okEnabled());
    // The contains test is written with a case-insensitive keyword although the overall mode is
    // still TEST, and its semicolon is encoded because it separates clauses.
    EXPECT_EQ(written(), (QStringList{"TEST a<space>b = 1;CASE_INSENSITIVE_TEST \"\" CONTAINS "
                                      "x<semicolon>y;TEST c NOT_= \"\"",
                                      "AND", "1 AND 2 AND 3", "TEST"}));
    screenshot(*dialog);
}

// Opening and reading back without an edit must change nothing. The fourth string of a case is the
// overall mode worked out from the clauses; the mode column is visible just for PER_TEST.
TEST_F(TesterView, StoredClausesComeBackAsTheyWere)
{
    const QList<QStringList> cases{
        {"TEST road<space>name NOT_ATTRIBUTE_IS_MISSING \"\";TEST $(X) TYPE DATE", "OR", "1 OR 2",
         "TEST"},
        {"NUM_TEST a RANGE <openbracket>1<comma>5<closebracket>;TEST b IN 1<comma>2;"
         "CASE_SENSITIVE_TEST c CONTAINS_REGEX a<plus>;TEST d BETWEEN 1",
         "COMPOSITE", "( 1 OR 2 ) \n AND NOT ( 3 OR 4 )", "PER_TEST"},
        {"STRING_TEST a = 1", "OR", "1", "PER_TEST"},
    };
    context.userParameters = QStringList{"X"};
    for (const QStringList &stored : cases) {
        // The old view has to go before open() replaces the form it was built on.
        dialog.reset();
        open(stored[0], stored[1], stored[2]);
        EXPECT_EQ(written(), stored);
        EXPECT_TRUE(okEnabled()) << stored[0];
        EXPECT_EQ(table->view()->isColumnHidden(ModeColumn), stored[3] != "PER_TEST");
        screenshot(*dialog);
    }
}

TEST_F(TesterView, OperatorDecidesTheRightEditorAndTheModes)
{
    open("TEST a = 1;TEST b MATCHES_REGEX x");
    setOverallMode("PER_TEST");
    // An operator may be left out of the list for new choices and still be offered in a row that
    // already uses it, so that opening the editor does not lose it.
    EXPECT_FALSE(table->offered(0, OperatorColumn).contains("Matches Regex"));
    EXPECT_TRUE(table->offered(1, OperatorColumn).contains("Matches Regex"));
    EXPECT_FALSE(table->offered(0, ModeColumn).contains("String"));
    // Row 2 is the spare row, which has no test and so no mode to choose.
    EXPECT_EQ(table->offered(2, ModeColumn), QStringList());

    // This operator takes no value, so the old one is cleared and the cell is disabled.
    table->pick(0, OperatorColumn, "Attribute Is Null");
    EXPECT_EQ(table->text(0, RightColumn), "");
    EXPECT_FALSE(table->cell(0, RightColumn).flags().testFlag(Qt::ItemIsEnabled));

    table->pick(0, OperatorColumn, "Encodable In");
    EXPECT_EQ(table->editorType(0, RightColumn), "ENCODING");
    table->pick(0, OperatorColumn, "Contains Regex");
    EXPECT_EQ(table->editorType(0, RightColumn), "REGEXP");
    EXPECT_TRUE(table->isMarked(0, RightColumn));
    EXPECT_FALSE(okEnabled());

    table->pick(0, ModeColumn, "Automatic");
    table->pick(0, OperatorColumn, "In Range");
    EXPECT_EQ(table->editorType(0, RightColumn), "NUMERIC_RANGE");
    EXPECT_EQ(table->offered(0, ModeColumn), (QStringList{"Automatic", "Numeric", "Date/Time"}));
    EXPECT_FALSE(table->offered(0, OperatorColumn).contains("Like"));
    table->pick(0, OperatorColumn, "=");
    // The row was set to Automatic before In Range was picked, yet it ends as numeric and stays so
    // with =. The cell's text is the stored keyword, whereas the list shows the label.
    EXPECT_EQ(table->text(0, ModeColumn), "NUM_TEST");

    table->pick(1, OperatorColumn, "Type Is");
    // "x" is no type name, so it must either give way to a valid choice or be marked; both are
    // accepted here.
    EXPECT_TRUE(table->text(1, RightColumn) == "BOOL" || table->isMarked(1, RightColumn));
}

TEST_F(TesterView, MarksOperatorsThatCannotWork)
{
    open("TEST a LIKE x");
    setOverallMode("NUM_TEST");
    EXPECT_TRUE(table->isMarked(0, OperatorColumn));
    EXPECT_FALSE(okEnabled());
    // The operator stays the same. It is the mode that makes LIKE valid again.
    setOverallMode("CASE_SENSITIVE_TEST");
    EXPECT_TRUE(okEnabled());

    for (const QString &stored : QStringList{"TEST a SOUNDS_LIKE x", "TEST \"\" \"\" x"}) {
        view->setQueryValues({{"TEST_CLAUSE", stored}}, true);
        EXPECT_TRUE(table->isMarked(0, OperatorColumn)) << stored;
        EXPECT_FALSE(okEnabled());
    }

    // No mode fits an operator that is not known.
    view->setQueryValues({{"TEST_CLAUSE", "NUM_TEST a SOUNDS_LIKE x;TEST b = 2"}}, true);
    EXPECT_TRUE(table->isMarked(0, ModeColumn));
    // The second row shows that the mark belongs to the one clause and not to the whole mode
    // column.
    EXPECT_FALSE(table->isMarked(1, ModeColumn));
}

TEST_F(TesterView, AnOpenGroupGetsARowInWhichToCloseIt)
{
    open("TEST a = 1;TEST b = 2");
    table->type(0, LogicColumn, "(");
    EXPECT_TRUE(message().contains("mismatched brackets"));
    // Row 2 lies below both tests. It is marked as the place where the missing bracket can be
    // typed.
    EXPECT_TRUE(table->isMarked(2, LogicColumn));
    EXPECT_FALSE(okEnabled());
    screenshot(*dialog);

    table->type(2, LogicColumn, ")");
    EXPECT_TRUE(okEnabled());
    // The row with the bracket adds no clause, but the group turns the criterion from OR into
    // COMPOSITE.
    EXPECT_EQ(written().mid(0, 3),
              (QStringList{"TEST a = 1;TEST b = 2", "COMPOSITE", "( 1 OR 2 )"}));

    table->type(1, LogicColumn, "XOR");
    EXPECT_TRUE(message().contains("properly placed keywords"));
    EXPECT_TRUE(table->isMarked(1, LogicColumn));
    EXPECT_FALSE(okEnabled());
}

TEST_F(TesterView, ATypedExpressionRearrangesTheRows)
{
    open("TEST a NOT_= 1;TEST b TYPE INT;TEST c = 3");
    view->parameterNamed("TEST_PREVIEW_GROUP")->setToValue("VUX_DISCLOSURE_OPEN");
    QVUXParameter *expression = view->parameterNamed("COMPOSITE_TEST");
    auto *apply = child<QAbstractButton>(*view, "compositeApply");

    click(child<QAbstractButton>(*view, "compositeEdit"));
    // For editing, the NOT_ of the first operator is shown as a NOT in the expression, so it can
    // be changed or removed there.
    EXPECT_EQ(expression->lineEdit()->text(), "NOT 1 OR 2 OR 3");
    typeValue(expression, "2 AND ( 1");
    // While the typed text is unbalanced, neither it nor the dialog can be accepted. Cancelling
    // the edit brings back the old, valid expression.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(okEnabled());
    settle();
    screenshot(*dialog);
    click(child<QAbstractButton>(*view, "compositeCancel"));
    EXPECT_TRUE(okEnabled());

    click(child<QAbstractButton>(*view, "compositeEdit"));
    typeValue(expression, "not 2 AND ( 1 )");
    click(apply);
    EXPECT_FALSE(expression->isVisible());
    // The rows follow the typed order and are numbered anew. Test 2 comes first and gains NOT_,
    // test 1 loses its NOT_ because the text has none before it, and test 3 is dropped because it
    // is not mentioned.
    EXPECT_EQ(written().mid(0, 3),
              (QStringList{"TEST b NOT_TYPE INT;TEST a = 1", "COMPOSITE", "1 AND ( 2 )"}));
    // The editor for a type has to move along with its row, from row 1 to row 0.
    EXPECT_EQ(table->editorType(0, RightColumn), "LOOKUP_CHOICE");
}

TEST_F(TesterView, ReturnAndEscapeEndTheExpressionsEditAndNotTheDialog)
{
    open("TEST a = 1;TEST b = 2");
    view->parameterNamed("TEST_PREVIEW_GROUP")->setToValue("VUX_DISCLOSURE_OPEN");
    QVUXParameter *expression = view->parameterNamed("COMPOSITE_TEST");

    // Escape has to come first: it must leave the stored OR in place, and Return then applies the
    // same typed text. In a dialog these keys would otherwise reject it or press its default
    // button.
    for (const auto &[key, expected] :
         {std::pair(Qt::Key_Escape, "1 OR 2"), std::pair(Qt::Key_Return, "1 AND 2")}) {
        click(child<QAbstractButton>(*view, "compositeEdit"));
        typeValue(expression, "1 AND 2");
        QTest::keyClick(expression->lineEdit(), key);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(expression->isVisible());
        EXPECT_EQ(written()[2].simplified().toStdString(), expected);
    }
}

TEST_F(TesterView, RowsMoveAndPasteWithTheirEditorsAndModes)
{
    open("NUM_TEST a TYPE INT;NUM_TEST b = 2");
    table->press(0, "copyRows");
    table->press(0, "moveDown");
    EXPECT_EQ(table->editorType(1, RightColumn), "LOOKUP_CHOICE");
    EXPECT_EQ(table->text(1, LogicColumn), "OR");
    // b kept its OR when it became the first row, where there is nothing before it to join. It has
    // to be cleared by hand.
    EXPECT_TRUE(table->isMarked(0, LogicColumn));
    table->type(0, LogicColumn, "");
    EXPECT_TRUE(okEnabled());

    table->press(1, "pasteRows");
    EXPECT_EQ(written(), (QStringList{"NUM_TEST b = 2;NUM_TEST a TYPE INT;NUM_TEST a TYPE INT",
                                      "OR", "1 OR 2 OR 3", "NUM_TEST"}));
    // Turns the existing rows to TEST, while the copied row still carries NUM_TEST. Pasting it
    // below row 2 therefore mixes the modes, and the overall mode changes to PER_TEST.
    setOverallMode("TEST");
    table->press(2, "pasteRows");
    EXPECT_EQ(written().last(), "PER_TEST");
    EXPECT_EQ(table->text(3, ModeColumn), "NUM_TEST");

    table->view()->selectAll();
    click(child<QAbstractButton>(*view, "removeRows"));
    EXPECT_FALSE(okEnabled());
    click(child<QAbstractButton>(*view, "addRow"));
    // A blank row is not a test, so adding one does not make the empty list acceptable.
    EXPECT_FALSE(okEnabled());
}

TEST(BaseTesterDialog, KeepsTheExpressionAndTheEditorsInStepWithTheRows)
{
    // Starts at 1 because SampleTesterDialog puts a column of its own in front.
    enum { Left = 1, Operator, Right, Negate };
    SampleTesterDialog dialog;
    show(dialog);
    const CellTable table(dialog);
    QVUXParameter *criterion = dialog.queryView()->parameterNamed("BOOL_OP");
    QVUXParameter *expression = dialog.queryView()->parameterNamed("COMPOSITE_TEST");
    const auto choose = [criterion](const QString &entry) {
        child<QComboBox>(*criterion)->setCurrentText(entry);
    };

    table.type(0, Left, "x");
    table.pick(1, Operator, "In Range");
    EXPECT_EQ(table.editorType(1, Right), "NUMERIC_RANGE");
    table.press(1, "moveUp");
    // The right editor depends on the row's operator, so both rows must change editors when they
    // trade places.
    EXPECT_EQ(table.editorType(0, Right), "NUMERIC_RANGE");
    EXPECT_EQ(table.editorType(1, Right), "STRING");
    EXPECT_TRUE(table.cell(0, Negate).flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(expression->isEnabled());

    // Choosing AND first matters: the expression made for the composite test is joined with the
    // criterion that was in force before.
    choose("All Tests (AND)");
    choose("Composite Test");
    EXPECT_EQ(criterion->parameter()->value(), "COMPOSITE");
    // Until it is edited by hand, the expression grows with the rows, so the third test is added
    // as "AND 3".
    table.type(2, Left, "y");
    EXPECT_EQ(expression->parameter()->value(), "1 AND 2 AND 3");

    typeValue(expression, "( 1 OR 2 AND 3");
    EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    screenshot(dialog);
    typeValue(expression, "( 1 OR 2 ) AND 3");
    // After a manual edit a new test no longer changes the expression. Test 4 is not mentioned in
    // it, and OK stays enabled all the same.
    table.type(3, Left, "z");
    dialog.queryView()->updateFromQuery();
    EXPECT_EQ(expression->parameter()->value(), "( 1 OR 2 ) AND 3");
    EXPECT_TRUE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
}
