#pragma once

#include "sandbox/server/turn.hpp"

/// The player's alliance, its members and holdings, and the alliance map.
namespace qm::sandbox {

/// "alm.rct": the alliance map's extent in hexes, whose size follows the login's network.
Json mapBounds(std::string_view network);

} // namespace qm::sandbox
