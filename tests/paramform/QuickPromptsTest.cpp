/*
 * Runs the choice and the text prompt as modal dialogs, checking both the return value and the
 * string handed back by reference; what the user does is given to expectModal before the prompt is
 * called.
 */
#include "paramform/view/QuickPrompts.h"
#include "support/FormTestSupport.h"

#include <QComboBox>

using namespace vuxtest;

namespace {

TEST(QuickPrompts, AChoiceComesBackAsItWasGiven)
{
    QWidget parent;
    parent.setWindowTitle("Host");
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Host");
        auto *box = child<QComboBox>(dialog);
        box->setCurrentIndex(box->findText("a, b %3"));
        clickOk(dialog);
    });
    QString result = "untouched";
    EXPECT_EQ(promptForChoice("Pick:", {"1", "2", "3", "a, b %3"}, false, result, &parent), 1);
    EXPECT_EQ(result, "a, b %3");

    // result still holds the first answer here, so a cancel that wrote the offered 1 or cleared
    // the string would show.
    expectModal(clickCancel);
    EXPECT_EQ(promptForChoice("Pick:", {"1"}, true, result, &parent), 0);
    EXPECT_EQ(result, "a, b %3");
}

TEST(QuickPrompts, ATextIsHandedBackEvenOnCancel)
{
    QWidget parent;
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        typeValue(parameterWidget(dialog, "INPUT"), "a b");
        clickCancel(dialog);
    });
    QString result;
    EXPECT_FALSE(promptForText("Name:", false, result, &parent));
    EXPECT_EQ(result, "a b");
}

} // namespace
