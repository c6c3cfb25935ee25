#include "vux/engine/writing/ScratchFolder.h"

#include "platform/core/Paths.h"
#include "vux/engine/EngineError.h"

namespace vuxengine {

namespace {

constexpr char kPrefix[] = ".vux-";

/// Runs that were killed whole, janitor and all, left theirs.
QString sweptTemplate(const QString &parent)
{
    QVUXRemoveTracesOfEndedRuns(parent, kPrefix);
    return parent + '/' + kPrefix + QVUXRunTag() + "-XXXXXX";
}

} // namespace

ScratchFolder::ScratchFolder(const QString &parent)
    : folder_(sweptTemplate(parent))
{
    if (!folder_.isValid()) {
        throw EngineError(
            QString("Unable to write in the folder '%1': %2").arg(parent, folder_.errorString()));
    }
    // An abort is a SIGKILL, which runs no code of ours but does end this shell's input.
    janitor_.start("/bin/sh",
                   {"-c", R"(trap "" HUP INT TERM; read _; rm -rf -- "$0")", folder_.path()});
}

ScratchFolder::~ScratchFolder()
{
    janitor_.kill();
    janitor_.waitForFinished();
}

} // namespace vuxengine
