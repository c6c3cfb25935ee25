/*
 * Exercises the parameter editors: the code editor with its accordion of insertable references,
 * the modal dialog around it, the attribute combo box and delegate, and the built-in macro names.
 * Form tests build a parameter from a GUI line through the fixture, drive its editor, then read
 * back the editor's text or the stored value. A modal dialog blocks the call that opens it, so its
 * handler is registered beforehand. The last three tests need no form and use their classes
 * directly.
 */
#include "EditorFixture.h"

#include "editors/QVUXAttributeComboBox.h"
#include "editors/QVUXAttributeDelegate.h"
#include "editors/QVUXParameterEditor.h"
#include "editors/panels/QVUXAttributeAccordionItem.h"
#include "editors/panels/QVUXAttributeTreeAccordionItem.h"
#include "paramform/parameter/QVUXBuiltInMacros.h"
#include "platform/widgets/selection/QVUXListPromptDlg.h"

#include <QCheckBox>
#include <QListView>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTreeView>

using namespace vuxtest;

namespace {

using ContentsType = QVUXCodeEditor::ContentsType;
using VuxParameterType = QVUXParameterEditor::VuxParameterType;

// Reads column 0 of the direct children of `parent` without going deeper; the default, an invalid
// index, yields a tree's top level.
QStringList rowTexts(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts.append(model.index(row, 0, parent).data().toString());
    return texts;
}

QModelIndex entry(const QAbstractItemView &view, const QString &text,
                  const QModelIndex &parent = {})
{
    return view.model()->index(rowTexts(*view.model(), parent).indexOf(text), 0, parent);
}

class ParameterEditor : public EditorFixture
{
protected:
    // Asks for the code editor without its dialog. `type` matters apart from `contents`: Float
    // turns the same GUI line into an arithmetic editor.
    QVUXCodeEditor *editorFor(const QString &line, ContentsType contents = ContentsType::Default,
                              VuxParameterType type = VuxParameterType::Text)
    {
        QVUXParameter &widget = open({line});
        return QVUXParameterEditor::getCodeEditor(&widget, contents, type, &widget).editor;
    }

    static QStringList titles(const QVUXCodeEditor *editor)
    {
        QStringList texts;
        for (const QVUXAccordionItem *item : editor->accordionItems())
            texts.append(item->title());
        return texts;
    }

    // The title must exist and match in case, since a title that is not found would index the
    // items with -1. Relies on titles() keeping the order of accordionItems().
    static QAbstractItemView &listOf(const QVUXCodeEditor *editor, const QString &title)
    {
        return *child<QAbstractItemView>(
            *editor->accordionItems().at(titles(editor).indexOf(title)));
    }

    // Clears the editor first, so the returned text is just what the double-click inserted. The
    // signal is emitted directly, so the section need not be expanded. Finds top-level entries, as
    // entry() gets no parent.
    static QString insertedBy(QVUXCodeEditor *editor, const QString &title, const QString &text)
    {
        QAbstractItemView &list = listOf(editor, title);
        editor->setText({});
        emit list.doubleClicked(entry(list, text));
        return editor->text();
    }
};

} // namespace

// The whole text has to be one reference to be stored as one: @Value(road) becomes the attribute
// road, while @Value(a)b stays a literal, and so does $(a + b) despite its shape. This single-line
// kind also turns a line break into a space.
TEST_F(ParameterEditor, AcceptedTextDecidesTheKindOfValue)
{
    const struct
    {
        QString typed;
        QString stored;
        ValueType type;
    } cases[] = {
        {"@Value(road)", "road", ValueType::Attribute},
        {"$(P1)", "$(P1)", ValueType::UserParameter},
        {"@Value(a)b", "@Value(a)b", ValueType::Literal},
        {"$(P1) x", "$(P1) x", ValueType::Literal},
        {"$(a + b)", "$(a + b)", ValueType::Literal},
        {"two\nlines", "two lines", ValueType::Literal},
    };
    QVUXParameter &widget = open({"GUI TEXT_OR_ATTR P Label:"});
    QString shown;
    for (const auto &each : cases) {
        // exchange() passes the previous case's text as the one the dialog must open on. The
        // line-break case has to stay last: it is stored as "two lines", which no longer equals
        // the text remembered for the next round.
        expectEdit(std::exchange(shown, each.typed), each.typed);
        EXPECT_TRUE(widget.doEditDialog(nullptr));
        EXPECT_EQ(parameter().displayValueString(), each.stored);
        EXPECT_EQ(parameter().displayValueType(), each.type);
    }
}

