/*
 * Folds the verdicts of many validators into one. Each member gets a rising position when added;
 * noteVerdict() files the refused ones in failing_ under that position, and validate() reads only
 * the first entry, so a change in one member needs no walk over the rest.
 */
#include "platform/parammodel/validators/ValidateFields.h"

#include <algorithm>

namespace ui::param::model {

ValidateFields::ValidateFields(QObject *parent)
    : Validator(parent)
{}

ValidateFields::~ValidateFields()
{
    for (auto member = positions_.keyBegin(); member != positions_.keyEnd(); ++member)
        (*member)->unwatch(this);
}

void ValidateFields::add(Validator *validator)
{
    if (!validator || positions_.contains(validator))
        return;

    // Comes before noteVerdict(), which looks the position up. Positions are not reused: with A at
    // 0 and B at 1, removing A and adding it again puts it at 2, behind B.
    positions_.insert(validator, nextPosition_++);
    validator->watch(this);
    noteVerdict(validator);
}

void ValidateFields::watchedVerdictChanged(Validator *watched)
{
    noteVerdict(watched);
}

void ValidateFields::watchedDestroyed(Validator *watched)
{
    forget(watched);
    // Members mostly die with their dialog, which must not hear of it while half destroyed.
    QMetaObject::invokeMethod(this, &ValidateFields::validate, Qt::QueuedConnection);
}

void ValidateFields::remove(Validator *validator)
{
    if (!positions_.contains(validator))
        return;

    validator->unwatch(this);
    validator->disconnect(this);
    forget(validator);
    validate();
}

bool ValidateFields::isIdle() const
{
    return std::all_of(positions_.keyBegin(), positions_.keyEnd(), [](const Validator *member) {
        return !member->isEnabled() || member->isIdle();
    });
}

void ValidateFields::validate()
{
    if (failing_.empty())
        setVerdict(true);
    else
        setVerdict(false, failing_.begin()->second->message());
}

void ValidateFields::revalidate()
{
    // A copy, since one member's verdict may lead to the removal of others; contains() then skips
    // those.
    const QList<Validator *> members = positions_.keys();
    for (Validator *member : members) {
        if (positions_.contains(member))
            member->validate();
    }
    validate();
}

void ValidateFields::noteVerdict(Validator *validator)
{
    const int position = positions_.value(validator);
    if (validator->isValid())
        failing_.erase(position);
    else
        failing_[position] = validator;
    validate();
}

// The validator must be a member: take() gives 0 for a stranger, which is the position of the
// first one added. Only the pointer is used, so this also works during its destruction.
void ValidateFields::forget(Validator *validator)
{
    failing_.erase(positions_.take(validator));
}

} // namespace ui::param::model
