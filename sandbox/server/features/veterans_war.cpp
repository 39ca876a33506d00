/*
 * Dresses a veteran's realm with a running war: squads standing at fields and cities, spies under
 * way and two old reports. It can also end that war and seat his marshals. In armVeteran the order
 * matters: marshals are hired before the squads they lead, and the neighbour's squad stands at the
 * player's city before the report of its arrival copies its units. A squad is tied to its owner by
 * city and marshal ids and to its march jobs by its key. makePeace follows these links back to
 * return units, release marshals and drop jobs.
 */
#include "platform/base/containers.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

#include <set>

namespace qm::sandbox {
namespace {

constexpr int REINFORCING_MARSHAL = 3;
constexpr int SPY_UNIT = 3;
constexpr Time SPIES_AWAY = 2 * HOUR;

Site siteOf(const City& city) {
    return {city.x, city.y};
}

// Moves up to the wanted count of each unit out of the city and returns the groups, each at the
// owner's level for that unit but at least 1. A city with 10 of a unit that is asked for 25 gives
// 10, and a unit it has none of makes no group.
std::vector<UnitGroup> takeFrom(const Rules& rules, Player& owner, City& city, const Counts& units) {
    std::vector<UnitGroup> taken;
    for (const auto& [unit, wanted] : units) {
        const int count = std::min(wanted, valueAt(city.units, unit));
        if (count <= 0) continue;
        city.units[unit] -= count;
        taken.push_back({unit, std::max(1, unitLevel(rules, owner, unit)["levelId"].toInt()), count});
    }
    return taken;
}

/// A squad that has stood at its place for a while, of troops besides those at home.
void standAt(Turn& turn, Player& owner, int marshal, const Counts& units, Site place, Time since) {
    City& home = owner.cities.at(MAIN_CITY);
    // The units are added first because takeFrom below removes them again. With 5 at home and 30
    // wanted, 35 stand there for a moment, 30 leave and the 5 remain.
    for (const auto& [unit, count] : units) home.units[unit] += count;
    // An id that no marshal has changes no state, as with the 0 passed for a ruler without
    // marshals; the squad is placed all the same.
    if (Marshal* leader = findIf(owner.marshals, [&](const Marshal& each) { return each.id == marshal; })) {
        leader->state = REINFORCING_MARSHAL;
    }
    // The units are taken while the squad is being built, so they are never both at home and away.
    // The march is dated as one hour long, ending at `since`.
    turn.realm.squads.push_back({.key = turn.newKey(),
                                 .owner = owner.id,
                                 .city = home.id,
                                 .marshal = marshal,
                                 .units = takeFrom(turn.rules, owner, home, units),
                                 .place = place,
                                 .march = REINFORCEMENT,
                                 .sent = since - HOUR,
                                 .arrived = since});
}

/// A marshal of the owner's for one more squad: every squad that stands somewhere is led by one, as a march needs.
int hireCaptain(const Realm& realm, Player& owner) {
    // The last id plus one is free only while the list runs in rising ids, so new marshals belong
    // at its end. Both numbers are read before the list grows, since afterwards the last marshal
    // is the captain himself.
    const int id = owner.marshals.empty() ? 1 : owner.marshals.back().id + 1;
    const int rank = owner.marshals.empty() ? 1 : owner.marshals.front().level;
    Marshal& captain =
        owner.marshals.emplace_back(namedMarshal(realm, id, said("words.captain", {asIs(houseOf(owner))})));
    captain.level = rank;
    captain.xp = 10 * rank;
    return id;
}

void fileOldReport(Turn& turn, Json body, Time sent, bool unread) {
    // fileReport can hand back null, and then there is nothing to mark.
    if (Report* filed = fileReport(turn, turn.player, std::move(body), sent)) filed->unread = unread;
}

} // namespace

// Raises the staff building until it seats the marshals that the player has at the time of the
// call, so it belongs after the last hire. With 5 marshals and 2, 4 and 6 seats at levels 1 to 3,
// a staff at level 1 climbs to 3. It stops at the last level that the rules know, even if that
// seats too few.
void seatMarshals(Turn& turn) {
    City& city = turn.city();
    const auto hired = static_cast<int>(turn.player.marshals.size());
    for (Building& staff : city.buildings) {
        if (typeOf(turn.rules, staff) != GENERAL_STAFF) continue;
        const auto seats = [&](int level) { return Rules::level(turn.rules.building(staff.id), level); };
        while (seats(staff.level)["maxGenerals"].toInt() < hired && !seats(staff.level + 1).isNull()) ++staff.level;
    }
}

void armVeteran(Turn& turn) {
    Player& player = turn.player;
    City& city = turn.city();
    const Site home = siteOf(city);
    const Time now = turn.now();
    const Alliance* alliance = findValue(turn.realm.alliances, VETERANS_ALLIANCE);
    if (!alliance) return;
    const auto isAlly = [&](const Player& each) { return alliance->members.contains(each.id); };
    Player* ally = nearestRuler(turn.realm, home, isAlly);
    // Whose spies come is for the realm's relations to say.
    Player* stranger = nearestFoe(turn.realm, player);
    // Asked before the first change to the realm, so that no half of the scene is left when one of
    // the two is not there.
    if (!ally || !stranger) return;

    // Two more marshals.
    const int fieldsMarshal = player.marshals.empty() ? 1 : player.marshals.back().id + 1;
    const int helpersMarshal = fieldsMarshal + 1;
    player.marshals.push_back(
        {.id = fieldsMarshal, .name = "Dunstan", .level = 4, .xp = 150, .worn = {{turn.newKey(), 2}}});
    player.marshals.push_back({.id = helpersMarshal, .name = "Edwin", .level = 3, .xp = 60});

    // His squad on his field, and another in the city of a neighbour of his alliance.
    const auto* field =
        findIf(turn.realm.world.changes, [&](const auto& each) { return each.second.owner == player.id; });
    // His field is looked for only among the changed cells. Where he holds none, the marshal is
    // still hired but leads no squad.
    if (field) standAt(turn, player, fieldsMarshal, {{1, 30}, {4, 10}}, field->second.site, now - 2 * HOUR);
    standAt(turn, player, helpersMarshal, {{1, 40}, {6, 20}}, siteOf(ally->cities.at(MAIN_CITY)), now - 5 * HOUR);

    // That neighbour's squad in Highmoor, under his marshal.
    const int allysMarshal = ally->marshals.empty() ? 0 : ally->marshals.front().id;
    standAt(turn, *ally, allysMarshal, {{1, 60}, {6, 30}}, home, now - 3 * HOUR);
    // A second member's squad beside it, so that a joint attack has two to choose from, and the first one's on his
    // field beside his own.
    Player* second = nearestRuler(turn.realm, home, [&](const Player& each) { return isAlly(each) && &each != ally; });
    // The second member is optional: with only one in the alliance to be found, the city has just
    // the first one's squad.
    if (second) {
        const int secondsMarshal = second->marshals.empty() ? 0 : second->marshals.front().id;
        standAt(turn, *second, secondsMarshal, {{1, 45}, {4, 15}}, home, now - 4 * HOUR);
    }
    // The ally's first marshal already leads the squad at the player's city, so this squad gets a
    // captain of its own.
    if (field) standAt(turn, *ally, hireCaptain(turn.realm, *ally), {{1, 25}}, field->second.site, now - HOUR);

    // Another neighbour's spies, two hours away.
    City& spyHome = stranger->cities.at(MAIN_CITY);
    // Added just before takeFrom draws the same 25, so that the stranger's own garrison is not
    // reduced.
    spyHome.units[SPY_UNIT] += 25;
    Squad spies{.key = turn.newKey(),
                .owner = stranger->id,
                .city = spyHome.id,
                .units = takeFrom(turn.rules, *stranger, spyHome, {{SPY_UNIT, 25}}),
                .place = home,
                .march = SPY,
                .sent = now};
    // One march is kept as two jobs, this one with the sender and the next with the player. Both
    // name the squad by its key and end at the same moment.
    const Job out{.kind = MARCH_OUT,
                  .cityId = spyHome.id,
                  .subject = spies.march,
                  .target = spies.key,
                  .duration = SPIES_AWAY,
                  .key = turn.newKey(),
                  .ends = now + SPIES_AWAY};
    stranger->jobs.push_back(out);
    // In the incoming job `amount` carries the sender's id, not a number of units.
    player.jobs.push_back({.kind = MARCH_IN,
                           .cityId = city.id,
                           .subject = out.subject,
                           .amount = stranger->id,
                           .target = spies.key,
                           .duration = SPIES_AWAY,
                           .key = turn.newKey(),
                           .ends = out.ends});
    // Moved into the realm last, because the jobs above still read the squad's key.
    turn.realm.squads.push_back(std::move(spies));

    // Two old reports, both read: a camp beaten yesterday, and the neighbour's help that arrived.
    const Site camp = player.campSite;
    // A group reads as unit, level and count, and `died` runs parallel to the groups: 9 of the 120
    // of unit 1 fell, and 1 of the 30 of unit 4.
    Fighter raiders{.owner = &player, .marshal = 1, .units = {{1, 6, 120}, {4, 3, 30}}, .died = {9, 1}};
    Fighter outlaws{.units = campGarrison(1)};
    for (const UnitGroup& group : outlaws.units) outlaws.died.push_back(group.count);
    Json battle = Json::object(
        {{"gid", BATTLE_REPORTS},
         {"tid", BATTLE_REPORT},
         {"p", ATTACKED},
         {"rid", WON},
         {"did", 1},
         {"uid", 0},
         {"cx", camp.x},
         {"cy", camp.y},
         {"t", titleRecord("camp_battle")},
         {"atc",
          reportSide(raiders, reportUser(turn.realm, &player, reportPlace(turn.rules, turn.realm, home, &player)), 0,
                     30, 36)},
         {"def",
          reportSide(outlaws, reportUser(turn.realm, nullptr, reportPlace(turn.rules, turn.realm, camp, nullptr)), 0,
                     10, 0)},
         {"rss", Json::array({Json::object({{"rid", FOOD}, {"v", 375}}), Json::object({{"rid", WOOD}, {"v", 375}}),
                              Json::object({{"rid", METAL}, {"v", 375}}), Json::object({{"rid", STONE}, {"v", 375}})})},
         {"gp", 25}});
    fileOldReport(turn, std::move(battle), now - DAY, false);
    // The search cannot come back empty, since standAt has placed such a squad of the ally's
    // above.
    const Squad& helpers = *findIf(turn.realm.squads, [&](const Squad& each) {
        return each.owner == ally->id && each.place == home && each.march == REINFORCEMENT;
    });
    Fighter help{.owner = ally, .marshal = allysMarshal, .units = helpers.units};
    Json arrived = Json::object(
        {{"gid", HELP_REPORTS},
         {"tid", HELP_REPORT},
         {"p", 0},
         {"rid", 0},
         {"did", HELP_ARRIVED},
         {"uid", ally->id},
         {"fn", ally->firstName},
         {"ln", ally->lastName},
         {"cx", home.x},
         {"cy", home.y},
         {"cn", city.name},
         {"t", titleRecord("help_arrived")},
         {"atc",
          reportSide(
              help, reportUser(turn.realm, ally, reportPlace(turn.rules, turn.realm, siteOf(ally->cities.at(1)), ally)),
              0, 0, 0)},
         {"def",
          reportSide({.owner = &player},
                     reportUser(turn.realm, &player, reportPlace(turn.rules, turn.realm, home, &player)), 0, 0, 0)}});
    fileOldReport(turn, std::move(arrived), now - 3 * HOUR, false);
}

// Ends the player's reinforcements wherever they stand, and other players' squads at his city or
// on his land whatever their march, so spies go too. A squad whose owner is not found stays as it
// is.
void makePeace(Turn& turn) {
    leaveTheWonder(turn);
    Player& player = turn.player;
    const Site home = siteOf(turn.city());
    std::set<std::string> ended;
    for (const Squad& squad : turn.realm.squads) {
        const bool own = squad.owner == player.id && squad.march == REINFORCEMENT;
        const bool guest =
            squad.owner != player.id && (squad.place == home || landAt(turn.realm, squad.place).owner == player.id);
        if (!own && !guest) continue;
        Player* owner = findValue(turn.realm.players, squad.owner);
        if (!owner) continue;
        City* city = findValue(owner->cities, squad.city);
        // If the city is gone its units are not returned, but the squad ends all the same.
        if (city) {
            for (const UnitGroup& group : squad.units) city->units[group.id] += group.count;
        }
        if (Marshal* leader = findIf(owner->marshals, [&](const Marshal& each) { return each.id == squad.marshal; })) {
            leader->state = 1;
        }
        // Only the key is noted here. Erasing inside the loop would invalidate its iterator, and
        // the keys are needed again for the jobs.
        ended.insert(squad.key);
    }
    std::erase_if(turn.realm.squads, [&](const Squad& squad) { return ended.contains(squad.key); });
    // Sender and target each hold a job for a march, so every player is searched. A job left
    // behind would point to a squad that no longer exists.
    for (auto& [id, each] : turn.realm.players) {
        std::erase_if(each.jobs, [&](const Job& job) {
            return (job.kind == MARCH_OUT || job.kind == MARCH_IN) && ended.contains(job.target);
        });
    }
}

} // namespace qm::sandbox
