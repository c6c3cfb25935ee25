#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

namespace ui::param::model {

class Parameter;

/// Checks a conditional value: that it is whole, and that every branch holds a value that the
/// parameter could take.
///
/// A line edit shows only a summary of such a value; given that, it checks the parameter's own.
class VUXPLATFORM_EXPORT ConditionalValidateFunc : public StringValidateFunc
{
public:
    explicit ConditionalValidateFunc(const Parameter &parameter);

    bool operator()(const QString &text, QString &message) const override;

private:
    const Parameter &parameter_;
};

} // namespace ui::param::model
