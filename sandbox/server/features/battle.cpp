/*
 * Weighs the two sides of a fight and works out who falls, what the survivors carry and what the
 * fallen are worth. Attack and health are summed over the fighters, with each unit's share raised
 * by its owner's boosts and its marshal's armour and lowered by the enemy's armour; fight then
 * compares attack times health. The losses go into the died and wounded lists of each fighter,
 * which loadOf, fallenWorth and fallenCount read, so those reflect a fight only once fight or
 * spyGetsThrough has run. The rest sets the figures of camps and the levels of marshals.
 */
#include "sandbox/server/features/battle.hpp"

#include "platform/base/containers.hpp"
#include "sandbox/server/features/production.hpp"

#include <cmath>
#include <limits>

namespace qm::sandbox {
namespace {

// Boosts of the player.
constexpr int ATTACK_RAISED = 8;
constexpr int HEALTH_RAISED = 9;
constexpr int ATTACK_LOWERED = 17;
constexpr int HEALTH_LOWERED = 18;
constexpr int LOAD_RAISED = 15;
constexpr int LOAD_LOWERED = 23;
constexpr int VIP_LOAD = 33;

// Armour codes: for all troops, then for groups 1 to 4 (melee, range, speed, uber).
constexpr int HEALTH_ARMOR = 1;
// The first codes lie five apart because armorFor adds the group to them: 6 is attack for all
// troops, 7 to 10 are attack for groups 1 to 4.
constexpr int ATTACK_ARMOR = 6;
constexpr int ENEMY_HEALTH_ARMOR = 11;
constexpr int ENEMY_ATTACK_ARMOR = 16;
constexpr int LOAD_ARMOR = 22;

constexpr int PLUNDER_RESEARCH = 9;

constexpr double HOSPITAL_SHARE = 0.4;
constexpr int UNIT_LEVELS = 15;

// A camp's outlaws: the computer's twins of the swordsman, the succubus and the spy.
constexpr int CAMP_UNITS[] = {14, 19, 16};
constexpr int CAMP_UNITS_PER_LEVEL_SQUARED = 2;
constexpr Time CAMP_BURN_PER_LEVEL = HOUR;
constexpr double CAMP_STORES_PER_LEVEL = 1500;

int groupOf(const Rules& rules, int unitId) {
    return rules.unit(unitId)["group"].toInt();
}

double boostOf(const Player* owner, std::initializer_list<int> kinds) {
    return owner ? boostBonus(*owner, kinds) : 0;
}

/// A code for all troops and the code of the unit's group, as a share.
double armorFor(const Rules& rules, const Fighter& fighter, int firstCode, int group) {
    // Outlaws have no owner and marshal 0 means that nobody leads, so neither gets anything from
    // armour.
    if (!fighter.owner || fighter.marshal == 0) return 0;
    double bonus = armorBonus(rules, *fighter.owner, fighter.marshal, firstCode);
    // The range matters: group 5 added to code 6 would give 11, which is the code against the
    // enemy's health.
    if (group >= 1 && group <= 4) bonus += armorBonus(rules, *fighter.owner, fighter.marshal, firstCode + group);
    return bonus;
}

/// What the strongest marshal of the enemy takes off, by that code.
double loweredBy(const Rules& rules, const Side& enemy, int firstCode, int group) {
    double lowered = 0;
    // Marshals of one side do not add up: with 0.1 and 0.25 the enemy loses 0.25.
    for (const Fighter& each : enemy.fighters) lowered = std::max(lowered, armorFor(rules, each, firstCode, group));
    return lowered;
}

Strength strengthOfFighter(const Rules& rules, const Fighter& fighter, const Side& enemy, double wall) {
    const double attackBoost = boostOf(fighter.owner, {ATTACK_RAISED}) - boostOf(fighter.owner, {ATTACK_LOWERED});
    // Lowering boosts are subtracted here, so they count as positive shares, unlike LOAD_LOWERED,
    // which loadOf adds.
    const double healthBoost = boostOf(fighter.owner, {HEALTH_RAISED}) - boostOf(fighter.owner, {HEALTH_LOWERED});
    Strength strength;
    for (const UnitGroup& group : fighter.units) {
        if (group.count <= 0) continue;
        const Json& record = unitAt(rules, group.id, group.level);
        const int kind = groupOf(rules, group.id);
        const double attack = 1 + attackBoost + armorFor(rules, fighter, ATTACK_ARMOR, kind) -
                              loweredBy(rules, enemy, ENEMY_ATTACK_ARMOR, kind);
        const double health = 1 + healthBoost + armorFor(rules, fighter, HEALTH_ARMOR, kind) -
                              loweredBy(rules, enemy, ENEMY_HEALTH_ARMOR, kind);
        // Shares add up before they multiply: 0.2 from a boost and 0.1 from armour, less 0.15 by
        // the enemy, give 1.15. The floor of 0 matters because Strength::value multiplies attack
        // by health, and two negative sums would come out as a positive might.
        strength.attack += group.count * record["attack"].toNumber() * std::max(attack, 0.0);
        strength.health += group.count * record["health"].toNumber() * std::max(health, 0.0);
    }
    // A wall of 40 makes health 1.4 times as great. Helpers on the same side who are not at home
    // get nothing from it.
    if (fighter.atHome) strength.health *= 1 + std::max(wall, 0.0) / 100;
    return strength;
}

/// A player's losses leave wounded for his hospital, wherever he fought; the outlaws of a camp have none.
void writeLosses(Fighter& fighter, double share) {
    // Both lists are reset to the length of units, so an index means the same squad entry in all
    // three. The counts in units stay as they marched.
    fighter.died.assign(fighter.units.size(), 0);
    fighter.wounded.assign(fighter.units.size(), 0);
    const bool hospital = fighter.owner || fighter.atHome;
    for (std::size_t index = 0; index < fighter.units.size(); ++index) {
        // Of 50 units at a share of 0.25, 12.5 rounds to 13 lost; 5 of them are wounded and the
        // other 8 died. Taking the dead as the remainder keeps the two sums equal to the loss.
        const int lost = lossOf(fighter.units[index].count, share);
        fighter.wounded[index] = hospital ? woundedOf(lost) : 0;
        fighter.died[index] = lost - fighter.wounded[index];
    }
}

} // namespace

// Levels outside 1 to 15 are pulled to the nearest end, so a unit of level 0 fights with the
// record of level 1.
const Json& unitAt(const Rules& rules, int unitId, int level) {
    return Rules::record(rules.unit(unitId)["levels"], std::clamp(level, 1, UNIT_LEVELS), "levelId");
}

double armorBonus(const Rules& rules, const Player& player, int marshal, int code) {
    const Marshal* leader = findIf(player.marshals, [&](const Marshal& each) { return each.id == marshal; });
    if (!leader) return 0;
    double percent = 0;
    for (const Armor& armor : leader->worn) {
        for (const Json& boost : Rules::record(rules["armors"], armor.id, "aid")["class"]["boosts"].items()) {
            // Boosts of the same code add up over all pieces worn: 5 and 10 percent give 0.15.
            if (boost["bid"].toInt() == code) percent += boost["v"].toNumber();
        }
    }
    return percent / 100;
}

Strength strengthOf(const Rules& rules, const Side& side, const Side& enemy) {
    Strength total;
    for (const Fighter& fighter : side.fighters) {
        const Strength one = strengthOfFighter(rules, fighter, enemy, side.wall);
        total.attack += one.attack;
        total.health += one.health;
    }
    return total;
}

int lossOf(int count, double share) {
    // Written as a negation so that a share that is not a number also counts as no loss.
    if (count <= 0 || !(share > 0)) return 0;
    return static_cast<int>(std::min<double>(count, std::floor(count * std::min(share, 1.0) + 0.5)));
}

int woundedOf(int lost) {
    return static_cast<int>(std::floor(lost * HOSPITAL_SHARE));
}

Outcome fight(const Rules& rules, Side& attackers, Side& defenders) {
    const double attack = strengthOf(rules, attackers, defenders).value();
    const double defence = strengthOf(rules, defenders, attackers).value();
    Outcome outcome{.attackerWins = attack > defence};
    const double winner = outcome.attackerWins ? attack : defence;
    const double loser = outcome.attackerWins ? defence : attack;
    outcome.ratio = loser > 0 ? winner / loser : std::numeric_limits<double>::infinity();
    // At 300 against 200 the ratio is 1.5, so the winner loses a third and the loser three
    // quarters. At equal strength both lose half; from a ratio of 2 on the loser loses everything.
    const double winnersShare = std::isinf(outcome.ratio) ? 0 : 1 / (2 * outcome.ratio);
    const double losersShare = std::min(1.0, outcome.ratio / 2);
    for (Fighter& fighter : attackers.fighters) {
        writeLosses(fighter, outcome.attackerWins ? winnersShare : losersShare);
    }
    for (Fighter& fighter : defenders.fighters) {
        writeLosses(fighter, outcome.attackerWins ? losersShare : winnersShare);
    }
    return outcome;
}

bool spyGetsThrough(const Rules& rules, Side& spies, const Side& watchers) {
    // Attack is set against health alone, not the product that fight uses. With no watchers the
    // health is 0, so any attack at all gets through.
    const bool through = strengthOf(rules, spies, watchers).attack > strengthOf(rules, watchers, spies).health;
    for (Fighter& fighter : spies.fighters) writeLosses(fighter, through ? 0 : 1);
    return through;
}

double loadOf(const Rules& rules, const Fighter& fighter) {
    double load = 0;
    for (std::size_t index = 0; index < fighter.units.size(); ++index) {
        const UnitGroup& group = fighter.units[index];
        // The wounded carry nothing, as they count among the fallen.
        const int survivors = group.count - elementAt(fighter.died, index) - elementAt(fighter.wounded, index);
        load += survivors * unitAt(rules, group.id, group.level)["load"].toNumber();
    }
    if (!fighter.owner) return load;
    // Boost 23 is sent and kept as a negative share.
    const double boosts = boostOf(fighter.owner, {LOAD_RAISED, LOAD_LOWERED, VIP_LOAD});
    // Group 0 makes armorFor read this one code and no code of a group.
    const double armor = armorFor(rules, fighter, LOAD_ARMOR, 0);
    // Boosts and armour add up, research multiplies the result: a load of 1000 with 0.25, 0.05 and
    // 0.1 becomes 1000 * 1.3 * 1.1 = 1430.
    return load * std::max(1 + boosts + armor, 0.0) * (1 + researchBonus(rules, *fighter.owner, PLUNDER_RESEARCH));
}

double fallenWorth(const Rules& rules, const Side& side) {
    double worth = 0;
    for (const Fighter& fighter : side.fighters) {
        for (std::size_t index = 0; index < fighter.units.size(); ++index) {
            const UnitGroup& group = fighter.units[index];
            const int fallen = elementAt(fighter.died, index) + elementAt(fighter.wounded, index);
            // The wounded are worth as much as the dead, so a hospital does not lessen the
            // experience.
            worth += fallen * unitAt(rules, group.id, group.level)["power"].toNumber();
        }
    }
    return worth;
}

int fallenCount(const Side& side) {
    int fallen = 0;
    for (const Fighter& fighter : side.fighters) {
        for (std::size_t index = 0; index < fighter.units.size(); ++index) {
            fallen += elementAt(fighter.died, index) + elementAt(fighter.wounded, index);
        }
    }
    return fallen;
}

std::vector<UnitGroup> campGarrison(int level) {
    const int at = std::clamp(level, 1, UNIT_LEVELS);
    std::vector<UnitGroup> units;
    // The count is per kind of unit: level 3 gives 2 * 3 * 3 = 18 of each of the three, 54 in all.
    for (const int unit : CAMP_UNITS) units.push_back({unit, at, CAMP_UNITS_PER_LEVEL_SQUARED * at * at});
    return units;
}

Time campBurnTime(int level) {
    // Grows without an upper limit, while campGarrison stops at level 15.
    return CAMP_BURN_PER_LEVEL * std::max(level, 1);
}

double campStores(int level) {
    return CAMP_STORES_PER_LEVEL * std::max(level, 1);
}

void trainMarshal(const Rules& rules, Marshal& marshal, double xp) {
    // The sum is made and capped as a double, since an int could overflow before the cap applied.
    // Fractions of experience are dropped at each call.
    marshal.xp = static_cast<int>(std::min<double>(marshal.xp + std::floor(xp), std::numeric_limits<int>::max()));
    const Json& ladder = rules["generalLevels"];
    while (true) {
        // A marshal's xp counts from his present level. If two levels need 100 and 150, then 270
        // raises him twice and leaves 20. Without a record for the next level he stays where he is
        // and keeps gathering xp.
        const int needed = Rules::record(ladder, marshal.level)["xp"].toInt();
        if (needed <= 0 || marshal.xp < needed || Rules::record(ladder, marshal.level + 1).isNull()) return;
        marshal.xp -= needed;
        ++marshal.level;
    }
}

} // namespace qm::sandbox
