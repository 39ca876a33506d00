#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm::pack {

/// Nothing if the file cannot be read.
std::optional<std::string> loadFile(const std::filesystem::path& path);

/// Makes the folders and replaces the file in one step, so that other threads and processes never see half of it.
/// Unlike the client's storage it does not wait for the disk: there are thousands of files, and all can be made again.
[[nodiscard]] bool storeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace qm::pack
