/*
 * Moves a parameter's value into a code editor and back. launchParameterEditor shows the division
 * notice if it is due, has getCodeEditor build an editor with side panel, help links, attribute
 * names and text, runs it in a dialog, and on acceptance turns the text into a typed value for the
 * parameter before the widget is refreshed. Widgets that embed an editor call getCodeEditor
 * themselves and do without the dialog. The two division flags are static and so shared by all
 * editors.
 */
#include "editors/QVUXParameterEditor.h"

#include "editors/panels/AttributeTemplates.h"
#include "editors/panels/SidePanelBuilder.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/Application.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueText.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QIcon>
#include <QPlainTextEdit>
#include <QRegularExpression>

using namespace ui::param;

bool QVUXParameterEditor::promptForFloatDivision = false;
bool QVUXParameterEditor::updateAllTransformersToFloat = false;

namespace {

using ContentsType = QVUXParameterEditor::ContentsType;
using VuxParameterType = QVUXParameterEditor::VuxParameterType;
using Editor = def::TextSettings::Editor;
using model::ValueType;

bool isExpression(ContentsType type)
{
    return type == ContentsType::Default || type == ContentsType::Expression;
}

// A parameter that takes literals only has no use for attributes in a panel, so it gets one just
// for the SQL, point cloud and raster editors.
bool hasSidePanel(const model::Parameter &parameter)
{
    const Editor kind = SidePanelBuilder::editorKind(parameter);
    return parameter.supportedValueTypes() != def::Parameter::kLiteralValueType
           || kind == Editor::Sql || kind == Editor::PointCloud || kind == Editor::Raster;
}

// Either the parameter's editor kind or the requested contents type is enough to select a script
// template. Python is tested first, and everything else takes the expression form.
QString attributeTemplateFor(const model::Parameter &parameter, ContentsType contentsType)
{
    const Editor kind = SidePanelBuilder::editorKind(parameter);
    if (kind == Editor::Python || contentsType == ContentsType::Python)
        return AttributeTemplate::kPython;
    if (kind == Editor::JavaScript || contentsType == ContentsType::JavaScript)
        return AttributeTemplate::kJavaScript;
    return AttributeTemplate::kExpression;
}

QVUXStringPairList sidePanelHelpLinks(QVUXParameter *widget, const QVUXCodeEditor &editor,
                                      VuxParameterType parameterType)
{
    QVUXStringPairList editorLinks;
    if (parameterType != VuxParameterType::Text)
        editorLinks.append({"lmh_arithmetic_editor", QObject::tr("Arithmetic Editor Help")});
    else if (isExpression(editor.contentsType()))
        editorLinks.append({"lmh_adv_text_editor", QObject::tr("Text Editor Help")});

    QVUXStringPairList widgetLinks;
    widget->getHelpLinks(widgetLinks);

    QVUXStringPairList links;
    // Each group that has links is closed by a separator and one more opens the list: with editor
    // links E and accordion links A but no widget links, the result is separator, E, separator, A,
    // separator. If all groups are empty, the list stays empty.
    for (const QVUXStringPairList &group :
         {editorLinks, widgetLinks, editor.getAccordionHelpContexts()}) {
        if (!group.isEmpty())
            links << group << QVUXHelpAssistant::separator();
    }
    if (!links.isEmpty())
        links.prepend(QVUXHelpAssistant::separator());
    return links;
}

QVUXStringPairList parameterHelpLink(const model::Parameter &parameter)
{
    const QString context = parameter.query()->primaryHelpContext();
    // A context that the help does not know gives no link.
    if (context.isEmpty() || !QVUXHelpAssistant::hasKeyword(context))
        return {};
    return {{context, QObject::tr("'%1' Parameter Help").arg(parameter.captionNoColon())}};
}

QString dialogTitle(const QString &caption, ContentsType contentsType,
                    VuxParameterType parameterType)
{
    if (parameterType != VuxParameterType::Text)
        return QObject::tr("Arithmetic Editor - '%0'").arg(caption);
    if (isExpression(contentsType))
        return QObject::tr("Text Editor - '%0'").arg(caption);

    // The version follows the caption for Python contents only, and only if gLoomhallInfo is set
    // and its text is not empty.
    const QString version = contentsType == ContentsType::Python && QVUXUtil::gLoomhallInfo
                                ? QVUXUtil::gLoomhallInfo->pythonVersionText()
                                : QString();
    return version.isEmpty() ? caption : caption + " - " + version;
}

model::ParameterValue valueOfEditedText(const QString &text)
{
    // The pattern must cover the whole text: "@Value(width)" becomes the attribute "width", while
    // "@Value(width)+1" and "@Value(a)@Value(b)" do not match and are stored with their full text.
    static const QRegularExpression attribute(
        QRegularExpression::anchoredPattern(R"(@Value\(([^)]*)\))"));

    if (const QRegularExpressionMatch match = attribute.match(text); match.hasMatch())
        return {match.captured(1), ValueType::Attribute};
    return {text,
            model::referencedUserParameter(text) ? ValueType::UserParameter : ValueType::Literal};
}

// The way in, as valueOfEditedText is the way out. An attribute is stored as a bare name, so it is
// shown as a reference; null, conditional and no-action values have no text to edit.
QString editableText(const model::ParameterValue &value)
{
    switch (value.type) {
    case ValueType::Attribute:
        return model::attributeReference(value.text);
    case ValueType::Null:
    case ValueType::Conditional:
    case ValueType::NoAction:
        return {};
    default:
        return value.text;
    }
}

} // namespace

