#pragma once

#include "vuxplatform_export.h"

#include <QFlags>

namespace ui::param::def {

/// The kind of one value. As flags, it is the set of kinds that a host offers.
enum class ValueType {
    Literal = 1,
    Attribute = 2,
    UserParameter = 4,
    Abort = 8,
    Null = 16,
    Conditional = 32,
    NoAction = 64,
};
Q_DECLARE_FLAGS(ValueTypes, ValueType)
Q_DECLARE_OPERATORS_FOR_FLAGS(ValueTypes)

/// A special value that a definition accepts. Literals are always accepted and have no flag.
enum class SupportedValueType {
    Attribute = 1,
    UserParameter = 2,
    Null = 4,
    NoAction = 8,
};
Q_DECLARE_FLAGS(SupportedValueTypes, SupportedValueType)
Q_DECLARE_OPERATORS_FOR_FLAGS(SupportedValueTypes)

/// Abort and Conditional have no counterpart: they belong to a definition's ExpressionSettings.
VUXPLATFORM_EXPORT SupportedValueTypes toSupportedValueTypes(ValueTypes types);
/// The result always holds Literal.
VUXPLATFORM_EXPORT ValueTypes toValueTypes(SupportedValueTypes types);

/// How a literal is stored.
enum class LiteralType {
    Plain = 0,
    Encoded = 1,      ///< The whole text is Qapt-encoded.
    EncodedParts = 2, ///< A list whose items are each Qapt-encoded.
};

} // namespace ui::param::def
