#include "paramform/view/QVUXPendingRowValidation.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXDeferredRows.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"

#include <QElapsedTimer>

#include <memory>

using namespace ui::param;

namespace {

/// The user has this long with the first screen before pending rows are validated, and then the
/// GUI thread gives them turns of this length.
constexpr int kValidationDelayMs = 250;
constexpr int kValidationTurnMs = 4;

/// What the verdict on a row's value depends on, beside the form: its definition but for its name
/// and caption, and its value. Rows of one shape get the same verdict.
QString shapeOf(const model::Parameter &parameter)
{
    const def::Parameter &definition = parameter.definition();
    QString shape = definition.fullType + '\n' + QString::number(int(definition.flags)) + '\n'
                    + definition.config + '\n'
                    + QString::number(int(definition.supportedValueTypes)) + '\n'
                    + definition.defaultValue.value_or(QString()) + '\n' + parameter.value();
    for (const def::ChoiceElement &choice : definition.choices)
        shape += '\n' + choice.value;
    return shape;
}

} // namespace

QVUXPendingRowValidation::QVUXPendingRowValidation(QVUXQueryView &view, QVUXDeferredRows &rows)
    : QObject(&view)
    , view_(view)
    , rows_(rows)
    , validity_(new model::Validator(this))
    , turns_(*this, kValidationDelayMs, [this] { return validateBatch(); })
{
    view.validator_->add(validity_);
}

QVUXPendingRowValidation::~QVUXPendingRowValidation() = default;

void QVUXPendingRowValidation::validateSoon(const QStringList &names)
{
    for (const QString &name : names) {
        if (!dueNames_.contains(name)) {
            dueNames_.insert(name);
            due_.append(name);
        }
    }
    turns_.start();
}

void QVUXPendingRowValidation::validateAllSoon()
{
    // One sweep in grid order covers every row, those named before among them.
    due_.clear();
    dueNames_.clear();
    dueFromRow_ = 0;
    acceptedShapes_.clear();
    turns_.start();
}

void QVUXPendingRowValidation::validateDueNow()
{
    while (validateNext()) {
    }
    showVerdict();
}

void QVUXPendingRowValidation::forget(int row)
{
    if (refusals_.erase(row))
        showVerdict();
}

bool QVUXPendingRowValidation::validateNext()
{
    if (!due_.isEmpty()) {
        const QString name = due_.takeFirst();
        dueNames_.remove(name);
        validate(name);
        return true;
    }
    if (dueFromRow_ < 0)
        return false;
    const auto [row, parameter] = rows_.firstPendingFrom(dueFromRow_);
    if (!parameter) {
        dueFromRow_ = -1;
        return false;
    }
    dueFromRow_ = row + 1;
    validate(parameter->name());
    return true;
}

bool QVUXPendingRowValidation::validateBatch()
{
    QElapsedTimer turn;
    turn.start();
    while (turn.elapsed() < kValidationTurnMs && validateNext()) {
    }
    showVerdict();
    return !due_.isEmpty() || dueFromRow_ >= 0;
}

void QVUXPendingRowValidation::validate(const QString &name)
{
    const auto *pending = rows_.pendingRow(name);
    if (!pending)
        return;
    model::Parameter *parameter = pending->parameter;
    const int row = pending->row;
    // Only an accepted value is taken from a row of the same shape: a refusal names the row.
    const QString shape = shapeOf(*parameter);
    if (acceptedShapes_.contains(shape)) {
        refusals_.erase(row);
        return;
    }
    // The widget's validator gives the verdict; the widget is made for that alone, and goes again.
    const std::unique_ptr<QVUXParameter> widget(
        QVUXParameterFactory::createParameter(parameter, rows_.holder()));
    const model::Validator *validator = widget ? widget->getValidator() : nullptr;
    if (validator && !validator->isIdle()) {
        // A check that takes its time is left to a widget that stays.
        rows_.makePendingWidget(name);
        return;
    }
    QString message;
    const bool mayBeInvalid =
        view_.skipValidators_
        || (view_.form_->allowInvalidValues() && widget && widget->allowOKIfInvalid());
    if (!validator || mayBeInvalid || validator->isValid(message)) {
        refusals_.erase(row);
        acceptedShapes_.insert(shape);
    } else {
        refusals_[row] = message;
    }
}

void QVUXPendingRowValidation::showVerdict()
{
    if (refusals_.empty())
        validity_->setVerdict(true);
    else
        validity_->setVerdict(false, refusals_.begin()->second);
}
