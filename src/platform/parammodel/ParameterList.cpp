#include "platform/parammodel/ParameterList.h"

#include "platform/parammodel/Parameter.h"

namespace ui::param::model {

Parameter *ParameterList::find(const QString &name, Qt::CaseSensitivity sensitivity) const
{
    auto position = positions_.constFind(name);
    if (position == positions_.constEnd() && sensitivity == Qt::CaseInsensitive)
        position = positions_.constFind(spellings_.value(name.toCaseFolded(), name));
    return position == positions_.constEnd() ? nullptr : *position.value();
}

void ParameterList::put(Parameter *parameter)
{
    const QString &name = parameter->name();
    if (const auto position = positions_.constFind(name); position != positions_.constEnd()) {
        *position.value() = parameter;
        return;
    }
    positions_.insert(name, order_.insert(order_.end(), parameter));
    spellings_.insert(name.toCaseFolded(), name);
}

void ParameterList::remove(const QString &name)
{
    if (!positions_.contains(name))
        return;
    order_.erase(positions_.take(name));
    spellings_.remove(name.toCaseFolded(), name);
}

void ParameterList::rename(const QString &oldName, const QString &newName)
{
    positions_.insert(newName, positions_.take(oldName));
    spellings_.remove(oldName.toCaseFolded(), oldName);
    spellings_.insert(newName.toCaseFolded(), newName);
}

void ParameterList::clear()
{
    order_.clear();
    positions_.clear();
    spellings_.clear();
}

} // namespace ui::param::model
