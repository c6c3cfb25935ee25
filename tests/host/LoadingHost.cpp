// A host that links neither Qt nor the library: it loads it, uses it by name and unloads it, twice.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

class IVUXSession;
namespace ui::param::def {
class IUIContext;
}

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::exit(EXIT_FAILURE);
    }
}

template<typename Function>
Function *resolve(void *library, const char *name)
{
    void *address = dlsym(library, name);
    require(address, name);
    return reinterpret_cast<Function *>(address);
}

void useLibrary(const char *path, char **argv, const char *definitionFile)
{
    void *library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    require(library, dlerror());

    resolve<void(const char *, int, char **, IVUXSession *)>(library, "initDialogs")("", 1, argv,
                                                                                     nullptr);
    std::ofstream(definitionFile) << "DEFAULT_MACRO NAME value\n";
    const auto prompt =
        resolve<int(const char *, unsigned long long, ui::param::def::IUIContext *)>(
            library, "parameterPromptFromFile");
    constexpr int kNothingToPrompt = 101;
    require(prompt(definitionFile, 0, nullptr) == kNothingToPrompt, "prompting");
    resolve<void()>(library, "cleanupDialogs")();

    require(dlclose(library) == 0, "closing");
    require(!dlopen(path, RTLD_NOW | RTLD_NOLOAD), "unloading");
}

} // namespace

/// Takes the path of the library and that of a scratch file.
int main(int argc, char **argv)
{
    require(argc == 3, "arguments");
    useLibrary(argv[1], argv, argv[2]);
    useLibrary(argv[1], argv, argv[2]);
}
