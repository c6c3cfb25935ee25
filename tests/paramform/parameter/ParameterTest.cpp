/*
 * Checks the common behaviour of parameter widgets through two small subclasses, one with the
 * plain line edit and one with an editor of its own, and then the factory that chooses a class for
 * a parameter. Most tests parse one GUI line into a form, put a value in by typing or by
 * setToValue(), and compare three things: the text on show, the value and kind that the parameter
 * holds, and the validator's verdict. The context supplies the attribute and user parameter names
 * that decide whether a text is a reference.
 */
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/core/QVUXCore.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "support/FormTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

using namespace ui::param;
using namespace vuxtest;
using def::ValueType;

namespace {

/// The base class and nothing else, but for a browse button.
class PlainWidget : public QVUXParameter
{
public:
    PlainWidget(model::Parameter &parameter, QWidget *parent)
        : QVUXParameter(parameter, parent)
    {
        // Runs in this constructor because virtual calls made during the base constructor would
        // not reach the overrides below.
        setupUi();
    }

    void retranslateUi() override {}
    bool includeBrowseButton() const override { return true; }
    // Counts the call and reports success: the counter is at least 1 after the increment, so the
    // result is true.
    bool doEditDialog(QWidget *) override { return ++editDialogs > 0; }

    int editDialogs = 0;
};

/// A widget whose own editor shows literal values, as a check box does.
class EditorWidget : public QVUXParameter
{
public:
    EditorWidget(model::Parameter &parameter, QWidget *parent, bool browse = false)
        : QVUXParameter(parameter, parent)
        , browse_(browse)
    {
        // `browse_` is initialized by now, so includeBrowseButton() already gives the right answer
        // during the setup.
        setupUi();
    }

    void retranslateUi() override { setLineEditTooltip("Hint", {}); }
    bool includeBrowseButton() const override { return browse_; }

protected:
    QWidget *getCustomValueEntryWidget(bool &) override { return new QCheckBox(this); }

private:
    const bool browse_;
};

struct ParameterWidget : testing::Test
{
    ParameterWidget()
    {
        context.attributes = QStringList{"road", "list{}.x"};
        context.userParameters = QStringList{"SIZE"};
    }

    // The line must parse into a parameter, as the result is dereferenced at once. The reference
    // returned stays good as long as the fixture's `widget` holds the object.
    PlainWidget &create(const QString &line)
    {
        form = std::make_unique<model::Form>(&context);
        widget = std::make_unique<PlainWidget>(*form->parseGuiLine(line), nullptr);
        return *widget;
    }

    // The order of these three matters: they are destroyed from the last to the first, so the
    // widget goes before the form that owns its parameter, and the form before the context it
    // points to.
    TestContext context;
    std::unique_ptr<model::Form> form;
    std::unique_ptr<PlainWidget> widget;
};

} // namespace

TEST_F(ParameterWidget, TellsTheKindOfATypedValue)
{
    const struct
    {
        QString typed;
        ValueType type;
        // Differs from the typed text where a reference is recognized: `road` is a known attribute
        // and becomes `@Value(road)`, while the quotes around `"road"` keep it a literal and are
        // dropped.
        QString stored;
        bool valid;
    } cases[] = {
        {"12", ValueType::Literal, "12", true},
        {"twelve", ValueType::Literal, "twelve", false},
        {"road", ValueType::Attribute, "@Value(road)", true},
        {"list{3}.x", ValueType::Attribute, "@Value(list{3}.x)", true},
        {"\"road\"", ValueType::Literal, "road", false},
        {"$(SIZE)", ValueType::UserParameter, "$(SIZE)", true},
        {"$(VUX_HOME)", ValueType::UserParameter, "$(VUX_HOME)", true},
        {"$(OTHER)", ValueType::UserParameter, "$(OTHER)", false},
        {"$(a b)", ValueType::Literal, "$(a b)", false},
        {QVUXCore::kVUXNullValueString, ValueType::Null, QVUXCore::kVUXNullValueString, true},
        {"VUX_NO_OP_VALUE", ValueType::NoAction, "VUX_NO_OP_VALUE", true},
        {"", ValueType::Literal, "", false},
    };

    // An integer field, so a literal is valid only as a number. A reference is judged by its name
    // instead: `$(SIZE)` passes because the context lists it, and `$(OTHER)` keeps its kind but is
    // refused.
    const PlainWidget &number = create("GUI INT_OR_ATTR N Number");
    // The same widget takes all the cases in turn, so each also shows that nothing is left over
    // from the kind before it.
    for (const auto &[typed, type, stored, valid] : cases) {
        SCOPED_TRACE(typed);
        number.lineEdit()->setText(typed);
        EXPECT_EQ(number.parameter()->displayValueType(), type);
        EXPECT_EQ(number.parameter()->value(), stored);
        EXPECT_EQ(number.getValidator()->isValid(), valid);
    }
}

