#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The device's identity, which decides whose account it plays. It is the player's only credential: it lives in the
/// encrypted store, and must never be logged.
namespace qm::MobileData {

/// The current identity, made on first use. In lower case it is the device user id.
std::string UUID();

/// Each replaces the current identity and keeps the first.
void generateNewUUID();
void setUUID(std::string_view identity);

bool isOriginalUUID();
/// Returns to the first identity.
void resetUUID();

/// Of the first network interface.
std::optional<std::string> macAddress();

} // namespace qm::MobileData
