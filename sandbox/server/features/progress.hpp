#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// The achievements' types.
namespace Feat {
inline constexpr int BUILDING_RAISED = 1;
inline constexpr int PLAYER_LEVEL = 2;
inline constexpr int CASTLE_LEVEL = 3;
inline constexpr int ITEM_USED = 5;
/// The other resources follow, in their order.
inline constexpr int FOOD_PRODUCED = 6;
inline constexpr int CITIES_BEATEN = 10;
inline constexpr int CITIES_LOOTED = 11;
inline constexpr int CAMPS_LOOTED = 12;
inline constexpr int CAMPS_BURNED = 13;
inline constexpr int SPYING_DONE = 14;
inline constexpr int FIELDS_TAKEN = 15;
inline constexpr int ENEMIES_FALLEN = 16;
inline constexpr int ALLIES_HELPED = 17;
inline constexpr int ATTACKS_BEATEN_OFF = 19;
inline constexpr int WHEEL_SPUN = 20;
} // namespace Feat

/// The sum of the power of a player's buildings, troops wherever they are, researches and trophies.
double mightOf(const Rules& rules, const Realm& realm, const Player& player);

/// While one stands, `mightOf` reckons each player's might once and then gives it again: for what reads a realm that
/// does not change meanwhile, as a snapshot does, where an alliance's card and place ask for the might of every member
/// of every alliance. One that stands within another adds nothing.
class MightKept {
public:
    MightKept();
    ~MightKept();
    MightKept(const MightKept&) = delete;
    MightKept& operator=(const MightKept&) = delete;

private:
    bool _outermost;
};

/// Counts toward an achievement. Its levels, like the player's own, are awarded at the end of the turn.
void achieve(Turn& turn, int feat, double amount = 1);

} // namespace qm::sandbox
