#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// A player's or a city's name as it is stored. Refuses one that is empty, too long or holds control characters.
std::string checkedName(const Json& name);
/// The same for a name that the player gives his city `id`: refuses with 1042 a name that another city bears.
std::string checkedCityName(const Turn& turn, const Json& name, int id);
/// Whether a city of the realm but `besides` bears the name, whatever the case of its letters.
bool isCityNameTaken(const Realm& realm, std::string_view name, const City* besides = nullptr);
/// The name, or, when another city bears it, the first of the realm's names for cities that none bears, so that a name
/// on the map, in a report or in a letter is one city's.
std::string freeCityName(const Realm& realm, std::string name, const City* besides = nullptr);

/// Free land in the newcomers' square.
Site randomSite(Turn& turn);

/// With the buildings that have a fixed place, and the name, or a free one if another city bears it.
City& foundCity(Turn& turn, int id, std::string name, Site site);
/// Puts a building on the first free slot that suits it, if there is one.
void addBuilding(Turn& turn, City& city, int type, int level);
/// A realm saved under an older plan of the cities may hold a building where no slot is now: it moves to the nearest
/// free slot of its zone, so that no free plot lies under it.
void settleOnSlots(const Rules& rules, Realm& realm);
/// Leaves wasteland where it stood.
void moveCity(Turn& turn, City& city, Site site);

} // namespace qm::sandbox
