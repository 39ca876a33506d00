/*
 * Opens a library and looks up its functions, giving null for each of them when the open failed.
 */
#include "platform/runtime/detail/loaded_library.hpp"

#include <fmt/format.h>

#include <dlfcn.h>

namespace qm {

LoadedLibrary::LoadedLibrary(const char* name) : _name(name), _handle(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
    if (_handle) return;
    const char* why = dlerror();
    _failure = why ? why : name;
}

void* LoadedLibrary::address(const char* symbol) {
    if (!_handle) return nullptr;
    void* found = dlsym(_handle, symbol);
    // The first failure stays, so a later missing function does not hide it.
    if (!found && _failure.empty()) _failure = fmt::format("{} lacks {}", _name, symbol);
    return found;
}

} // namespace qm
