/*
 * Keeps a check box and a parameter's text in step. A toggle runs updateParameter(), which stores
 * the matching value, validates it and emits valueChanged; a value from the model goes through
 * updateFromLiteralParameterValue(), which sets the box and so may run that same slot. The slot
 * returns early when the parameter already holds the value, which ends the round trip. lastValue_
 * keeps the text that is put back when an inactive widget is enabled again.
 */
#include "paramwidgets/choices/QVUXParameterCheckbox.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "platform/core/QVUXCore.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/controls/QVUXCheckBox.h"

#include <QEvent>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterCheckbox> registration{"CHECKBOX",
                                                                    "CHECKBOX_WITHLABEL"};

const def::CheckboxSettings &settingsOf(const def::Parameter &definition)
{
    return definition.settingsOrDefault<def::CheckboxSettings>();
}

} // namespace

QVUXParameterCheckbox::QVUXParameterCheckbox(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    if (parameter.type() == "CHECKBOX_WITHLABEL")
        setDisplayMode(DisplayMode::LabelInside);
    parameter.setOptional(true);
    // Called here because checkBox_ is set by a virtual override, which a base constructor could
    // not reach.
    setupUi();
}

QWidget *QVUXParameterCheckbox::getCustomValueEntryWidget(bool &)
{
    checkBox_ = new QVUXCheckBox(parameter()->name(), QString(), this);
    connect(checkBox_, &QCheckBox::toggled, this, &QVUXParameterCheckbox::updateParameter);
    return checkBox_;
}

void QVUXParameterCheckbox::retranslateUi()
{
    if (settingsOf(definition()).textAlignRight)
        checkBox_->setText(withoutMnemonics(parameter()->captionNoColon()));
}

void QVUXParameterCheckbox::setDisabledToolTip(const QString &toolTip)
{
    if (!isEnabled())
        checkBox_->setToolTip(toolTip);
}

QString QVUXParameterCheckbox::blankValue() const
{
    return settingsOf(definition()).uncheckedValue;
}

void QVUXParameterCheckbox::updateParameter()
{
    const def::CheckboxSettings &settings = settingsOf(definition());
    const QString value = checkBox_->isChecked() ? settings.checkedValue : settings.uncheckedValue;
    if (parameter()->displayValueString() == value)
        return;

    lastValue_ = value;
    parameter()->setDisplayValue(value);
    getNamedStringValidator()->setString(value);
    emit valueChanged(value);
}

void QVUXParameterCheckbox::updateFromParameter()
{
    checkBox_->setEnabled(parameter()->enabled());
    if (parameter()->enabled())
        QVUXParameter::updateFromParameter();
}

// With the values yes and no, a stored "maybe" clears the box and becomes "no". If the box was
// checked, setChecked() has already run updateParameter(), and the second call finds nothing to
// do. For a known value that slot returns early, so valueChanged is emitted here.
void QVUXParameterCheckbox::updateFromLiteralParameterValue()
{
    lastValue_ = parameter()->displayValueString();
    const def::CheckboxSettings &settings = settingsOf(definition());
    const bool checked = lastValue_ == settings.checkedValue;
    const bool known = checked || lastValue_ == settings.uncheckedValue;
    const bool toggles = checked != checkBox_->isChecked();

    checkBox_->setChecked(checked);
    if (!known)
        updateParameter();
    else if (toggles)
        emit valueChanged(lastValue_);
}

void QVUXParameterCheckbox::updateFromParameterConfig()
{
    // Rewrites the value from the box under the new settings: a checked box whose checked value
    // goes from Y to true stores true. Left as Y, the value would count as unknown and uncheck the
    // box.
    if (parameter()->displayValueType() == ValueType::Literal)
        updateParameter();
    QVUXParameter::updateFromParameterConfig();
}

void QVUXParameterCheckbox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        // A check box has no inactive text: it goes on showing its value.
        parameter()->setEnabled(false);
        getValidator()->setEnabled(false);
        if (label())
            label()->setEnabled(false);
        return;
    }
    if (event->type() == QEvent::EnabledChange) {
        checkBox_->setToolTip({});
        if (parameter()->displayValueString() == QVUXCore::kInactiveString)
            parameter()->setDisplayValue(lastValue_);
    }
    QVUXParameter::changeEvent(event);
}
