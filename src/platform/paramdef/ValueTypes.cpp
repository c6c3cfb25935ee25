/*
 * Translates between the kinds of value a host offers and the special values a definition accepts.
 * Both directions walk one table of pairs, because the same kind has a different bit in each enum.
 */
#include "platform/paramdef/ValueTypes.h"

#include <utility>

namespace ui::param::def {

namespace {

constexpr std::pair<ValueType, SupportedValueType> kCounterparts[] = {
    {ValueType::Attribute, SupportedValueType::Attribute},
    {ValueType::UserParameter, SupportedValueType::UserParameter},
    {ValueType::Null, SupportedValueType::Null},
    {ValueType::NoAction, SupportedValueType::NoAction},
};

} // namespace

SupportedValueTypes toSupportedValueTypes(ValueTypes types)
{
    SupportedValueTypes result;
    for (const auto &[type, supported] : kCounterparts)
        result.setFlag(supported, types.testFlag(type));
    return result;
}

ValueTypes toValueTypes(SupportedValueTypes types)
{
    // Null alone, 4 in the source set, becomes Literal and Null, 1 + 16 = 17.
    ValueTypes result = ValueType::Literal;
    for (const auto &[type, supported] : kCounterparts)
        result.setFlag(type, types.testFlag(supported));
    return result;
}

} // namespace ui::param::def
