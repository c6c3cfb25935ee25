#include "platform/parammodel/ParameterList.h"

#include "platform/parammodel/Parameter.h"

namespace ui::param::model {

Parameter *ParameterList::find(const QString &name, Qt::CaseSensitivity sensitivity) const
{
    auto position = positions_.constFind(name);
    if (position == positions_.constEnd() && sensitivity == Qt::CaseInsensitive) {
        indexSpellings();
        position = positions_.constFind(spellings_.value(name.toCaseFolded(), name));
    }
    return position == positions_.constEnd() ? nullptr : *position.value();
}

void ParameterList::put(Parameter *parameter)
{
    const QString &name = parameter->name();
    if (const auto position = positions_.constFind(name); position != positions_.constEnd()) {
        *position.value() = parameter;
        return;
    }
    append(parameter);
}

void ParameterList::append(Parameter *parameter)
{
    const QString &name = parameter->name();
    Q_ASSERT(!positions_.contains(name));
    positions_.insert(name, order_.insert(order_.end(), parameter));
    if (spellingsIndexed_)
        spellings_.insert(name.toCaseFolded(), name);
}

void ParameterList::remove(const QString &name)
{
    if (!positions_.contains(name))
        return;
    order_.erase(positions_.take(name));
    if (spellingsIndexed_)
        spellings_.remove(name.toCaseFolded(), name);
}

void ParameterList::rename(const QString &oldName, const QString &newName)
{
    const auto position = positions_.take(oldName);
    if (spellingsIndexed_)
        spellings_.remove(oldName.toCaseFolded(), oldName);
    else
        indexSpellings(*position); // The renamed one goes in last, as the latest spelling.
    spellings_.insert(newName.toCaseFolded(), newName);
    positions_.insert(newName, position);
}

void ParameterList::clear()
{
    order_.clear();
    positions_.clear();
    spellings_.clear();
    spellingsIndexed_ = false;
}

void ParameterList::indexSpellings(const Parameter *skipped) const
{
    if (spellingsIndexed_)
        return;
    spellingsIndexed_ = true;
    for (const Parameter *parameter : order_)
        if (parameter != skipped)
            spellings_.insert(parameter->name().toCaseFolded(), parameter->name());
}

} // namespace ui::param::model
