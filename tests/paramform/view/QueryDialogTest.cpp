#include "support/FormTestSupport.h"

#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/view/QVUXDeferredRuns.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QVBoxLayout>

#include <map>
#include <set>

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
    QVUXParameter *deferred = form.widget("P300");
    ASSERT_FALSE(deferred->isVisible()) << "the test needs a deferred row";
    EXPECT_FALSE(form.okEnabled()) << "a deferred row still counts towards validity";
    const int fieldsStart = form.widget("P0")->mapTo(&form.dialog, QPoint()).x();
    int firstDeferred = 1;
    while (form.widget(QString("P%1").arg(firstDeferred))->isVisible())
        ++firstDeferred;

    // Focus reaches the deferred rows in form order, from either side.
    form.widget(QString("P%1").arg(firstDeferred - 1))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVUXParameter *next = form.widget(QString("P%1").arg(firstDeferred));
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
    EXPECT_TRUE(deferred->isVisible());
    EXPECT_TRUE(deferred->label()->isVisible());
    EXPECT_EQ(deferred->mapTo(&form.dialog, QPoint()).x(), fieldsStart);
    EXPECT_EQ(form.widget("P0")->mapTo(&form.dialog, QPoint()).x(), fieldsStart)
        << "the wider labels of the deferred rows were counted from the start";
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
    int firstDeferred = 1;
    while (form.widget(QString("P%1").arg(firstDeferred))->isVisible())
        ++firstDeferred;

    // From within the deferred rows, from the end of them, and from their start.
    for (const int row : {500, 999, firstDeferred, 700, 701}) {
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
    const QGridLayout &grid = *dialog.queryView()->queryLayout();
    EXPECT_EQ(dialog.queryView()->spacerRow(), grid.rowCount() - 1);

    // After the deferred rows, once they are in.
    QScrollBar *scrollBar = dialog.queryView()->scrollArea()->verticalScrollBar();
    scrollBar->setValue(scrollBar->maximum());
    settle();
    const QWidget *last = parameterWidget<QVUXParameter>(dialog, "P999");
    ASSERT_TRUE(last->isVisible());
    EXPECT_GE(grid.cellRect(dialog.queryView()->spacerRow(), 0).top(),
              last->mapTo(dialog.queryView()->queryWidget(), QPoint(0, last->height())).y());
}

