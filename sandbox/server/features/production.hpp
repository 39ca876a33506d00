#pragma once

#include "sandbox/server/turn.hpp"

/// What follows from a city's buildings.
namespace qm::sandbox {

/// `subject` is the level being built, `target` the building.
inline constexpr const char* CONSTRUCTION = "construction";
/// `subject` is the kind of boost, `amount` its percentage.
inline constexpr const char* BOOST = "boost";

int typeOf(const Rules& rules, const Building& building);
/// The highest level among the city's buildings of that type, or 0.
int topLevel(const Rules& rules, const City& city, int type);
/// Of its castle, fortress or town hall.
const Json& keepLevel(const Rules& rules, const City& city);
/// The rule record of a unit's level, which follows the building that trains it.
const Json& unitLevel(const Rules& rules, const Player& player, int unitId);

/// The highest level of each building type in each of a player's cities, read once, so that the levels of all his
/// units cost one pass over his buildings and not one for each unit.
class TopLevels {
public:
    TopLevels(const Rules& rules, const Player& player);
    /// As `unitLevel` reads it.
    const Json& unitLevel(int unitId) const;

private:
    struct Top {
        int cityId;
        int type;
        int level;
    };

    const Rules& _rules;
    /// A few dozen, and read more often than written.
    std::vector<Top> _tops;
};

struct People {
    int total = 0;
    int workers = 0;

    int idle() const { return std::max(total - workers, 0); }
};
People peopleOf(const Rules& rules, const City& city);

/// As shares: 0.25 for 25%.
double researchBonus(const Rules& rules, const Player& player, int researchId);
double boostBonus(const Player& player, std::initializer_list<int> kinds);
/// An equal boost that is running is prolonged, one of another strength replaced.
void startBoost(Turn& turn, int kind, int percent, Time duration);

/// Runs every city's production on to that time, which becomes the turn's `now`.
void produceUntil(Turn& turn, Time time);

} // namespace qm::sandbox
