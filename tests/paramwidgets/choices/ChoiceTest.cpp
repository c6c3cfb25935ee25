/*
 * Checks the drop-down, editable and check box parameters that choose among fixed entries. An
 * entry can show one text and store another, and a stored value is mapped to its entry when the
 * form opens. Values that match no entry are kept: the STRING_OR types accept them, the plain ones
 * mark them as invalid. Types that also take references or functions swap the combo box for a line
 * edit while such a value is set, and the menu leads back to the entries. Check boxes instead
 * replace a value they do not know.
 */
#include "paramwidgets/choices/QVUXParameterCheckbox.h"
#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "support/FormTestSupport.h"
#include "support/MenuTestSupport.h"

#include <QApplication>
#include <QTest>

using namespace ui::param;
using namespace vuxtest;

namespace {

// Works for forms whose choice parameter is named C.
QVUXComboBox *comboBox(const FormDialog &form)
{
    return form.widget<QVUXParameterChoice>("C")->comboBox();
}

} // namespace

TEST(Choice, ShowsAStoredValue)
{
    // A plain lookup matches the shown text in any case, so "alpha" becomes A. With STRING_OR the
    // same word is text in its own right and stays as it is. An empty value is refused unless the
    // parameter is OPTIONAL.
    const struct
    {
        QString type;
        QString given;
        QString shown;
        QString stored;
        bool valid;
    } cases[] = {
        {"LOOKUP_CHOICE", "B", "Beta", "B", true},
        {"LOOKUP_CHOICE", "alpha", "Alpha", "A", true},
        {"LOOKUP_CHOICE", "Gamma", "Gamma", "Gamma", false},
        {"LOOKUP_CHOICE", "", "", "", false},
        {"OPTIONAL LOOKUP_CHOICE", "", "", "", true},
        {"STRING_OR_LOOKUP_CHOICE", "B", "Beta", "B", true},
        {"STRING_OR_LOOKUP_CHOICE", "alpha", "alpha", "alpha", true},
        {"STRING_OR_LOOKUP_CHOICE", "Gamma", "Gamma", "Gamma", true},
        {"STRING_OR_LOOKUP_CHOICE", "", "", "", false},
    };

    for (const auto &[type, given, shown, stored, valid] : cases) {
        SCOPED_TRACE(type + " " + given);
        const FormDialog form(
            {"DEFAULT_MACRO C " + given, "GUI " + type + " C Alpha,A%Beta,B Choice"});
        // The checks run twice, the second time after the parameter was disabled and enabled
        // again, which must change neither the text, the value nor its validity.
        for (const bool afterDisabling : {false, true}) {
            SCOPED_TRACE(afterDisabling);
            EXPECT_EQ(comboBox(form)->currentText(), shown);
            EXPECT_EQ(form.value("C"), stored);
            EXPECT_EQ(form.okEnabled(), valid);

            form.widget("C")->enableParameter(false, {});
            // A disabled parameter never blocks OK, even in the rows whose value is invalid.
            EXPECT_TRUE(form.okEnabled());
            form.widget("C")->enableParameter(true, {});
        }
    }
}

TEST(Choice, ListsSeparatorsAndABlankEntryButNoDuplicates)
{
    // OPTIONAL adds the blank first entry, the dashes become a separator with an empty text, and
    // the second "a" is dropped.
    const FormDialog form({"GUI OPTIONAL CHOICE C a%-----%b%a Choice"});
    EXPECT_EQ(comboBox(form)->itemTexts(), (QStringList{"", "a", "", "b"}));

    // Two key presses go from the blank entry to "a" and then to "b": the separator at index 2 is
    // skipped.
    QTest::keyClick(comboBox(form), Qt::Key_Down);
    QTest::keyClick(comboBox(form), Qt::Key_Down);
    EXPECT_EQ(form.value("C"), "b");
}

