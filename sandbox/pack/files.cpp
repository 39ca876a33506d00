/*
 * Reads a whole file into a string, and writes one through a draft that is renamed over the
 * target.
 */
#include "sandbox/pack/files.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace qm::pack {

std::optional<std::string> loadFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

bool storeFile(const std::filesystem::path& path, std::string_view bytes) {
    static std::atomic<unsigned> serial;
    // Process id and serial give each writer its own draft, which lies beside the target because a
    // rename cannot cross file systems.
    const auto draft = fmt::format("{}.{}-{}.tmp", path.string(), getpid(), serial++);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Tested after close, whose flush can still fail, for instance on a full disk.
    if (file) {
        std::filesystem::rename(draft, path, error);
        if (!error) return true;
    }
    std::filesystem::remove(draft, error);
    return false;
}

} // namespace qm::pack
