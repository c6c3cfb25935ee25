/*
 * Finds clear passwords by comparing, for each password parameter, the value the form hands out
 * with the value the parameter itself holds.
 */
#include "util/ClearPasswords.h"

#include "platform/parammodel/Form.h"

#include <algorithm>

using namespace ui::param;

bool holdsClearPassword(const model::Form &form)
{
    // Without the disabled values, a disabled password would be missing from this lookup.
    const model::Form::Values handedOut = form.toDict(model::Form::DisabledValues::Kept);
    return std::ranges::any_of(form.parameters(), [&](const model::Parameter *parameter) {
        return parameter->definition().is<def::PasswordSettings>()
               && handedOut.value(parameter->name()) != parameter->value();
    });
}
