#pragma once

#include <QString>

namespace ui::param::def {

/// A text that is either given in the definition or read from another parameter (`$[NAME]`).
struct ParameterOrConstant
{
    enum class Kind { Parameter, Constant };

    Kind kind = Kind::Constant;
    QString text; ///< The parameter's name, or the constant.

    bool isParameter() const { return kind == Kind::Parameter; }
    bool operator==(const ParameterOrConstant &) const = default;
};

} // namespace ui::param::def
