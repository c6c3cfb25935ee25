#include "vux/engine/HostWatch.h"

#include "platform/engine/Programs.h"

#include <QString>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace vuxengine {

Host followHost()
{
    bool isNumber = false;
    const qint64 host = qEnvironmentVariable(kEngineHostVariable).toLongLong(&isNumber);
    if (!isNumber)
        return Host::None;
    // Programs that the run starts have hosts of their own, if any.
    qunsetenv(kEngineHostVariable);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The signal comes only for a parent that ends after it was asked for.
    return getppid() == host ? Host::Watching : Host::Gone;
}

} // namespace vuxengine
