#pragma once

#include "sandbox/server/turn.hpp"

#include <functional>

/// The server's own rulers and their alliances.
namespace qm::sandbox {

/// The first id of a ruler of the server's own; people have those below.
inline constexpr int FIRST_RULER = 1001;
/// The alliance whose deputy the veteran is.
inline constexpr int VETERANS_ALLIANCE = 2;

/// Gives a realm that has no world one, from `seed`: the rulers with their cities, their alliances, the places that
/// these hold and the squads that garrison them. Players saved before their camps were kept get them too.
void makeWorld(const Rules& rules, Realm& realm, std::uint32_t seed, Time now);

/// The name that a ruler's marshals bear: his last name, or his first where the last is an English epithet ("of
/// Greymere", "the Tall"), which reads wrong after a title in English and in every other language.
std::string houseOf(const Player& ruler);
/// A marshal whom the realm names for one of its rulers ("words.captain", "words.warden"), each reader in his own
/// language; his `name` holds the English words, for what reads it as it stands.
Marshal namedMarshal(const Realm& realm, int id, Phrase name);

/// The realm's ruler with a city whose first city is nearest to `site` among those that `wanted`, or null.
Player* nearestRuler(Realm& realm, Site site, const std::function<bool(const Player&)>& wanted);
/// Whether two players are friends in the realm: one and the same, members of one alliance, or members of alliances
/// of which either calls the other its friend.
bool areFriends(const Realm& realm, int one, int other);
/// Whether the realm has a ruler march on a player, his cities and fields, and the places of his alliance: never a
/// friend of his, nor a ruler whose peace pact holds, which the march would break, nor on a player whose pact holds.
bool mayMarchOn(const Realm& realm, const Player& ruler, const Player& target);
/// The ruler who marches on the player: the nearest of an alliance that the player's calls its enemy, else the nearest
/// of the others who may; null when none may.
Player* nearestFoe(Realm& realm, const Player& of);

/// Free land beside the home of the veteran's alliance.
Site veteransSite(const Realm& realm);
/// Makes the player the deputy of that alliance, holding a food field beside his city.
void joinVeteransAlliance(Turn& turn);
/// Pitches the outlaws' camp of level 1 a mile from the player's city, and the events' camp beside it, neither where
/// the map would draw it over a city.
void settleCamps(Turn& turn);
/// The step from a city at `home`, built or not, to the free land a mile off where its tutorial's camp would stand
/// drawn over no city; null for none.
const Site* campStepFrom(const Realm& realm, Site home);
/// The camps nearest a newcomer's city are of the first level, which the troops of his first quests can beat.
void tameCampsAround(Turn& turn);
/// The veteran's own squad among the members' at his alliance's wonder, led by a marshal hired for it; part of his
/// founding. He is the last marshal hired, so that `leaveTheWonder` leaves no gap in their ids.
void standAtTheWonder(Turn& turn);
/// Takes that squad and its marshal away again, for a test that needs the seat free.
void leaveTheWonder(Turn& turn);
/// The veteran's wars, part of his founding after his alliance: his squad on his field, another helping a neighbour of
/// his alliance, under two more marshals; that neighbour's squad in his city and on his field, and a second
/// neighbour's in his city; another neighbour's spies two hours away; and two old reports.
void armVeteran(Turn& turn);
/// Raises the general staff of the player's city until it has a seat for each of his marshals.
void seatMarshals(Turn& turn);
/// Ends those wars again, for a test that needs the map or the roads without them: the wonder is left, his other squads
/// and the neighbour's go home with their marshals, who stay hired, and the spies never leave. The reports stay.
void makePeace(Turn& turn);
/// The veteran's bookmarks: all five flags, near and far, a ruler's city and his alliance's wonder among them.
void markVeteransPlaces(Turn& turn);

} // namespace qm::sandbox
