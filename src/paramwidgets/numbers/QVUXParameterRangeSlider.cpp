/*
 * Joins a line edit and a slider into one number widget. The slider appears only if the settings
 * ask for it and give both limits; otherwise the text alone is used. An edit reported by the
 * slider goes through updateParameter to the parameter, and a new parameter value comes back
 * through updateFromLiteralParameterValue. The slider has to exist before the other methods run,
 * as they use it unchecked.
 */
#include "paramwidgets/numbers/QVUXParameterRangeSlider.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramwidgets/numbers/ArithmeticEditorEntry.h"
#include "platform/widgets/pickers/QVUXSlider.h"

#include <QSlider>

#include <cmath>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterRangeSlider> registration{"RANGE_SLIDER"};

// A step of 0.01 has the logarithm -2 and gives 2 decimals. A step that is absent, zero or
// negative has no usable logarithm, so the decimals are then unlimited.
int decimalsOf(const def::NumberSettings &settings)
{
    const double step = settings.multipleOf.value_or(0);
    return step > 0 ? -int(std::log10(step)) : QVUXSlider::kUnlimitedDecimals;
}

} // namespace

QVUXParameterRangeSlider::QVUXParameterRangeSlider(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
}

const def::NumberSettings &QVUXParameterRangeSlider::settings() const
{
    return definition().settingsOrDefault<def::NumberSettings>();
}

double QVUXParameterRangeSlider::tickInterval() const
{
    return slider_->tickInterval();
}

QWidget *QVUXParameterRangeSlider::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    slider_ = new QVUXSlider(parameter()->name(), lineEdit(), this);
    // The caption names the text beside the bar; the bar is a stop of its own.
    if (auto *bar = slider_->findChild<QSlider *>())
        bar->setAccessibleName(parameter()->captionNoColon());
    updateSliderSettings();
    // Connected after the first settings are applied, so whatever they change in the slider is not
    // written back to the parameter.
    connect(slider_, &QVUXSlider::valueChanged, this, &QVUXParameterRangeSlider::updateParameter);
    hostsLineEdit = true;
    return slider_;
}

void QVUXParameterRangeSlider::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    addArithmeticEditorEntry(*this, *menu,
                             [] { return QVUXParameterEditor::VuxParameterType::Float; });
}

void QVUXParameterRangeSlider::retranslateUi()
{
    // An empty optional compares less than any number, so "minimum > 0.0" also says that there is
    // a minimum. The last branch can read the maximum because the one before it takes the case
    // without one.
    const std::optional<double> minimum = settings().minimum;
    const std::optional<double> maximum = settings().maximum;

    QString hint;
    if (!minimum && maximum)
        hint = tr("Enter a number less than %1").arg(*maximum);
    else if (minimum > 0.0 && !maximum)
        hint = tr("Enter a number greater than %1").arg(*minimum);
    else if (minimum > 0.0)
        hint = tr("Enter a number between %1 and %2").arg(*minimum).arg(*maximum);
    slider_->setToolTip(hint);
}

void QVUXParameterRangeSlider::updateSliderSettings()
{
    const def::NumberSettings &number = settings();
    const bool on = number.showSlider && number.minimum && number.maximum;
    // The limits are dereferenced here, which holds only because "on" requires both.
    if (on)
        slider_->initialize(*number.minimum, *number.maximum, decimalsOf(number),
                            number.sliderTickIncrement);
    slider_->setSliderOn(on);
}

void QVUXParameterRangeSlider::updateFromParameterConfig()
{
    // The slider gets its new limits first, so that the value shown again below is not set against
    // the old ones.
    updateSliderSettings();
    QVUXParameter::updateFromParameterConfig();
    updateFromParameter();
}

void QVUXParameterRangeSlider::updateFromLiteralParameterValue()
{
    QVUXParameter::updateFromLiteralParameterValue();
    slider_->setValue(parameter()->displayValueString());
}

void QVUXParameterRangeSlider::updateParameter(const QString &newValue)
{
    setToDisplayValue(newValue);
}
