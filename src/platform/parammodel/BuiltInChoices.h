#pragma once

#include "platform/parammodel/ChoiceSet.h"

namespace ui::param::model {

/// The provider for those kinds of choices that need no higher floor; an empty one for the others.
ChoiceSet::Provider builtInChoices(const def::ChoiceSettings &settings);

} // namespace ui::param::model