TEST(Choice, AcceptsTheTextsThatItsEntriesShow)
{
    const struct
    {
        QString choices;
        QString given;
        QString shown;
        bool valid;
    } cases[] = {
        {"Alpha,A%Beta,B%Alpha,C", "B", "Beta", true},
        // The second Alpha is left out, so its value is not one of the list's.
        {"Alpha,A%Beta,B%Alpha,C", "C", "C", false},
        // An entry that refers to an attribute shows, and accepts, the attribute's name.
        {"@Value(road),R%Beta,B", "R", "road", true},
        {"Beta,B%@Value(road),R", "B", "Beta", true},
    };
    for (const auto &[choices, given, shown, valid] : cases) {
        SCOPED_TRACE(choices + " " + given);
        const FormDialog form(
            {"DEFAULT_MACRO C " + given, "GUI LOOKUP_CHOICE C " + choices + " Choice"});
        EXPECT_EQ(comboBox(form)->currentText(), shown);
        EXPECT_EQ(form.okEnabled(), valid);
    }
}

TEST(Choice, MarksAnUnknownValueUntilAnotherIsPicked)
{
    // "z" is not a choice, but it is shown with a background of its own and the box is marked
    // invalid.
    const FormDialog form({"DEFAULT_MACRO C z", "GUI CHOICE C a%b Choice"});
    EXPECT_TRUE(comboBox(form)->currentData(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(comboBox(form)->isMarkedInvalid());

    // One step up leads to "b", the last real choice, so the unknown value stands below the
    // entries.
    QTest::keyClick(comboBox(form), Qt::Key_Up);
    EXPECT_EQ(form.value("C"), "b");
    EXPECT_TRUE(form.okEnabled());
}

TEST(Choice, StoresTheValueOfATypedDisplayText)
{
    const FormDialog form({"GUI STRING_OR_LOOKUP_CHOICE C Alpha,A%Beta,B Choice"});
    // A typed text that equals an entry's display text is stored as that entry's value. "Betamax"
    // merely begins like one and is stored as typed.
    typeText(comboBox(form), "Beta");
    EXPECT_EQ(form.value("C"), "B");
    typeText(comboBox(form), "Betamax");
    EXPECT_EQ(form.value("C"), "Betamax");
}

TEST(Choice, ReturnsFromASpecialValueThroughTheMenu)
{
    TestContext context;
    for (const QString &type : QStringList{"CHOICE_OR_ATTR", "STRING_OR_CHOICE_OR_ATTR"}) {
        SCOPED_TRACE(type);
        const FormDialog form({"DEFAULT_MACRO C a", "GUI " + type + " C a%b Mode:"}, &context);
        QVUXParameter *choice = form.widget("C");
        // A function call cannot be shown as an entry, so the line edit takes the place of the
        // combo box.
        choice->setToValue("@Abort(stop)");
        EXPECT_TRUE(choice->lineEdit()->isVisible());

        menuEntry(choice, {"Select 'Mode'", "a"})->trigger();
        EXPECT_EQ(form.value("C"), "a");
        EXPECT_TRUE(comboBox(form)->isVisible());
        // After the return to an entry, the line edit can be typed in exactly when the combo box
        // is editable.
        EXPECT_EQ(choice->lineEdit()->isReadOnly(), !comboBox(form)->isEditable());
        EXPECT_TRUE(form.okEnabled());
    }
}

TEST(Choice, ADropDownListMakesItsLineEditOnlyWhenASpecialValueNeedsIt)
{
    TestContext context;
    // A and B surround the choice so that the tab order on both sides of it can be checked.
    const FormDialog form({"DEFAULT_MACRO A x", "GUI TEXT A First:", "DEFAULT_MACRO C a",
                           "GUI CHOICE_OR_ATTR C a%b Mode:", "DEFAULT_MACRO B y",
                           "GUI TEXT B Last:"},
                          &context);
    QVUXParameter *choice = form.widget("C");
    QTest::keyClick(comboBox(form), Qt::Key_Down);
    EXPECT_EQ(form.value("C"), "b");
    EXPECT_TRUE(form.okEnabled());
    // Changing entries has not needed a line edit, so none exists yet.
    EXPECT_FALSE(choice->hasLineEdit());

    // The menu entry below asks for the message in a dialog of its own, so the handler has to be
    // in place first.
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        typeValue(parameterWidget(dialog, "ERR_MSG"), "no way");
        clickOk(dialog);
    });
    menuEntry(choice, {"Stop Translation"})->trigger();
    EXPECT_EQ(choice->lineEdit()->text(), "@Abort(no way)");
    EXPECT_TRUE(choice->lineEdit()->isVisible());
    EXPECT_TRUE(choice->lineEdit()->isReadOnly());
    EXPECT_FALSE(comboBox(form)->isVisible());

    // Made after the form set its tab order, it still stands where the box stood.
    QApplication::setActiveWindow(const_cast<QVUXQueryDialog *>(&form.dialog));
    form.widget("A")->setFocus();
    // Starting from A's line edit, Tab must reach these four in turn, with the new line edit
    // between A's menu button and the choice's own.
    const QWidget *const expected[] = {form.widget("A")->mainMenuButton(), choice->lineEdit(),
                                       choice->mainMenuButton(), form.widget("B")->lineEdit()};
    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Going backwards as well shows that the tab chain is linked in both directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), choice->mainMenuButton());

    menuEntry(choice, {"Select 'Mode'", "a"})->trigger();
    EXPECT_EQ(form.value("C"), "a");
    EXPECT_TRUE(comboBox(form)->isVisible());
}

