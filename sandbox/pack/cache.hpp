#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace qm::pack {

/// Made files, kept by the hash of their recipe. Threads, processes and checkouts may share one folder. It is only
/// ever a shortcut: a cache that cannot be read or written makes the build slower, never wrong.
class Cache {
public:
    /// A cache that keeps nothing.
    Cache() = default;
    explicit Cache(std::filesystem::path folder);

    static std::string keyOf(std::string_view recipe);

    /// The bytes kept under `key`, or else those that `make` gives, which are then kept.
    std::string fetch(const std::string& key, const std::function<std::string()>& make) const;

private:
    std::filesystem::path _folder;
};

} // namespace qm::pack
