/*
 * Holds the process session and the factories behind a session's default objects. The session is
 * made on first request unless a host has set one, and an ownership flag records which of the two
 * it is, so that only a session made here is destroyed on replacement.
 */
#include "platform/core/Session.h"

#include "platform/core/IVUXDialog.h"
#include "platform/core/Paths.h"

#include <utility>

IVUXSession *QVUXCore::gSession = nullptr;
bool QVUXCore::gSessionOwned = false;

namespace {

// Both factories stay null until they are set; the defaults below then give no object.
IVUXSession::DialogFactory dialogFactory = nullptr;
IVUXSession::MacroEvaluatorFactory macroEvaluatorFactory = nullptr;

class Session final : public IVUXSession
{
public:
    QString homeFolder() const override { return QVUXVuxHome(); }
};

} // namespace

VUX_Status IVUXSession::createDialog(IVUXDialog *&dialog)
{
    dialog = dialogFactory ? dialogFactory() : nullptr;
    return dialog ? VUX_Success : VUX_Failure;
}

void IVUXSession::destroyDialog(IVUXDialog *dialog)
{
    delete dialog;
}

void IVUXSession::setDialogFactory(DialogFactory factory)
{
    dialogFactory = factory;
}

IVUXMacroEvaluator *IVUXSession::createMacroEvaluator()
{
    return macroEvaluatorFactory ? macroEvaluatorFactory() : nullptr;
}

void IVUXSession::releaseMacroEvaluator(IVUXMacroEvaluator *evaluator)
{
    delete evaluator;
}

void IVUXSession::setMacroEvaluatorFactory(MacroEvaluatorFactory factory)
{
    macroEvaluatorFactory = factory;
}

IVUXMacroEvaluator::~IVUXMacroEvaluator() = default;

IVUXSession *VUX_createSession()
{
    return new Session;
}

void VUX_destroySession(IVUXSession **session)
{
    delete std::exchange(*session, nullptr);
}

IVUXSession *QVUXGetSession()
{
    if (!QVUXCore::gSession) {
        QVUXCore::gSession = VUX_createSession();
        QVUXCore::gSessionOwned = true;
    }
    return QVUXCore::gSession;
}

void QVUXSetSession(IVUXSession *session)
{
    // Without this check, setting the owned session again would destroy it and then store the
    // dangling pointer.
    if (session == QVUXCore::gSession)
        return;
    if (std::exchange(QVUXCore::gSessionOwned, false))
        VUX_destroySession(&QVUXCore::gSession);
    // After a null session, the next QVUXGetSession() makes a new one.
    QVUXCore::gSession = session;
}
