/*
 * Works out the default folders from the build's settings and the user's environment.
 */
#include "sandbox/pack/places.hpp"

#include <cstdlib>

namespace qm::pack::places {
namespace {

std::filesystem::path userCache() {
    // An empty variable counts as unset.
    if (const char* folder = std::getenv("XDG_CACHE_HOME"); folder && *folder) return folder;
    const char* home = std::getenv("HOME");
    // Without HOME this is ".cache", relative to the working directory.
    return std::filesystem::path(home ? home : "") / ".cache";
}

} // namespace

std::filesystem::path sources() {
    return QM_CONTENT_SOURCES;
}

std::filesystem::path icons() {
    return userCache() / "quillmoor/icons/node_modules/@iconify-json/game-icons/icons.json";
}

std::filesystem::path cache() {
    return userCache() / "quillmoor/pack";
}

} // namespace qm::pack::places
