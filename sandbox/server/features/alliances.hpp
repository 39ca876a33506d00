#pragma once

#include "sandbox/server/features/world.hpp"
#include "sandbox/server/turn.hpp"

/// The player's alliance, its members and holdings, and the alliance map.
namespace qm::sandbox {

/// "alm.rct": the alliance map's extent in hexes, whose size follows the login's network.
Json mapBounds(std::string_view network);
/// "inf" of "lcn.inf": the place, its state, and "def", the squads that stand there, which only the members of its
/// holder are shown; the others get an empty list.
Json placeDetail(const Rules& rules, const Realm& realm, const RealmPlan::Landmark& landmark, Time now, int viewer);

} // namespace qm::sandbox
