#pragma once

#include <string>
#include <type_traits>

namespace qm {

/// A library loaded while the program runs rather than with it, and kept loaded; its functions are found by name.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* name);

    /// Sets `function`, or the failure if the library lacks it.
    template <class Function>
    void find(Function& function, const char* symbol) {
        function = reinterpret_cast<Function>(address(symbol));
    }

    /// Why the library or one of the functions asked for is not there; empty while all are.
    const std::string& failure() const { return _failure; }

private:
    void* address(const char* symbol);

    const char* _name;
    void* _handle = nullptr;
    std::string _failure;
};

} // namespace qm
