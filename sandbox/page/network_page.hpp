#pragma once

#include "sandbox/page/script_page.hpp"

#include <memory>

namespace qm::sandbox {

/// The networks whose pages the sandbox plays, by the short names of their launches.
inline constexpr std::string_view PAGE_NETWORKS[] = {"vk", "mr", "od", "fb"};

/// The short name of a network as `scripts/play --web` takes it ("vk", "mr", "odnoklassniki", "facebook"); empty for
/// one that it does not know.
std::string pageNetworkOf(std::string_view name);

/// The page of a network that hosts the client: the game maker's page and the network's page interface, with the
/// loader parameters of an account's launch. Throws a std::runtime_error for a network without a page or a script
/// that fails.
std::unique_ptr<ScriptPage> openNetworkPage(const std::string& webBase, const std::string& network, const Json& launch);

} // namespace qm::sandbox
