#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// Fills in the turn's blank player from the login request.
void foundPlayer(Turn& turn, PlayerKind kind, const Json& login);

} // namespace qm::sandbox
