#pragma once

#include "platform/paramdef/Conditions.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace ui::param::def {

/// A property of a definition that follows the state of other parameters.
template<typename T>
struct DynamicProperty
{
    struct Case
    {
        condexpr::Expression condition;
        T value;
    };

    T defaultValue = {};
    QList<Case> cases = {};
    std::optional<T> undeterminedValue = {};
    std::optional<T> noCaseValue = {};

    /// The value of the first case that holds. An undetermined case ends the search.
    T evaluate(const condexpr::IParameterState &state) const
    {
        for (const Case &each : cases) {
            const condexpr::Result result = condexpr::evaluate(each.condition, state);
            if (result == condexpr::Result::Holds)
                return each.value;
            if (result == condexpr::Result::Undetermined)
                return undeterminedValue.value_or(defaultValue);
        }
        return noCaseValue.value_or(defaultValue);
    }
};

/// The names of the parameters that @p property looks at, each once.
template<typename T>
QStringList uniqueDependencies(const DynamicProperty<T> &property)
{
    QStringList names;
    for (const auto &each : property.cases)
        names += condexpr::dependencies(each.condition);
    names.removeDuplicates();
    return names;
}

} // namespace ui::param::def
