#pragma once

#include "platform/connections/network/NetworkModule.h"

/// The network module's code, for a program that links it in place of loading the module.
const network::Module &builtInNetworkModule();
