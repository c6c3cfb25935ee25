#include "vux/connections/ConnectionsModule.h"

#include "platform/commands/SignIn.h"

extern "C" __attribute__((visibility("default"))) const VuxConnectionsModule *vuxConnectionsModule()
{
    static const VuxConnectionsModule module{&revealSecret, &savedConnectionValues,
                                             &addNetworkAuthentication, &addDownloadProxy};
    return &module;
}
