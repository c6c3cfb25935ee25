/*
 * Drives the line edits, labels, combo boxes, fold-out group boxes and layout helpers as a user
 * would, with keys, clicks and wheel turns, and checks what the widgets then show, emit or focus.
 * Handlers set directly on a field are held to the order in which ordinary signal connections
 * would be called, using one shared table of cases. The combo box model is checked both through
 * the box and through its own lookups, with lists long enough to bring in the shortcuts taken for
 * size. The layout tests build widgets in an order that differs from the visual one, so that tab
 * order and alignment have to come from the layouts.
 */
#include "platform/parammodel/validatefuncs/StringListValidateFunc.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/QVUXWidgetSurvey.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXComboBoxModel.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>
#include <utility>

using namespace ui::param::model;
using namespace vuxtest;

TEST(LineEdit, MarksInvalidTextExplainsWhyAndHoldsBackOk)
{
    QVUXDialog dialog;
    auto *edit = new QVUXLineEdit("name", &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    QPushButton *ok = dialog.addButtonRow(layout)->button(QDialogButtonBox::Ok);
    edit->setToolTip("A name");
    edit->setDisabledToolTip("Not needed");
    edit->registerValidator(dialog.validatedFields());
    QVUXEnableWhenValid(ok, dialog.validatedFields());

    // The empty field counts as invalid before anything is typed, so OK starts out disabled.
    EXPECT_TRUE(edit->isMarkedInvalid());
    EXPECT_FALSE(ok->isEnabled());
    // The reason comes first and the field's own tooltip follows on a new line. Once the text is
    // valid the own tooltip stands alone again.
    EXPECT_EQ(edit->toolTip(), edit->getVUXValidator()->message() + "\nA name");

    // A disabled field drops its mark even though its text is still empty, and its disabled
    // tooltip replaces both the reason and the normal tooltip.
    edit->setEnabled(false);
    EXPECT_FALSE(edit->isMarkedInvalid());
    EXPECT_EQ(edit->toolTip(), "Not needed");

    edit->setEnabled(true);
    typeText(edit, "roads");
    EXPECT_FALSE(edit->isMarkedInvalid());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(edit->toolTip(), "A name");
}

TEST(LineEdit, FieldsAndSetsSharingAValidatorAllFollowItsVerdictUntilItGoes)
{
    // A validator has room for two followers without a connection: the later ones connect.
    QWidget window;
    auto *validator = new SingleStringValidator(&window);
    validator->setFunction(std::make_unique<StringListValidateFunc>(QStringList{"a"}));
    QList<QVUXLineEdit *> edits;
    // Three fields and two sets make five followers of one validator, so both the built-in places
    // and the connections are used.
    for (int i = 0; i < 3; ++i) {
        edits.append(new QVUXLineEdit(&window));
        edits.last()->setVUXValidator(validator);
    }
    ValidateFields first;
    ValidateFields second;
    edits[0]->registerValidator(&first);
    edits[1]->registerValidator(&second);

    // The texts give invalid, valid, invalid, so the verdict changes in both directions and a
    // follower that hears only one kind of change fails.
    for (const QString &text : QStringList{"b", "a", "c"}) {
        validator->setString(text);
        const bool valid = text == "a";
        for (const QVUXLineEdit *edit : edits)
            EXPECT_EQ(edit->isMarkedInvalid(), !valid) << qPrintable(text);
        EXPECT_EQ(first.isValid(), valid) << qPrintable(text);
        EXPECT_EQ(second.isValid(), valid) << qPrintable(text);
    }

    // A field that takes another validator no longer follows the first.
    edits[0]->setVUXValidator(nullptr);
    EXPECT_FALSE(edits[0]->isMarkedInvalid());
    // The verdict flips to valid and back, because a field that was still attached would be marked
    // again only by a change.
    validator->setString("a");
    validator->setString("c");
    EXPECT_FALSE(edits[0]->isMarkedInvalid());
    EXPECT_TRUE(edits[1]->isMarkedInvalid());

    // The validator goes while fields and sets still refer to it. The fields must forget it, and
    // the sets must count as valid again, since the last verdict, for "c", was invalid. Typing
    // afterwards runs the text-change path with no validator.
    delete validator;
    settle();
    EXPECT_TRUE(first.isValid());
    EXPECT_TRUE(second.isValid());
    for (QVUXLineEdit *edit : edits) {
        EXPECT_EQ(edit->getVUXValidator(), nullptr);
        typeText(edit, "x");
    }
}

TEST(LineEdit, CorrectsAndTrimsOnlyWhatTheUserEnters)
{
    QVUXLineEdit edit;
    edit.setAutoCorrect('/', '_');
    edit.setTrimWhitespace(true);

    // At 40,005 characters the text is longer than the 32,767 a QLineEdit accepts by default, so
    // the field must raise that limit for the text to come back whole.
    const QString stored = " a/b " + QString(40'000, 'x');
    edit.setText(stored);
    // Return without any typing must leave the slash and the outer spaces of a text set by code as
    // they are.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_TRUE(edit.text() == stored);

    // The same kind of text entered by keys is changed: the slash becomes an underscore and the
    // outer spaces are gone after Return, giving "c_d".
    typeText(&edit, " c/d ");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "c_d");
}

TEST(LineEdit, ClearOnlyTextCanBeClearedButNotEdited)
{
    QVUXLineEdit edit;
    edit.enableClearButton(true);
    edit.enableClearOnly(true);
    edit.setText("kept");
    show(edit);
    // Typing is ignored, but the clear button and the Delete key below each empty the whole text.
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.text(), "kept");
    click(child<QToolButton>(edit));
    EXPECT_EQ(edit.text(), "");

    edit.setText("kept");
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "");
}

