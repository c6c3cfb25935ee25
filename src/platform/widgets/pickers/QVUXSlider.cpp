/*
 * Maps a range of numbers onto the whole positions of a slider, from 0 up to at most 1000. Typed
 * text moves the slider through setValue() and toSteps(), while a slide goes through textAt() and
 * out as valueChanged(). Signals are blocked whenever code moves the slider, so the two directions
 * cannot feed each other.
 */
#include "platform/widgets/pickers/QVUXSlider.h"

#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QHBoxLayout>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMostSteps = 1000;
// Page steps that cover the whole slider.
constexpr int kPages = 10;
/// Enough for any position, and few enough to hide the noise of binary fractions.
constexpr int kSignificantDigits = 12;

} // namespace

QVUXSlider::QVUXSlider(const QString &name, QVUXLineEdit *lineEdit, QWidget *parent)
    : QWidget(parent)
    , slider_(new QSlider(Qt::Horizontal, this))
{
    setObjectName(name);
    setFocusProxy(lineEdit);
    ignoreWheelUnlessFocused(slider_);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(slider_, 2);
    layout->addWidget(lineEdit, 1);

    connect(slider_, &QSlider::valueChanged, this,
            [this](int position) { emit valueChanged(textAt(position)); });
    connect(lineEdit, &QLineEdit::textChanged, this, &QVUXSlider::setValue);
}

void QVUXSlider::initialize(double minimum, double maximum, int decimals, double tickIncrement)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    decimals_ = decimals;
    tickIncrement_ = tickIncrement;

    // One position for each representable value, up to the limit: 0 to 1 with 2 decimals gives 100
    // steps, and unlimited decimals give 1000. An empty or reversed range gives 0.
    const double steps = maximum > minimum
                             ? std::min((maximum - minimum) * std::pow(10.0, decimals), kMostSteps)
                             : 0;
    const QSignalBlocker blocker(slider_);
    slider_->setRange(0, qRound(steps));
    slider_->setPageStep(std::max(1, slider_->maximum() / kPages));
    slider_->setTickPosition(tickIncrement > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    // Must follow setRange(), since toSteps() scales by the slider's maximum: 0.25 of a range of 1
    // over 100 steps is 25.
    slider_->setTickInterval(qRound(toSteps(tickIncrement)));
}

void QVUXSlider::setSliderOn(bool on)
{
    slider_->setVisible(on);
}

void QVUXSlider::setValue(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Otherwise typed text would come back as the number of the nearest position.
    const QSignalBlocker blocker(slider_);
    if (ok)
        slider_->setValue(qRound(toSteps(value - minimum_)));
}

double QVUXSlider::toSteps(double distance) const
{
    const double share = distance / (maximum_ - minimum_);
    // A range of zero width divides by zero and yields position 0. Values outside the range go to
    // the nearer end.
    return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) * slider_->maximum() : 0;
}

QString QVUXSlider::textAt(int position) const
{
    double value =
        std::lerp(minimum_, maximum_, double(position) / std::max(1, slider_->maximum()));
    // With more decimals than are printed, rounding is pointless and the power of ten could
    // overflow.
    if (decimals_ < kSignificantDigits) {
        const double scale = std::pow(10.0, decimals_);
        // Rounding can leave the range: with 1 decimal a maximum of 0.25 becomes 0.3 and is
        // brought back to 0.25.
        value = std::clamp(std::round(value * scale) / scale, minimum_, maximum_);
    }
    // Adding 0 turns a negative zero into a plain one.
    return QString::number(value + 0.0, 'g', kSignificantDigits);
}
