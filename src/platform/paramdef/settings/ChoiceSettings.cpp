#include "platform/paramdef/settings/ChoiceSettings.h"

namespace ui::param::def {

std::optional<ParameterOrConstant> ReaderValueSettings::option(const QString &name) const
{
    for (const auto &[directive, value] : extraDirectives) {
        if (directive.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

} // namespace ui::param::def
