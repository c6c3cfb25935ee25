#pragma once

#include "vux/engine/EngineLog.h"

#include <QSet>
#include <QStringList>

namespace vuxengine {

class MappingFile;
struct Options;

/// Carries out the commands of docs/engine.md, be they from the command line, a file or a script.
class Engine
{
public:
    /// A watched engine reports its progress on the standard output.
    explicit Engine(bool isWatched = false) { log_.setSettings({.isWatched = isWatched}); }

    /// Returns the exit code of a command. The log says why one failed.
    int execute(const QStringList &words);

private:
    int dispatch(const QStringList &command, const Options &options);
    int runParameterFile(const QString &path);
    int runCommandFile(const QString &path);
    void generate(const QStringList &command, const Options &options);
    void run(const MappingFile &mapping);

    EngineLog log_;
    int depth_ = 0;
    /// What the runs of the current command file read, which therefore none of them may write.
    QSet<QString> batchSources_;
};

} // namespace vuxengine
