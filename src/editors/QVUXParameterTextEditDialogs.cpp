// The editor entries of the value menu, and the dialogs behind them.

#include "editors/QVUXParameterTextEdit.h"

#include "editors/QVUXParameterEditor.h"
#include "editors/gquery/GQueryEditing.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueText.h"
#include "platform/widgets/codeeditor/QVUXRegExpEditor.h"
#include "util/Icons.h"

#include <QMenu>

using namespace ui::param;

namespace {

constexpr char kEvaluateOpen[] = "@Evaluate(";

bool isEvaluateCall(const QString &text)
{
    return text.startsWith(QLatin1String(kEvaluateOpen)) && text.endsWith(')');
}

QString evaluatedExpression(const QString &call)
{
    // Needs a text that passed isEvaluateCall(): the opening's 10 characters go from the front and
    // the closing parenthesis from the end, so "@Evaluate(1+2)" gives "1+2".
    return call.mid(QLatin1String(kEvaluateOpen).size()).chopped(1);
}

QString evaluateCall(const model::ParameterValue &value)
{
    // An attribute value holds a bare name, which has to be spelt as a reference inside the call;
    // other values go in as they are.
    const bool attribute = value.type == model::ValueType::Attribute;
    return kEvaluateOpen + (attribute ? model::attributeReference(value.text) : value.text) + ')';
}

bool holdsLiteralText(const model::Parameter &parameter)
{
    return parameter.displayValueType() == model::ValueType::Literal
           && !parameter.value().isEmpty();
}

} // namespace

void QVUXParameterTextEdit::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (textSettings().showInlineEditor || !menu)
        return;

    const bool regex = textSettings().editor == Editor::Regex;
    if (regex) {
        regexAction_ =
            menu->addAction(getIcon(":/images/regex_editor.png"), tr("Open Regex Editor..."), this,
                            &QVUXParameterTextEdit::doRegexpEditDialog);
        regexAction_->setVisible(isRegexMode());
    }

    const QIcon arithmeticIcon = icon(Icon::ArithmeticEditor);
    const QString arithmeticText = tr("Open Arithmetic Editor...");
    // For these types doStringEditDialog() already hands parameterType() to the editor, so the
    // arithmetic entry uses it and no @Evaluate() is put around the value.
    if (parameterType() != VuxParameterType::Text) {
        menu->addAction(arithmeticIcon, arithmeticText, this,
                        &QVUXParameterTextEdit::doStringEditDialog);
        return;
    }

    // A regular expression gets the text editor as a second entry when the parameter supports
    // attribute references.
    if (!regex || parameter()->supportsAttributeReference()) {
        const QString language = QVUXCodeEditor::contentTypeToDisplayString(contentsType());
        menu->addAction(icon(Icon::TextEditor), tr("Open %0 Editor...").arg(language), this,
                        &QVUXParameterTextEdit::doStringEditDialog);
    }
    arithmeticAction_ = menu->addAction(arithmeticIcon, arithmeticText, this,
                                        &QVUXParameterTextEdit::doArithmeticEditDialog);
    arithmeticAction_->setVisible(textSettings().showArithmeticEditor);

    if (textSettings().editor == Editor::GeometryQuery)
        menu->addAction(getIcon(":/images/edit_geometry_query.png"), tr("Edit &Geometry Query..."),
                        this, [this] { doGQueryEditDialog(); });
}

bool QVUXParameterTextEdit::isArithmeticExpression() const
{
    return textSettings().showArithmeticEditor && isEvaluateCall(parameter()->displayValueString());
}

bool QVUXParameterTextEdit::doEditDialog(QWidget *parent)
{
    // An @Evaluate() value goes to the arithmetic dialog before the configured editor is
    // considered, even for a regular expression or a geometry query.
    if (isArithmeticExpression())
        return doArithmeticEditDialog();
    if (isRegexMode())
        return doRegexpEditDialog();
    if (textSettings().editor == Editor::GeometryQuery)
        return doGQueryEditDialog(parent);
    return launchCodeEditor(parameterType(), parent);
}

bool QVUXParameterTextEdit::doStringEditDialog()
{
    return launchCodeEditor(parameterType(), nullptr);
}

// Unwraps the call, lets the editor work on the bare expression through the parameter itself, and
// wraps the result again: "@Evaluate(1+2)" is edited as "1+2", and an accepted "1+3" is stored as
// "@Evaluate(1+3)".
bool QVUXParameterTextEdit::doArithmeticEditDialog()
{
    // Copied before the unwrapping, so that a cancelled dialog can put the value back together
    // with its type.
    const model::ParameterValue before = parameter()->displayValue();
    if (before.type == ValueType::Literal && isEvaluateCall(before.text))
        parameter()->setDisplayValue(evaluatedExpression(before.text));

    // Becomes null if this widget is destroyed while the editor is open; parameter() must not be
    // called after that.
    const QPointer self(this);
    const bool accepted = launchCodeEditor(VuxParameterType::Float, nullptr);
    if (!self)
        return false;

    parameter()->setDisplayValue(
        accepted ? model::ParameterValue{evaluateCall(parameter()->displayValue())} : before);
    updateFromParameter();
    return accepted;
}

bool QVUXParameterTextEdit::doRegexpEditDialog()
{
    const auto settings = textSettings().editorSettingsAs<def::RegexSettings>();
    // Set when the named companion holds literal text. If the name leads to no such companion,
    // find mode starts as false and nothing is written to the companion afterwards.
    QPointer<QVUXParameter> companion;
    bool findMode = false;
    if (const bool *fixed = std::get_if<bool>(&settings.findMode)) {
        findMode = *fixed;
    } else if (QVUXParameter *named = companionNamed(std::get<QString>(settings.findMode));
               named && holdsLiteralText(*named->parameter())) {
        companion = named;
        findMode = named->parameter()->value().toLower() == "yes";
    }

    QString expression = parameter()->displayValueString();
    const QVUXRegExpEditor::Options options{.offersCaseChoice = !settings.caseSensitiveAlways,
                                            .findModeLinked = !companion.isNull(),
                                            .helpContext =
                                                parameter()->query()->primaryHelpContext()};
    // The dialog works on the local expression and find mode, so cancelling leaves the parameter
    // and its companion untouched.
    if (!QVUXRegExpEditor::doEditDialog(this, expression, findMode, options))
        return false;

    // The editor works on the display text, which an encoded parameter must not take for a stored
    // one.
    if (expression != parameter()->displayValueString()) {
        if (parameter()->encodedOrPartsEncoded())
            parameter()->setDisplayValue(expression);
        else
            parameter()->setValue(expression);
    }
    // Null as well if the companion was destroyed while the dialog was open.
    if (companion)
        companion->setToValue(findMode ? QString("yes") : QString("no"));
    updateFromParameter();
    return true;
}

bool QVUXParameterTextEdit::doGQueryEditDialog(QWidget *parent)
{
    const QPointer self(this);
    const std::optional<QString> query = gquery::editGeometryQuery(
        *parameter(), parameter()->displayValueString(), parent ? parent : this);
    // An empty query is still a result and is stored; a missing one leaves the value alone.
    if (!self || !query)
        return false;
    parameter()->setDisplayValue(*query);
    updateFromParameter();
    return true;
}

bool QVUXParameterTextEdit::launchCodeEditor(VuxParameterType type, QWidget *parent)
{
    // The contents type does not depend on `type`, so the arithmetic dialog differs from the
    // string dialog in the value type alone. The buttons are made anew for each launch because the
    // editor adopts them.
    return QVUXParameterEditor::launchParameterEditor(this, contentsType(), type, parent,
                                                      customEditorButtons());
}
