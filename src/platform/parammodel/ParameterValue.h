#pragma once

#include "platform/paramdef/ValueTypes.h"

#include <QString>

namespace ui::param::model {

using def::ValueType;
using def::ValueTypes;

/// A value as the user sees it: decoded, and with its kind told apart.
///
/// The text of an Attribute is the bare name, of a UserParameter `$(name)`, of an Abort
/// `@Abort(message)`, and of a Conditional the whole stored form.
struct ParameterValue
{
    QString text;
    ValueType type = ValueType::Literal;

    bool operator==(const ParameterValue &) const = default;
};

} // namespace ui::param::model
