#pragma once

#include "vux/engine/writing/TranslationTask.h"

namespace vuxgdal {
class GdalLog;
}

namespace vuxengine {

/// Writes the features of the source to the destination, one at a time. Throws std::runtime_error,
/// and then leaves the destination as it was.
void translate(const TranslationTask &task, vuxgdal::GdalLog &log);

} // namespace vuxengine
