/*
 * Opens the XML flattening options dialog from a form with one parameter and checks the text that
 * the dialog leaves there. The tests work through edited(), which registers a handler for the
 * modal dialog, opens it with the button, runs the test's changes, presses OK and returns the
 * display value. The form belongs to the fixture, so the value left by one call is what the next
 * call in the same test opens with.
 */
#include "paramwidgets/xmlflatten/XmlFlattenOptionsDialog.h"
#include "support/FormTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>

using namespace vuxtest;

namespace {

struct XmlFlatten : testing::Test
{
    /// The value after \a edit and OK.
    QString edited(const std::function<void(QDialog &)> &edit = [](QDialog &) {})
    {
        // Registered before the click below, because the dialog is modal and has to be handled
        // while it is open.
        expectModal<XmlFlattenOptionsDialog>([&](QDialog &dialog) {
            edit(dialog);
            clickOk(dialog);
        });
        click(button(form.dialog, "Options..."));
        return form.widget("X")->parameter()->displayValueString();
    }

    static QVUXParameter *field(const QDialog &dialog, const QString &name)
    {
        return parameterWidget(*child<QVUXQueryView>(dialog), name);
    }

    FormDialog form{"GUI OPTIONAL XML_FLATTEN_OPTIONS X Flatten:"};
};

} // namespace

TEST_F(XmlFlatten, TheFormWritesAFragmentThatItReadsBack)
{
    EXPECT_EQ(edited(), "");

    const QString value = edited([](QDialog &dialog) {
        child<QGroupBox>(dialog)->setChecked(true);
        EXPECT_FALSE(field(dialog, "TEXT_CUSTOMPREFIX")->isEnabled());
        for (const QString &name : QStringList{"CHECK_SKIPEMPTY", "CHECK_CUSTOMPREFIX",
                                               "CHECK_INCLUDECHILDPOS", "CHECK_ANCESTORATTRS"})
            click(child<QCheckBox>(*field(dialog, name)));
        // The custom prefix is ticked but still empty, which blocks OK. Without the text typed
        // next, the clickOk() in edited() could not close the dialog.
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        typeValue(field(dialog, "TEXT_CUSTOMPREFIX"), "a \"b\"");
    });
    EXPECT_EQ(value, R"(<structure separator="." map-empty-elements="no" )"
                     R"(matched-prefix="attributes" matched-attributes="yes" cardinality="+{?}" )"
                     R"(structure-prefix="a &quot;b&quot;" child-position-attribute="pos" )"
                     R"(except-expression="" ui-mode="basic" )"
                     R"(matched-ancestor-attributes="parent"/>)");
    // Opening and accepting without a change gives the same text, so the dialog has understood
    // what it wrote, the escaped quotes included.
    EXPECT_EQ(edited(), value);
    EXPECT_EQ(edited([](QDialog &dialog) { child<QGroupBox>(dialog)->setChecked(false); }), "");
}

TEST_F(XmlFlatten, AnyOtherValueStaysTextUntilTheUserSwitches)
{
    // The first text is well-formed but has another ui-mode and a line break, the second does not
    // parse. Both must come through OK unchanged.
    for (const QString &text : QStringList{"<structure ui-mode=\"advanced\"\n/>", "<broken"}) {
        form.widget("X")->parameter()->setDisplayValue(text);
        EXPECT_EQ(edited(), text);
    }
    EXPECT_TRUE(edited([](QDialog &dialog) {
                    click(button(dialog, "Basic..."));
                }).contains("ui-mode=\"basic\""));
    // The parameter holds the basic fragment from the step before; switching replaces it with the
    // template file's text.
    EXPECT_EQ(edited([](QDialog &dialog) { click(button(dialog, "Advanced...")); }),
              QString::fromUtf8(readFile(sourcePath("data/xqmap/flattenoptions.xml"))));
}