TEST(Choice, PassingThroughTheFieldLeavesATextThatResemblesAnEntry)
{
    // "TAB" differs from the entry "tab" in case alone. Gaining and losing the focus must not
    // replace it with the entry.
    const FormDialog form({"DEFAULT_MACRO C TAB", "GUI STRING_OR_CHOICE C tab%space Choice"});
    form.widget("C")->setFocus();
    button(form.dialog, QDialogButtonBox::Ok)->setFocus();
    EXPECT_EQ(form.value("C"), "TAB");
}

TEST(Choice, APickedEntryIsALiteralWhateverTheValueWasOrAttributesAreCalled)
{
    TestContext context;
    // The attribute has the same name as an entry. Picking the entry must still store the word
    // "length" and not a reference to the attribute.
    context.attributes = QStringList{"length"};
    for (const QString &type : QStringList{"CHOICE_OR_ATTR", "STRING_OR_CHOICE_OR_ATTR"}) {
        const FormDialog form({"DEFAULT_MACRO C area", "GUI " + type + " C area%length Choice"},
                              &context);
        // The editable type starts from a function call, so the pick also has to replace a special
        // value.
        if (comboBox(form)->isEditable())
            form.widget("C")->setToValue("@Abort(no)");
        comboBox(form)->setCurrentIndex(1);
        EXPECT_EQ(form.value("C"), "length") << type;
        EXPECT_NE(form.widget("C")->lineEdit()->isReadOnly(), comboBox(form)->isEditable()) << type;
    }
}

TEST(Choice, ALongEntryLeavesTheBoxWithinTheDialog)
{
    const FormDialog form({"GUI CHOICE C a%" + QString(300, u'w') + " Choice"});
    // visibleRegion() leaves out what the parents clip, so it equals the whole rectangle only if
    // no part of the box is cut off by the dialog.
    EXPECT_EQ(comboBox(form)->visibleRegion().boundingRect(), comboBox(form)->rect());
}

