#pragma once

namespace vuxengine {

enum class Host { None, Watching, Gone };

/// When a host watches, the engine is made to end with it. A host that is gone already had the
/// engine started in the moment before its end, and nobody waits for the run any more.
Host followHost();

} // namespace vuxengine
