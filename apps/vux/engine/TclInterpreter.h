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

    explicit TclInterpreter(EngineCall callEngine);
    ~TclInterpreter();

    /// Returns the script's exit code.
    int run(const QString &path);

private:
    /// Takes the arguments and returns the result, which Tcl gets as a list if it is one.
    using Command = std::function<QVariant(const QStringList &arguments)>;

    void define(const QString &name, Command command);
    void callEngine(const QStringList &words);
    void exit(const QStringList &arguments);

    const EngineCall callEngine_;
    const ScratchFolder temporaryFolder_;
    const std::unique_ptr<Tcl_Interp, void (*)(Tcl_Interp *)> interpreter_;
    int temporaryFileCount_ = 0;
    std::optional<int> exitCode_;
};

} // namespace vuxengine