TEST(LineEdit, ButtonAnswersItsKey)
{
    QVUXLineEdit edit;
    edit.setIcon(QVUXResourceManager::IconType::Attribute);
    EXPECT_FALSE(edit.icon().isNull());
    const QSignalSpy clicked(edit.setButton(edit.icon(), Qt::Key_Down), &QToolButton::clicked);
    // Taking the icon away must leave the button and its key working, although the button was made
    // with that same icon.
    edit.setIcon(QVUXResourceManager::IconType::None);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_TRUE(edit.icon().isNull());
}

namespace {

/// Another listener to a field's signal, against the handler the field is given.
enum class Listener { Nobody, Earlier, EarlierAndGone, Later };

/// What a field's handler and one other listener hear of a signal, in order. \a listen connects
/// the listener, \a setHandler gives the field its handler and \a fire makes the field emit.
template<typename Listen, typename SetHandler, typename Fire>
QStringList heard(Listener listener, Listen listen, SetHandler setHandler, Fire fire)
{
    // The handler stays set on the field after this function returns and refers to this list, so
    // the field must not emit the same signal again later.
    QStringList calls;
    // This object is the context of the other connection, so destroying it disconnects the slot.
    // That is how EarlierAndGone leaves a listener that must no longer be heard.
    auto other = std::make_unique<QObject>();
    const auto connectOther = [&] { listen(other.get(), [&calls] { calls << "other"; }); };
    if (listener == Listener::Earlier || listener == Listener::EarlierAndGone)
        connectOther();
    if (listener == Listener::EarlierAndGone)
        other.reset();
    setHandler([&calls] { calls << "handler"; });
    if (listener == Listener::Later)
        connectOther();
    fire();
    return calls;
}

// Expected calls for each case. A handler takes its place in line when it is set: after the
// connections made before it and ahead of those made later.
const std::pair<Listener, QStringList> kHeardInOrder[] = {
    {Listener::Nobody, {"handler"}},
    {Listener::Earlier, {"other", "handler"}},
    {Listener::EarlierAndGone, {"handler"}},
    {Listener::Later, {"handler", "other"}},
};

} // namespace

TEST(LineEdit, TextHandlerHearsWhereAConnectionWould)
{
    // A new field for each case, so that no connection or handler is carried over from the case
    // before.
    for (const auto &[listener, order] : kHeardInOrder) {
        QVUXLineEdit edit;
        const QStringList calls = heard(
            listener,
            [&](QObject *other, auto slot) {
                QObject::connect(&edit, &QLineEdit::textChanged, other, slot);
            },
            [&](auto handler) {
                edit.setTextChangedHandler([handler](const QString &) { handler(); });
            },
            [&] { edit.setText("roads"); });
        EXPECT_EQ(calls, order) << int(listener);
    }
}

