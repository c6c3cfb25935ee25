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

    /// The most commands that one run carries out, those of command files and scripts included.
    static constexpr int kMaximumCommands = 100 * 1000;

private:
    /// A command file, parameter file or script that is being carried out, and its current line.
    struct Frame
    {
        QString file; ///< canonical
        int line = 0;
    };

    /// Where the command that is being carried out comes from, as a message begins.
    QString place() const;
    /// Puts \a path on the call stack, or ends the batch if it is there already.
    void enter(const QString &path);

    int dispatch(const QStringList &command, const Options &options);
    int runParameterFile(const QString &path);
    int runCommandFile(const QString &path);
    void generate(const QStringList &command, const Options &options);
    void run(const MappingFile &mapping);

    EngineLog log_;
    int depth_ = 0;
    QList<Frame> callStack_;
    int commands_ = 0;
    /// Set by a failure that ends the whole batch, which it has then logged.
    bool batchEnded_ = false;
    /// What the runs of the current command file read, which therefore none of them may write.
    QSet<QString> batchSources_;
};

} // namespace vuxengine
