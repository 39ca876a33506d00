#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// A player's or a city's name as it is stored. Refuses one that is empty, too long or holds control characters.
std::string checkedName(const Json& name);

/// Free land in the newcomers' square.
Site randomSite(Turn& turn);

/// With the buildings that have a fixed place.
City& foundCity(Turn& turn, int id, std::string name, Site site);
/// Puts a building on the first free slot that suits it, if there is one.
void addBuilding(Turn& turn, City& city, int type, int level);
/// Leaves wasteland where it stood.
void moveCity(Turn& turn, City& city, Site site);

} // namespace qm::sandbox
