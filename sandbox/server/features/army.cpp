#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/world.hpp"

// The state of troops and the equipment that no marshal wears.
namespace qm::sandbox {
namespace {

Json::Members describe(const Armor& armor) {
    return {{"akk", armor.key}, {"aid", armor.id}};
}

/// Units that only the realm's camps and strongholds field.
constexpr int BOT_UNIT = 2;

void showTroops(View& view) {
    for (const auto& [id, city] : view.player.cities) {
        // The stash first: a client that hears the units at home change reads both.
        view.counts({"wll.upd", "wll.upd", "wll.del", "unt"}, city.stashed, "uid", "c", id);
        view.counts({"unt.upd", "unt.upd", "unt.del", "unt"}, city.units, "uid", "c", id);
        view.counts({"rcv.add", "rcv.upd", "rcv.del", "unt"}, city.wounded, "uid", "c", id);
    }
}

void showEquipment(View& view) {
    for (const Armor& armor : view.player.armors)
        view.row({"arm.add", "", "arm.del", "arm"}, armor.key, describe(armor));
    // The client forgets no material, so one that is used up keeps its count of 0.
    for (const auto& [id, classes] : view.player.materials) {
        Json counts = Json::array();
        for (const auto& [grade, count] : classes) counts.push(Json::object({{"cid", grade}, {"c", count}}));
        view.row({"mat.add", "mat.upd", "", "mat"}, std::to_string(id), {{"mid", id}, {"cls", counts}});
    }
    for (const auto& [id, levels] : view.player.runes) {
        for (const auto& [level, count] : levels) {
            if (count == 0) continue;
            view.row({"run.add", "run.upd", "run.del", "run"}, fmt::format("{}.{}", id, level),
                     {{"rid", id}, {"lvl", Json::array().push(Json::object({{"lid", level}, {"c", count}}))}});
        }
    }
}

/// The units of a stash request: each a unit that players own, each count above 0.
Counts unitsOf(const Rules& rules, const Json& list) {
    require(list.isArray() && !list.items().empty());
    Counts units;
    for (const Json& entry : list.items()) {
        const int unit = wholeNumber(entry["uid"], 1, std::numeric_limits<int>::max());
        const Json& record = rules.unit(unit);
        require(!record.isNull() && record["accessory"].toInt() != BOT_UNIT);
        const int count = wholeNumber(entry["c"], 1, std::numeric_limits<int>::max());
        require(count <= std::numeric_limits<int>::max() - valueAt(units, unit));
        units[unit] += count;
    }
    return units;
}

/// Moves units between a city and its stash; what is asked for must be there, all or nothing.
void moveUnits(Counts& from, Counts& to, const Counts& units) {
    for (const auto& [unit, count] : units) require(count <= valueAt(from, unit), Refusal::TOO_FEW_TROOPS);
    for (const auto& [unit, count] : units) {
        from[unit] -= count;
        to[unit] += count;
    }
}

/// "act.wla": units hide in the stash, as many as its capacity holds.
void hideUnits(Turn& turn, const Json& request) {
    City& city = turn.city(wholeNumber(request["cid"], 1, std::numeric_limits<int>::max()));
    const Counts units = unitsOf(turn.rules, request["unt"]);
    const int stash = topLevel(turn.rules, city, STASH);
    require(stash > 0, Refusal::NO_BUILDING);
    const double capacity = Rules::level(turn.rules.buildingOfType(city.id, STASH), stash)["capacity"].toNumber();
    double hidden = 0;
    for (const auto& [unit, count] : city.stashed) hidden += count;
    for (const auto& [unit, count] : units) hidden += count;
    require(hidden <= capacity, Refusal::STASH_FULL);
    moveUnits(city.units, city.stashed, units);
    for (const auto& [unit, count] : units) countDeed(turn, Goal::HIDE_IN_STASH, unit, count);
}

/// "act.wld": hidden units come out of the stash.
void bringOutUnits(Turn& turn, const Json& request) {
    City& city = turn.city(wholeNumber(request["cid"], 1, std::numeric_limits<int>::max()));
    moveUnits(city.stashed, city.units, unitsOf(turn.rules, request["unt"]));
}

void show(View& view) {
    showTroops(view);
    showEquipment(view);
}

} // namespace

Feature armyFeature() {
    return {.requests = {{"act.wla", hideUnits}, {"act.wld", bringOutUnits}}, .show = show};
}

} // namespace qm::sandbox