TEST(Label, NamesItsBuddyAfterTheTextItShows)
{
    // In "&&&Both" the first two ampersands stand for one literal sign and the third marks the
    // shortcut, which leaves "&Both". A lone ampersand at the end is kept, and only a colon at the
    // end is dropped, so "1:2" stays whole.
    const struct
    {
        QString caption;
        QString name;
    } cases[] = {
        {"&Name:", "Name"},       {"Fish && Chips:", "Fish & Chips"}, {"&&&Both", "&Both"},
        {" Padded : ", "Padded"}, {"Ends in &", "Ends in &"},         {"Ratio: 1:2", "Ratio: 1:2"},
    };
    for (const auto &each : cases) {
        QLineEdit field;
        QLabel label(each.caption);
        label.setBuddy(&field);
        nameBuddyAfterLabel(label);
        EXPECT_EQ(field.accessibleName(), each.name) << qPrintable(each.caption);

        // A later caption renames what an earlier one named, not what the code named itself.
        label.setText("Other:");
        nameBuddyAfterLabel(label);
        EXPECT_EQ(field.accessibleName(), "Other");
    }
    QLineEdit named;
    // This name was set by code and not taken from a caption, so the caption must not replace it.
    named.setAccessibleName("Own name");
    nameFieldAfterText(named, "&Caption:");
    EXPECT_EQ(named.accessibleName(), "Own name");
}

