#pragma once

#include "platform/core/OnDemandLibrary.h"

/// OpenSSL's libcrypto, loaded by the first process that seals, opens or checks a signature.
inline OnDemandLibrary &libCrypto()
{
    static OnDemandLibrary library(VUX_CRYPTO_FILE);
    return library;
}

/// Calls libcrypto's @p name: `LIBCRYPTO(RAND_bytes)(buffer, size)`.
#define LIBCRYPTO(name) VUX_ON_DEMAND(libCrypto(), name)
