#include "paramform/view/QVUXPendingRowValidation.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

using namespace ui::param;

namespace {

/// The user has this long with the first screen before pending rows are judged, and then the GUI
/// thread gives them turns of this length.
constexpr int kJudgingDelayMs = 250;
constexpr int kJudgingTurnMs = 4;

/// What the verdict on a row's value depends on, beside the form: its definition but for its name
/// and caption, and its value. Rows of one shape are judged alike.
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

QVUXPendingRowValidation::QVUXPendingRowValidation(QVUXQueryView &view)
    : QObject(&view)
    , view_(view)
    , validity_(new model::Validator(this))
{
    view.validator_->add(validity_);
}

QVUXPendingRowValidation::~QVUXPendingRowValidation() = default;

void QVUXPendingRowValidation::judgeSoon(const QStringList &names)
{
    for (const QString &name : names) {
        if (!unjudgedNames_.contains(name)) {
            unjudgedNames_.insert(name);
            unjudged_.append(name);
        }
    }
    startTurns();
}

void QVUXPendingRowValidation::judgeAllSoon()
{
    // One sweep in grid order covers every row, those named before among them.
    unjudged_.clear();
    unjudgedNames_.clear();
    judgeFromRow_ = 0;
    acceptedShapes_.clear();
    startTurns();
}

void QVUXPendingRowValidation::judgeDueNow()
{
    while (judgeNext()) {
    }
    showVerdict();
}

void QVUXPendingRowValidation::forget(int row)
{
    if (refusals_.erase(row))
        showVerdict();
}

void QVUXPendingRowValidation::startTurns()
{
    if (!turns_) {
        turns_ = new QTimer(this);
        turns_->setSingleShot(true);
        connect(turns_, &QTimer::timeout, this, &QVUXPendingRowValidation::judgeSome);
        turns_->start(kJudgingDelayMs);
    } else if (!turns_->isActive()) {
        turns_->start(0);
    }
}

bool QVUXPendingRowValidation::judgeNext()
{
    if (!unjudged_.isEmpty()) {
        const QString name = unjudged_.takeFirst();
        unjudgedNames_.remove(name);
        judge(name);
        return true;
    }
    if (judgeFromRow_ < 0)
        return false;
    // Rows that wait with a widget have a validator of their own.
    const auto &kept = view_.keptRows_;
    auto row = kept.lower_bound(judgeFromRow_);
    while (row != kept.end() && row->second.widget)
        ++row;
    if (row == kept.end()) {
        judgeFromRow_ = -1;
        return false;
    }
    judgeFromRow_ = row->first + 1;
    judge(row->second.parameter->name());
    return true;
}

void QVUXPendingRowValidation::judgeSome()
{
    QElapsedTimer turn;
    turn.start();
    while (turn.elapsed() < kJudgingTurnMs && judgeNext()) {
    }
    showVerdict();
    if (!unjudged_.isEmpty() || judgeFromRow_ >= 0)
        turns_->start(0);
}

void QVUXPendingRowValidation::judge(const QString &name)
{
    const auto *pending = view_.unbuilt_.value(name);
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
    // The widget's validator is the judge; the widget is made for that alone, and goes again.
    const std::unique_ptr<QVUXParameter> widget(
        QVUXParameterFactory::createParameter(parameter, view_.keptRowsHolder_));
    const model::Validator *judge = widget ? widget->getValidator() : nullptr;
    if (judge && !judge->isIdle()) {
        // A check that takes its time is left to a widget that stays.
        view_.makeWaitingWidget(name);
        return;
    }
    QString message;
    const bool mayBeInvalid =
        view_.skipValidators_
        || (view_.form_->allowInvalidValues() && widget && widget->allowOKIfInvalid());
    if (!judge || mayBeInvalid || judge->isValid(message)) {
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