// Unlike the single-line kind, this one keeps line breaks, the trailing one included. The second
// dialog is accepted unchanged, so the last check covers a round trip through the editor.
TEST_F(ParameterEditor, MultiLineValueCanBeEditedAgain)
{
    QVUXParameter &widget = open({"GUI TEXT_EDIT_OR_ATTR P Label:"});
    const QString text = "@Upper(@Value(road)) is $(VUX_OS)\n@Value(unknown) wide\n";
    expectEdit("", text);
    widget.doEditDialog(nullptr);

    expectModal<QVUXCodeDialog>([&](QVUXCodeDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Text Editor - 'Label'");
        EXPECT_FALSE(dialog.codeEditor()->isReadOnly());
        settle();
        screenshot(dialog);
        clickOk(dialog);
    });
    widget.doEditDialog(nullptr);
    EXPECT_EQ(parameter().displayValueString(), text);
}

TEST_F(ParameterEditor, PythonTitleNeedsNoHostCallback)
{
    expectModal<QVUXCodeDialog>([](QVUXCodeDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Script");
        // value(0) falls back to a default entry, so a missing help context fails the comparison
        // instead of reading out of range.
        EXPECT_EQ(dialog.helpContexts().value(0).second, "Python Compatibility");
    });
    EXPECT_FALSE(open({"DEFAULT_MACRO P print('a', 1)", "GUI TEXT_EDIT_PYTHON_OR_ATTR P Script:"})
                     .doEditDialog(nullptr));
}

TEST_F(ParameterEditor, SectionsSuitTheValue)
{
    EXPECT_EQ(titles(editorFor("GUI TEXT_OR_ATTR P Text")),
              (QStringList{"Vux Feature Attributes", "User Parameters", "VUX Parameters",
                           "Special Characters", "VUX Feature Functions", "String Functions",
                           "Math Functions", "Date/Time Functions"}));
    EXPECT_EQ(titles(editorFor("GUI TEXT_OR_ATTR P Text", ContentsType::Python)),
              (QStringList{"Vux Feature Attributes", "User Parameters", "VUX Parameters"}));
    EXPECT_EQ(titles(editorFor("GUI LITERAL TEXT P Text")), QStringList());

    // Arithmetic trades special characters, date functions and VUX parameters for operators, and
    // keeps just the string functions Find and TextLength.
    const QVUXCodeEditor *arithmetic =
        editorFor("GUI TEXT_OR_ATTR P Text", ContentsType::Default, VuxParameterType::Float);
    EXPECT_EQ(titles(arithmetic),
              (QStringList{"Vux Feature Attributes", "User Parameters", "VUX Feature Functions",
                           "String Functions", "Math Functions", "Math Operators"}));
    EXPECT_EQ(rowTexts(*listOf(arithmetic, "String Functions").model()),
              (QStringList{"Find", "TextLength"}));
}

