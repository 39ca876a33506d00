#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// A mail's key: a number, as the client orders mails by it, unique across the groups and growing.
std::string newMailKey(Turn& turn);

} // namespace qm::sandbox
