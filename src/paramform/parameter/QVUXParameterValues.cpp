// How a value gets from the user into the model, and from the model onto the screen.

#include "paramform/parameter/QVUXParameter.h"

#include "paramform/parameter/QVUXParameterCheckableCompleterHandler.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/parammodel/ValueText.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QRegularExpression>

#include <algorithm>

#include <optional>
#include <utility>

using namespace ui::param;
using IconType = QVUXResourceManager::IconType;
using def::ValueType;

namespace {

// Literal leaves the switch rather than returning, so it shares the final None with any value that
// no case lists.
IconType lineEditIcon(ValueType type)
{
    switch (type) {
    case ValueType::Attribute:
        return IconType::Attribute;
    case ValueType::UserParameter:
        return IconType::UserParameter;
    case ValueType::Abort:
        return IconType::Abort;
    case ValueType::Null:
        return IconType::Null;
    case ValueType::Conditional:
        return IconType::Conditional;
    case ValueType::NoAction:
        return IconType::NoAction;
    case ValueType::Literal:
        break;
    }
    return IconType::None;
}

// storeUserInput() asks this of the type being left, to lift the lock, and showSpecialValue() of
// the type being shown, to set it.
bool locksLineEdit(ValueType type)
{
    return type == ValueType::Abort || type == ValueType::Conditional;
}

} // namespace

// Takes what follows the last marker and drops its final three characters: when "4" and three
// closing characters follow it, the summary is "4 Possible Values". Text without the marker has no
// summary.
std::optional<QString> QVUXParameter::conditionalSummary(const QString &conditional)
{
    const QLatin1String marker(model::Parameter::kNumConditionsParam);
    constexpr int terminatorLength = 3;

    const int start = conditional.lastIndexOf(marker);
    if (start < 0)
        return std::nullopt;
    QString count = conditional.mid(start + marker.size());
    count.chop(terminatorLength);
    return tr("%0 Possible Values").arg(count);
}

// Sorts typed text into a user parameter reference, which goes to the special value page, or
// anything else, which starts out on the literal page. Attribute names, null and no-op are told
// apart further down, in updateFromUserInputSpecialValue().
void QVUXParameter::changeParameterValueFromUserInput(const QString &newValue)
{
    if (lineEdit_ && lineEdit_->hasFocus() && hasCompleterChoices())
        lineEditCompleterHandler();
    // The cast gives null for a missing handler as well as for one of another kind, so both are
    // passed over.
    if (auto *list =
            qobject_cast<QVUXParameterCheckableCompleterHandler *>(lineEditCompleterHandler_.get()))
        list->updateModelCheckStates();

    if (model::referencedUserParameter(newValue)) {
        showPage(specialValuePage());
        if (storeUserInput(newValue, ValueType::UserParameter))
            emit valueChanged(newValue);
        return;
    }

    showPage(literalPage_);
    // Storing the text can rewrite the line edit, as when an attribute name loses its quotes,
    // which can move the cursor under the user's hands. It is put back if it moved.
    const int cursorPosition = lineEdit_ ? lineEdit_->cursorPosition() : 0;
    // Only a starting point: storeUserInput() sets the icon and validator again if the text turns
    // out to be an attribute name.
    setValueKind(ValueType::Literal);
    updateFromUserInputLiteralValue(newValue);
    if (lineEdit_ && lineEdit_->cursorPosition() != cursorPosition)
        lineEdit_->setCursorPosition(cursorPosition);
}

// Where roads is an attribute, typing it bare is settled as an Attribute by the first check. Typed
// in quotes it is no attribute name as it stands, so it gets past that check, loses its quotes and
// is stored as the Literal roads.
void QVUXParameter::updateFromUserInputLiteralValue(const QString &text)
{
    if (updateFromUserInputSpecialValue(text))
        return;

    // Quotes are how the user asks for an attribute's name rather than for its value.
    const QString unquoted = QVUXDeQuotifyString(text);
    const bool isQuotedAttribute =
        parameter_->supportsAttributeReference() && isAttributeName(unquoted);
    const bool changed = storeUserInput(isQuotedAttribute ? unquoted : text, ValueType::Literal);
    if (isQuotedAttribute)
        setLineEdit(unquoted);
    if (changed)
        emit valueChanged(text);
}

