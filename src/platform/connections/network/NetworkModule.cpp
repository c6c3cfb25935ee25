#include "platform/connections/network/NetworkModule.h"

#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QMutex>

namespace network {
namespace {

struct Loader
{
    QMutex mutex;
    bool tried = false;
    const Module *module = nullptr;
    QString error;
    QVector<void (*)()> followers;
};

Loader &loader()
{
    static Loader instance;
    return instance;
}

void load(Loader &state)
{
    QString error;
    const auto entry =
        reinterpret_cast<Entry>(QVUXHomeModuleFunction(kModuleFile, kEntrySymbol, error));
    state.module = entry ? entry() : nullptr;
    if (!state.module) {
        state.error =
            QCoreApplication::translate("NetworkModule", "The network module cannot be loaded: %1")
                .arg(error);
    }
}

} // namespace

const Module *module(QString *error)
{
    Loader &state = loader();
    QMutexLocker lock(&state.mutex);
    if (!state.tried) {
        state.tried = true;
        if (!state.module)
            load(state);
        if (state.module) {
            for (void (*follower)() : std::as_const(state.followers))
                follower();
        }
        state.followers.clear();
    }
    if (!state.module && error)
        *error = state.error;
    return state.module;
}

void useBuiltIn(const Module &builtIn)
{
    Loader &state = loader();
    QMutexLocker lock(&state.mutex);
    if (!state.tried)
        state.module = &builtIn;
}

void afterLoading(void (*function)())
{
    Loader &state = loader();
    QMutexLocker lock(&state.mutex);
    if (!state.tried)
        state.followers.append(function);
}

} // namespace network
