#pragma once

#include "vuxplatform_export.h"

#include <QString>

class IVUXDialog;
class IVUXMacroEvaluator;

/// The result of an engine operation.
using VUX_Status = unsigned long;
inline constexpr VUX_Status VUX_Success = 0;
inline constexpr VUX_Status VUX_Failure = 1;

/// A session with the engine. A host may make one and hand it to initDialogs().
class VUXPLATFORM_EXPORT IVUXSession
{
public:
    virtual ~IVUXSession() = default;

    /// The home folder, ending in a separator.
    virtual QString homeFolder() const = 0;

    /// By default the dialog library's dialog object; fails in a process without that library.
    virtual VUX_Status createDialog(IVUXDialog *&dialog);
    virtual void destroyDialog(IVUXDialog *dialog);

    /// How the dialog library supplies the default.
    using DialogFactory = IVUXDialog *(*)();
    static void setDialogFactory(DialogFactory factory);

    /// By default one that asks the engine; null where there is none. Release it with
    /// releaseMacroEvaluator().
    virtual IVUXMacroEvaluator *createMacroEvaluator();
    virtual void releaseMacroEvaluator(IVUXMacroEvaluator *evaluator);
    using MacroEvaluatorFactory = IVUXMacroEvaluator *(*)();
    static void setMacroEvaluatorFactory(MacroEvaluatorFactory factory);
};

/// Runs a format's feature type name validation script, a Tcl file, in the engine.
class VUXPLATFORM_EXPORT IVUXMacroEvaluator
{
public:
    virtual ~IVUXMacroEvaluator();
    /// What the script at \a scriptPath makes of \a name; \a name itself when the script cannot
    /// be run. The script finds the name in the variable vux_ValueToCheck and leaves its answer
    /// there; LMH_Clear is "yes" on the first round of a validation and "no" after it.
    virtual QString validateName(const QString &scriptPath, const QString &name,
                                 bool firstRound) = 0;
};

extern "C" {
VUXPLATFORM_EXPORT IVUXSession *VUX_createSession();
/// Destroys the session and nulls the pointer.
VUXPLATFORM_EXPORT void VUX_destroySession(IVUXSession **session);
}

/// The process session: the host's, or else one that is made on first use.
VUXPLATFORM_EXPORT IVUXSession *QVUXGetSession();
/// Makes \a session, which stays the caller's, the process session.
VUXPLATFORM_EXPORT void QVUXSetSession(IVUXSession *session);

namespace QVUXCore {
extern VUXPLATFORM_EXPORT IVUXSession *gSession;
/// Whether the platform made gSession itself, and so has to destroy it.
extern VUXPLATFORM_EXPORT bool gSessionOwned;
} // namespace QVUXCore
