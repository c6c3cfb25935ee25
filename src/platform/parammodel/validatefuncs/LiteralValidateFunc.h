#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

namespace ui::param::model {

class Parameter;

/// Checks a literal value against the settings that a parameter has at the time: numbers and their
/// limits, ranges, choices, lists, colours, dates, fonts, paths and tables.
///
/// It reads a value both as it is stored and as its widget shows it. A text that holds references
/// of a kind that the parameter supports is only known when the translation runs, and passes if
/// they are well formed.
class VUXPLATFORM_EXPORT LiteralValidateFunc : public StringValidateFunc
{
public:
    explicit LiteralValidateFunc(const Parameter &parameter);

    bool operator()(const QString &text, QString &message) const override;
    /// Checks a stored value, such as a table cell or a branch of a conditional value. One that is
    /// empty, inactive or not a literal passes.
    bool checkStored(const QString &stored, QString &message) const;

private:
    const Parameter &parameter_;
};

} // namespace ui::param::model