TEST(ComboBox, WheelChangesOnlyAFocusedBox)
{
    QWidget window;
    auto *other = new QLineEdit(&window);
    auto *box = new QVUXComboBox(&window);
    box->addItems({"a", "b"});
    show(window);
    const QSignalSpy changed(box, &QVUXComboBox::textOrIndexChanged);
    const auto turnWheel = [box] {
        // An angle delta of -120 is one notch of a common wheel turned towards the user, which
        // moves a combo box on by one entry.
        QWheelEvent event({2, 2}, box->mapToGlobal({2, 2}), {}, {0, -120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    };

    other->setFocus();
    turnWheel();
    EXPECT_EQ(box->currentText(), "a");
    box->setFocus();
    turnWheel();
    EXPECT_EQ(box->currentText(), "b");
    // One signal for two turns shows that the turn over the unfocused box was not reported either.
    EXPECT_EQ(changed.size(), 1);
}

TEST(ComboBox, IndexAndPopupHandlersHearWhereAConnectionWould)
{
    for (const auto &[listener, order] : kHeardInOrder) {
        QVUXComboBox box;
        // Adding entries to an empty box selects the first one. That happens before anything
        // listens, so the only index change heard is the one from 0 to 1.
        box.addItems({"a", "b"});
        const QStringList indexCalls = heard(
            listener,
            [&](QObject *other, auto slot) {
                QObject::connect(&box, qOverload<int>(&QComboBox::currentIndexChanged), other,
                                 slot);
            },
            [&](auto handler) { box.setIndexChangedHandler([handler](int) { handler(); }); },
            [&] { box.setCurrentIndex(1); });
        EXPECT_EQ(indexCalls, order) << int(listener);

        const QStringList popupCalls = heard(
            listener,
            [&](QObject *other, auto slot) {
                QObject::connect(&box, &QVUXComboBox::popupAboutToBeShown, other, slot);
            },
            [&](auto handler) { box.setPopupHandler(handler); },
            [&] {
                // Both calls run without returning to the event loop, so the popup has to be
                // announced from within showPopup.
                box.showPopup();
                box.hidePopup();
            });
        EXPECT_EQ(popupCalls, order) << int(listener);
    }
}

TEST(ComboBox, ALongListTakesItsWidthFromItsFirstEntriesAndAShortOneFromAll)
{
    // Far wider than any "itemN" text, so whether this entry was measured shows in the width.
    const QString wide(40, 'W');
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many += QString("item%1").arg(i);
    // Refills the same box each time, so a width left over from an earlier list would show up in a
    // later result.
    const auto width = [](QVUXComboBox &box, const QStringList &entries) {
        box.clear();
        box.addItems(entries);
        box.recomputeMinimumPopupWidth();
        return box.sizeHint().width();
    };
    QVUXComboBox box;
    const int narrow = width(box, many);
    // Here the wide entry is the last of 3001 and is not measured. Placed first, as in the next
    // check, it widens the box.
    EXPECT_EQ(width(box, many + QStringList{wide}), narrow);
    EXPECT_GT(width(box, QStringList{wide} + many), narrow);

    // Back to a short list, the box measures every entry as Qt does.
    const int shortAndWide = width(box, {"a", wide});
    // A box that has not held a long list must give the same width, which shows that the shortcut
    // for long lists is undone.
    QVUXComboBox fresh;
    EXPECT_EQ(shortAndWide, width(fresh, {"a", wide}));
    QVUXComboBox plain;
    EXPECT_GT(shortAndWide, width(plain, {"a", "b"}));
}

TEST(ComboBoxModel, ServesTheBoxsOwnCallsAsAStandardModelDoes)
{
    QVUXComboBox box;
    auto *entries = new QVUXComboBoxModel(&box);
    // In fatal mode the first breach of the model contract ends the run, so each box call below is
    // also a check of the signals and indexes the model gives out.
    const QAbstractItemModelTester tester(entries,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    box.setModel(entries);
    std::vector<QVUXComboBoxModel::Entry> batch;
    batch.push_back({"Fast", "fast"});
    batch.push_back(QVUXComboBoxModel::Entry::separator());
    batch.push_back({"Slow", "slow"});
    entries->append(std::move(batch));
    // The blank entry moves the batch to rows 1 to 3 and "Other" lands on row 4. The separator
    // inserted at 4 then pushes "Other" to row 5, and its value and background colour must move
    // along with it.
    box.insertItem(0, QString());
    box.addItem("Other", 42);
    box.setItemData(4, QColor(Qt::red), Qt::BackgroundRole);
    box.insertSeparator(4);

    EXPECT_EQ(box.itemTexts(), (QStringList{"", "Fast", "", "Slow", "", "Other"}));
    EXPECT_EQ(box.findData("slow"), 3);
    EXPECT_EQ(box.itemData(5), QVariant(42));
    // The blank entry was added without a value, so its data is an invalid variant and not an
    // empty string.
    EXPECT_FALSE(box.itemData(0).isValid());
    EXPECT_EQ(box.itemData(5, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    // The value is the integer 42, and the lookup finds it by its text form.
    EXPECT_EQ(entries->indexOfValue("42"), 5);
    EXPECT_EQ(entries->indexOfText("slow", Qt::CaseInsensitive), 3);
    EXPECT_EQ(entries->indexOfText("", Qt::CaseSensitive), 0);
    // Separators have no flags at all, so they can be neither selected nor enabled.
    EXPECT_EQ(entries->flags(entries->index(2)), Qt::NoItemFlags);
    EXPECT_EQ(entries->flags(entries->index(4)), Qt::NoItemFlags);

    // The keys pass over separators as they do in a standard model.
    box.setCurrentIndex(1);
    box.setFocus();
    // Down from "Fast" on row 1 has to pass the separator on row 2 and stop at row 3.
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentText(), "Slow");

    box.removeItem(1);
    // Removing row 1 moves "slow" from 3 to 2, so a lookup must not answer with a position
    // remembered from before.
    EXPECT_EQ(box.findData("slow"), 2);
    box.clear();
    EXPECT_EQ(box.count(), 0);
}

TEST(ComboBoxModel, FindsTheFirstEntryOfAValue)
{
    QVUXComboBoxModel entries;
    std::vector<QVUXComboBoxModel::Entry> batch;
    // The values are picked to trip a text search: "entry1002" occurs twice and is also the
    // beginning of "entry10021", and an empty string stands just before an entry with no value.
    for (const QVariant &value :
         {QVariant("entry1001"), QVariant("entry1002"), QVariant("entry10021"), QVariant(""),
          QVariant(), QVariant("entry1002"), QVariant(7)})
        batch.push_back({"shown", value});
    entries.append(std::move(batch));

    // Only a whole value counts. "entry1002" gives 1, the first of rows 1 and 5, while "entry100"
    // and "y" are mere parts of values and give -1. The integer 7 is found as "7".
    const std::pair<QString, int> cases[] = {
        {"entry1001", 0}, {"entry1002", 1},  {"entry10021", 2}, {"", 3},
        {"7", 6},         {"entry1003", -1}, {"entry100", -1},  {"y", -1},
    };
    for (const auto &[value, index] : cases)
        EXPECT_EQ(entries.indexOfValue(value), index) << value;
}

TEST(ComboBoxModel, ALongListOpensWithEveryEntryAndTheCurrentOneInView)
{
    QWidget window;
    auto *box = new QVUXComboBox(&window);
    auto *entries = new QVUXComboBoxModel(box);
    box->setModel(entries);
    std::vector<QVUXComboBoxModel::Entry> batch;
    constexpr int kCount = 50'000;
    for (int i = 0; i < kCount; ++i)
        batch.push_back({QString("item%1").arg(i), i});
    entries->append(std::move(batch));
    box->recomputeMinimumPopupWidth();
    // Row 49,990 is close to the end, so the popup has to scroll nearly the whole list to show it.
    box->setCurrentIndex(kCount - 10);
    show(window);

    box->showPopup();
    settle();
    ASSERT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->itemText(kCount - 1), QString("item%1").arg(kCount - 1));
    // The rectangle is in viewport coordinates, so a current entry that was not scrolled to would
    // lie outside the range from 0 to the viewport's height.
    const QRect current = box->view()->visualRect(box->view()->currentIndex());
    EXPECT_GE(current.top(), 0);
    EXPECT_LE(current.bottom(), box->view()->viewport()->height());
    box->hidePopup();
}

TEST(DisclosureGroupBox, FoldsWithItsDialogAndKeepsTheChildrensOwnState)
{
    QVUXDialog dialog;
    auto *box = new QVUXDisclosureGroupBox("Advanced", &dialog);
    auto *shown = new QLineEdit;
    auto *hidden = new QLineEdit;
    auto *inner = new QVBoxLayout(box);
    inner->addWidget(shown);
    inner->addWidget(hidden);
    // Hidden by code before the box folds anything. Opening the box must show the other field and
    // leave this one hidden.
    hidden->hide();
    box->setDialog(&dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    dialog.addButtonRow(layout);
    show(dialog);
    // Taken while the box is closed and the dialog is on screen; folding the box later has to
    // bring the dialog back to exactly this height.
    const int closedHeight = dialog.height();
    const QSignalSpy toggled(box, &QVUXDisclosureGroupBox::disclosureToggled);
    EXPECT_FALSE(shown->isVisible());

    // The point is near the top left corner, on the title line that works as the switch. The
    // dialog may grow only after further events, hence the wait.
    QTest::mouseClick(box, Qt::LeftButton, {}, {30, 8});
    EXPECT_TRUE(waitUntil([&] { return dialog.height() > closedHeight; }));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    settle();

    // The box is already open, so this call must not emit. The two signals counted below are the
    // click that opened it and the Space that closed it.
    box->setIsOpen(true);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return dialog.height() == closedHeight; }));
    EXPECT_EQ(toggled.size(), 2);

    // With its title disabled the closed box must ignore both the mouse and the keyboard.
    box->setTextEnabled(false);
    QTest::mouseClick(box, Qt::LeftButton, {}, {30, 8});
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isOpen());
}

