#pragma once

#include "sandbox/server/turn.hpp"

/// Troops on the way, as squads of the realm (realm.hpp). Each leg of a march is a job of its owner, out and then home;
/// a reinforcement stays at its target until it is called back.
namespace qm::sandbox {

/// `target` is the squad's key, `subject` the march's type.
inline constexpr const char* MARCH_OUT = "march out";
inline constexpr const char* MARCH_HOME = "march home";

enum MarchType { ATTACK = 1, SPY = 2, REINFORCEMENT = 3, JOINT_ATTACK = 4, TEMPLE_MARCH = 5 };

struct MarchOrder {
    int cityId = MAIN_CITY;
    int type = ATTACK;
    /// 0 for none.
    int marshal = 0;
    Site target;
    /// By unit id; they leave the city.
    Counts units;
};

/// Refuses troops that the city lacks, a marshal who is not free, and a target off the world or at home.
const Squad& startMarch(Turn& turn, const MarchOrder& order);
/// Turns a squad of the player home from wherever it is or goes.
void callBack(Turn& turn, const std::string& squadKey);
/// Whether the player's squad of that key is on the way.
bool hasMarchOf(const Player& player, const std::string& squadKey);
/// "unt", as marches and detachments carry their units.
Json unitList(const std::vector<UnitGroup>& units);
/// In seconds, by the slowest of the units.
Time marchTime(const Rules& rules, const Player& player, Site from, Site to, const Counts& units);

} // namespace qm::sandbox
