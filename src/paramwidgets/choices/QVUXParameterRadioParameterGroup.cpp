/*
 * Ties a set of radio buttons to child parameters, so that the checked button decides which child
 * is enabled and what the group's value is. addRadioButton() registers each pair, and from then on
 * toggles, new values and enabling all lead to applyChildStates(), which reads the buttons and
 * writes the children and the value. Message children are an exception: they are not enabled or
 * disabled there, and their text can become the button's.
 */
#include "paramwidgets/choices/QVUXParameterRadioParameterGroup.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramwidgets/choices/QVUXParameterMessage.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"

#include <QAbstractButton>
#include <QLabel>

using namespace ui::param;

namespace {
const QVUXParameterRegistration<QVUXParameterRadioParameterGroup> registration{
    "RADIOPARAMETERGROUP"};
}

QVUXParameterRadioParameterGroup::QVUXParameterRadioParameterGroup(model::Parameter &parameter,
                                                                   QWidget *parent)
    : QVUXAbstractRadioParameterGroup(parameter, parent)
    , validity_(new model::ValidateFields(this))
{
    groupBox()->hide();
    // The group's verdict combines its own value with the children's, whose validators
    // addRadioButton() adds.
    validity_->add(getNamedStringValidator());
    setValidator(validity_);
}

QList<QVUXParameterRadioParameterGroup::Option> QVUXParameterRadioParameterGroup::options() const
{
    QList<Option> alive;
    // The pointers turn null when their widgets are destroyed, so such pairs are skipped here
    // rather than removed.
    for (const Option &option : options_) {
        if (option.button && option.child)
            alive.append(option);
    }
    return alive;
}

// A choice can give the child's value: if it has value "A" and parameter name "P1", child P1
// yields "A". Without such a choice the child's own name serves.
QString QVUXParameterRadioParameterGroup::valueFor(const QVUXParameter &child) const
{
    for (const def::ChoiceElement &choice : definition().choices) {
        if (choice.parameterName == child.parameter()->name())
            return choice.value;
    }
    return child.parameter()->name();
}

void QVUXParameterRadioParameterGroup::addRadioButton(QAbstractButton *button, QVUXParameter *child)
{
    // Checked before the signal is connected, since the pair is not yet in options_. The call at
    // the end applies the state once it is.
    button->setChecked(parameter()->displayValueString() == valueFor(*child));
    connect(button, &QAbstractButton::toggled, this,
            &QVUXParameterRadioParameterGroup::onRadioToggled);
    options_.append({button, child});
    nameFieldAfterText(*child, button->text());

    if (const auto *message = qobject_cast<QVUXParameterMessage *>(child))
        message->message()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    validity_->add(child->getValidator());
    applyChildStates();
}

void QVUXParameterRadioParameterGroup::onRadioToggled(bool checked)
{
    // A switch toggles two buttons, one off and one on. Acting on the second alone avoids a pass
    // with nothing selected.
    if (checked)
        applyChildStates();
}

QString QVUXParameterRadioParameterGroup::unusedReason() const
{
    for (const auto &[button, child] : options()) {
        if (button->isChecked())
            return tr("This parameter is not used when \"%1\" is selected")
                .arg(child->parameter()->captionNoColon());
    }
    return {};
}

void QVUXParameterRadioParameterGroup::applyChildStates()
{
    // Kept so that valueChanged is emitted once at most, and only if the value really differs
    // after the loop.
    const QString before = parameter()->displayValueString();
    const QString reason = unusedReason();
    for (const auto &[button, child] : options()) {
        // Something else has taken this option away.
        if (button->testAttribute(Qt::WA_ForceDisabled))
            continue;
        if (!qobject_cast<QVUXParameterMessage *>(child)) {
            child->enableParameter(button->isChecked(), reason);
            // A widget disables its label along with itself.
            button->setEnabled(true);
        }
        if (button->isChecked())
            parameter()->setDisplayValue(valueFor(*child));
    }
    if (parameter()->displayValueString() != before)
        emit valueChanged(parameter()->displayValueString());
}

// Moves a message child's new text onto its radio button and hides the child, so the text is not
// shown twice.
void QVUXParameterRadioParameterGroup::onConfigUpdated(const QString &paramName)
{
    for (const auto &[button, child] : options()) {
        const auto *message = qobject_cast<QVUXParameterMessage *>(child);
        if (message && child->parameter()->name() == paramName) {
            button->setText(withoutMnemonics(message->message()->text()));
            child->hide();
        }
    }
}

void QVUXParameterRadioParameterGroup::enableParameter(bool enable, const QString &disabledToolTip)
{
    QVUXParameter::enableParameter(enable, disabledToolTip);
    // Enabling reaches every child at first, and applyChildStates() then disables those not
    // selected. It is not run when disabling, because it would enable the selected child again.
    for (const Option &option : options())
        option.child->enableParameter(enable, disabledToolTip);
    if (enable)
        applyChildStates();
}

void QVUXParameterRadioParameterGroup::enableChildren(bool enable)
{
    QVUXParameterGroup::enableChildren(enable);
    if (enable)
        applyChildStates();
}

void QVUXParameterRadioParameterGroup::updateFromParameter()
{
    validity_->setEnabled(parameter()->enabled());
    const QString value = parameter()->displayValueString();
    for (const auto &[button, child] : options()) {
        // The child's name is accepted as well as its value. If "P1" arrives where the choice says
        // "A", checking the button runs applyChildStates(), which rewrites the value to "A". A
        // value that matches nothing leaves the buttons alone.
        if (value == valueFor(*child) || value == child->parameter()->name()) {
            button->setChecked(true);
            return;
        }
    }
}
