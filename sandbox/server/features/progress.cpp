/*
 * Turns experience and achievement progress into levels and gifts, and reckons a player's might.
 * During a turn `achieve` only adds to progress; `settle` then awards levels until nothing more
 * rises. The might is the sum of the four parts from powerOf, which `show` sends one by one and
 * mightOf adds up. While a MightKept stands, mightOf keeps its sums in `keptMight`, which all
 * callers share.
 */
#include "sandbox/server/features/progress.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/features/trade.hpp"

namespace qm::sandbox {
namespace {

constexpr int MONEY_PER_LEVEL = 10;

/// Gives whether a level was gained.
bool raiseLevel(Turn& turn) {
    Player& player = turn.player;
    const Json& levels = turn.rules["levels"];
    const int needed = Rules::record(levels, player.level)["xp"].toInt();
    // At the last level there is no next record, so experience goes on gathering unspent.
    if (player.xp < needed || Rules::record(levels, player.level + 1).isNull()) return false;
    // Experience counts from the current level: with 130 points and 100 needed, 30 remain. One
    // call gives one level, and settle calls again.
    player.xp -= needed;
    const Json gift = Json::array().push(moneyPresent(MONEY_PER_LEVEL));
    // Braced lists are evaluated from left to right, so the level has risen before the gift is
    // granted.
    turn.tell("usr.lvl", {{"lvl", ++player.level}, {"prs", grant(turn, turn.city(), gift)}});
    return true;
}

bool raiseAchievements(Turn& turn) {
    auto& achievements = turn.player.achievements;
    // These two mirror a present state and are set, not added to, so that repeated passes do not
    // inflate them.
    achievements[Feat::PLAYER_LEVEL].progress = turn.player.level;
    achievements[Feat::CASTLE_LEVEL].progress = topLevel(turn.rules, turn.city(), CASTLE);

    // Stays null until the first push, which is how the end of the function knows whether anything
    // rose.
    Json raised;
    for (const Json& record : turn.rules["achievements"].items()) {
        Achievement& achievement = achievements[record["achievementType"].toInt()];
        const Json& next = Rules::record(record["levels"], achievement.level + 1, "level");
        // Progress is not spent, so the values are totals. Each pass gives at most one level: with
        // steps at 10 and 50, a progress of 60 takes two passes.
        if (next.isNull() || achievement.progress < next["value"].toNumber()) continue;
        raised.push(Json::object({{"tid", record["achievementType"]},
                                  {"l", ++achievement.level},
                                  {"xp", std::floor(achievement.progress)},
                                  {"prs", grant(turn, turn.city(), next["presents"])}}));
    }
    if (!raised.isNull()) turn.tell("acv.lvu", {{"acv", raised}});
    return !raised.isNull();
}

void settle(Turn& turn) {
    // Each can lead to the other.
    while (raiseLevel(turn) || raiseAchievements(turn)) {
    }
}

/// Of buildings, units, researches and trophies. His troops count wherever they are: at home, in the stash, on the
/// march and standing elsewhere, each at the level that his city gives its kind, so that a march changes nothing.
std::array<double, 4> powerOf(const Rules& rules, const Realm& realm, const Player& player) {
    // The order matters to the client: `show` sends each part's index plus one as its `pid`.
    std::array<double, 4> power{};
    const TopLevels levels(rules, player);
    const auto addTroops = [&](int id, int count) { power[1] += count * levels.unitLevel(id)["power"].toNumber(); };
    for (const auto& [cityId, city] : player.cities) {
        for (const Building& building : city.buildings) {
            power[0] += rules.buildingLevel(building.id, building.level)["power"].toNumber();
        }
        for (const Counts* troops : {&city.units, &city.stashed}) {
            for (const auto& [id, count] : *troops) addTroops(id, count);
        }
    }
    for (const Squad& squad : realm.squads) {
        // The realm's list holds everyone's squads.
        if (squad.owner != player.id) continue;
        for (const UnitGroup& group : squad.units) addTroops(group.id, group.count);
    }
    for (const auto& [id, level] : player.researches) {
        power[2] += rules.researchLevel(id, level)["power"].toNumber();
    }
    power[3] = trophiesMight(rules, player);
    return power;
}

void show(View& view) {
    const Player& player = view.player;
    view.value("usr.upd", {{"xp", player.xp}, {"lvl", player.level}});
    for (const auto& [type, achievement] : player.achievements) {
        view.row({"acv.upd", "acv.upd", "", "acv"}, std::to_string(type),
                 {{"tid", type}, {"l", achievement.level}, {"xp", std::floor(achievement.progress)}});
    }

    Json parts = Json::array();
    for (const double part : powerOf(view.rules, view.realm, player)) {
        parts.push(Json::object({{"pid", parts.size() + 1}, {"v", part}}));
    }
    view.value("pwr.upd", {{"pws", parts}});
}

} // namespace

namespace {

/// The sandbox runs on its loop's thread alone.
std::optional<std::unordered_map<const Player*, double>> keptMight;

} // namespace

double mightOf(const Rules& rules, const Realm& realm, const Player& player) {
    const auto reckon = [&] {
        const auto parts = powerOf(rules, realm, player);
        return std::accumulate(parts.begin(), parts.end(), 0.0);
    };
    if (!keptMight) return reckon();
    // Keyed by the player's address, so while sums are kept the players must stay where they are
    // in memory, and a change to one does not show in his might.
    const auto [entry, isNew] = keptMight->try_emplace(&player, 0.0);
    if (isNew) entry->second = reckon();
    return entry->second;
}

// Only the first keeper makes the map and clears it, so the end of an inner one leaves the outer
// one's sums in place.
MightKept::MightKept() : _outermost(!keptMight) {
    if (_outermost) keptMight.emplace();
}

MightKept::~MightKept() {
    if (_outermost) keptMight.reset();
}

void achieve(Turn& turn, int feat, double amount) {
    // Fractions are kept here and rounded down only when told: three times 0.4 is shown as 1.
    turn.player.achievements[feat].progress += amount;
}

Feature progressFeature() {
    return {.settle = settle, .show = show};
}

} // namespace qm::sandbox
