#include "vux/engine/writing/ScratchFolder.h"

#include "platform/core/Paths.h"
#include "vux/engine/EngineError.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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
{
    // mkdtemp() makes the folder 0700 at once: a folder made first and closed later would be open
    // to others in between.
    QByteArray name = QFile::encodeName(sweptTemplate(parent));
    if (!mkdtemp(name.data())) {
        throw EngineError(QString("Unable to write in the folder '%1': %2")
                              .arg(parent, QString::fromLocal8Bit(std::strerror(errno))));
    }
    path_ = QFile::decodeName(name);
    // An abort is a SIGKILL, which runs no code of ours but does end this shell's input.
    janitor_.start("/bin/sh", {"-c", R"(trap "" HUP INT TERM; read _; rm -rf -- "$0")", path_});
}

ScratchFolder::~ScratchFolder()
{
    janitor_.kill();
    janitor_.waitForFinished();
    QVUXRemoveDirectory(path_);
}

} // namespace vuxengine