TEST_F(ParameterWidget, TakesUnsupportedSpecialValuesLiterally)
{
    // The keyword lacks `_OR_ATTR`, so even the name of an existing attribute stays plain text,
    // and there is no menu to offer.
    PlainWidget &text = create("GUI LITERAL TEXT T Text");
    for (const QString &typed : QStringList{"road", QVUXCore::kVUXNullValueString}) {
        text.lineEdit()->setText(typed);
        EXPECT_EQ(text.parameter()->displayValueType(), ValueType::Literal);
    }
    EXPECT_TRUE(text.mainMenuButton()->isHidden());
}

TEST_F(ParameterWidget, AReferenceIsNoNumberWhereOnlyLiteralsAreTaken)
{
    PlainWidget &number = create("GUI LITERAL INT N Number");
    number.lineEdit()->setText("$(SIZE)");
    EXPECT_FALSE(number.getValidator()->isValid());
}

TEST_F(ParameterWidget, AnnouncesChangesOnly)
{
    PlainWidget &text = create("GUI STRING_OR_ATTR T Text");
    text.changeParameterValueFromUserInput("a");
    text.updateFromParameter();

    // The spy starts only after the value has been set and shown once; the repeats that follow
    // must then be silent.
    QSignalSpy changes(&text, &QVUXParameter::valueChanged);
    text.changeParameterValueFromUserInput("a");
    text.updateFromParameter();
    EXPECT_EQ(changes.size(), 0);

    // Shown as `road`, like the literal set next. A comparison of the visible text alone would
    // miss the change.
    text.setToValue("@Value(road)");
    changes.clear();
    text.setToValue("road");
    EXPECT_EQ(changes.size(), 1) << "the text is the same, but its kind is not";
}

TEST_F(ParameterWidget, AbridgesAMultiLineValueAndEditsItInTheDialog)
{
    PlainWidget &text = create("GUI STRING_ENCODED T Text");
    // Set on the parameter directly, behind the widget's back, so updateFromParameter() has to
    // bring the line edit up to date.
    text.parameter()->setDisplayValue("one\ntwo");
    text.updateFromParameter();
    EXPECT_EQ(text.lineEdit()->text(), "one ...");

    // The line edit shows only an abridged text, so typing into it would lose the second line. The
    // key opens the dialog instead, and the value stays whole.
    QTest::keyClick(text.lineEdit(), 'x');
    EXPECT_EQ(text.editDialogs, 1);
    EXPECT_EQ(text.parameter()->displayValueString(), "one\ntwo");

    text.setToLiteral();
    EXPECT_FALSE(text.lineEdit()->isReadOnly());
}

TEST_F(ParameterWidget, KeepsItsValueAndCountsAsValidWhileDisabled)
{
    PlainWidget &number = create("GUI INT N Number");
    number.createLabel();
    number.setToValue("wrong");
    QSignalSpy changes(&number, &QVUXParameter::valueChanged);

    number.enableParameter(false, "Not now");
    number.updateFromParameter();
    // One signal for the two calls above: the second finds nothing new. The ASSERT also guards the
    // at(0) on the next line.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QVUXCore::kInactiveString);
    EXPECT_TRUE(number.getValidator()->isValid());
    EXPECT_FALSE(number.parameter()->enabled());
    EXPECT_EQ(number.lineEdit()->toolTip(), "Not now");

    // The invalid text was kept all along, so enabling brings back both the text and its refusal.
    number.enableParameter(true, {});
    EXPECT_EQ(number.lineEdit()->text(), "wrong");
    EXPECT_FALSE(number.getValidator()->isValid());
    EXPECT_TRUE(number.label()->isEnabled());
}

TEST_F(ParameterWidget, MakesItsLineEditForTheFirstSpecialValueWithWhatItWasToShow)
{
    form = std::make_unique<model::Form>(&context);
    EditorWidget check(*form->parseGuiLine("GUI CHECKBOX_OR_ATTR C YES%NO Check"), nullptr);
    // Gives the field a reason to show before there is a field. The reason has to be remembered
    // until the line edit is made, where `disabledToolTip()` finds it below.
    check.enableParameter(false, "Not now");
    check.enableParameter(true, {});
    EXPECT_FALSE(check.hasLineEdit());
    EXPECT_EQ(check.findChildren<QLineEdit *>().size(), 0);

    check.setToValue("@Value(road)");
    ASSERT_TRUE(check.hasLineEdit());
    QVUXLineEdit *field = check.lineEdit();
    EXPECT_EQ(check.currentWidget(), field);
    EXPECT_EQ(field->text(), "road");
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_FALSE(field->icon().isNull());
    EXPECT_EQ(field->disabledToolTip(), "Not now");
    EXPECT_TRUE(check.getValidator()->isValid());

    // A literal goes back to the check box. The line edit is hidden rather than deleted, so the
    // pointer stays usable, and it loses the icon of the attribute.
    check.setToValue("YES");
    EXPECT_NE(check.currentWidget(), field);
    EXPECT_TRUE(field->isHidden());
    EXPECT_TRUE(field->icon().isNull());
}

