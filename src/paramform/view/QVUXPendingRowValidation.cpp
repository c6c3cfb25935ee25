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

/// Spreads a part's hash over the whole shape's, as boost's hash_combine does.
constexpr uint kHashSpread = 0x9e3779b9;

uint combined(uint seed, uint hash)
{
    return seed ^ (hash + kHashSpread + (seed << 6) + (seed >> 2));
}

} // namespace

QVUXPendingRowValidation::Shape::Shape(const model::Parameter &parameter)
    : fullType(parameter.definition().fullType)
    , flags(int(parameter.definition().flags))
    , config(parameter.definition().config)
    , supportedValueTypes(int(parameter.definition().supportedValueTypes))
    , defaultValue(parameter.definition().defaultValue.value_or(QString()))
    , value(parameter.value())
{
    for (const def::ChoiceElement &choice : parameter.definition().choices)
        choices.append(choice.value);
}

uint QVUXPendingRowValidation::Shape::hashOf(const model::Parameter &parameter)
{
    const def::Parameter &definition = parameter.definition();
    uint hash = qHash(definition.fullType);
    hash = combined(hash, qHash(int(definition.flags)));
    hash = combined(hash, qHash(definition.config));
    hash = combined(hash, qHash(int(definition.supportedValueTypes)));
    // No default is as good as an empty one.
    hash = combined(hash,
                    definition.defaultValue ? qHash(*definition.defaultValue) : qHash(QString()));
    hash = combined(hash, qHash(parameter.value()));
    for (const def::ChoiceElement &choice : definition.choices)
        hash = combined(hash, qHash(choice.value));
    return hash;
}

bool QVUXPendingRowValidation::Shape::isOf(const model::Parameter &parameter) const
{
    const def::Parameter &definition = parameter.definition();
    if (fullType != definition.fullType || flags != int(definition.flags)
        || config != definition.config || supportedValueTypes != int(definition.supportedValueTypes)
        || defaultValue != (definition.defaultValue ? *definition.defaultValue : QString())
        || value != parameter.value() || choices.size() != definition.choices.size())
        return false;
    for (int at = 0; at < choices.size(); ++at) {
        if (choices.at(at) != definition.choices.at(at).value)
            return false;
    }
    return true;
}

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
    const uint hash = Shape::hashOf(*parameter);
    for (auto accepted = acceptedShapes_.constFind(hash);
         accepted != acceptedShapes_.cend() && accepted.key() == hash; ++accepted) {
        if (accepted->isOf(*parameter)) {
            refusals_.erase(row);
            return 1;
        }
    }
    const Shape shape(*parameter);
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
        acceptedShapes_.insert(hash, shape);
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
