/*
 * Checks the parameters that switch others on and off, or assign values to them, depending on
 * their own value. In the configuration string each choice is followed by the names of the
 * parameters it disables and by its assignments, such as PORT=80. The tests change the controlling
 * parameter through its check box, combo box, menu or inner parameter, then look at the enabled
 * state and values of the others and at whether the form can be accepted.
 */
#include "paramwidgets/choices/QVUXParameterActiveCheck.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "support/FormTestSupport.h"
#include "support/MenuTestSupport.h"

using namespace ui::param;
using namespace vuxtest;

namespace {

void choose(const FormDialog &form, const QString &name, const QString &text)
{
    // findText() returns -1 for a text that is not listed, which would clear the selection, so the
    // text must be that of an entry.
    auto *comboBox = child<QVUXComboBox>(*form.widget(name));
    comboBox->setCurrentIndex(comboBox->findText(text));
}

} // namespace

TEST(ActiveParameter, ACheckBoxSwitchesAChainOfParameters)
{
    // PROXY has no stored value and starts as "no", which disables HOST and AUTH. AUTH is "on" and
    // would leave USER alone, but being disabled itself it passes that on to USER.
    const FormDialog form(
        {"DEFAULT_MACRO AUTH on", "GUI ACTIVECHECK PROXY yes%no,HOST,AUTH Use Proxy:",
         "GUI TEXT HOST Host:", "GUI ACTIVECHECK_WITHLABEL AUTH on%off,USER Log In",
         "GUI OPTIONAL TEXT USER User:", "GUI DIVIDER LINE"});
    EXPECT_EQ(form.value("PROXY"), "no");
    EXPECT_FALSE(form.widget("HOST")->isEnabled());
    EXPECT_FALSE(form.widget("USER")->isEnabled());
    EXPECT_EQ(form.widget("HOST")->lineEdit()->toolTip(),
              "This parameter is not used when \"Use Proxy\" is unchecked");
    // HOST is required and empty, but a disabled parameter does not hold the form back. Once PROXY
    // is ticked, it does.
    EXPECT_TRUE(form.okEnabled());

    click(child<QVUXCheckBox>(form.dialog, "PROXY"));
    EXPECT_EQ(form.value("PROXY"), "yes");
    EXPECT_TRUE(form.widget("USER")->isEnabled());
    EXPECT_FALSE(form.okEnabled());

    click(child<QVUXCheckBox>(form.dialog, "AUTH"));
    EXPECT_FALSE(form.widget("USER")->isEnabled());
}

TEST(ActiveParameter, OnlyALiteralValueDisables)
{
    TestContext context;
    context.userParameters = QStringList{"P"};
    const FormDialog form(
        {"GUI ACTIVECHOICE_LOOKUP MODE Automatic,A,SIZE%Manual,M Mode:", "GUI TEXT SIZE Size:"},
        &context);
    const QVUXParameter *size = form.widget("SIZE");
    EXPECT_FALSE(size->isEnabled()) << "a required value is missing";

    choose(form, "MODE", "Automatic");
    EXPECT_EQ(size->lineEdit()->toolTip(),
              "This parameter is not used when 'Mode' is set to 'Automatic'");

    // A reference is not one of the listed literals, so no choice applies and SIZE is released.
    form.widget("MODE")->setToValue("$(P)");
    EXPECT_TRUE(size->isEnabled());
}

TEST(ActiveParameter, ClearingASpecialValueReachesTheForm)
{
    TestContext context;
    const FormDialog form({"GUI ACTIVECHECK A yes%no,T Active", "GUI TEXT T Text"}, &context);
    QVUXParameter *inner = form.widget("A")->proxyParameter();
    inner->setToValue("$(VUX_OS)");
    EXPECT_EQ(form.value("A"), "$(VUX_OS)");

    // Back to a literal, the check box falls to its unchecked value, and "no" disables T again.
    inner->setToLiteral();
    EXPECT_EQ(form.value("A"), "no");
    EXPECT_FALSE(form.widget("T")->isEnabled());
}