// Returns whether the text was taken as a special value, not whether anything changed; on false
// the model is untouched and the caller stores a literal. An attribute name wins over the null and
// no-op texts.
bool QVUXParameter::updateFromUserInputSpecialValue(const QString &text)
{
    const model::ParameterValue before = parameter_->displayValue();
    if (parameter_->supportsAttributeReference() && isAttributeName(text)) {
        storeUserInput(text, ValueType::Attribute);
    } else if (parameter_->supportsValueType(def::SupportedValueType::Null)
               && (text == QVUXCore::kVUXNullValueString
                   || text == model::Parameter::nullDisplayString())) {
        setToNull();
    } else if (parameter_->supportsValueType(def::SupportedValueType::NoAction)
               && text == model::Parameter::kVUXNoOpValueString) {
        setToNoOp();
    } else {
        return false;
    }

    // One comparison serves all three branches, so entering the value that is already set emits
    // nothing.
    if (parameter_->displayValue() != before)
        emit valueChanged(text);
    return true;
}

// Writes to the model without emitting; the result tells the caller whether the display value
// changed and so needs a signal.
bool QVUXParameter::storeUserInput(const QString &text, ValueType type)
{
    const model::ParameterValue before = parameter_->displayValue();
    parameter_->setDisplayValue(text, type);
    // Recording the type here keeps the next updateFromParameter() from taking the user's own
    // input for a change of type. The type that comes back tells whether a lock is left to lift.
    if (locksLineEdit(std::exchange(shownValueType_, type)))
        restoreLineEditReadOnly();
    setValueKind(type);
    return parameter_->displayValue() != before;
}

void QVUXParameter::setValueKind(ValueType type)
{
    setLineEditIcon(int(lineEditIcon(type)));
    setCurrentValidator(type);
}

// Takes the value in its stored form, where setToDisplayValue() takes text and type as shown. Both
// write the model first and then read it back, so the widget shows what the model holds.
void QVUXParameter::setToValue(const QString &value)
{
    parameter_->setValue(value);
    updateFromParameter();
}

void QVUXParameter::setToDisplayValue(const QString &text, ValueType type)
{
    parameter_->setDisplayValue(text, type);
    updateFromParameter();
}