TEST(QueryDialog, ALongFormMakesTheWidgetsOfItsRowsOnlyOnceTheyAreNeeded)
{
    // A number that no widget has refused yet, far below the first screen.
    const QStringList lines =
        manyRows(400) + QStringList{"DEFAULT_MACRO BAD twelve", "GUI INTEGER BAD Bad:"};
    const model::Form unopened(lines);
    const auto unchanged = unopened.toDict(model::Form::DisabledValues::Kept);
    {
        // Soon after the form is shown its value is validated, by a widget that does not stay.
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
        // OK, however soon, validates every row, refuses, and shows the field it refused: that
        // and the rows around it get their widgets, and the others stay pending.
        FormDialog form(lines);
        expectMessage("Please correct the marked fields.");
        form.dialog.accept();
        EXPECT_NE(form.dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(form.okEnabled());
        EXPECT_LT(form.view().parametersMadeSoFar().size(), form.form.count() / 4);
        EXPECT_TRUE(isInSight(form.widget("BAD")));
        EXPECT_EQ(form.form.toDict(model::Form::DisabledValues::Kept), unchanged)
            << "making the widgets changed a value";
    }
}

TEST(QueryDialog, ALongFormPlacesItsLastScreenAheadOfTheUserAndNoMore)
{
    // The widest caption, whose row is made at once, ends the form: no row between the first
    // screen and the last has a widget of its own.
    constexpr int last = 1000;
    const QStringList lines =
        manyRows(last)
        + QStringList{QString("GUI OPTIONAL TEXT P%1 Parameter %1, the widest caption:").arg(last)};
    FormDialog form(lines);
    QVUXQueryView &view = form.view();
    const auto row = [&](int index) { return form.widget(QString("P%1").arg(index)); };
    const auto batches = [&] { return view.findChildren<QWidget *>("qvDeferredBatch").size(); };
    letIdleWorkEnd(form.dialog);
    std::set<int> placed;
    for (const QVUXParameter *widget : view.parametersMadeSoFar()) {
        if (widget->isVisible())
            placed.insert(widget->parameter()->name().mid(1).toInt());
    }
    const int made = view.parametersMadeSoFar().size();
    const int placedBatches = batches();

    // End finds the rows that it shows ready, and so does focus coming back from the buttons.
    QScrollBar *scrollBar = view.scrollArea()->verticalScrollBar();
    QTest::keyClick(scrollBar, Qt::Key_End);
    settle();
    ASSERT_EQ(scrollBar->value(), scrollBar->maximum());
    EXPECT_EQ(view.parametersMadeSoFar().size(), made);
    EXPECT_EQ(batches(), placedBatches);
    EXPECT_TRUE(isInSight(row(last)));
    int topOnShow = last;
    while (isInSight(row(topOnShow - 1)))
        --topOnShow;
    button(form.dialog, QDialogButtonBox::Ok)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(row(last)->lineEdit()->hasFocus());
    EXPECT_EQ(batches(), placedBatches);

    // Those were placed with the batch of the top one; the rows between them and the first
    // screen stay deferred.
    int firstScreenEnd = 0;
    while (placed.count(firstScreenEnd))
        ++firstScreenEnd;
    ASSERT_LT(firstScreenEnd, topOnShow - QVUXDeferredRuns::kBatchRows);
    for (int index = topOnShow; index <= last; ++index)
        EXPECT_EQ(placed.count(index), 1u) << index;
    for (const int index : placed) {
        if (index > firstScreenEnd)
            EXPECT_GT(index, topOnShow - QVUXDeferredRuns::kBatchRows) << index;
    }
    EXPECT_TRUE(view.hasPendingWidgets());
    // Tab from the first screen goes on to the next row, not to those placed ahead.
    row(firstScreenEnd - 1)->lineEdit()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(row(firstScreenEnd)->lineEdit()->hasFocus());

    // A form closed before the moment comes places nothing ahead.
    FormDialog closed(lines);
    closed.dialog.reject();
    const int madeOnShow = closed.view().parametersMadeSoFar().size();
    letIdleWorkEnd(closed.dialog);
    EXPECT_EQ(closed.view().parametersMadeSoFar().size(), madeOnShow);
}

TEST(QueryDialog, APendingRowTakesTheVerdictOfAnAcceptedRowOnlyWhenTheyDifferInNothingButName)
{
    // Each pair, pending between the first screen and the last: a row whose value is accepted,
    // then one whose definition differs from it in one word beside its name, and is refused.
    QStringList below;
    for (int row = 0; row < 300; ++row)
        below << QString("GUI OPTIONAL TEXT Q%1 Below %1:").arg(row);
    const struct
    {
        const char *part;
        QStringList accepted;
        QStringList refused;
    } cases[] = {
        {"default",
         {"DEFAULT_MACRO A 12", "GUI INTEGER A A:"},
         {"DEFAULT_MACRO B twelve", "GUI INTEGER B B:"}},
        {"type",
         {"DEFAULT_MACRO A twelve", "GUI TEXT A A:"},
         {"DEFAULT_MACRO B twelve", "GUI INTEGER B B:"}},
        {"choices",
         {"DEFAULT_MACRO A Point", "GUI CHOICE A Point%Line A:"},
         {"DEFAULT_MACRO B Point", "GUI CHOICE B Line%Area B:"}},
    };
    for (const auto &[part, accepted, refused] : cases) {
        SCOPED_TRACE(part);
        FormDialog form(manyRows(300) + accepted + refused + below);
        letIdleWorkEnd(form.dialog);
        EXPECT_FALSE(form.okEnabled());
        expectMessage("Please correct the marked fields.");
        form.dialog.accept();
        EXPECT_NE(form.dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(isInSight(form.widget("B")));
    }
}

TEST(QueryDialog, ALongFormValidatesAValueSetIntoAPendingRow)
{
    const QStringList lines =
        manyRows(400) + QStringList{"DEFAULT_MACRO NUMBER 12", "GUI INTEGER NUMBER Number:"};
    FormDialog form(lines);
    // The rows that the form places ahead of the user once shown are made by then.
    letIdleWorkEnd(form.dialog);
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
    EXPECT_EQ(form.view().parametersMadeSoFar().size(), made)
        << "validating made a widget that stays";
}

TEST(QueryDialog, TabCrossesRowsThatCannotTakeTheFocusIntoDeferredRows)
{
    // A switch that turns off the many rows below it, which run into the deferred rows.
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
    ASSERT_FALSE(form.widget("P0")->isVisible())
        << "the test needs the next usable row to be deferred";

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

namespace {

/// Every kind of row that stands alone, among them one that refuses its value, and rows that
/// hold others: the rows that a long form may keep back, and those it must make at once.
QStringList rowsOfEveryKind(int copy)
{
    QStringList lines = {
        "DEFAULT_MACRO T%1 roads",
        "GUI TEXT T%1 Text %1:",
        "GUI OPTIONAL TEXT O%1 Optional %1:",
        "DEFAULT_MACRO C%1 Line",
        "GUI CHOICE C%1 Point%Line%Area Choice %1:",
        "DEFAULT_MACRO U%1 m",
        "GUI LOOKUP_CHOICE U%1 Metres,m%Feet,ft Unit %1:",
        "GUI CHECKBOX K%1 YES%NO Check %1",
        "DEFAULT_MACRO I%1 42",
        "GUI INT I%1 Integer %1:",
        "DEFAULT_MACRO F%1 0.5",
        "GUI FLOAT F%1 Float %1:",
        "DEFAULT_MACRO D%1 150",
        "GUI INT_OR_CHOICE D%1 72%150%300 Resolution %1:",
        "DEFAULT_MACRO A%1 90",
        "GUI RANGE_SLIDER A%1 0%360%0%ON%INCR,45 Angle %1:",
        "DEFAULT_MACRO E%1 [0,8848]",
        "GUI NUMERIC_RANGE E%1 Elevation %1:",
        "DEFAULT_MACRO Y%1 20240229",
        "GUI DATE Y%1 Day %1:",
        "DEFAULT_MACRO L%1 59,142,234,255",
        "GUI COLOR L%1 COLOR_SPEC%RGBA Fill %1:",
        "DEFAULT_MACRO N%1 Serif",
        "GUI FONTNAME N%1 Family %1:",
        "GUI OPTIONAL PASSWORD S%1 Password %1:",
        "GUI OPTIONAL MULTIFILE M%1 CSV_Files|*.csv Inputs %1:",
        "DEFAULT_MACRO P%1 roads.csv",
        "GUI FILENAME P%1 CSV_Files|*.csv File %1:",
        "GUI OPTIONAL TEXT_EDIT X%1 Description %1:",
        "GUI MESSAGE G%1 A message between the rows.",
        "DEFAULT_MACRO W%1 yes",
        "GUI ACTIVECHECK W%1 yes%no,V%1 Switch %1",
        "GUI OPTIONAL TEXT V%1 Switched %1:",
        "GUI DISCLOSUREGROUP B%1 H%1%J%1 Group %1",
        "GUI OPTIONAL TEXT H%1 Inside %1:",
        "DEFAULT_MACRO J%1 7",
        "GUI INT J%1 Inside Number %1:",
    };
    for (QString &line : lines)
        line.replace("%1", QString::number(copy));
    if (copy == 3)
        lines << "DEFAULT_MACRO BAD twelve"
              << "GUI INT BAD Refused:";
    return lines;
}

/// The rows' places, names in tab order and values, as a user meets them.
struct Reading
{
    std::map<QString, QPoint> places;
    QStringList tabOrder;
};

/// The places from the top down.
std::vector<std::pair<QString, const QPoint *>> byHeight(const std::map<QString, QPoint> &places)
{
    std::vector<std::pair<QString, const QPoint *>> sorted;
    for (const auto &[name, place] : places)
        sorted.emplace_back(name, &place);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &one, const auto &other) {
        return one.second->y() < other.second->y();
    });
    return sorted;
}

/// What the root rows made so far show: where each lies in the grid, and the order in which Tab
/// reaches those on show.
Reading read(const QVUXQueryView &view)
{
    Reading reading;
    const QWidget *grid = view.queryWidget();
    for (const QVUXParameter *widget : view.parametersMadeSoFar()) {
        if (widget->isVisibleTo(grid))
            reading.places[widget->parameter()->name()] = widget->mapTo(grid, QPoint());
    }
    QWidget *first = view.window();
    for (QWidget *next = first->nextInFocusChain(); next != first;
         next = next->nextInFocusChain()) {
        if (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(view.window())
            || !view.isAncestorOf(next))
            continue;
        const QVUXParameter *row = nullptr;
        for (QWidget *part = next; part && !row; part = part->parentWidget())
            row = qobject_cast<const QVUXParameter *>(part);
        reading.tabOrder << (row ? row->parameter()->name() : QString()) + '.'
                                + QLatin1String(next->metaObject()->className());
    }
    return reading;
}

} // namespace

TEST(QueryDialog, ALongFormShowsWhatTheFormBuiltAtOnceShowsWhereverItIsScrolled)
{
    QStringList lines = manyRows(60);
    for (int copy = 0; copy < 6; ++copy)
        lines << rowsOfEveryKind(copy);

    // Outside a form dialog a view makes and places every row at once.
    model::Form eagerForm(lines);
    QDialog eagerDialog;
    auto *eager = new QVUXQueryView(eagerForm, &eagerDialog);
    (new QVBoxLayout(&eagerDialog))->addWidget(eager);
    eagerDialog.setModal(false);
    show(eagerDialog);
    settle();
    ASSERT_FALSE(eager->hasPendingWidgets());
    const Reading all = read(*eager);
    QString eagerMessage;
    const bool eagerValid = eager->validSoFar(false, &eagerMessage);
    ASSERT_FALSE(eagerValid) << "the test needs a refusal";

    // What the form's view shows as it is scrolled now.
    const auto expectAsBuiltAtOnce = [&](FormDialog &form) {
        QVUXQueryView &view = form.view();
        // As OK validates the pending rows, which the view otherwise does while the user reads.
        view.validatePendingRowsNow();
        EXPECT_EQ(form.form.toDict(model::Form::DisabledValues::Kept),
                  eagerForm.toDict(model::Form::DisabledValues::Kept));
        QString message;
        EXPECT_EQ(view.validSoFar(false, &message), eagerValid);
        EXPECT_EQ(message, eagerMessage);

        // What is on show lines up as in the form built at once, one row below the other as
        // there, and in the same order. Deferred rows above it are only estimated.
        const Reading shown = read(view);
        EXPECT_GT(shown.places.size(), 20u);
        const QPoint *above = nullptr;
        const QPoint *eagerAbove = nullptr;
        for (const auto &[name, eagerPlace] : byHeight(all.places)) {
            const auto place = shown.places.find(name);
            if (place == shown.places.end()) {
                above = nullptr;
                continue;
            }
            EXPECT_EQ(place->second.x(), eagerPlace->x()) << qPrintable(name);
            if (above)
                EXPECT_EQ(place->second.y() - above->y(), eagerPlace->y() - eagerAbove->y())
                    << qPrintable(name);
            above = &place->second;
            eagerAbove = eagerPlace;
        }
        QStringList expected;
        for (const QString &stop : all.tabOrder) {
            if (shown.tabOrder.contains(stop))
                expected << stop;
        }
        EXPECT_EQ(shown.tabOrder, expected);
    };

    FormDialog form(lines);
    QVUXQueryView &view = form.view();
    ASSERT_TRUE(view.hasPendingWidgets()) << "the test needs pending rows";
    eagerDialog.resize(form.dialog.size());
    settle();
    QScrollBar *scrollBar = view.scrollArea()->verticalScrollBar();
    // Last, back up from the end, where rows come in above what was on show.
    for (const int scrolled :
         {0, scrollBar->maximum() / 2, scrollBar->maximum(), scrollBar->maximum() / 4}) {
        SCOPED_TRACE(scrolled);
        scrollBar->setValue(scrolled);
        settle();
        expectAsBuiltAtOnce(form);
    }
    {
        // Once the form has placed its last screen ahead of the user, untouched and at End.
        SCOPED_TRACE("ahead");
        FormDialog ahead(lines);
        letIdleWorkEnd(ahead.dialog);
        ASSERT_TRUE(ahead.view().hasPendingWidgets()) << "the test needs pending rows";
        expectAsBuiltAtOnce(ahead);
        QTest::keyClick(ahead.view().scrollArea()->verticalScrollBar(), Qt::Key_End);
        settle();
        expectAsBuiltAtOnce(ahead);
    }

    // Once every row is on show, the rows stand where they do there, and Tab takes the same way.
    for (QVUXParameter *widget : view.rootParameters())
        view.ensureParameterVisible(widget);
    settle();
    const Reading whole = read(view);
    EXPECT_EQ(whole.places, all.places);
    const auto differ = std::mismatch(whole.tabOrder.cbegin(), whole.tabOrder.cend(),
                                      all.tabOrder.cbegin(), all.tabOrder.cend());
    EXPECT_TRUE(differ.first == whole.tabOrder.cend() && differ.second == all.tabOrder.cend())
        << "from " << qPrintable(differ.first == whole.tabOrder.cend() ? "" : *differ.first)
        << " where " << qPrintable(differ.second == all.tabOrder.cend() ? "" : *differ.second)
        << " comes first";

    form.type("BAD", "12");
    eagerForm.setValues({{"BAD", "12"}});
    ASSERT_TRUE(form.okEnabled());
    clickOk(form.dialog);
    EXPECT_EQ(form.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(form.form.toDict(model::Form::DisabledValues::Inactive),
              eagerForm.toDict(model::Form::DisabledValues::Inactive));
}

TEST(QueryDialog, ALongFormKeepsWhatIsOnShowInPlaceWhileRowsAboveItComeIn)
{
    // Check boxes are lower than the text rows that the deferred rows are estimated by.
    QStringList lines;
    for (int row = 0; row < 300; ++row) {
        lines << (row % 2 ? QString("GUI CHECKBOX P%1 YES%NO Parameter %1").arg(row)
                          : QString("GUI OPTIONAL TEXT P%1 Parameter %1:").arg(row));
    }
    FormDialog form(lines);
    QScrollArea &area = *form.view().scrollArea();
    QScrollBar &scrollBar = *area.verticalScrollBar();
    scrollBar.setValue(scrollBar.maximum());
    settle();
    ASSERT_TRUE(form.view().hasPendingWidgets()) << "the test needs deferred rows above";

    const auto onShow = [&] {
        std::map<QString, int> tops;
        for (const QVUXParameter *widget : form.view().parametersMadeSoFar()) {
            if (!widget->isVisible() || !area.viewport()->isAncestorOf(widget))
                continue;
            const int top = widget->mapTo(area.viewport(), QPoint()).y();
            if (top >= 0 && top + widget->height() <= area.viewport()->height())
                tops[widget->objectName()] = top;
        }
        return tops;
    };
    // By the wheel's step and by pages, up to the top: what stays on show moves as far as the
    // view scrolled, and no further.
    for (const int step : {scrollBar.singleStep() * 3, scrollBar.pageStep()}) {
        SCOPED_TRACE(step);
        for (int moves = 0; scrollBar.value() > 0 && moves < 1000; ++moves) {
            const std::map<QString, int> before = onShow();
            const int value = scrollBar.value();
            scrollBar.setValue(value - step);
            settle();
            const int scrolled = value - step < 0 ? value : step;
            for (const auto &[name, top] : onShow()) {
                const auto earlier = before.find(name);
                if (earlier != before.end())
                    EXPECT_EQ(top, earlier->second + scrolled) << qPrintable(name);
            }
        }
        EXPECT_EQ(scrollBar.value(), 0);
        // The screen, which the scrolls moved rather than painted anew, shows what painting the
        // dialog anew shows.
        const auto image = [](const QPixmap &pixmap) {
            return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_EQ(image(form.dialog.screen()->grabWindow(form.dialog.winId())),
                  image(form.dialog.grab()));
        scrollBar.setValue(scrollBar.maximum());
        settle();
    }
}

TEST(QueryDialog, AFormTallerThanALayoutCanHoldShowsAndReturnsItsLastRows)
{
    // Twice as many rows as one grid can hold in height, whose widgets are made only as needed.
    constexpr int rows = 30000;
    FormDialog form(manyRows(rows) + QStringList{"GUI TEXT LAST Last:"});
    QScrollBar &scrollBar = *form.view().scrollArea()->verticalScrollBar();
    const QWidget *contents = form.view().queryWidget();
    const auto row = [&](int index) { return form.widget(QString("P%1").arg(index)); };
    const auto top = [&](const QWidget *widget) { return widget->mapTo(contents, QPoint()).y(); };
    const int rowPitch = top(row(1)) - top(row(0));
    ASSERT_GT(int64_t(rowPitch) * rows, 2 * QLAYOUTSIZE_MAX) << "the test needs a taller form";
    const int fieldsStart = row(0)->mapTo(&form.dialog, QPoint()).x();

    // At the end, and far down from a row that is asked to show: the rows stand where a form
    // built whole puts them, in line with the first.
    scrollBar.setValue(scrollBar.maximum());
    settle();
    QVUXParameter *last = form.widget("LAST");
    EXPECT_TRUE(isInSight(last));
    EXPECT_TRUE(isInSight(row(rows - 1)));
    EXPECT_EQ(top(last) - top(row(0)), rows * rowPitch);
    EXPECT_EQ(last->mapTo(&form.dialog, QPoint()).x(), fieldsStart);
    screenshot(form.dialog);
    // Half a page up, the rows above come in and what stays on show moves by as much.
    const QWidget *viewport = form.view().scrollArea()->viewport();
    const int lastOnScreen = last->mapTo(viewport, QPoint()).y();
    scrollBar.setValue(scrollBar.value() - scrollBar.pageStep() / 2);
    settle();
    EXPECT_EQ(last->mapTo(viewport, QPoint()).y(), lastOnScreen + scrollBar.pageStep() / 2);
    EXPECT_EQ(top(last) - top(row(0)), rows * rowPitch);
    for (const int far : {rows * 2 / 3, rows / 3}) {
        form.view().ensureParameterVisible(row(far));
        settle();
        EXPECT_TRUE(isInSight(row(far))) << far;
        EXPECT_EQ(top(row(far)) - top(row(0)), far * rowPitch) << far;
        EXPECT_EQ(row(far)->mapTo(&form.dialog, QPoint()).x(), fieldsStart) << far;
    }

    // Back from the buttons to the last row, which shows where it takes the focus.
    scrollBar.setValue(0);
    settle();
    button(form.dialog, QDialogButtonBox::Cancel)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(last->lineEdit()->hasFocus());
    EXPECT_TRUE(isInSight(last));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(row(rows - 1)->lineEdit()->hasFocus());
    EXPECT_TRUE(isInSight(row(rows - 1)));

    // Its value goes back with OK.
    form.type("LAST", "x");
    ASSERT_TRUE(form.okEnabled());
    clickOk(form.dialog);
    EXPECT_EQ(form.form.toDict(model::Form::DisabledValues::Kept).value("LAST"), "x");
}