bool QVUXParameterEditor::launchParameterEditor(QVUXParameter *widget, ContentsType contentsType,
                                                VuxParameterType parameterType, QWidget *parent,
                                                const QList<QAbstractButton *> &extraButtons)
{
    // Both the notice and the dialog run event loops that can destroy the widget, so the guard is
    // tested after each of them, before the widget or its parameter is used again.
    const QPointer guard(widget);
    model::Parameter *parameter = widget->parameter();
    const bool arithmetic = parameterType != VuxParameterType::Text;
    if (!parent)
        parent = widget;
    if (arithmetic && isExpression(contentsType))
        promptFloatDivision(parent, parameter->displayValueString());
    if (!guard)
        return false;

    const auto [editor, helpLinks] = getCodeEditor(widget, contentsType, parameterType, parent);
    editor->setObjectName("ParameterCodeEditor");

    const QPointer dialog = new QVUXCodeDialog(editor, QVUXCodeDialog::OptionsMenu, parent);
    dialog->setHelpContexts(parameterHelpLink(*parameter) + helpLinks);
    for (QAbstractButton *button : extraButtons)
        dialog->addButton(button);
    dialog->setWindowIcon(QVUXParameter::icon(arithmetic ? QVUXParameter::Icon::ArithmeticEditor
                                                         : QVUXParameter::Icon::TextEditor));

    QString text;
    const QString title = dialogTitle(parameter->captionNoColon(), contentsType, parameterType);
    // getCodeEditor has already put the parameter's value into the editor, so its own text is the
    // starting point.
    const bool accepted = dialog->prompt(editor->text(), title, text);
    // The dialog may be gone already if its parent was destroyed while it ran.
    if (dialog)
        dialog->deleteLater();
    if (!accepted || !guard)
        return false;

    // Encoded text, even if only partly encoded, is stored as it was typed; for other parameters
    // the newlines are replaced first.
    parameter->setDisplayValue(
        valueOfEditedText(parameter->encodedOrPartsEncoded() ? text : QVUXReplaceNewlines(text)));
    widget->updateFromParameter();
    return true;
}

QVUXParameterEditor::EditorWithHelp
QVUXParameterEditor::getCodeEditor(QVUXParameter *widget, ContentsType contentsType,
                                   VuxParameterType parameterType, QWidget *parent)
{
    model::Parameter *parameter = widget->parameter();
    // Default becomes Expression here, so the editor never reports Default. The other steps still
    // go by the type that the caller asked for.
    auto *editor = new QVUXCodeEditor(
        isExpression(contentsType) ? ContentsType::Expression : contentsType, parent);
    editor->textEdit()->setAccessibleName(parameter->captionNoColon());
    editor->rememberToggleStates();

    QVUXStringPairList helpLinks;
    QList<QVUXAccordionItem *> widgetItems;
    widget->getAccordionItems(widgetItems);
    // A widget's own panels are shown whatever kinds of value the parameter takes.
    if (hasSidePanel(*parameter) || !widgetItems.isEmpty()) {
        addAccordionItems(editor, parameter, parameterType,
                          attributeTemplateFor(*parameter, contentsType), widgetItems);
        // Must follow addAccordionItems, because the links include the help contexts of the panels
        // now in the editor.
        helpLinks = sidePanelHelpLinks(widget, *editor, parameterType);
    }
    // Goes ahead of the opening separator, and is added even when there is no side panel.
    if (contentsType == ContentsType::Python)
        helpLinks.prepend(
            {"lmh_docParameter_PYTHON_COMPATIBILITY", QObject::tr("Python Compatibility")});

    if (widget->isLineEditReadOnly()) {
        editor->setReadOnly(true);
        editor->setLineNumbersVisible(false);
    }
    // The lexer gets the valid attribute names before the text that refers to them is set.
    updateAttributes(editor, widget);
    updateCodeEditorValue(editor, widget);
    return {editor, helpLinks};
}

void QVUXParameterEditor::addAccordionItems(QVUXCodeEditor *editor, model::Parameter *parameter,
                                            VuxParameterType parameterType,
                                            const QString &attributeTemplate,
                                            const QList<QVUXAccordionItem *> &widgetItems)
{
    SidePanelBuilder(editor, parameter, parameterType, attributeTemplate).build(widgetItems);
}

void QVUXParameterEditor::promptFloatDivision(QWidget *parent, const QString &value)
{
    // Any slash counts as a division. A value without one, such as "a+2", leaves the flag set, so
    // the notice waits for a later edit.
    if (!promptForFloatDivision || !value.contains('/'))
        return;

    const QVUXMessageBox::Options notice{
        .title = QObject::tr("Division Behavior Change"),
        .text = QObject::tr("Division operator behavior changed from INTEGER to FLOAT division"),
        .informativeText = QObject::tr(
            "For this transformer, the division operator does FLOAT rather than INTEGER division.  "
            "For example, 3/2 will return 1.5 rather than 1.  To perform INTEGER division, use the "
            "@int() function.  For example, @int(3/4) will return 0."),
        .checkBoxText = QObject::tr("Convert all transformers in the workspace to FLOAT division")};
    QVUXMessageBox::showMessageBox(parent, notice, &updateAllTransformersToFloat);
    // Cleared whatever the user ticked, so the notice appears once for each time a host sets the
    // flag.
    promptForFloatDivision = false;
}

void QVUXParameterEditor::updateCodeEditorValue(QVUXCodeEditor *editor, QVUXParameter *widget)
{
    editor->setText(editableText(widget->parameter()->displayValue()));
}

void QVUXParameterEditor::updateAttributes(QVUXCodeEditor *editor, QVUXParameter *widget)
{
    editor->expressionLexer()->setValidAttributes(widget->parameter()->getAttributes());
}
