/*
 * Runs Tcl scripts whose vux command calls back into the engine. Tcl is loaded on first use, and
 * each TclInterpreter then owns one interpreter, to which it adds the engine's commands. It
 * replaces exit there and in child interpreters, so that a script can end itself but not the
 * process. Exceptions behind these commands become Tcl errors, and run turns a failed script back
 * into an EngineError, while validateName falls back to the name it was given.
 */
#include "vux/engine/TclInterpreter.h"

#include "platform/core/Paths.h"
#include "vux/engine/EngineError.h"
#include "vux/gdal/DatasetPaths.h"

#include <QFileInfo>
#include <QVariant>

#include <tcl.h>

#include <cstdlib>
#include <dlfcn.h>

namespace vuxengine {
namespace {

QString toString(Tcl_Obj *object)
{
    // The length counts UTF-16 units, which is what QString takes, so a text with null characters
    // in it is not cut short.
    int length = 0;
    const Tcl_UniChar *characters = Tcl_GetUnicodeFromObj(object, &length);
    return QString::fromUtf16(characters, length);
}

// A string list becomes a Tcl list, in which an item with blanks stays one element: `a b` and `c`
// give `{a b} c`. The new object has no references yet, so the caller must hand it to Tcl or take
// one itself.
Tcl_Obj *toObject(const QVariant &value)
{
    if (value.type() != QVariant::StringList) {
        const QString text = value.toString();
        return Tcl_NewUnicodeObj(text.utf16(), text.size());
    }
    Tcl_Obj *list = Tcl_NewListObj(0, nullptr);
    for (const QString &item : value.toStringList())
        Tcl_ListObjAppendElement(nullptr, list, toObject(item));
    return list;
}

/// The functions that come before an interpreter, whose table of stubs then leads to the others.
struct TclStart
{
    void (*findExecutable)(const char *argv0) = nullptr;
    int (*setSystemEncoding)(Tcl_Interp *interpreter, const char *name) = nullptr;
    Tcl_Interp *(*createInterp)() = nullptr;
};

/// Tcl is loaded when the first script runs: a translation without one needs none of it.
const TclStart &tclStart()
{
    // Runs once. If it throws, the static stays unset and the next script tries again.
    static const TclStart start = [] {
        // RTLD_GLOBAL makes Tcl's symbols visible to libraries that are loaded later, such as
        // extensions.
        void *library = dlopen(VUX_TCL_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
        if (!library)
            throw EngineError(
                QString("Unable to start Tcl: %1").arg(QString::fromLocal8Bit(dlerror())));
        TclStart found;
        found.findExecutable =
            reinterpret_cast<decltype(found.findExecutable)>(dlsym(library, "Tcl_FindExecutable"));
        found.setSystemEncoding = reinterpret_cast<decltype(found.setSystemEncoding)>(
            dlsym(library, "Tcl_SetSystemEncoding"));
        found.createInterp =
            reinterpret_cast<decltype(found.createInterp)>(dlsym(library, "Tcl_CreateInterp"));
        if (!found.findExecutable || !found.setSystemEncoding || !found.createInterp)
            throw EngineError("Unable to start Tcl: its library lacks a function.");
        return found;
    }();
    return start;
}

Tcl_Interp *createInterpreter()
{
    const TclStart &start = tclStart();
    // Tcl expects this call before the first interpreter is made, as it sets up the library.
    start.findExecutable(nullptr);
    start.setSystemEncoding(nullptr, "utf-8");
    Tcl_Interp *interpreter = start.createInterp();
    // Fills the table of stubs that the direct Tcl calls go through, so none of them may come
    // earlier. The 0 also accepts a newer library of the same major version.
    if (!Tcl_InitStubs(interpreter, TCL_VERSION, 0))
        throw EngineError("Unable to start Tcl: its library is of another version.");
    return interpreter;
}

void deleteInterpreter(Tcl_Interp *interpreter)
{
    Tcl_DeleteInterp(interpreter);
}

/// Tcl buffers what a script prints, which must not fall behind the engine's own lines.
void flushOutput()
{
    // There is no channel when the standard output is closed.
    if (Tcl_Channel output = Tcl_GetStdChannel(TCL_STDOUT))
        Tcl_Flush(output);
}

/// What matches nothing stays in the list, so that its run fails and says why.
QStringList recursiveGlob(const QStringList &patterns)
{
    QStringList datasets;
    for (const QString &pattern : patterns) {
        // A file that exists under the very name is taken literally even if the name holds
        // wildcards, and so is anything with a `://` in it.
        const bool isPattern =
            QVUXHasWildCards(pattern) && !QFileInfo::exists(pattern) && !pattern.contains("://");
        const QStringList matches = isPattern ? vuxgdal::matchingFiles(pattern) : QStringList();
        datasets += matches.isEmpty() ? QStringList(pattern) : matches;
    }
    // Keeps the first of equal entries, so a file that two patterns match is listed once and the
    // order stays.
    datasets.removeDuplicates();
    return datasets;
}

} // namespace

// What the replaced interp command needs: Tcl's own procedure with its data, and the interpreter
// object that guards the children. It belongs to the Tcl command and is deleted with it.
struct TclInterpreter::InterpCommand
{
    TclInterpreter *owner;
    Tcl_ObjCmdProc *proc;
    ClientData data;
};

TclInterpreter::TclInterpreter(EngineCall callEngine, std::function<bool()> batchEnded)
    : callEngine_(std::move(callEngine))
    , batchEnded_(std::move(batchEnded))
    , temporaryFolder_(QVUXTempDir())
    , interpreter_(createInterpreter(), &deleteInterpreter)
{
    if (Tcl_Init(interpreter_.get()) != TCL_OK
        || Tcl_Eval(interpreter_.get(), "interp alias {} puts_real {} puts") != TCL_OK)
        throw EngineError("Unable to start Tcl: " + toString(Tcl_GetObjResult(interpreter_.get())));

    // The exit code is not passed to the script: a failure arrives as a Tcl error, a success as an
    // empty result.
    const auto vux = [this](const QStringList &words) {
        this->callEngine(words);
        return QVariant();
    };
    define("vux", vux);
    // Scripts call the engine by its path when the environment names the home folder.
    define(qEnvironmentVariable("VUX_HOME") + "/vux", vux);
    define("VUX_RecursiveGlob", recursiveGlob);
    // Only a name is made, not a file. The counter gives `1.tmp`, then `2.tmp`, so no name comes
    // twice from one interpreter.
    define("VUX_TempFilename", [this](const QStringList &) {
        return temporaryFolder_.filePath(QString("%1.tmp").arg(++temporaryFileCount_));
    });
    // Children receive this guard too, but none of the commands defined above.
    guard(interpreter_.get());
}

void TclInterpreter::guard(Tcl_Interp *interpreter)
{
    // The exit method leaves by an exception on every path, so the command always reports an error
    // to Tcl. When the script really ends, it is the cancellation made by end that a catch in the
    // script cannot stop.
    const auto exitCommand = [](ClientData data, Tcl_Interp *caller, int count,
                                Tcl_Obj *const *words) {
        QStringList arguments;
        for (int i = 1; i < count; ++i)
            arguments << toString(words[i]);
        try {
            static_cast<TclInterpreter *>(data)->exit(arguments);
        } catch (const std::exception &error) {
            Tcl_SetObjResult(caller, toObject(QString::fromUtf8(error.what())));
        }
        return TCL_ERROR;
    };
    // A safe interpreter hides its exit, which `interp invokehidden` would still reach.
    const bool isHidden = Tcl_ExposeCommand(interpreter, "exit", "exit") == TCL_OK;
    Tcl_ResetResult(interpreter);
    Tcl_CreateObjCommand(interpreter, "exit", exitCommand, this, nullptr);
    if (isHidden)
        Tcl_HideCommand(interpreter, "exit", "exit");

    Tcl_CmdInfo info;
    // Without a native interp command there is nothing to wrap, and only exit is replaced.
    if (!Tcl_GetCommandInfo(interpreter, "interp", &info) || !info.isNativeObjectProc)
        return;
    const auto interpCommand = [](ClientData data, Tcl_Interp *caller, int count,
                                  Tcl_Obj *const *words) {
        auto &command = *static_cast<InterpCommand *>(data);
        const int status = command.proc(command.data, caller, count, words);
        // Looking for children overwrites the interpreter's result. The extra reference keeps the
        // script's own result alive until it is put back.
        Tcl_Obj *result = Tcl_GetObjResult(caller);
        Tcl_IncrRefCount(result);
        command.owner->guardChildren(caller, command);
        Tcl_SetObjResult(caller, result);
        Tcl_DecrRefCount(result);
        return status;
    };
    Tcl_CreateObjCommand(interpreter, "interp", interpCommand,
                         new InterpCommand{this, info.objProc, info.objClientData},
                         [](ClientData data) { delete static_cast<InterpCommand *>(data); });
}

/// Whatever way the script took to make an interpreter, `interp invokehidden` included, it is
/// guarded before the script's next command.
void TclInterpreter::guardChildren(Tcl_Interp *interpreter, InterpCommand &command)
{
    // Asks Tcl's own procedure for the direct children, not the wrapper, which would call this
    // method again. The words need a reference for the length of the call.
    Tcl_Obj *words[] = {Tcl_NewStringObj("interp", -1), Tcl_NewStringObj("slaves", -1)};
    for (Tcl_Obj *word : words)
        Tcl_IncrRefCount(word);
    const int status = command.proc(command.data, interpreter, 2, words);
    for (Tcl_Obj *word : words)
        Tcl_DecrRefCount(word);
    if (status != TCL_OK)
        return;

    Tcl_Obj *names = Tcl_GetObjResult(interpreter);
    Tcl_IncrRefCount(names);
    int count = 0;
    Tcl_Obj **elements = nullptr;
    // The children are collected before any is guarded, because the list of names belongs to Tcl
    // and is released first.
    QList<Tcl_Interp *> children;
    if (Tcl_ListObjGetElements(nullptr, names, &count, &elements) == TCL_OK) {
        for (int i = 0; i < count; ++i) {
            // A name is a path of one element, quoted as a list.
            Tcl_Obj *path = Tcl_NewListObj(1, &elements[i]);
            Tcl_IncrRefCount(path);
            // Unquoted, a child named `a b` would be looked up as the child b of a child a.
            if (Tcl_Interp *child = Tcl_GetSlave(interpreter, Tcl_GetString(path)))
                children << child;
            Tcl_DecrRefCount(path);
        }
    }
    Tcl_DecrRefCount(names);
    Tcl_ResetResult(interpreter);

    for (Tcl_Interp *child : std::as_const(children)) {
        // Guarding a child twice would wrap the wrapper instead of Tcl's own interp.
        if (!children_.contains(child)) {
            children_ << child;
            // A deleted child must leave the list, or end would cancel an interpreter that is
            // gone.
            Tcl_CallWhenDeleted(
                child,
                [](ClientData data, Tcl_Interp *deleted) {
                    static_cast<TclInterpreter *>(data)->children_.removeAll(deleted);
                },
                this);
            guard(child);
        }
        // Known children are searched as well, since they may have made children of their own
        // since the last time.
        guardChildren(child, command);
    }
}

TclInterpreter::~TclInterpreter()
{
    flushOutput();
}

int TclInterpreter::run(const QString &path)
{
    Tcl_Obj *file = toObject(QFileInfo(path).absoluteFilePath());
    Tcl_IncrRefCount(file);
    const int status = Tcl_FSEvalFileEx(interpreter_.get(), file, "utf-8");
    Tcl_DecrRefCount(file);

    // A script that was ended on purpose also comes back with an error status, so a stored exit
    // code takes precedence: `exit 3` returns 3 and throws nothing.
    if (!exitCode_ && status != TCL_OK) {
        throw EngineError(QString("The script '%1' failed: %2")
                              .arg(path, toString(Tcl_GetObjResult(interpreter_.get()))));
    }
    return exitCode_.value_or(EXIT_SUCCESS);
}

QString TclInterpreter::validateName(const QString &path, const QString &name, bool firstRound)
{
    // The name and the path reach Tcl as values, never as script text.
    Tcl_Interp *interpreter = interpreter_.get();
    // The script finds its input in two global variables and answers by changing vux_ValueToCheck.
    Tcl_SetVar2Ex(interpreter, "LMH_Clear", nullptr, toObject(firstRound ? "yes" : "no"),
                  TCL_GLOBAL_ONLY);
    Tcl_SetVar2Ex(interpreter, "vux_ValueToCheck", nullptr, toObject(name), TCL_GLOBAL_ONLY);
    Tcl_Obj *file = toObject(QFileInfo(path).absoluteFilePath());
    Tcl_IncrRefCount(file);
    const int status = Tcl_FSEvalFileEx(interpreter, file, "utf-8");
    Tcl_DecrRefCount(file);
    // A script that fails, or ends through exit, leaves the name unchanged and raises no error.
    if (status != TCL_OK)
        return name;
    Tcl_Obj *result = Tcl_GetVar2Ex(interpreter, "vux_ValueToCheck", nullptr, TCL_GLOBAL_ONLY);
    return result ? toString(result) : name;
}

void TclInterpreter::define(const QString &name, Command command)
{
    const auto call = [](ClientData data, Tcl_Interp *interpreter, int count,
                         Tcl_Obj *const *words) {
        QStringList arguments;
        // Word 0 is the name of the command itself.
        for (int i = 1; i < count; ++i)
            arguments << toString(words[i]);
        try {
            Tcl_SetObjResult(interpreter, toObject((*static_cast<Command *>(data))(arguments)));
            return TCL_OK;
        } catch (const std::exception &error) {
            Tcl_SetObjResult(interpreter, toObject(QString::fromUtf8(error.what())));
            return TCL_ERROR;
        }
    };
    // Tcl owns the copy of the function and deletes it together with the command.
    Tcl_CreateObjCommand(interpreter_.get(), qUtf8Printable(name), call,
                         new Command(std::move(command)),
                         [](ClientData data) { delete static_cast<Command *>(data); });
}

void TclInterpreter::callEngine(const QStringList &words)
{
    // What the script has printed so far must come out before the lines of the engine.
    flushOutput();
    const int exitCode = callEngine_(words);
    // Tested before the exit code, because an ended batch must stop the script, while an ordinary
    // failure is a Tcl error that the script may catch to go on. The function may be empty, as it
    // is when a name is validated.
    if (batchEnded_ && batchEnded_()) {
        end(EXIT_FAILURE);
        throw EngineError("The batch has ended.");
    }
    if (exitCode != EXIT_SUCCESS)
        throw EngineError(QString("The engine ended with the exit code %1.").arg(exitCode));
}

void TclInterpreter::end(int exitCode)
{
    exitCode_ = exitCode;
    // The unwind flag keeps a catch in the script from stopping the cancellation. Children are
    // cancelled too, as the call may come from any of them.
    Tcl_CancelEval(interpreter_.get(), nullptr, nullptr, TCL_CANCEL_UNWIND);
    for (Tcl_Interp *child : std::as_const(children_))
        Tcl_CancelEval(child, nullptr, nullptr, TCL_CANCEL_UNWIND);
}

/// Ends the script only, from whichever of its interpreters. Tcl's own command would end the
/// process, and a batch around the script.
void TclInterpreter::exit(const QStringList &arguments)
{
    bool isNumber = false;
    // A plain `exit` counts as 0. With `exit abc` the method throws before end is called, so the
    // script meets a normal error and is not ended.
    const int code = arguments.value(0, "0").toInt(&isNumber);
    if (!isNumber)
        throw EngineError("The exit code is not a number.");
    end(code);
    // The text is never reported by run, which finds the exit code set; the exception only leads
    // back into Tcl, where the cancellation takes effect.
    throw EngineError("exit");
}

} // namespace vuxengine