TEST(Layout, FieldsLineUpAcrossGroupsAndTabFollowsTheLayout)
{
    QWidget window;
    auto *layout = new QFormLayout(&window);
    // Created before the field that stands first in the layout, so a tab order by creation would
    // start at the wrong end.
    auto *last = new QVUXLineEdit(&window);
    auto *first = new QVUXLineEdit(&window);
    layout->addRow("A rather long label:", first);

    QList<QWidget *> grouped;
    for (const bool checkable : {false, true}) {
        auto *box = new QVUXDisclosureGroupBox("Group", &window);
        auto *form = new QFormLayout;
        grouped += new QVUXComboBox;
        form->addRow("Short:", grouped.last());
        box->setLayout(form);
        box->setCheckable(checkable);
        box->setIsOpen(true);
        // The first box is marked invalid and the second valid, so the fields have to line up
        // whatever mark or check box the title carries.
        box->setValid(checkable);
        layout->addRow(box);
    }
    layout->addRow(new QVUXDisclosureGroupBox("Closed", &window));
    layout->addRow("Last:", last);
    ValidateFields fields;
    last->registerValidator(&fields);
    first->setIcon(QVUXResourceManager::IconType::UserParameter);

    // Called after the rows are in place, since alignment and tab order are both worked out from
    // the finished layouts.
    QVUXLabel::alignLabels(&window);
    autoTabOrder(&window);
    show(window);
    screenshot(window);
    for (const QWidget *field : grouped)
        EXPECT_EQ(field->mapTo(&window, {}).x(), first->x());

    QList<QWidget *> visited;
    // Tabs on until the last field has focus, and gives up after ten fields so that a broken chain
    // cannot loop forever.
    for (first->setFocus(); !last->hasFocus() && visited.size() < 10;
         QTest::keyClick(window.focusWidget(), Qt::Key_Tab)) {
        // Group boxes can take focus themselves; they are stepped over so that the list holds only
        // the fields.
        if (!qobject_cast<QGroupBox *>(window.focusWidget()))
            visited += window.focusWidget();
    }
    EXPECT_TRUE(visited == QList<QWidget *>{first} + grouped);
}

