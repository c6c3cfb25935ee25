#include "support/FormTestSupport.h"

#include "paramform/containers/QVUXParameterGroup.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>

using namespace vuxtest;
using namespace ui::param;

namespace {

QStringList manyRows(int count)
{
    QStringList lines;
    for (int row = 0; row < count; ++row)
        lines << QString("GUI OPTIONAL TEXT P%1 Parameter %1:").arg(row);
    return lines;
}

bool isInSight(const QWidget *widget)
{
    return widget->visibleRegion().boundingRect() == widget->rect();
}

} // namespace

TEST(QueryDialog, EnablesOkOnlyWhileTheFormIsValid)
{
    FormDialog form({"GUI TITLE Settings", "GUI TEXT A A:"});
    EXPECT_EQ(form.dialog.windowTitle(), "Settings");
    EXPECT_FALSE(form.okEnabled());
    QTest::keyClick(form.widget("A")->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(form.dialog.isVisible());

    form.type("A", "x");
    EXPECT_TRUE(form.okEnabled());
    QTest::keyClick(form.widget("A")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form.dialog.result(), QDialog::Accepted);
}

TEST(QueryDialog, OffersPresetsOnlyWithAContext)
{
    EXPECT_EQ(FormDialog({"GUI TEXT A A:"}).dialog.presetsButton(), nullptr);
    EXPECT_NE(FormDialog({"GUI CONTEXT X", "GUI TEXT A A:"}).dialog.presetsButton(), nullptr);
}

TEST(QueryDialog, ALongFormScrollsAndKeepsOkOnTheScreen)
{
    FormDialog form(manyRows(200));
    EXPECT_LE(form.dialog.frameGeometry().height(),
              form.dialog.screen()->availableGeometry().height());
    EXPECT_TRUE(isInSight(button(form.dialog, QDialogButtonBox::Ok)));
    EXPECT_GT(form.view().scrollArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(isInSight(form.widget("P0")));
    screenshot(form.dialog);

    const FormDialog small(manyRows(3));
    EXPECT_EQ(small.view().scrollArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(small.dialog.maximumHeight(), small.dialog.height());
}

TEST(QueryDialog, ALongFormLaysOutItsLaterRowsWhenScrollOrFocusReachesThem)
{
    const QStringList lines = manyRows(400) + QStringList{"GUI TEXT LAST Last:"};
    FormDialog form(lines);
    const auto values = form.form.toDict(model::Form::DisabledValues::Kept);
    QVUXParameter *kept = form.widget("P300");
    ASSERT_FALSE(kept->isVisible()) << "the test needs a row that waits";
    EXPECT_FALSE(form.okEnabled()) << "a row that waits still counts towards validity";
    const int fieldsStart = form.widget("P0")->mapTo(&form.dialog, QPoint()).x();
    int firstKept = 1;
    while (form.widget(QString("P%1").arg(firstKept))->isVisible())
        ++firstKept;

    // Focus reaches the rows that wait in form order, from either side.
    form.widget(QString("P%1").arg(firstKept - 1))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVUXParameter *next = form.widget(QString("P%1").arg(firstKept));
    EXPECT_TRUE(next->lineEdit()->hasFocus());
    EXPECT_TRUE(isInSight(next));
    button(form.dialog, QDialogButtonBox::Cancel)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(form.widget("LAST")->lineEdit()->hasFocus()) << "OK is off while LAST is empty";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(form.widget("P399")->lineEdit()->hasFocus());

    // Scrolling to them shows them in line with the rest.
    QScrollBar *scrollBar = form.view().scrollArea()->verticalScrollBar();
    // Where row 300 shows, as the rows are alike.
    const QGridLayout &grid = *form.view().queryLayout();
    const int rowPitch = grid.cellRect(1, 0).y() - grid.cellRect(0, 0).y();
    form.view().scrollArea()->ensureVisible(0, grid.cellRect(0, 0).y() + 300 * rowPitch);
    settle();
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(kept->label()->isVisible());
    EXPECT_EQ(kept->mapTo(&form.dialog, QPoint()).x(), fieldsStart);
    EXPECT_EQ(form.widget("P0")->mapTo(&form.dialog, QPoint()).x(), fieldsStart)
        << "the wider labels of the rows that waited were counted from the start";
    EXPECT_GT(scrollBar->value(), 0);

    form.type("LAST", "x");
    ASSERT_TRUE(form.okEnabled());
    clickOk(form.dialog);
    auto expected = values;
    expected.insert("LAST", "x");
    EXPECT_EQ(form.form.toDict(model::Form::DisabledValues::Kept), expected);
}

TEST(QueryDialog, ALongFormKeepsItsHeightAndItsRowsTheirPlacesAsRowsComeIn)
{
    FormDialog form(manyRows(1000));
    const QScrollBar *scrollBar = form.view().scrollArea()->verticalScrollBar();
    const int height = scrollBar->maximum();
    const QWidget *grid = form.view().queryWidget();
    const int top = form.widget("P0")->mapTo(grid, QPoint()).y();
    const int rowPitch = form.widget("P1")->mapTo(grid, QPoint()).y() - top;
    int firstKept = 1;
    while (form.widget(QString("P%1").arg(firstKept))->isVisible())
        ++firstKept;

    // From within the rows that wait, from the end of them, and from their start.
    for (const int row : {500, 999, firstKept, 700, 701}) {
        QVUXParameter *widget = form.widget(QString("P%1").arg(row));
        form.view().ensureParameterVisible(widget);
        settle();
        EXPECT_TRUE(isInSight(widget)) << row;
        EXPECT_EQ(widget->mapTo(grid, QPoint()).y(), top + row * rowPitch) << row;
        EXPECT_EQ(scrollBar->maximum(), height) << row;
    }
}

TEST(QueryDialog, ALongFormThatScrollsSidewaysEndsInTheRowThatMakesRoomForTheScrollBar)
{
    model::Form form(manyRows(1000));
    QVUXQueryDialog dialog(form);
    dialog.setModal(false);
    dialog.queryView()->setHorizontalScroll(Qt::ScrollBarAsNeeded);
    show(dialog);
    settle();
    EXPECT_EQ(dialog.queryView()->spacerRow(), 1000) << "after the rows that wait";
}

TEST(QueryDialog, ALongFormMakesTheWidgetsOfItsRowsOnlyOnceTheyAreNeeded)
{
    // A number that no widget has refused yet, far below the first screen.
    const QStringList lines =
        manyRows(400) + QStringList{"DEFAULT_MACRO BAD twelve", "GUI INTEGER BAD Bad:"};
    const model::Form unopened(lines);
    const auto unchanged = unopened.toDict(model::Form::DisabledValues::Kept);
    {
        // Soon after the form is shown its value is judged, by a widget that does not stay.
        FormDialog form(lines);
        const int rows = form.form.count();
        EXPECT_LT(form.view().parametersMadeSoFar().size(), rows / 4);
        QSignalSpy verdicts(form.view().validator(), &model::Validator::validChanged);
        if (form.view().validator()->isValid())
            ASSERT_TRUE(verdicts.wait());
        EXPECT_FALSE(form.okEnabled());
        EXPECT_LT(form.view().parametersMadeSoFar().size(), rows / 4);
        EXPECT_EQ(form.form.toDict(model::Form::DisabledValues::Kept), unchanged);

        form.type("BAD", "12");
        ASSERT_TRUE(form.okEnabled());
        clickOk(form.dialog);
        EXPECT_EQ(form.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(form.value("BAD"), "12");
    }
    {
        // OK, however soon, makes every widget first, refuses, and shows the field it refused.
        FormDialog form(lines);
        expectMessage("Please correct the marked fields.");
        form.dialog.accept();
        EXPECT_NE(form.dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(form.okEnabled());
        EXPECT_EQ(form.view().parametersMadeSoFar().size(), form.form.count());
        EXPECT_TRUE(isInSight(form.widget("BAD")));
        EXPECT_EQ(form.form.toDict(model::Form::DisabledValues::Kept), unchanged)
            << "making the widgets changed a value";
    }
}

TEST(QueryDialog, ALongFormJudgesAValueSetIntoARowThatWaits)
{
    const QStringList lines =
        manyRows(400) + QStringList{"DEFAULT_MACRO NUMBER 12", "GUI INTEGER NUMBER Number:"};
    FormDialog form(lines);
    const model::Validator &validity = *form.view().validator();
    QSignalSpy verdicts(&validity, &model::Validator::validChanged);
    ASSERT_TRUE(form.okEnabled());
    const int made = form.view().parametersMadeSoFar().size();

    form.view().setQueryValues({{"NUMBER", "twelve"}}, true);
    if (validity.isValid())
        ASSERT_TRUE(verdicts.wait());
    EXPECT_FALSE(form.okEnabled());
    form.view().setQueryValues({{"NUMBER", "13"}}, true);
    if (!validity.isValid())
        ASSERT_TRUE(verdicts.wait());
    EXPECT_TRUE(form.okEnabled());
    EXPECT_EQ(form.view().parametersMadeSoFar().size(), made) << "judging made a widget that stays";
}

TEST(QueryDialog, TabCrossesRowsThatCannotTakeTheFocusIntoRowsThatWait)
{
    // A switch that turns off the many rows below it, which run into the rows that wait.
    QStringList disabled;
    QStringList lines;
    for (int row = 0; row < 200; ++row) {
        disabled << QString("D%1").arg(row);
        lines << QString("GUI OPTIONAL TEXT D%1 Disabled %1:").arg(row);
    }
    lines.prepend(QString("GUI ACTIVECHECK SWITCH YES%NO,%1 Switch:").arg(disabled.join(',')));
    lines.prepend("DEFAULT_VALUE SWITCH NO");
    lines << manyRows(100);
    FormDialog form(lines);
    ASSERT_FALSE(form.widget("D0")->isEnabled());
    ASSERT_FALSE(form.widget("P0")->isVisible()) << "the test needs the next usable row to wait";

    form.widget("SWITCH")->setFocus();
    QWidget *from = QApplication::focusWidget();
    ASSERT_TRUE(from && form.widget("SWITCH")->isAncestorOf(from));
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_TRUE(form.widget("P0")->lineEdit()->hasFocus());
    EXPECT_TRUE(isInSight(form.widget("P0")));
}

TEST(QueryDialog, TabReadsNestedGroupsAsTheyStandOnceShown)
{
    // A field that comes into a nested group as the form is shown, between two of its rows, as a
    // controller may add one when the form appears.
    model::Form form(QStringList{"GUI GROUP G A%INNER Outer",
                                 "GUI OPTIONAL TEXT A A:", "GUI GROUP INNER B%C Inner",
                                 "GUI OPTIONAL TEXT B B:", "GUI OPTIONAL TEXT C C:"});
    QVUXQueryDialog dialog(form);
    dialog.setModal(false);
    QLineEdit *late = nullptr;
    QObject::connect(dialog.queryView(), &QVUXQueryView::shown, &dialog, [&] {
        auto *inner = qobject_cast<QVUXParameterGroup *>(dialog.parameterNamed("INNER"));
        auto *grid = qobject_cast<QGridLayout *>(inner->groupBox()->layout());
        late = new QLineEdit;
        grid->addWidget(late, 0, 1);
    });
    show(dialog);
    settle();
    ASSERT_TRUE(late);

    parameterWidget(dialog, "A")->lineEdit()->setFocus();
    QList<QWidget *> visited;
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited += QApplication::focusWidget();
    }
    EXPECT_EQ(visited, (QList<QWidget *>{parameterWidget(dialog, "B")->lineEdit(), late,
                                         parameterWidget(dialog, "C")->lineEdit()}));
}

TEST(QueryDialog, FocusesTheNamedOrElseTheFirstUsableField)
{
    const QStringList lines =
        QStringList{"GUI HIDDEN_WIDGET OPTIONAL TEXT H H:"} + manyRows(100)
        + QStringList{"GUI DISCLOSUREGROUP G DEEP More", "GUI OPTIONAL TEXT DEEP Deep:"};
    for (const auto &[asked, focused] :
         {std::pair<QString, QString>{"DEEP", "DEEP"}, {"UNKNOWN", "P0"}}) {
        model::Form form(lines);
        QVUXQueryDialog dialog(form);
        dialog.setFocusParameter(asked);
        dialog.setModal(false);
        show(dialog);
        settle();
        EXPECT_TRUE(parameterWidget(dialog, focused)->lineEdit()->hasFocus()) << asked;
        EXPECT_TRUE(isInSight(parameterWidget(dialog, focused))) << asked;
    }
}

TEST(QueryDialog, RemembersTheSizeOfAFormThatCanGrow)
{
    const QStringList lines{"GUI TITLE Script", "GUI OPTIONAL TEXT_EDIT BODY VUX_INLINE Body"};
    const QSize chosen(611, 433);
    {
        FormDialog form(lines);
        ASSERT_FALSE(form.view().isLimitHeight());
        form.dialog.resize(chosen);
        clickCancel(form.dialog);
    }
    EXPECT_EQ(FormDialog(lines).dialog.size(), chosen);
}

TEST(QueryDialog, ShowsTwoViewsSideBySide)
{
    for (const auto pairing : {QVUXQueryDialog::Pairing::Plain, QVUXQueryDialog::Pairing::Titled}) {
        model::Form invalidForm(QStringList{"GUI TEXT A A:"});
        model::Form validForm(manyRows(3));
        auto *first = new QVUXQueryView(invalidForm);
        auto *second = new QVUXQueryView(validForm);
        first->setWindowTitle("Before");
        second->setWindowTitle("After");

        QVUXQueryDialog dialog(first, second, pairing, nullptr);
        dialog.setModal(false);
        show(dialog);
        settle();
        screenshot(dialog);

        const bool titled = pairing == QVUXQueryDialog::Pairing::Titled;
        EXPECT_TRUE(dialog.splitter()->widget(0)->isAncestorOf(first));
        EXPECT_EQ(dialog.queryView(), titled ? second : first);
        EXPECT_EQ(button(dialog, QDialogButtonBox::Ok)->isEnabled(), titled);
        if (titled) {
            EXPECT_EQ(child<QLabel>(*dialog.splitter()->widget(0))->text(), "<big>Before</big>");
        }
    }
}
