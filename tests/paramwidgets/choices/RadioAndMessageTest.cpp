/*
 * Checks messages that can block a form, and the two kinds of radio button groups. A RADIO_GROUP
 * stores one of several values, while a RADIOPARAMETERGROUP has other parameters as its choices
 * and enables the selected one. Validation follows the selection: a required field that is empty
 * blocks OK only while it is the enabled child.
 */
#include "paramwidgets/choices/QVUXParameterMessage.h"
#include "support/FormTestSupport.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

using namespace vuxtest;

TEST(Message, AnErrorHoldsTheFormBackUntilItIsCleared)
{
    const FormDialog form({"GUI NAMEDMESSAGE STATUS Not connected."});
    auto *status = form.widget<QVUXParameterMessage>("STATUS");
    EXPECT_EQ(status->message()->text(), "Not connected.");
    EXPECT_TRUE(form.okEnabled());

    status->updateMessage("No answer.", QVUXLogLevel::Error);
    // An update without a level changes the text but keeps the error, so the form stays blocked
    // until clearMessage().
    status->updateMessage("Still no answer.");
    EXPECT_EQ(status->message()->text(), "Still no answer.");
    EXPECT_FALSE(form.okEnabled());

    status->clearMessage();
    EXPECT_TRUE(form.okEnabled());
}

TEST(RadioGroup, StoresTheValueButAnnouncesTheText)
{
    // "unknown" matches no entry, so the first one, with the value F, is selected. A group without
    // entries has an empty value and does not block the form.
    const FormDialog form({"DEFAULT_MACRO R unknown", "GUI RADIO_GROUP R 0%Fixed,F%R&D,D Schema",
                           "GUI RADIO_GROUP EMPTY 2 Nothing"});
    EXPECT_EQ(form.value("R"), "F");
    EXPECT_EQ(form.value("EMPTY"), "");
    EXPECT_TRUE(form.okEnabled());

    const QSignalSpy changes(form.widget("R"), &QVUXParameter::valueChanged);
    click(child<QRadioButton>(form.dialog, "D"));
    EXPECT_EQ(form.value("R"), "D");
    // The signal carries the label "R&D", although the value stored is "D".
    EXPECT_EQ(changes.last().first().toString(), "R&D");
}

TEST(RadioParameterGroup, OnlyTheSelectedChildIsEnabledAndValidated)
{
    // "LOG,file" gives the child LOG the stored value "file". SERVER and NONE have no such
    // addition, and choosing SERVER stores its own name.
    FormDialog form(
        {"DEFAULT_MACRO FROM file", "DEFAULT_MACRO LOG a.log",
         "GUI RADIOPARAMETERGROUP FROM LOG,file%SERVER%NONE Read From",
         "GUI STRING LOG Log:", "GUI STRING SERVER Server:", "GUI NAMEDMESSAGE NONE Nowhere",
         "GUI RADIO_GROUP R 2%Fixed%Dynamic%Both Schema",
         "GUI MESSAGE HINT Leave a field empty to keep its value."});
    EXPECT_FALSE(form.widget("SERVER")->isEnabled());
    EXPECT_TRUE(form.okEnabled());
    screenshot(form.dialog);

    click(child<QRadioButton>(form.dialog, "SERVER"));
    EXPECT_EQ(form.value("FROM"), "SERVER");
    EXPECT_EQ(form.widget("LOG")->lineEdit()->disabledToolTip(),
              "This parameter is not used when \"Server\" is selected");
    EXPECT_FALSE(form.okEnabled());

    // With the group off, its buttons are disabled and the empty SERVER no longer counts.
    form.widget("FROM")->enableParameter(false, "Off");
    EXPECT_FALSE(child<QRadioButton>(form.dialog, "LOG")->isEnabled());
    EXPECT_TRUE(form.okEnabled());

    form.widget("FROM")->enableParameter(true, {});
    // The earlier selection holds after enabling: SERVER is active and still empty, LOG remains
    // off.
    EXPECT_FALSE(form.widget("LOG")->isEnabled());
    EXPECT_FALSE(form.okEnabled());

    // Setting the value selects LOG, whose text has survived the time it was disabled.
    form.widget("FROM")->setToValue("file");
    EXPECT_TRUE(form.widget("LOG")->isEnabled());
    EXPECT_EQ(form.value("LOG"), "a.log");

    // A message used as a choice lends its text to the radio button, and a later update reaches
    // the button too.
    form.widget<QVUXParameterMessage>("NONE")->updateMessage("Skip");
    EXPECT_EQ(child<QRadioButton>(form.dialog, "NONE")->text(), "Skip");
}
