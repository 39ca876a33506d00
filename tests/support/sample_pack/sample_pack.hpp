#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace qm::test {

/// A written content pack, read as the client reads it: through its two indexes.
class PackReader {
public:
    explicit PackReader(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return _folder; }

    /// Logical paths, with "/", to hash names.
    const std::map<std::string, std::string>& hashNames() const { return _hashNames; }
    bool contains(const std::string& path) const { return _hashNames.contains(path); }

    /// Throws if the pack has no such path ("settings/config.bin").
    std::string read(const std::string& path) const;

private:
    std::filesystem::path _folder;
    std::map<std::string, std::string> _hashNames;
};

/// The build folder's pack. A test folder that uses it says `TEST_USES support_sample_pack TEST_NEEDS content_pack`.
const PackReader& samplePack();

} // namespace qm::test
