/*
 * Exercises the text parameter widget in its line-edit and inline forms: validation by kind, the
 * editors its menu offers, default text, and what the dialogs write back. Tests open a form from
 * GUI lines, act on the widget by keystroke, setter or dialog, then compare the view's validity
 * and the parameter's stored value. Companion parameters in the same form show how one value
 * steers or receives another.
 */
#include "EditorFixture.h"

#include "platform/widgets/codeeditor/QVUXRegExpEditor.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>

using namespace vuxtest;

namespace {

class TextEdit : public EditorFixture
{
protected:
    // Hidden actions are skipped, so the result is what a user could pick now. Call it again after
    // a change, as the list is a snapshot.
    static QStringList editorEntries(QVUXParameter &widget)
    {
        QStringList texts;
        for (const QAction *action : widget.mainMenu()->actions()) {
            if (action->isVisible() && action->text().startsWith("Open "))
                texts.append(action->text());
        }
        return texts;
    }
};

} // namespace

// Invalid text is still stored; validity is reported beside it. With the schemes https%ftp, an
// http address fails, while one that starts with an attribute reference passes although it shows
// no scheme.
TEST_F(TextEdit, ValidatesByKind)
{
    const struct
    {
        QString line;
        QString typed;
        bool valid;
    } cases[] = {
        {"GUI TEXT_OR_ATTR P Text", "", false},
        {"GUI OPTIONAL TEXT P Text", "", true},
        {"GUI TEXT_OR_ATTR P Text", "a @Value(road)", true},
        {"GUI TEXT_OR_ATTR P Text", "a @Value(road", false},
        {"GUI REGEXP P \"\" Pattern", "a(b)+", true},
        {"GUI REGEXP P \"\" Pattern", "a(b", false},
        {"GUI URL_OR_ATTR P https%ftp Address", "ftp://files.example/a", true},
        {"GUI URL_OR_ATTR P https%ftp Address", "http://files.example/a", false},
        {"GUI URL_OR_ATTR P https%ftp Address", "@Value(road)/a", true},
    };
    for (const auto &each : cases) {
        // Has to replace the field's content, not append to it: a required URL field opens with a
        // scheme already filled in.
        typeText(open({each.line}).lineEdit(), each.typed);
        EXPECT_EQ(view->valid(), each.valid) << each.line << ": " << each.typed;
        EXPECT_EQ(parameter().displayValueString(), each.typed);
    }
}

TEST_F(TextEdit, OffersTheEditorsOfItsKind)
{
    EXPECT_EQ(editorEntries(open({"GUI TEXT_OR_ATTR P Text"})), QStringList{"Open Text Editor..."});
    EXPECT_EQ(editorEntries(open({"GUI TEXT_EDIT_SQL P Query"})),
              QStringList{"Open SQL Editor..."});
    EXPECT_EQ(editorEntries(open({"GUI TEXT_EDIT_RASTER_OR_ATTR P Band"})),
              QStringList{"Open Arithmetic Editor..."});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(editorEntries(open({"GUI STRING_OR_NUM P Size"})),
              (QStringList{"Open Text Editor...", "Open Arithmetic Editor..."}));
    EXPECT_EQ(editorEntries(open({"GUI LITERAL REGEXP P \"\" Pattern"})),
              QStringList{"Open Regex Editor..."});
}

TEST_F(TextEdit, RequiredUrlStartsWithItsFirstScheme)
{
    EXPECT_EQ(open({"GUI URL_OR_ATTR P https%ftp Address"}).lineEdit()->text(), "https://");
    EXPECT_EQ(open({"GUI URL_OR_ATTR P \"\" Address"}).lineEdit()->text(), "http://");
    EXPECT_EQ(open({"GUI OPTIONAL URL P https Address"}).lineEdit()->text(), "");
}

// "a(" is a broken expression but fine as plain text. Changing MODE alone must therefore flip the
// validity and take the regex editor out of the menu, with P untouched.
TEST_F(TextEdit, CompanionSwitchesRegexMode)
{
    QVUXParameter &widget =
        open({"DEFAULT_MACRO MODE regex", "GUI CHOICE MODE regex%text Mode", "DEFAULT_MACRO P a(",
              "GUI LITERAL REGEXP_OR_STRING P REGEX_WHEN:MODE,regex Pattern"});
    EXPECT_FALSE(view->valid());
    EXPECT_EQ(editorEntries(widget).size(), 1);

    view->parameterNamed("MODE")->setToValue("text");
    EXPECT_TRUE(view->valid());
    EXPECT_EQ(editorEntries(widget).size(), 0);
}

