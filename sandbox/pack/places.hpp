#pragma once

#include <filesystem>

/// Where the tool looks unless told otherwise.
namespace qm::pack::places {

/// sandbox/content of the checkout that this was built from.
std::filesystem::path sources();

/// These two lie in the user's cache directory, which every checkout shares. scripts/setup installs the icons.
std::filesystem::path icons();
std::filesystem::path cache();

} // namespace qm::pack::places
