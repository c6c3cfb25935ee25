/*
 * Checks list fields by opening their selection dialog, typing into the line edit or changing
 * their configuration, and then comparing value, shown text and validity. The shared helper
 * choose() does the dialog part: it checks what is preselected, sets a new selection and accepts.
 * The tests keep apart two forms of one selection, the texts shown to the user and the values
 * stored in the form, which differ for lookup lists and attribute references.
 */
#include "paramform/parameter/QVUXParameterCompleterHandler.h"
#include "paramwidgets/lists/QVUXParameterListBox.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/selection/QVUXOrderedItemListWidget.h"
#include "platform/widgets/selection/QVUXSelectionTreeWidget.h"
#include "support/FormTestSupport.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QTest>

using namespace vuxtest;

namespace {

/// Opens the dialog of the list L, which must hold a Widget with \a before selected.
template<typename Widget = QVUXSelectionWidget>
void choose(const FormDialog &form, const QStringList &before, const QStringList &after)
{
    // The expectation has to be in place before the click that opens the dialog. It holds copies
    // of both lists, so it does not depend on the arguments.
    expectModal([=](QDialog &dialog) {
        auto *list = child<Widget>(dialog);
        EXPECT_EQ(list->selection(), before);
        list->setSelection(after);
        clickOk(dialog);
    });
    click(form.widget("L")->browseButton());
}

} // namespace

TEST(ListBox, ASharedDisplayTextStandsForAllItsValues)
{
    // Each item is a display text and its value: Area stands for A and also for B, Point for P,
    // and "Line é" for N.
    const FormDialog form(
        {"DEFAULT_MACRO L P", "GUI LOOKUP_LISTBOX L Area,A%Area,B%Point,P%Line<space>é,N Kinds:"});
    EXPECT_EQ(form.widget("L")->lineEdit()->text(), "Point");

    choose(form, {"Point"}, {"Area", "Line é", "Point"});
    // Point was selected before and stays in front. Area then brings both A and B, and "Line é"
    // brings N, so three texts give four values.
    EXPECT_EQ(form.value("L"), "P A B N");
    EXPECT_EQ(form.widget("L")->lineEdit()->text(), "Point Area \"Line é\"");
    EXPECT_TRUE(form.okEnabled());

    // A alone is only one of the two values behind Area, so the text falls back to the value
    // itself.
    form.widget("L")->setToValue("A");
    EXPECT_EQ(form.widget("L")->lineEdit()->text(), "A");
}

TEST(ListBox, AChoiceThatIsGoneStaysInTheValueButIsInvalidAndNotPreselected)
{
    const FormDialog form({"DEFAULT_MACRO L a b", "GUI LISTBOX L a%b%c Items:"});
    // The new configuration drops b while the value still holds it. The dialog can preselect only
    // a, and accepting that removes b, which makes the form valid again.
    form.widget("L")->parameter()->setConfigString("a%c");
    EXPECT_EQ(form.value("L"), "a b");
    EXPECT_EQ(form.widget("L")->getValidator()->message(),
              "The following attribute(s) are missing: b");

    choose(form, {"a"}, {"a"});
    EXPECT_TRUE(form.okEnabled());
}

TEST(ListBox, OffersATreeOrAnOrderAndLimitsASingleSelection)
{
    const FormDialog tree({"GUI LISTBOX L VUX_DELIM:<solidus>%roads/major%roads/minor Layers:"});
    choose<QVUXSelectionTreeWidget>(tree, {}, {"roads/minor"});
    EXPECT_EQ(tree.value("L"), "roads/minor");

    // The order set in the dialog is the order of the value here: a, which was selected first,
    // ends up last. The plain list above keeps earlier items in front.
    const FormDialog ordered({"DEFAULT_MACRO L a b", "GUI ORDEREDLIST L a%b%c Sort By:"});
    choose<QVUXOrderedItemListWidget>(ordered, {"a", "b"}, {"c", "b", "a"});
    EXPECT_EQ(ordered.value("L"), "c b a");

    const FormDialog single({"GUI SINGLE_SELECT L a%b Band:"});
    // The blank separates two items, and this field takes one.
    single.type("L", "a b");
    EXPECT_FALSE(single.okEnabled());
}

TEST(ListBox, DoesNotClaimToBeEmptyWhileDisabled)
{
    const FormDialog form({"DEFAULT_MACRO L a", "GUI LISTBOX L a%b Items:"});
    form.widget("L")->enableParameter(false, {});
    EXPECT_EQ(form.widget("L")->lineEdit()->defaultText(), "");

    form.widget("L")->enableParameter(true, {});
    // The default text is what an empty edit would show, so it is set again even though the value
    // is still a.
    EXPECT_EQ(form.widget("L")->lineEdit()->defaultText(), "No items selected.");
    EXPECT_EQ(form.value("L"), "a");
}

TEST(ListBox, IsLockedUntilAttributesArrive)
{
    TestContext host;
    host.valueTypes = ui::param::def::ValueType::Literal;
    FormDialog form({"GUI ATTRLIST L Group By:"}, &host);
    const QVUXLineEdit *edit = form.widget("L")->lineEdit();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->defaultText(), "No Attributes Available");

    form.form.setAttributes({"id", "parts{}.name"});
    EXPECT_FALSE(edit->isReadOnly());
    choose(form, {}, {"id"});
    EXPECT_EQ(form.value("L"), "id");
    // The typed name is not in the list word for word; it passes as parts{}.name with an index
    // filled in.
    form.type("L", "parts{2}.name");
    EXPECT_TRUE(form.okEnabled());
}

TEST(ListBox, AnAttributeValueIsAnItemApartFromAChoiceOfThatName)
{
    TestContext host;
    host.attributes = QStringList{"red", "band"};
    const FormDialog form(
        {"DEFAULT_MACRO L @Value(band)", "GUI LISTBOX_OR_ATTR L red%green Bands:"}, &host);
    EXPECT_EQ(form.widget("L")->lineEdit()->text(), "@Value(band)");

    // red is the name of a choice, so the attribute of that name has to be given as @Value(red).
    // There is no choice called band, so the plain name yields @Value(band), which was selected
    // already and keeps its place in front.
    choose(form, {"@Value(band)"}, {"red", "@Value(red)", "band"});
    EXPECT_EQ(form.value("L"), "@Value(band) red @Value(red)");
    EXPECT_TRUE(form.okEnabled());
}

TEST(ListBox, CompletesTheItemBeingTypedWithACompleterMadeWhenTheListTakesTheFocus)
{
    const FormDialog form(
        {"GUI TEXT T Name:", "DEFAULT_MACRO L apple", "GUI LISTBOX L apple%banana%cherry Fruit:"});
    QVUXParameter *list = form.widget("L");
    EXPECT_FALSE(list->madeCompleterHandler()) << "a list never typed into makes no completer";

    list->lineEdit()->setFocus();
    ASSERT_TRUE(list->madeCompleterHandler());
    // Puts the caret behind apple with nothing selected, so that the typed blank starts a second
    // item instead of replacing the first.
    list->lineEdit()->end(false);
    QTest::keyClicks(list->lineEdit(), " ba");
    QAbstractItemView *popup = list->madeCompleterHandler()->completer()->popup();
    ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); }));
    // Matching uses only the item at the caret: "ba" leaves banana, while the whole text "apple
    // ba" would match nothing.
    ASSERT_EQ(popup->model()->rowCount(), 1);
    EXPECT_EQ(popup->model()->index(0, 0).data().toString(), "banana");

    popup->setCurrentIndex(popup->model()->index(0, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    settle();
    EXPECT_EQ(form.value("L"), "apple banana");
}
