/*
 * Runs the rule with a throwaway message for callers that need only the verdict.
 */
#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

namespace ui::param::model {

StringValidateFunc::~StringValidateFunc() = default;

bool StringValidateFunc::accepts(const QString &text) const
{
    QString message;
    return (*this)(text, message);
}

} // namespace ui::param::model
