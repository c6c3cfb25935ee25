#pragma once

#include <QtGlobal>

#include <dlfcn.h>

/// A C library that is loaded when the process first calls into it, in place of being linked: for
/// one that most processes never call (cryptography, archives), as loading it costs every process
/// memory and time. Its header is included as usual. A function such as `libCrypto()` (LibCrypto.h)
/// hands out the library, made on its first call, and each call names the function as the header
/// declares it: `VUX_ON_DEMAND(libCrypto(), RAND_bytes)(buffer, size)`.
///
/// The library stays loaded. A library or a function that is missing stops the process, as it would
/// have stopped at start had the library been linked.
class OnDemandLibrary
{
public:
    /// @p fileName as the linker would have recorded it: the library's name and major version.
    explicit OnDemandLibrary(const char *fileName)
        : fileName_(fileName)
        , handle_(dlopen(fileName, RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_)
            qFatal("%s cannot be loaded: %s", fileName_, dlerror());
    }

    void *symbol(const char *name) const
    {
        void *address = dlsym(handle_, name);
        if (!address)
            qFatal("%s has no function %s.", fileName_, name);
        return address;
    }

private:
    const char *fileName_;
    void *handle_;
};

/// The function @p name of @p library, found once; @p name is declared by the library's header.
/// A macro that the header defines as another name is followed to that name.
#define VUX_ON_DEMAND(library, name) VUX_ON_DEMAND_FUNCTION(library, name)
#define VUX_ON_DEMAND_FUNCTION(library, name)                                                      \
    ([] {                                                                                          \
        static const auto function = reinterpret_cast<decltype(&name)>((library).symbol(#name));   \
        return function;                                                                           \
    }())