TEST(Layout, OneWalkReadsTabStopsAndLabelsAsTheLayoutsStand)
{
    QWidget window;
    // Belongs to no layout. It is created first but must come last in the tab order, after the
    // fields that a layout places.
    auto *loose = new QLineEdit(&window);
    auto *grid = new QGridLayout(&window);
    auto *first = new QLineEdit;
    grid->addWidget(new QLabel("A rather long label:"), 0, 0);
    grid->addWidget(first, 0, 1);
    auto *pair = new QHBoxLayout;
    auto *second = new QLineEdit;
    auto *third = new QLineEdit;
    pair->addWidget(second);
    pair->addWidget(third);
    grid->addWidget(new QLabel("Short:"), 1, 0);
    // A layout nested in a cell is read in place, so both of its fields come before the next row
    // of the grid.
    grid->addLayout(pair, 1, 1);
    // Of two widgets in one cell the one added last lies on top, and reads first.
    auto *under = new QLineEdit;
    auto *over = new QLineEdit;
    grid->addWidget(under, 2, 1);
    grid->addWidget(over, 2, 1);
    auto *box = new QGroupBox("Group");
    auto *form = new QFormLayout(box);
    auto *boxed = new QLineEdit;
    form->addRow("In a box:", boxed);
    grid->addWidget(box, 3, 0, 1, 2);

    // One survey serves both the tab order and the labels, so it is made only after the last
    // widget is in its layout.
    const QVUXWidgetSurvey survey(window);
    survey.setTabOrder();
    EXPECT_GT(survey.alignLabels(), 0);
    show(window);
    // The boxed field sits in a form of its own, yet must start at the same x as the field beside
    // the long label outside the box.
    EXPECT_EQ(boxed->mapTo(&window, {}).x(), first->x());

    QList<QWidget *> visited{first};
    // The starting field is already in the list, so six presses fill it up to seven. The fixed
    // size ends the loop even if the order is wrong.
    for (first->setFocus(); visited.size() < 7; visited += window.focusWidget())
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(visited, (QList<QWidget *>{first, second, third, over, under, boxed, loose}));
}

TEST(Layout, TabMeetsAWidgetThatHandsOnItsFocusOnlyOnTheWayIntoIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Made before the field that comes before it, as a form makes rows in any order.
    auto *row = new QWidget(&window);
    auto *rowLayout = new QHBoxLayout(row);
    auto *edit = new QLineEdit(row);
    auto *browse = new QPushButton("...", row);
    rowLayout->addWidget(edit);
    rowLayout->addWidget(browse);
    // Giving focus to the row puts it on the edit inside. If the chain held the row at a wrong
    // place, Tab from the button could lead back into the edit.
    row->setFocusProxy(edit);
    auto *before = new QLineEdit(&window);
    auto *choice = new QComboBox(&window);
    // An editable combo box has a line edit inside it, but must appear as a single stop.
    choice->setEditable(true);
    auto *after = new QLineEdit(&window);
    for (QWidget *widget : QWidgetList{before, row, choice, after})
        layout->addWidget(widget);

    QVUXWidgetSurvey(window).setTabOrder();
    show(window);

    QList<QWidget *> visited{before};
    before->setFocus();
    // Five presses pass four stops and return to the start, which shows that the chain closes and
    // that no stop comes twice.
    for (int presses = 0; presses < 5; ++presses) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        visited += window.focusWidget();
    }
    EXPECT_EQ(visited, (QList<QWidget *>{before, edit, browse, choice, after, before}));
}
