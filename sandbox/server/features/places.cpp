/*
 * Answers a player's requests about places on the world map: giving up a field, calling a squad
 * out of a landmark's defence, and paging through a held landmark's history. The handlers make
 * their checks through `require` and `found` before they change or answer anything. Who holds a
 * field is kept in the realm's `world.changes` under `cellKey(site)`, where holdField writes the
 * holder and releaseField zeroes it. The history is not stored: listHistory works it out afresh
 * for each request.
 */
#include "sandbox/server/features/places.hpp"

#include "platform/base/containers.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

constexpr int MONEY_HISTORY = 1;
constexpr int UPGRADE_HISTORY = 2;
constexpr int MAX_PAGE = 100;

// Takes every number between the two ends as a field, so no other type may be numbered among them.
bool isField(int type) {
    return type >= FOOD_FIELD && type <= STONE_FIELD;
}

Site siteOf(const Json& x, const Json& y) {
    return {wholeNumber(x, -WORLD_RADIUS, WORLD_RADIUS), wholeNumber(y, -WORLD_RADIUS, WORLD_RADIUS)};
}

/// "act.lcd": a city gives up a field that it holds; the troops that stand there, his and his allies', go home.
void abandonField(Turn& turn, const Json& request) {
    const City& city = turn.city(request["cid"].toInt());
    const auto& changes = turn.realm.world.changes;
    // The request names the field by its key in `changes`, compared as text, so text that is no
    // key matches nothing and is refused below.
    const auto* entry =
        findIf(changes, [&](const auto& each) { return request["lkk"].text() == std::to_string(each.first); });
    require(entry && isField(entry->second.type) && entry->second.owner == turn.player.id &&
                entry->second.ownerCity == city.id,
            Refusal::NOT_YOUR_LAND);
    // Copied out first, so that the two calls below do not depend on `entry` still pointing at a
    // live element.
    const Site site = entry->second.site;
    clearPlace(turn, site);
    releaseField(turn.realm, site);
}

/// "act.dar": the marshal's squad leaves the defence of the place at once, and takes the road home.
void leaveDefence(Turn& turn, const Json& request) {
    const Site site = siteOf(request["lx"], request["ly"]);
    const auto* landmark = landmarkAt(site);
    require(landmark && landmark->type == wholeNumber(request["lid"], TEMPLE, OBELISK), Refusal::NOTHING_THERE);
    const int marshal = wholeNumber(request["gid"], 1, std::numeric_limits<int>::max());
    // The squad must be the player's own, stand here under that marshal and have no march under
    // its key; one already on the road is not found.
    const Squad& squad = found(findIf(turn.realm.squads, [&](const Squad& each) {
        return each.owner == turn.player.id && each.place == site && each.marshal == marshal &&
               !hasMarchOf(turn.player, each.key);
    }));
    callBack(turn, squad.key);
    turn.answerFirst = true;
    turn.tell("lcn.inf", {{"inf", placeDetail(turn.rules, turn.realm, *landmark, turn.now(), turn.player)}});
}

/// "act.hil": a page of a held place's treasury or upgrades, newest first, with the whole count.
void listHistory(Turn& turn, const Json& request) {
    const int kind = wholeNumber(request["hid"], MONEY_HISTORY, UPGRADE_HISTORY);
    const int from = wholeNumber(request["f"], 0, std::numeric_limits<int>::max());
    const int count = wholeNumber(request["c"], 1, MAX_PAGE);
    const Site site = siteOf(request["x"], request["y"]);
    const auto* landmark = landmarkAt(site);
    require(landmark != nullptr, Refusal::NOTHING_THERE);
    const Alliance& own = found(allianceOf(turn.realm, turn.player.id), Refusal::NO_ALLIANCE);
    const Place place = landAt(turn.realm, site);
    // Only the alliance that holds the place may read its history.
    require(place.alliance == own.id);

    const RealmPlan& plan = realmPlan();
    std::vector<int> members;
    for (const auto& [id, rank] : own.members) members.push_back(id);
    Json entries = Json::array();
    // `index` counts back from the newest entry, so it gives the same member and amount whichever
    // page asks for it.
    for (int index = from; index < std::min(from + count, plan.historyEntries); ++index) {
        // Members take turns: among three, index 4 falls to the second.
        const Player& member = turn.realm.players.at(members[static_cast<std::size_t>(index) % members.size()]);
        // Entries lie five hours apart: index 0 is 5 hours old, index 3 is 20. None is older than
        // the holding, so the rest share `since`, and the inner `min` keeps a later `since` from
        // giving a time still to come.
        const Time time = std::max(std::min(place.since, turn.now()), turn.now() - (index + 1) * 5 * HOUR);
        // Falls evenly with age: an amount of 1000 over 20 entries gives 1000 * 15 / 20 = 750 at
        // index 5. Upgrades carry 0.
        const int amount =
            kind == MONEY_HISTORY ? plan.historyAmount * (plan.historyEntries - index) / plan.historyEntries : 0;
        entries.push(Json::object(
            {{"hlc", Json::object({{"wx", site.x}, {"wy", site.y}, {"lid", place.type}, {"l", place.level}})},
             {"usr", Json::object({{"uid", member.id}, {"fn", member.firstName}, {"ln", member.lastName}})},
             {"am", amount},
             {"t", time}}));
    }
    turn.answerFirst = true;
    turn.tell(kind == MONEY_HISTORY ? "hsm.add" : "hsu.add",
              {{kind == MONEY_HISTORY ? "hsm" : "hsu", std::move(entries)}, {"cnt", plan.historyEntries}});
}

} // namespace

void holdField(Turn& turn, const City& city, Site site) {
    const Place place = landAt(turn.realm, site);
    require(isField(place.type) && !cityAt(turn.realm, site).city);
    const int prefecture = topLevel(turn.rules, city, PREFECTURE);
    // Refused here, before a level record is looked up for a prefecture that the city does not
    // have.
    require(prefecture > 0, Refusal::PREFECTURE_FULL);
    const Json& limits = Rules::level(turn.rules.buildingOfType(city.id, PREFECTURE), prefecture);
    long held = 0;
    for (const auto& [key, each] : turn.realm.world.changes) {
        // The site itself is left out, so a field that the city already holds needs no second
        // slot: with `maxWilds` 3 and three held, this one among them, `held` is 2 and passes.
        held += each.owner == turn.player.id && each.ownerCity == city.id && !(each.site == site);
    }
    require(held < limits["maxWilds"].toInt() && place.level <= limits["maxLevelWilds"].toInt(),
            Refusal::PREFECTURE_FULL);
    // Stores the whole place, not just the holder, so that a cell without an entry gets one
    // complete with type and level.
    Place& stored = turn.realm.world.changes[cellKey(site)] = place;
    stored.owner = turn.player.id;
    stored.ownerCity = city.id;
    stored.since = turn.now();
}

// Only the holder goes; the entry keeps its type and level, and a site without an entry is left
// alone. Since wildOf matches both ids, the city's income from the field ends with this.
void releaseField(Realm& realm, Site site) {
    if (Place* place = findValue(realm.world.changes, cellKey(site))) {
        place->owner = 0;
        place->ownerCity = 0;
    }
}

Feature placesFeature() {
    return {.requests = {{"act.lcd", abandonField}, {"act.dar", leaveDefence}, {"act.hil", listHistory}}};
}

} // namespace qm::sandbox
