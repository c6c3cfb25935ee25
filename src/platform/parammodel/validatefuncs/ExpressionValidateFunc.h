#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

namespace ui::param::model {

class Parameter;

/// Checks the function calls and references in a text: that their parentheses close, and that the
/// attributes they name are the parameter's.
class VUXPLATFORM_EXPORT ExpressionValidateFunc : public StringValidateFunc
{
public:
    enum class ValidationType {
        TextOrExpression = 1, ///< A text without any call or reference passes too.
        ExpressionOnly =
            2, ///< Such a text is refused without a message, and left to another function.
    };

    ExpressionValidateFunc(const Parameter &parameter, ValidationType type);

    bool operator()(const QString &text, QString &message) const override;

private:
    const Parameter &parameter_;
    ValidationType type_;
};

} // namespace ui::param::model