TEST(ActiveParameter, StaysInChargeWhenTheWholeFormIsEnabledAgain)
{
    const FormDialog form({"GUI ACTIVECHECK A yes%no,T Active", "GUI ACTIVECHECK B yes,U%no Other",
                           "GUI TEXT T Text", "GUI TEXT U Text"});
    // Both A and B are "no" here. A lists T under "no", so T must stay disabled; B lists U under
    // "yes", so U must come back in full, its parameter included.
    form.view().setEnabled(false);
    form.view().setEnabled(true);
    EXPECT_FALSE(form.widget("T")->isEnabled());
    EXPECT_TRUE(form.widget("U")->isEnabled());
    EXPECT_TRUE(form.widget("U")->parameter()->enabled());
}

TEST(ActiveParameter, AssignsValuesThatTheUserHasNotChanged)
{
    const FormDialog form(
        {"DEFAULT_MACRO P http", "DEFAULT_MACRO PORT 80", "DEFAULT_MACRO TLS stored",
         "GUI ACTIVECHOICE P http,PORT=80,TLS:=no%https,PORT=443,TLS:=yes Protocol",
         "GUI TEXT PORT Port", "GUI TEXT TLS Secure"});
    // Opening the form runs no assignment: P is "http", whose TLS:=no would have replaced the
    // stored text.
    EXPECT_EQ(form.value("TLS"), "stored");

    choose(form, "P", "https");
    EXPECT_EQ(form.widget("PORT")->lineEdit()->text(), "443");
    EXPECT_EQ(form.value("TLS"), "yes");

    menuEntry(form.widget("P")->proxyParameter(), {"Select 'Protocol'", "http"})->trigger();
    EXPECT_EQ(form.value("PORT"), "80");
    choose(form, "P", "https");

    // A plain "=" gives way to text that the user typed, so PORT stays 8443, while ":=" overwrites
    // it and TLS becomes "no".
    form.type("PORT", "8443");
    form.type("TLS", "perhaps");
    choose(form, "P", "http");
    EXPECT_EQ(form.value("PORT"), "8443");
    EXPECT_EQ(form.value("TLS"), "no");
}

TEST(ActiveParameter, ACircleOfAssignmentsEnds)
{
    const FormDialog form({"GUI ACTIVECHOICE A 1,B:=1%2,B:=2 A",
                           "GUI ACTIVECHOICE B 1,A:=2,C:=1%2,A:=1,C:=2 B",
                           "GUI ACTIVECHOICE C 1,A:=2%2,A:=1 C"});
    // A=2 sets B to 2, and B=2 sets C to 2 and A to 1. Followed without end, the values would keep
    // flipping; the assignments back to A must have no lasting effect, so all three finish at 2.
    choose(form, "A", "2");
    for (const QString &name : QStringList{"A", "B", "C"})
        EXPECT_EQ(form.value(name), "2") << name;
}

TEST(ActiveParameter, AChoiceIsStillValidatedAfterANewConfiguration)
{
    const FormDialog form(
        {"DEFAULT_MACRO A b", "GUI ACTIVECHOICE A a%b Active", "GUI OPTIONAL TEXT T Text"});
    // The value "b" is no longer among the entries, so the form refuses it until "c" is chosen.
    form.widget("A")->parameter()->setConfigString("a%c,T");
    settle();
    EXPECT_FALSE(form.okEnabled());

    choose(form, "A", "c");
    EXPECT_TRUE(form.okEnabled());
    EXPECT_FALSE(form.widget("T")->isEnabled());
}

TEST(ActiveParameter, IndentsTheCheckBoxesThatItControls)
{
    const FormDialog form({"GUI ACTIVECHECK A yes%no,B Active", "GUI CHECKBOX B y%n B"});
    const QWidget *box = child<QVUXCheckBox>(form.dialog, "B");
    form.widget<QVUXParameterActiveCheck>("A")->indentWidgets();
    // The position changes when the layout runs, which may be after the call returns, hence the
    // wait.
    EXPECT_TRUE(waitUntil([box] { return box->x() > 0; }));
}
