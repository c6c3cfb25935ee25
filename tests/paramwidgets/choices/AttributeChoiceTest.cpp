/*
 * Checks the parameters that take an attribute name, chosen from a combo box, typed, or picked in
 * a dialog. The available names come from the test context, or are handed to the form later. A
 * name with an empty pair of braces stands for a list, and depending on the parameter's type the
 * user is asked which element is meant.
 */
#include "paramwidgets/choices/QVUXParameterAttr.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/selection/QVUXListPromptDlg.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/FormTestSupport.h"

using namespace vuxtest;

TEST(AttributeChoice, KeepsAStoredNameAndAsksForTheElementOfAList)
{
    TestContext host;
    host.attributes = QStringList{"id", "parts{}.name"};
    const FormDialog form({"DEFAULT_MACRO A gone", "GUI ATTR A Key:"}, &host);
    QVUXComboBox *box = form.widget<QVUXParameterAttr>("A")->comboBox();
    // "gone" is not on offer, yet it is shown and counts as valid.
    EXPECT_EQ(box->currentText(), "gone");
    EXPECT_TRUE(form.okEnabled());

    // Choosing a list attribute opens a prompt. Cancelling it restores the earlier value;
    // accepting it unchanged fills in element 0.
    expectModal<QVUXListPromptDlg>(clickCancel);
    box->setCurrentText("parts{}.name");
    EXPECT_EQ(form.value("A"), "gone");

    expectModal<QVUXListPromptDlg>(clickOk);
    box->setCurrentText("parts{}.name");
    EXPECT_EQ(form.value("A"), "parts{0}.name");
    EXPECT_TRUE(form.okEnabled());
}

TEST(AttributeChoice, TypedTextIsANameWithOrWithoutAttributesOnOffer)
{
    // The empty list matters as well: typed names must be judged alike when there is nothing to
    // choose from.
    for (const QStringList &attributes : {QStringList{"id"}, QStringList()}) {
        TestContext host;
        host.attributes = attributes;
        const FormDialog form({"DEFAULT_MACRO A new", "GUI ATTR_OR_ATTR A ALLOW_NEW Key:"}, &host);
        EXPECT_TRUE(form.okEnabled());

        form.type("A", "id");
        EXPECT_EQ(form.value("A"), "id");
        EXPECT_TRUE(form.widget("A")->parameter()->supportsAttributeReference());
        // A list without an index and a name containing a reference are both refused.
        for (const QString &bad : QStringList{"a{}", "a$(b)"}) {
            form.type("A", bad);
            EXPECT_EQ(form.widget("A")->getValidator()->message(), "Invalid attribute name.");
        }
    }
}

TEST(AttributeChoice, SaysThatThereAreNoneUntilManyArriveForTheDialog)
{
    FormDialog form({"GUI LIST_ATTR A Member:"});
    QVUXParameter *widget = form.widget("A");
    EXPECT_TRUE(widget->lineEdit()->isReadOnly());
    EXPECT_EQ(widget->lineEdit()->defaultText(), "No List Attributes Available");
    EXPECT_FALSE(form.okEnabled());

    // The loop runs from 0 to 10 and makes eleven names. With that many on offer the widget shows
    // a browse button, and LIST_ATTR stores the chosen name with its braces left empty.
    QStringList names;
    for (int i = 0; i <= 10; ++i)
        names.append(QString("parts{}.field%1").arg(i));
    form.form.setAttributes(names);
    EXPECT_TRUE(widget->browseButton()->isVisible());

    expectModal([](QDialog &dialog) {
        child<QVUXSelectionWidget>(dialog)->setSingleSelection("parts{}.field7");
        clickOk(dialog);
    });
    click(widget->browseButton());
    EXPECT_EQ(form.value("A"), "parts{}.field7");
    EXPECT_TRUE(form.okEnabled());
}
