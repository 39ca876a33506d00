#pragma once

#include "game/core/app_settings.hpp"

namespace qm {

class Json;

/// Stores the addresses of config_android.json in `AppSettings` and `FileList`. False, with nothing stored, when the
/// text is not a JSON array that begins with an object.
bool applyConfigDocument(std::string_view text);

/// Reads an array of {id, host, port}; anything else gives no servers.
std::vector<ServerAddress> readServerList(const Json& list);

} // namespace qm
