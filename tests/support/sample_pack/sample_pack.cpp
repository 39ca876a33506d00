/*
 * Resolves logical paths to hash-named files through two JSON indexes, read once by the
 * constructor.
 */
#include "support/sample_pack/sample_pack.hpp"

#include "platform/base/json.hpp"
#include "support/harness/files.hpp"

#include <algorithm>

namespace qm::test {

PackReader::PackReader(std::filesystem::path folder) : _folder(std::move(folder)) {
    const auto preloader = Json::parse(asText(readFile(_folder / "preloader_md5.json")));
    // The first index's first entry names the second by its hash.
    const auto index = Json::parse(asText(readFile(_folder / preloader[0]["hash"].text())));
    for (const auto& entry : index.items()) {
        auto path = entry["file"].text();
        // An index entry "settings\config.bin" is thus found as "settings/config.bin".
        std::replace(path.begin(), path.end(), '\\', '/');
        _hashNames[path] = entry["hash"].text();
    }
}

std::string PackReader::read(const std::string& path) const {
    if (!contains(path)) throw std::runtime_error("the pack has no " + path);
    return std::string(asText(readFile(_folder / _hashNames.at(path))));
}

const PackReader& samplePack() {
    // Built on the first call, then shared by all callers.
    static const PackReader pack(buildDir() / "pack");
    return pack;
}

} // namespace qm::test
