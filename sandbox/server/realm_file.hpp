#pragma once

#include "sandbox/server/realm.hpp"

#include <filesystem>

namespace qm::sandbox {

/// Throws when the file cannot be read as a realm. A field that it lacks keeps its default.
Realm loadRealm(const std::filesystem::path& file);

/// Replaces the file in one step.
[[nodiscard]] bool saveRealm(const std::filesystem::path& file, const Realm& realm);
/// The two halves of `saveRealm`, for a saver that writes only what differs.
std::string stateText(const Realm& realm);
[[nodiscard]] bool storeState(const std::filesystem::path& file, const std::string& text);

} // namespace qm::sandbox
