/*
 * Wraps dlopen and dlsym so that a missing library or symbol becomes a stored message and a null
 * result. Open must succeed before Symbol looks anything up.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/platform/PlatformLog.h"

namespace engine {

SharedLibrary SharedLibrary::Open(std::string_view tag, std::string soname) {
    SharedLibrary library;
    library.soname_ = std::move(soname);
    // RTLD_NOW makes unresolved references fail here, not at a later call; RTLD_LOCAL keeps the
    // library's symbols from resolving those of others.
    library.handle_ = dlopen(library.soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle_) {
        LogInfo(tag, "loaded " + library.soname_);
    } else {
        const char* why = dlerror();
        library.error_ = "cannot load " + library.soname_ + ": " + (why ? why : "no reason given");
        LogInfo(tag, library.error_);  // the caller says what goes missing with it
    }
    return library;
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    // Clears any older error, so the dlerror() below can only describe this lookup.
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (!symbol) {
        const char* why = dlerror();
        error_ = soname_ + " has no " + name + (why ? std::string(": ") + why : std::string());
    }
    return symbol;
}

}  // namespace engine
