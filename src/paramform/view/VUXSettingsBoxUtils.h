#pragma once

#include "vuxprompter_export.h"

#include <QString>

#include <memory>

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

namespace VUXSettingsBoxUtils {

/// The form of a reader's or writer's settings, with the user's default preset applied. Null for a
/// format without settings.
VUXPROMPTER_EXPORT std::unique_ptr<ui::param::model::Form>
getSettingsBoxQuery(const QString &format, bool isSource, ui::param::def::IUIContext *context);

} // namespace VUXSettingsBoxUtils
