#include "platform/paramdef/settings/ChoiceElement.h"

#include "platform/core/QVUXLocalizer.h"

namespace ui::param::def {

QString ChoiceElement::localizedDisplay() const
{
    return QVUXLocalizer::localize(display());
}

} // namespace ui::param::def
