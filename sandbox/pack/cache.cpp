#include "sandbox/pack/cache.hpp"

#include "platform/base/crypto.hpp"
#include "sandbox/pack/files.hpp"

namespace qm::pack {

Cache::Cache(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::string Cache::keyOf(std::string_view recipe) {
    return crypto::md5Hex(recipe);
}

std::string Cache::fetch(const std::string& key, const std::function<std::string()>& make) const {
    if (_folder.empty()) return make();

    // An entry ends in the hash of its bytes, so one that a crash cut short is made again.
    const auto path = _folder / key.substr(0, 2) / key;
    if (auto entry = loadFile(path); entry && entry->size() >= key.size()) {
        const auto check = entry->substr(entry->size() - key.size());
        entry->resize(entry->size() - key.size());
        if (check == keyOf(*entry)) return std::move(*entry);
    }
    auto bytes = make();
    std::ignore = storeFile(path, bytes + keyOf(bytes));
    return bytes;
}

} // namespace qm::pack
