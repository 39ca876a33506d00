#pragma once

#include "platform/base/bytes.hpp"

#include <filesystem>

namespace qm::test {

/// build/PRESET
std::filesystem::path buildDir();

/// Both throw on failure; writing makes the folders on the way.
Bytes readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, ByteView bytes);

/// A fresh folder that is removed with all it holds.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace qm::test
