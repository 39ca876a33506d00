#pragma once

#include "sandbox/server/turn.hpp"

/// The rules of a fight, over the pack's unit, building, research, armour and boost records. Nothing here is left to
/// chance: the same armies on the same day give the same outcome.
namespace qm::sandbox {

/// One squad in a fight, at the levels with which it marched.
struct Fighter {
    /// Null for the outlaws of a camp.
    const Player* owner = nullptr;
    int marshal = 0;
    std::vector<UnitGroup> units;
    /// Defends its owner's own city, behind the wall.
    bool atHome = false;
    /// The squad of the realm, if any.
    std::string squad;

    /// Filled in by `fight`, one for each entry of `units`.
    std::vector<int> died;
    /// Of those who fell, how many went to their owner's hospital instead.
    std::vector<int> wounded;
};

struct Side {
    std::vector<Fighter> fighters;
    /// In percent, for those who defend at home: the wall's defence less the boost against it.
    double wall = 0;
};

/// A side's might as a fight weighs it: the sum of its attack and the sum of its health.
struct Strength {
    double attack = 0;
    double health = 0;

    double value() const { return attack * health; }
};

Strength strengthOf(const Rules& rules, const Side& side, const Side& enemy);

struct Outcome {
    bool attackerWins = false;
    /// The winner's strength over the loser's; infinite against nobody.
    double ratio = 1;
};

/// Weighs the two sides and writes every fighter's losses. Equal strength goes to the defender, an empty defence
/// loses at once. Of the losses of players, attacking or defending, a share goes to the hospital.
Outcome fight(const Rules& rules, Side& attackers, Side& defenders);

/// Spies get through when their attack is greater than the health of the spies at the place. Failure costs them all,
/// a player's share of them wounded; success costs nothing. `spies` holds only the spying units.
bool spyGetsThrough(const Rules& rules, Side& spies, const Side& watchers);

/// Of a count, that share, halves rounded up, and never more than the count.
int lossOf(int count, double share);
/// The wounded of a player's count lost, rounded down.
int woundedOf(int lost);

/// The record of a unit at that level.
const Json& unitAt(const Rules& rules, int unitId, int level);
/// What a fighter's survivors carry, as the sum over its units of their load, raised by its owner's boosts and
/// research and its marshal's armour.
double loadOf(const Rules& rules, const Fighter& fighter);
/// The experience that the fallen of a side are worth.
double fallenWorth(const Rules& rules, const Side& side);
/// How many of a side fell, the wounded among them.
int fallenCount(const Side& side);

/// The outlaws that hold a camp of that level, unless the world puts others there.
std::vector<UnitGroup> campGarrison(int level);
/// How long a beaten camp burns.
Time campBurnTime(int level);
/// What a camp holds of each resource.
double campStores(int level);

/// The armour boosts of that code that the marshal wears, as a share.
double armorBonus(const Rules& rules, const Player& player, int marshal, int code);
/// Adds experience to a marshal and raises his level by the ladder.
void trainMarshal(const Rules& rules, Marshal& marshal, double xp);

} // namespace qm::sandbox
