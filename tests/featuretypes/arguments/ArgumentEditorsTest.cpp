/*
 * Argument handlers are tested through the cell text they take and give back. Number and bit-width
 * arguments get an editor from createEditor(), are filled by setEditorData(), and return their
 * text unchanged from edit(). Column formatting is edited in a modal dialog instead, so the
 * callback that answers the dialog is set up before each edit() call.
 */
#include "featuretypes/AttributeFixtures.h"
#include "featuretypes/arguments/ArgumentHandler.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/schema/AttributeTypeArgument.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "support/TestSupport.h"

#include <QSpinBox>

namespace {

using Kind = AttributeTypeArgument::Kind;

TEST(ArgumentEditors, NumbersAreTypedInTheCellAndKeepTheirTextOnEdit)
{
    struct Case
    {
        AttributeTypeArgument argument;
        QString text;
        int shown;
    };
    // Text that is no number falls back to ten times the argument's number, so "x" with number=2
    // shows 20. A plain integer such as 42 is shown as typed, while an IntWidth of 40 is held down
    // to 16.
    const QList<Case> cases{
        {*AttributeTypeArgument::fromLine("w int number=1"), "", 10},
        {*AttributeTypeArgument::fromLine("w int number=2"), "x", 20},
        {*AttributeTypeArgument::fromLine("w int"), "42", 42},
        {AttributeTypeArgument("w", Kind::IntWidth), "40", 16},
        {AttributeTypeArgument("w", Kind::IntWidth), "", 11},
    };
    QWidget parent;
    for (const Case &test : cases) {
        ftprops::ArgumentHandler handler(test.argument);
        auto *box = qobject_cast<QSpinBox *>(handler.createEditor(&parent));
        ASSERT_TRUE(box);
        handler.setEditorData(box, test.text);
        EXPECT_EQ(box->value(), test.shown) << test.text;
        // A click on the cell opens nothing, and must not wipe the width.
        EXPECT_EQ(handler.edit("12", nullptr, nullptr, &parent), "12");
    }

    ftprops::ArgumentHandler bits(AttributeTypeArgument("b", Kind::BinIntWidth));
    auto *combo = qobject_cast<QVUXComboBox *>(bits.createEditor(&parent));
    ASSERT_TRUE(combo);
    bits.setEditorData(combo, "4");
    EXPECT_EQ(combo->currentText(), "4");
    // 4 is shown just before, so the 2 seen after this call is a real fallback for 8 and not a
    // leftover.
    bits.setEditorData(combo, "8");
    EXPECT_EQ(combo->currentText(), "2");
    EXPECT_EQ(bits.edit("4", nullptr, nullptr, &parent), "4");
    bits.setEditorData(nullptr, "4"); // no editor: nothing happens
}

TEST(ArgumentEditors, ColumnFormattingOpensTheLayoutItWasWrittenWith)
{
    ftprops::ArgumentHandler handler(AttributeTypeArgument("f", Kind::ExcelColProperties));
    QWidget parent;

    vuxtest::expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Column Formatting");
        EXPECT_TRUE(dialog.parameterNamed("format_type")); // the old layout
        EXPECT_FALSE(dialog.parameterNamed("number_format_string"));
        vuxtest::clickCancel(dialog);
    });
    EXPECT_EQ(handler.edit("", nullptr, nullptr, &parent), "");

    QString written;
    vuxtest::expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        EXPECT_TRUE(dialog.parameterNamed("number_format_string"));
        EXPECT_FALSE(dialog.parameterNamed("format_type"));
        vuxtest::clickOk(dialog);
    });
    // The text names version 1, so the newer layout opens, and the colour must come back with its
    // comma tokens still encoded.
    written = handler.edit("version;1;font_color;1<comma>0<comma>0", nullptr, nullptr, &parent);
    EXPECT_TRUE(written.startsWith("version;1;")) << written;
    EXPECT_TRUE(written.contains("font_color;1<comma>0<comma>0")) << written;

    // Accepting the written text without a change must give the same text, or merely opening the
    // dialog would alter the type.
    vuxtest::expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        EXPECT_TRUE(dialog.parameterNamed("number_format_string")); // reopens the same layout
        vuxtest::clickOk(dialog);
    });
    EXPECT_EQ(handler.edit(written, nullptr, nullptr, &parent), written);
}

} // namespace