TEST_F(TextEdit, RegexEditorWritesBackTheExpressionAndTheLinkedFindMode)
{
    QVUXParameter &widget = open({"DEFAULT_MACRO FIND YES", "GUI TEXT FIND Find",
                                  "GUI REGEXP_ENCODED P FIND_MODE:FIND Pattern"});
    expectModal<QVUXRegExpEditor>([](QVUXRegExpEditor &dialog) {
        child<QVUXCodeEditor>(dialog)->setText("(?<space>a) b");
        // FIND starts as YES, so one click clears the box and accepting the dialog writes "no" to
        // that parameter.
        click(child<QCheckBox>(dialog, "findMode"));
        clickOk(dialog);
    });
    EXPECT_TRUE(widget.doEditDialog(nullptr));
    EXPECT_EQ(widget.lineEdit()->text(), "(?<space>a) b");
    // The stored form is encoded and holds no raw space, while the line edit shows the expression
    // as typed, its group named "space" intact.
    EXPECT_FALSE(parameter().value().contains(' '));
    EXPECT_EQ(form->parameterByName("FIND")->value(), "no");
}

TEST_F(TextEdit, ArithmeticEditorWorksInsideTheWrapper)
{
    // The editor works on the 1+2 inside @Evaluate(...). Cancelling leaves the value alone;
    // accepting puts the wrapper back around the new text.
    QVUXParameter &widget = open({"DEFAULT_MACRO P @Evaluate(1+2)", "GUI STRING_OR_NUM P Size"});
    expectModal<QVUXCodeDialog>([](QVUXCodeDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Arithmetic Editor - 'Size'");
        clickCancel(dialog);
    });
    EXPECT_FALSE(widget.doEditDialog(nullptr));
    EXPECT_EQ(parameter().value(), "@Evaluate(1+2)");

    expectEdit("1+2", "@Value(area)");
    EXPECT_TRUE(widget.doEditDialog(nullptr));
    EXPECT_EQ(parameter().value(), "@Evaluate(@Value(area))");
    EXPECT_FALSE(widget.lineEdit()->icon().isNull());
}

TEST_F(TextEdit, InlineEditorStoresWhatIsTypedAndStaysOnShow)
{
    QVUXParameter &widget = open({"GUI TEXT_EDIT_PYTHON_OR_ATTR P VUX_INLINE Script"});
    auto *editor = child<QVUXCodeEditor>(widget, "inlineEditor_P");
    QTest::keyClicks(editor->textEdit(), "road");
    // The text now equals the name of one of the fixture's attributes, and the inline editor must
    // still not give way to another display.
    EXPECT_TRUE(editor->isVisible());
    QTest::keyClicks(editor->textEdit(), " = 1");
    QTest::keyClick(editor->textEdit(), Qt::Key_Return);
    QTest::keyClicks(editor->textEdit(), "b = 2");

    EXPECT_EQ(parameter().displayValueString(), "road = 1\nb = 2");
    EXPECT_TRUE(view->valid());
    screenshot(*view);

    // Focus is set first, so that losing it can be put down to Ctrl+Tab.
    editor->setFocus();
    QTest::keyClick(editor->textEdit(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(editor->hasFocus());
}

TEST_F(TextEdit, InlineEditorLeavesAValueThatItCannotShow)
{
    QVUXParameter &widget = open({"DEFAULT_MACRO P a", "GUI TEXT_EDIT_OR_ATTR P VUX_INLINE Text"});
    // The inline editor has no text that stands for null, so it must not write its own content
    // back as a literal.
    widget.setToNull();
    EXPECT_EQ(parameter().displayValueType(), ValueType::Null);
}

TEST_F(TextEdit, NamesTheAttributesOfNeighbouringFeatures)
{
    context.attributes = QStringList{"a"};
    QVUXParameterTextEdit &widget =
        open({"GUI TEXT_EDIT_OR_ATTR P PRIOR_FEATURES:1%SUBSEQUENT_FEATURES:2 Text"});
    EXPECT_EQ(parameter().getAttributes(),
              (QStringList{"a", "feature[+1].a", "feature[+2].a", "feature[-1].a"}));

    // Offset 0 has no sign, so the prefix list carries it as both +0 and -0, next to the offsets
    // that the GUI line allows.
    widget.setToValue("x@Value(feature[0].a)");
    EXPECT_EQ(
        QVUXParameterTextEdit::extractMultiFeaturePrefixList(parameter()),
        (QStringList{"feature[+0]", "feature[+1]", "feature[+2]", "feature[-0]", "feature[-1]"}));

    // A count of -1 reaches as far back as the limit of 100, and 250 is cut to it. With no counts
    // given there is no result at all.
    EXPECT_EQ(widget.generateMultiFeatureAttributes({.priorFeatures = -1})->last(),
              "feature[-100].a");
    EXPECT_EQ(widget.generateMultiFeatureAttributes({.priorFeatures = 250})->last(),
              "feature[-100].a");
    EXPECT_FALSE(widget.generateMultiFeatureAttributes({}));
}
