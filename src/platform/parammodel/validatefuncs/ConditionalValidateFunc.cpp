#include "platform/parammodel/validatefuncs/ConditionalValidateFunc.h"

#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueCodec.h"
#include "platform/parammodel/validatefuncs/LiteralValidateFunc.h"
#include "platform/parammodel/validators/StringValidator.h"

#include <algorithm>

namespace ui::param::model {

ConditionalValidateFunc::ConditionalValidateFunc(const Parameter &parameter)
    : parameter_(parameter)
{}

bool ConditionalValidateFunc::operator()(const QString &text, QString &message) const
{
    const std::optional<QStringList> values =
        conditionalBranchValues(looksConditional(text) ? text : parameter_.value());
    if (!values)
        return refuse(message, StringValidator::tr("The conditional value is incomplete."));

    Form branches(parameter_.query()->uiContext());
    const LiteralValidateFunc literal(*branches.addBranchOf(parameter_));
    return std::all_of(values->begin(), values->end(),
                       [&](const QString &value) { return literal.checkStored(value, message); });
}

} // namespace ui::param::model