void QVUXParameter::updateFromParameter()
{
    // Returns before shownValueType_ is touched, so a parameter that is enabled again is compared
    // with the type it last showed while enabled.
    if (!parameter_->enabled()) {
        showDisabledState();
        return;
    }

    const ValueType type = parameter_->displayValueType();
    const ValueType previousType = std::exchange(shownValueType_, type);

    // Without a menu of its own, the line edit leaves the event to contextMenuEvent().
    setLineEditContextMenuPolicy(
        holdsConditional() || canPasteConditional() ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    if (type == ValueType::Literal)
        showLiteralValue(previousType);
    else
        showSpecialValue(type != previousType);
}

// The signal goes out only when the validator was still on, so repeated updates of a disabled
// parameter stay silent. showLiteralValue() and showSpecialValue() turn it on again.
void QVUXParameter::showDisabledState()
{
    const bool wasValidating = validator_->isEnabled();
    validator_->setEnabled(false);
    setLineEditIcon(int(IconType::None));
    showPage(literalPage_);
    if (wasValidating)
        emit valueChanged(QVUXCore::kInactiveString);
}

void QVUXParameter::showLiteralValue(ValueType previousType)
{
    // ValueType{} does not count as a special value, so coming from it neither resets the
    // read-only state nor sends the extra signal below.
    const bool replacesSpecialValue =
        previousType != ValueType::Literal && previousType != ValueType{};

    showPage(literalPage_);
    setValueKind(ValueType::Literal);
    if (model::SingleStringValidator *literal = getLiteralValidator())
        literal->setOption(model::SingleStringValidator::AllowEmpty, parameter_->optional());
    if (previousType != ValueType::Literal && hasSeparateLiteralPage())
        namedStringValidator_->setString(parameter_->displayValueString());
    if (replacesSpecialValue)
        restoreLineEditReadOnly();

    updateFromLiteralParameterValue();
    validator_->setEnabled(true);

    // The literal editor may have shown this very text all along, and so has announced nothing.
    if (replacesSpecialValue)
        emit valueChanged(parameter_->displayValueString());
}

void QVUXParameter::showSpecialValue(bool typeChanged)
{
    const auto [text, type] = parameter_->displayValue();
    // Compared before anything below can alter the line edit.
    const bool textChanged = text != lineEditText();

    showPage(specialValuePage());
    setValueKind(type);
    if (locksLineEdit(type))
        setLineEditReadOnlyState(true);

    // A conditional is shown as its summary, while the validator and the signal get the full text.
    // Without a summary the line edit keeps the text it has.
    const std::optional<QString> shown =
        type == ValueType::Conditional ? conditionalSummary(text) : text;
    if (textChanged && shown)
        showLineEditText(*shown);
    if (textChanged || typeChanged)
        namedStringValidator_->setString(text);
    validator_->setEnabled(true);
    if (textChanged || typeChanged)
        emit valueChanged(text);
}

void QVUXParameter::updateFromLiteralParameterValue()
{
    // The inactive marker must not become editable text: the stored value takes its place, or an
    // empty string if that is the marker too.
    QString text = parameter_->displayValueString();
    if (text == QVUXCore::kInactiveString)
        text = parameter_->value() == QVUXCore::kInactiveString ? QString() : parameter_->value();
    // setLineEdit() emits valueChanged, so equal text is left alone.
    if (text != lineEditText())
        setLineEdit(text);
}

void QVUXParameter::setLineEdit(const QString &text)
{
    showInLineEdit(text);
    emit valueChanged(text);
}

// Setting the text does not make a line edit writable, so a lock left by an abort, a conditional
// or an abridged text is lifted first.
void QVUXParameter::enterText(const QString &text)
{
    restoreLineEditReadOnly();
    lineEdit()->setText(text);
}

// Fits text of several lines into one. With "first", a line break and "second", an encoded
// parameter shows "first ..." and is locked, so that the shortened text cannot be edited in place
// of the whole; another shows "first second" and stays as writable as it was set up to be.
void QVUXParameter::showInLineEdit(const QString &text)
{
    QString shown = model::Parameter::stripUIStringPrefix(text);
    // Every line break starts with one of these, a CR LF pair too.
    const auto breaksLine = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator;
    };
    const auto found = std::find_if(shown.cbegin(), shown.cend(), breaksLine);
    const int lineBreak = found == shown.cend() ? -1 : int(found - shown.cbegin());
    const bool abridged = lineBreak >= 0 && parameter_->encodedOrPartsEncoded();

    if (abridged) {
        shown = shown.left(lineBreak) + " ...";
        setLineEditReadOnlyState(true);
    } else {
        if (lineBreak >= 0)
            shown.replace(QVUXLineEdit::kNewLineChars, " ");
        restoreLineEditReadOnly();
    }
    setLineEditIcon(int(abridged ? IconType::MultiLine : IconType::None));
    showLineEditText(shown);
    // The validator gets the text as it came, neither shortened nor stripped of its prefix.
    namedStringValidator_->setString(text);
}

// Returns to the lasting state, which is not always writable: the line edit stays read-only if it
// was set so or if literals have a page of their own.
void QVUXParameter::restoreLineEditReadOnly()
{
    setLineEditReadOnlyState(lineEditReadOnly_ || hasSeparateLiteralPage());
}
