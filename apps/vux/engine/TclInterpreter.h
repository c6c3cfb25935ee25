#pragma once

#include "vux/engine/writing/ScratchFolder.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct Tcl_Interp;

namespace vuxengine {

/// Tcl with the commands that driver scripts use: `vux`, `VUX_TempFilename`, `VUX_RecursiveGlob`
/// and `puts_real`. Failures throw EngineError.
class TclInterpreter
{
    Q_DISABLE_COPY_MOVE(TclInterpreter)

public:
    /// Carries out the arguments of `vux` and returns their exit code.
    using EngineCall = std::function<int(const QStringList &words)>;

    /// \a batchEnded tells, after each call of the engine, whether the whole batch is to end; the
    /// script then ends with the exit code 1, whatever it catches.
    explicit TclInterpreter(EngineCall callEngine, std::function<bool()> batchEnded = {});
    ~TclInterpreter();

    /// Returns the script's exit code.
    int run(const QString &path);
    /// What a format's name validation script makes of \a name, which it finds and leaves in the
    /// variable vux_ValueToCheck; LMH_Clear is "yes" on the first round. A script that fails
    /// leaves the name as it was.
    QString validateName(const QString &path, const QString &name, bool firstRound);

private:
    /// Takes the arguments and returns the result, which Tcl gets as a list if it is one.
    using Command = std::function<QVariant(const QStringList &arguments)>;

    struct InterpCommand;

    void define(const QString &name, Command command);
    void callEngine(const QStringList &words);
    void exit(const QStringList &arguments);
    /// Ends the script: unwinds every interpreter, whatever it catches.
    void end(int exitCode);
    /// Gives \a interpreter our `exit`, and an `interp` that does the same for each interpreter
    /// that it makes: Tcl's own `exit` would end the engine, and the batch around the script.
    void guard(Tcl_Interp *interpreter);
    void guardChildren(Tcl_Interp *interpreter, InterpCommand &command);

    const EngineCall callEngine_;
    const std::function<bool()> batchEnded_;
    /// The interpreters that the script has made, which live as long as this one at most.
    QList<Tcl_Interp *> children_;
    const ScratchFolder temporaryFolder_;
    const std::unique_ptr<Tcl_Interp, void (*)(Tcl_Interp *)> interpreter_;
    int temporaryFileCount_ = 0;
    std::optional<int> exitCode_;
};

} // namespace vuxengine