TEST(Choice, FollowsNewChoices)
{
    const FormDialog form({"DEFAULT_MACRO C b", "GUI CHOICE C a%b Choice"});
    auto *choice = form.widget<QVUXParameterChoice>("C");

    // The choices contain a percent sign, quotes and a comma, characters with a meaning in the
    // configuration string. As list items they must neither be split nor altered.
    choice->setConfigChoices({"50%", "b", "with \"quotes\", too"}, true);
    EXPECT_EQ(comboBox(form)->itemTexts(), (QStringList{"50%", "b", "with \"quotes\", too"}));
    EXPECT_TRUE(form.okEnabled());

    // The value "b" is no longer offered. It is kept rather than replaced, but the form cannot be
    // accepted with it.
    choice->setConfigChoices({"c"}, true);
    EXPECT_EQ(form.value("C"), "b");
    EXPECT_FALSE(form.okEnabled());
}

TEST(Choice, WritesALookupConfigurationThatReadsBack)
{
    // Values come first, display texts second. The comma and the percent sign would otherwise end
    // a value early, so the string written here must protect them for the form that parses it.
    const QString config =
        QVUXParameterChoice::createConfigString({"a,b", "100%"}, {"One two", "\"All\""});
    const FormDialog form({"GUI LOOKUP_CHOICE C " + config + " Choice"});
    EXPECT_EQ(comboBox(form)->itemTexts(), (QStringList{"One two", "\"All\""}));
    EXPECT_TRUE(form.widget<QVUXParameterChoice>("C")->setIndexByValue("100%"));
    EXPECT_EQ(form.value("C"), "100%");

    // One value with no display text cannot be paired, and the result is an empty string.
    EXPECT_EQ(QVUXParameterChoice::createConfigString({"a"}, {}), "");
}

TEST(FloatOrChoice, CustomValueInvitesTypingANumber)
{
    const FormDialog form({"DEFAULT_MACRO C 2", "GUI INT_OR_CHOICE C 1%2%Auto Count"});
    // This entry is not a value: choosing it empties the box for typing, and the form is invalid
    // until something acceptable is entered.
    comboBox(form)->setCurrentIndex(comboBox(form)->findText("Custom Value..."));
    EXPECT_EQ(comboBox(form)->currentText(), "");
    EXPECT_EQ(form.value("C"), "");
    EXPECT_FALSE(form.okEnabled());

    // The type takes whole numbers, so 7.5 fails, while "Auto" passes because it is listed.
    for (const auto &[typed, valid] :
         QList<QPair<QString, bool>>{{"7", true}, {"7.5", false}, {"Auto", true}}) {
        typeText(comboBox(form), typed);
        EXPECT_EQ(form.okEnabled(), valid) << typed;
    }
}

TEST(Checkbox, StoresItsTwoValuesAndReplacesAnyOther)
{
    const FormDialog form({"DEFAULT_MACRO C maybe", "GUI CHECKBOX_WITHLABEL C on%off Cut & Fill:"});
    auto *widget = form.widget<QVUXParameterCheckbox>("C");
    // "maybe" is neither of the two values, so it is replaced by "off", the unchecked one.
    EXPECT_EQ(form.value("C"), "off");
    // Qt takes a single ampersand in a button's text as a shortcut mark, so it is doubled to
    // appear as itself.
    EXPECT_EQ(widget->checkBox()->text(), "Cut && Fill");
    EXPECT_EQ(widget->label(), nullptr);
    EXPECT_TRUE(form.okEnabled());

    click(widget->checkBox());
    EXPECT_EQ(form.value("C"), "on");

    // The box stays ticked under the new configuration, so the value changes from "on" to the new
    // checked value "1".
    widget->parameter()->setConfigString("1%0");
    EXPECT_EQ(form.value("C"), "1");
}

TEST(Checkbox, GetsItsValueBackAfterBeingInactive)
{
    const FormDialog form({"DEFAULT_MACRO C YES", "GUI CHECKBOX C YES%NO Check"});
    QVUXParameter *widget = form.widget("C");
    widget->enableParameter(false, {});
    // A text set while the parameter is disabled is a placeholder; enabling must bring back "YES",
    // and not the unchecked "NO" that an unknown value would lead to.
    widget->setToValue("<Unused>");
    widget->enableParameter(true, {});
    EXPECT_EQ(form.value("C"), "YES");
}