TEST_F(ParameterWidget, FollowsTheFormsAttributes)
{
    PlainWidget &text = create("GUI STRING_OR_ATTR T Text");
    text.setToValue("@Value(river)");
    EXPECT_EQ(text.getValidator()->message(), "Specified attribute does not exist.");

    // Changes the form only; the widget has to notice by itself and validate its unchanged value
    // again.
    form->setAttributes({"river"});
    EXPECT_TRUE(text.getValidator()->isValid());
}

TEST_F(ParameterWidget, LeavesTheEndsOfTheTabChainToTheTableInCellMode)
{
    PlainWidget &text = create("GUI STRING_OR_ATTR T Text");
    form->setCellMode(true);
    show(text);
    text.setFocus();

    // False means that the widget did not move the focus itself, which leaves the key to the table
    // around it. From the line edit there is nothing further back.
    EXPECT_FALSE(text.focusNextPrevChild(false));
    // Two steps lead from the line edit over the browse button to the menu button, the last stop.
    EXPECT_TRUE(text.focusNextPrevChild(true));
    EXPECT_TRUE(text.focusNextPrevChild(true));
    EXPECT_EQ(QApplication::focusWidget(), text.mainMenuButton());
    EXPECT_FALSE(text.focusNextPrevChild(true));
}

TEST_F(ParameterWidget, ASpecialValueShowsBeforeTheButtonsAndTabLeavesTheRowAtItsEnds)
{
    form = std::make_unique<model::Form>(&context);
    EditorWidget check(*form->parseGuiLine("GUI CHECKBOX_OR_ATTR C YES%NO Check"), nullptr, true);
    form->setCellMode(true);
    show(check);
    check.setToValue("@Value(road)");
    // Made later than both buttons, yet it has to stand, and be reached by Tab, before them.
    QVUXLineEdit *special = check.lineEdit();
    ASSERT_TRUE(special->isVisible());
    EXPECT_LT(special->geometry().right(), check.browseButton()->geometry().left());
    EXPECT_LT(check.browseButton()->geometry().right(), check.mainMenuButton()->geometry().left());

    special->setFocus();
    EXPECT_FALSE(check.focusNextPrevChild(false));
    EXPECT_TRUE(check.focusNextPrevChild(true));
    EXPECT_EQ(QApplication::focusWidget(), check.browseButton());
    EXPECT_TRUE(check.focusNextPrevChild(true));
    EXPECT_EQ(QApplication::focusWidget(), check.mainMenuButton());
    EXPECT_FALSE(check.focusNextPrevChild(true));
}

// Each line makes a form with one parameter, and the meta object names the class that the factory
// chose. `DEFAULT_MACRO` alone makes a parameter without a widget, which the empty class name
// stands for.
TEST(ParameterFactory, PicksTheClassBySettingsAndThenByKeyword)
{
    const struct
    {
        QString line;
        QByteArray className;
    } cases[] = {
        {"GUI CHECKBOX P YES%NO P", "QVUXParameterCheckbox"},
        {"GUI ACTIVECHECK P YES%NO,Q P", "QVUXParameterActiveCheck"},
        {"GUI CHOICE P a%b P", "QVUXParameterChoice"},
        {"GUI ACTIVECHOICE P a%b,Q P", "QVUXParameterActiveChoice"},
        {"GUI STRING_OR_CHOICE P \"\" P", "QVUXParameterChoice"},
        {"GUI INT_OR_CHOICE P 1%2 P", "QVUXParameterFloatOrChoice"},
        {"GUI PC_COMPONENT P P", "QVUXParameterChoice"},
        {"GUI TEXT P P", "QVUXParameterTextEdit"},
        {"GUI DIVIDER P", "QVUXParameterDivider"},
        {"DEFAULT_MACRO P 1", {}},
    };

    for (const auto &[line, className] : cases) {
        SCOPED_TRACE(line);
        model::Form form(QStringList{line});
        ASSERT_EQ(form.count(), 1);
        // Created without a parent, so the unique_ptr is its owner.
        const std::unique_ptr<QVUXParameter> widget(
            QVUXParameterFactory::createParameter(form.parameters().first(), nullptr));
        EXPECT_EQ(widget ? QByteArray(widget->metaObject()->className()) : QByteArray(), className);
    }
}

TEST(ParameterFactory, KnowsAKeywordWhileItIsRegistered)
{
    model::Form form;
    model::Parameter *parameter = form.addParameter("HOME_MADE", "P", "P");
    // Owns the widget created below and, being declared after the form, deletes it before the
    // parameter goes.
    QWidget parent;
    {
        // The keyword is known only during the life of this object; the inner scope ends it before
        // the second lookup.
        const QVUXParameterRegistration<PlainWidget> registration{"HOME_MADE"};
        EXPECT_TRUE(
            dynamic_cast<PlainWidget *>(QVUXParameterFactory::createParameter(parameter, &parent)));
    }
    EXPECT_EQ(QVUXParameterFactory::createParameter(parameter, &parent), nullptr);
}
