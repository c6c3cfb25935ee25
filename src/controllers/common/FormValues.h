#pragma once

#include "platform/parammodel/Form.h"

/// \file
/// What the controllers read of their form.

namespace vuxcontrollers {

/// The value that the form acts on under \a name: the inactive string for a parameter that is
/// switched off, and empty for a name that the form lacks or a null form.
inline QString formValue(const ui::param::model::Form *form, const QString &name)
{
    return form ? form->toDict().value(name) : QString();
}

} // namespace vuxcontrollers
