#pragma once

#include "sandbox/server/turn.hpp"

/// Troops on the way, as squads of the realm (realm.hpp). Each leg of a march is a job of its owner, out and then home;
/// the owner of the place that it goes to, when he has a login, holds a copy of the way out, so that whoever of the
/// two catches up with the time first settles what happens there. A reinforcement stays at its target until it is
/// called back.
namespace qm::sandbox {

/// `target` is the squad's key, `subject` the march's type.
inline constexpr const char* MARCH_OUT = "march out";
inline constexpr const char* MARCH_HOME = "march home";
/// The copy of a way out that the owner of its target holds.
inline constexpr const char* MARCH_IN = "march in";

enum MarchType { ATTACK = 1, SPY = 2, REINFORCEMENT = 3, JOINT_ATTACK = 4, TEMPLE_MARCH = 5 };

struct MarchOrder {
    int cityId = MAIN_CITY;
    int type = ATTACK;
    /// 0 for none.
    int marshal = 0;
    Site target;
    /// By unit id; they leave the city.
    Counts units;
    /// Of a joint attack: the keys of the allied squads that stand in the city and go along.
    std::vector<std::string> partners;
};

/// Refuses troops that the city lacks, a marshal who is not free, an army above the command centre's limit, and a
/// target that the march may not go to.
const Squad& startMarch(Turn& turn, const MarchOrder& order);
/// Turns a squad of the player home from wherever it is or goes.
void callBack(Turn& turn, const std::string& squadKey);
/// Every squad that stands at the site as a reinforcement goes home, whoever's it is.
void clearPlace(Turn& turn, Site site);
/// The player is about to leave the alliance: his squads that stand at its places (its other members' cities and
/// fields, and what it holds of the temple, wonders and obelisks) go home, and so do its members' squads that stand at
/// his. Called while he is still a member, so that each way home takes as long as the way there did.
void partFrom(Turn& turn, const Alliance& alliance, int playerId);
/// Whether the player's squad of that key is on the way.
bool hasMarchOf(const Player& player, const std::string& squadKey);
/// The boost of a peace pact.
inline constexpr int PACT_BOOST = 7;
/// Whether the player's peace pact holds: nobody may march on him, and a march of his own would break it.
bool hasPact(const Player& player);
/// The player's pact has begun: the attacks and spies on their way to his places turn back where they are, each with
/// its sender's report of the pact, and leave his list of incoming marches now rather than vanish at his walls.
void meetPact(Turn& turn);
/// "unt", as marches and detachments carry their units.
Json unitList(const std::vector<UnitGroup>& units);
/// "gnr", the owner's marshal of that id as the reader sees him where troops march or stand; null for none.
Json marshalRecord(const Realm& realm, const Player& reader, const Player& owner, int marshal);

/// In seconds, as the client reckons it: the slowest unit over the straight distance, halved for spies, shortened by
/// research, boosts and the marshal's armour; help for the own alliance takes at most an hour.
Time marchTime(const Rules& rules, const Player& player, Site from, Site to, const std::vector<UnitGroup>& units,
               int type, int marshal, bool toAlly);
/// The largest army that a marshal may lead from that city.
int marchLimit(const Rules& rules, const Player& player, const City& city, int marshal);

/// Sends a neighbour's march of that kind from his main city at the player's place, with that army, which the
/// neighbour is given if he lacks it. For tests and the console.
const Squad& startRaid(Turn& turn, int from, int kind, Site place, const Counts& army);

} // namespace qm::sandbox
