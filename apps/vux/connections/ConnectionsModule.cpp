/*
 * Hands out one static table of four functions, after passing the built-in network module to the
 * network backend on every call.
 */
#include "vux/connections/ConnectionsModule.h"

#include "platform/commands/SignIn.h"
#include "vuxnetwork/NetworkBackend.h"

extern "C" __attribute__((visibility("default"))) const VuxConnectionsModule *vuxConnectionsModule()
{
    network::useBuiltIn(builtInNetworkModule());
    static const VuxConnectionsModule module{&revealSecret, &savedConnectionValues,
                                             &addNetworkAuthentication, &addDownloadProxy};
    return &module;
}
