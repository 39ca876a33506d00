#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// Fills in the turn's blank player from the login request.
void foundPlayer(Turn& turn, PlayerKind kind, const Json& login);

/// Takes a new player past the tutorial: every quest done, none open.
void finishTutorial(Turn& turn);

/// Raises the city to that castle level, with buildings, walls and troops to match, as the veteran's is at 9.
void growCity(Turn& turn, City& city, int castle);

} // namespace qm::sandbox
