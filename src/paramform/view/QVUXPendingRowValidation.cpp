#include "paramform/view/QVUXPendingRowValidation.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXDeferredRows.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"

#include <memory>

using namespace ui::param;

namespace {

/// The user has this long with the first screen before pending rows are validated.
constexpr int kValidationDelayMs = 250;
/// Then each turn of the event loop validates rows until it has done this much work. A verdict
/// taken from an accepted row of the same shape costs one; one that makes a widget costs about as
/// many of those as take as long. So a turn stays short, and what is validated after so many turns
/// depends on the rows alone, never on the clock or the machine's load.
constexpr int kTurnWork = 128;
constexpr int kWidgetWork = 64;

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
    while (validateNext() != 0) {
    }
    showVerdict();
}

void QVUXPendingRowValidation::forget(int row)
{
    if (refusals_.erase(row))
        showVerdict();
}

int QVUXPendingRowValidation::validateNext()
{
    if (!due_.isEmpty()) {
        const QString name = due_.takeFirst();
        dueNames_.remove(name);
        return validate(name);
    }
    if (dueFromRow_ < 0)
        return 0;
    const auto [row, parameter] = rows_.firstPendingFrom(dueFromRow_);
    if (!parameter) {
        dueFromRow_ = -1;
        return 0;
    }
    dueFromRow_ = row + 1;
    return validate(parameter->name());
}

bool QVUXPendingRowValidation::validateBatch()
{
    int work = 0;
    while (work < kTurnWork) {
        const int done = validateNext();
        if (done == 0)
            break;
        work += done;
    }
    showVerdict();
    return !due_.isEmpty() || dueFromRow_ >= 0;
}

int QVUXPendingRowValidation::validate(const QString &name)
{
    const auto *pending = rows_.pendingRow(name);
    if (!pending)
        return 1;
    model::Parameter *parameter = pending->parameter;
    const int row = pending->row;
    // Only an accepted value is taken from a row of the same shape: a refusal names the row.
    const QString shape = shapeOf(*parameter);
    if (acceptedShapes_.contains(shape)) {
        refusals_.erase(row);
        return 1;
    }
    // The widget's validator gives the verdict; the widget is made for that alone, and goes again.
    const std::unique_ptr<QVUXParameter> widget(
        QVUXParameterFactory::createParameter(parameter, rows_.holder()));
    const model::Validator *validator = widget ? widget->getValidator() : nullptr;
    if (validator && !validator->isIdle()) {
        // A check that takes its time is left to a widget that stays.
        rows_.makePendingWidget(name);
        return kWidgetWork;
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
    return kWidgetWork;
}

void QVUXPendingRowValidation::showVerdict()
{
    if (refusals_.empty())
        validity_->setVerdict(true);
    else
        validity_->setVerdict(false, refusals_.begin()->second);
}