TEST_F(ParameterEditor, ReferencesAreWrittenInTheEditorsLanguageAndCannotEndAStringLiteral)
{
    const QString hostile = R"(a'); run("b\)";
    context.attributes = QStringList{hostile};
    const QString attributes = "Vux Feature Attributes";

    QVUXCodeEditor *python = editorFor("GUI TEXT_OR_ATTR P Text", ContentsType::Python);
    EXPECT_EQ(insertedBy(python, attributes, hostile), R"(feature.getAttribute('a\'); run("b\\'))");
    EXPECT_EQ(insertedBy(python, "VUX Parameters", "VUX_OS"), "VUX_MacroValues['VUX_OS']");
    EXPECT_EQ(insertedBy(editorFor("GUI TEXT_OR_ATTR P Text", ContentsType::JavaScript), attributes,
                         hostile),
              R"x(vux_get_attribute("a'); run(\"b\\"))x");
    EXPECT_EQ(insertedBy(editorFor("GUI TEXT_OR_ATTR P Text", ContentsType::Tcl), "VUX Parameters",
                         "VUX_OS"),
              "$::VUX_MacroValues(VUX_OS)");
}

TEST_F(ParameterEditor, AttributeListFollowsTheFormAndAsksForListElements)
{
    QVUXCodeEditor *editor = editorFor("GUI TEXT_OR_ATTR P Text");
    const QString title = "Vux Feature Attributes";
    const QAbstractItemView &list = listOf(editor, title);
    EXPECT_EQ(rowTexts(*list.model()),
              (QStringList{"area", "lanes{}.width", "road", "CurrentAttribute"}));

    // The drag text asks nothing: it carries # as a placeholder and selects it, here one character
    // at position 13, ready to be typed over.
    const TextInsertion dragged = TextInsertion::fromIndex(entry(list, "lanes{}.width"));
    EXPECT_EQ(dragged.text, "@Value(lanes{#}.width)");
    EXPECT_EQ(dragged.text.mid(dragged.selectionStart, dragged.selectionLength), "#");

    expectModal<QVUXListPromptDlg>(clickCancel);
    EXPECT_EQ(insertedBy(editor, title, "lanes{}.width"), "");
    expectModal<QVUXListPromptDlg>(clickOk);
    EXPECT_EQ(insertedBy(editor, title, "lanes{}.width"), "@Value(lanes{0}.width)");

    // The view obtained earlier is read again, so the open editor must refresh its list in place,
    // sorted and with CurrentAttribute still last.
    form->setAttributes({"z", "b"});
    EXPECT_EQ(rowTexts(*list.model()), (QStringList{"b", "z", "CurrentAttribute"}));
}

TEST_F(ParameterEditor, NeighbouringFeaturesGetABranchEach)
{
    context.attributes = QStringList{"x{}"};
    expectModal<QVUXCodeDialog>([](QVUXCodeDialog &dialog) {
        auto *section = child<QVUXAttributeTreeAccordionItem>(dialog);
        QTreeView &tree = *section->treeView();
        const QModelIndex branch = entry(tree, "feature[-1]");
        EXPECT_EQ(rowTexts(*tree.model()).last(), "Current Attribute");
        EXPECT_FALSE(tree.isExpanded(branch));

        const int collapsedHeight = section->height();
        tree.expand(branch);
        EXPECT_GT(section->height(), collapsedHeight);

        // Registered inside the outer handler, because the element prompt opens while the code
        // dialog is still running.
        expectModal<QVUXListPromptDlg>(clickOk);
        emit tree.doubleClicked(entry(tree, "x{}", branch));
        EXPECT_EQ(dialog.codeEditor()->text(), "@Value(feature[-1].x{0})");
        settle();
        screenshot(dialog);
    });
    open({"GUI TEXT_EDIT_OR_ATTR P PRIOR_FEATURES:1%SUBSEQUENT_FEATURES:1 Text"})
        .doEditDialog(nullptr);
}

// The part before the colon becomes the branch and the part after it the entry. "plain" has no
// colon and "B:" has nothing after it, so neither is listed.
TEST_F(ParameterEditor, RasterAttributesAreGroupedByInput)
{
    context.attributes = QStringList{"B:y", "A:x", "plain", "B:", "B:z"};
    const QAbstractItemView &tree =
        listOf(editorFor("GUI TEXT_EDIT_RASTER_OR_ATTR P Band"), "VUX Feature Attributes");
    EXPECT_EQ(rowTexts(*tree.model()), (QStringList{"A", "B"}));
    EXPECT_EQ(rowTexts(*tree.model(), entry(tree, "B")), (QStringList{"y", "z"}));
    EXPECT_EQ(TextInsertion::fromIndex(entry(tree, "z", entry(tree, "B"))).text, "@Value(B:z)");
}

TEST_F(ParameterEditor, CreatedUserParameterIsListedAndInserted)
{
    // Answers the prompt for a new parameter at once, so double-clicking the create entry opens no
    // dialog.
    ui::param::model::Form::setNewParameterPrompt([](const auto &, QWidget *) {
        ui::param::def::PublishedParameter created;
        created.name = "WIDTH";
        return std::optional(created);
    });
    QVUXCodeEditor *editor = editorFor("GUI TEXT_OR_ATTR P Text");
    const QString create = "<Create User Parameter...>";
    EXPECT_EQ(insertedBy(editor, "User Parameters", create), "$(WIDTH)");
    EXPECT_EQ(rowTexts(*listOf(editor, "User Parameters").model()), (QStringList{"WIDTH", create}));
}

TEST_F(ParameterEditor, DivisionNoticeIsShownOnce)
{
    QVUXParameterEditor::promptForFloatDivision = true;
    // An expression without a division must not use up the notice; no message box is expected
    // here.
    QVUXParameterEditor::promptFloatDivision(nullptr, "1+2");

    expectModal<QMessageBox>([](QMessageBox &box) {
        click(child<QCheckBox>(box));
        clickOk(box);
    });
    QVUXParameterEditor::promptFloatDivision(nullptr, "1/2");
    QVUXParameterEditor::promptFloatDivision(nullptr, "1/2");
    EXPECT_TRUE(QVUXParameterEditor::updateAllTransformersToFloat);
}

TEST(AttributeComboBox, AsksForTheElementOrGoesBack)
{
    QVUXAttributeComboBox box("Attribute", "box");
    box.addItems({"a", "b{}"});
    show(box);

    expectModal<QVUXListPromptDlg>(clickCancel);
    box.setCurrentIndex(1);
    EXPECT_EQ(box.currentText(), "a");

    // Going back to "a" after the cancel is what makes this selection a change again; with index 1
    // still current, QComboBox would signal nothing and no prompt would come.
    expectModal<QVUXListPromptDlg>(clickOk);
    box.setCurrentIndex(1);
    EXPECT_EQ(box.currentText(), "b{0}");
}

TEST(AttributeDelegate, OffersTheCellsElementAndAsksForANewOne)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem("a{2}.b"));
    QVUXAttributeDelegate delegate("Attribute");
    delegate.setChoices({"c", "a{}.b"});

    const std::unique_ptr<QWidget> editor(delegate.createEditor(nullptr, {}, model.index(0, 0)));
    auto &box = dynamic_cast<QVUXAttributeComboBox &>(*editor);
    // The choices hold just a{}.b, so the delegate has to add the cell's own a{2}.b.
    EXPECT_TRUE(box.itemTexts().contains("a{2}.b"));

    box.setCurrentText("a{}.b");
    // Registered after the text is set, since the prompt is due when the editor is written to the
    // model, not when the entry is picked.
    expectModal<QVUXListPromptDlg>(clickOk);
    delegate.setModelData(&box, &model, model.index(0, 0));
    EXPECT_EQ(model.item(0)->text(), "a{0}.b");
}

TEST(BuiltInMacros, SuffixesAreStrippedInOneOrderAndOnlyPathMacrosLoseTheirs)
{
    const QVUXBuiltInMacros &macros = QVUXBuiltInMacros::instance();
    EXPECT_TRUE(
        QVUXBuiltInMacros::macroSetContains(macros.macroSet(), "VUX_HOME_USERTYPED_ENCODED"));
    EXPECT_FALSE(
        QVUXBuiltInMacros::macroSetContains(macros.macroSet(), "VUX_HOME_ENCODED_USERTYPED"));
    EXPECT_FALSE(QVUXBuiltInMacros::macroSetContains(macros.serverMacroSet(), "VUX_HOME"));

    // The replacement works in place: VUX_MF_DIR counts as a path and loses its suffix, VUX_OS
    // keeps it.
    QString text = "$(VUX_MF_DIR_USERTYPED)a $(VUX_OS_USERTYPED)";
    macros.replaceUserTypedPathMacros(text);
    EXPECT_EQ(text, "$(VUX_MF_DIR)a $(VUX_OS_USERTYPED)");
}
