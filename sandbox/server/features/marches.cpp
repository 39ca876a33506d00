#include "sandbox/server/features/marches.hpp"

#include "platform/base/containers.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

constexpr int GOING = 1;
constexpr int WAITING = 2;
constexpr int COMING_BACK = 3;
constexpr int FREE_MARSHAL = 1;
constexpr int ATTACKING_MARSHAL = 2;
constexpr int REINFORCING_MARSHAL = 3;
constexpr int NO_MARSHAL = -1;

Squad* squadOf(Realm& realm, int owner, const std::string& key) {
    return findIf(realm.squads, [&](const Squad& each) { return each.owner == owner && each.key == key; });
}

const Job* legOf(const Player& player, const std::string& key) {
    return findIf(player.jobs, [&](const Job& job) {
        return (job.kind == std::string_view(MARCH_OUT) || job.kind == std::string_view(MARCH_HOME)) &&
               job.target == key;
    });
}

Counts countsOf(const Squad& squad) {
    Counts counts;
    for (const UnitGroup& group : squad.units) counts[group.id] += group.count;
    return counts;
}

Site homeOf(const Player& player, const Squad& squad) {
    const City* city = findValue(player.cities, squad.city);
    return city ? Site{city->x, city->y} : squad.place;
}

void setMarshal(Player& player, int marshal, int state) {
    if (Marshal* leader = findIf(player.marshals, [&](const Marshal& each) { return each.id == marshal; })) {
        leader->state = state;
    }
}

void goHome(Turn& turn, Squad& squad) {
    const Time time = marchTime(turn.rules, turn.player, squad.place, homeOf(turn.player, squad), countsOf(squad));
    turn.start(
        {.kind = MARCH_HOME, .cityId = squad.city, .subject = squad.march, .target = squad.key, .duration = time});
}

/// Nobody fights yet: an attack that arrives turns home, a reinforcement stays.
void arrive(Turn& turn, const Job& leg) {
    Squad* squad = squadOf(turn.realm, turn.player.id, leg.target);
    if (!squad) return;
    if (squad->march == REINFORCEMENT) return setMarshal(turn.player, squad->marshal, REINFORCING_MARSHAL);
    goHome(turn, *squad);
}

void returnHome(Turn& turn, const Job& leg) {
    Squad* squad = squadOf(turn.realm, turn.player.id, leg.target);
    if (!squad) return;
    if (City* city = findValue(turn.player.cities, squad->city)) {
        for (const auto& [unit, count] : countsOf(*squad)) city->units[unit] += count;
    }
    setMarshal(turn.player, squad->marshal, FREE_MARSHAL);
    std::erase_if(turn.realm.squads, [&](const Squad& each) { return &each == squad; });
}

void show(View& view) {
    const Player& player = view.player;
    for (const Squad& squad : view.realm.squads) {
        if (squad.owner != player.id || squad.march == 0) continue;
        const Job* leg = legOf(player, squad.key);
        if (!leg && squad.march != REINFORCEMENT) continue;
        const Place land = landAt(view.realm, squad.place);
        const Settler settler = cityAt(view.realm, squad.place);
        const Json target = Json::object({{"lid", settler.city ? CITY_CELL : land.type},
                                          {"lv", land.level},
                                          {"lx", squad.place.x},
                                          {"ly", squad.place.y}});
        const int direction = !leg ? WAITING : leg->kind == std::string_view(MARCH_OUT) ? GOING : COMING_BACK;
        const Time whole =
            leg ? leg->duration : marchTime(view.rules, player, homeOf(player, squad), squad.place, countsOf(squad));
        view.row({"mrq.add", "mrq.upd", "mrq.del", "mrq"}, squad.key,
                 {{"mkk", squad.key},
                  {"mid", squad.march},
                  {"d", direction},
                  {"gid", squad.marshal == 0 ? NO_MARSHAL : squad.marshal},
                  {"lcn", target},
                  {"t", leg ? until(leg->ends) : Json(0)},
                  {"s", whole},
                  {"unt", unitList(squad.units)}},
                 squad.city);
    }
}

} // namespace

Json unitList(const std::vector<UnitGroup>& units) {
    Json list = Json::array();
    for (const UnitGroup& group : units) {
        list.push(Json::object({{"uid", group.id}, {"c", group.count}, {"l", group.level}}));
    }
    return list;
}

Time marchTime(const Rules& rules, const Player& player, Site from, Site to, const Counts& units) {
    const Json& common = rules["common"];
    double slowest = common["maxUnitsSpeed"].toNumber();
    for (const auto& [unit, count] : units) {
        if (count > 0) slowest = std::min(slowest, unitLevel(rules, player, unit)["speed"].toNumber());
    }
    slowest = std::max({slowest, common["minUnitsSpeed"].toNumber(), 1.0});
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    const double ratio = common["marchRatio"].toNumber() > 0 ? common["marchRatio"].toNumber() : 1;
    return static_cast<Time>(common["marchConstant"].toNumber() + std::ceil(distance * HOUR / slowest * ratio));
}

const Squad& startMarch(Turn& turn, const MarchOrder& order) {
    Player& player = turn.player;
    City& city = turn.city(order.cityId);
    const Site home{city.x, city.y};
    require(order.type >= ATTACK && order.type <= TEMPLE_MARCH && !(order.target == home));
    require(std::max(std::abs(order.target.x), std::abs(order.target.y)) <= WORLD_RADIUS, Refusal::BAD_SITE);
    Squad squad{.key = turn.newKey(), .owner = player.id, .city = city.id, .place = order.target, .march = order.type};
    for (const auto& [unit, count] : order.units) {
        if (count == 0) continue;
        int& present = city.units[unit];
        require(count > 0 && count <= present, Refusal::NO_RESOURCES);
        present -= count;
        squad.units.push_back({unit, std::max(1, unitLevel(turn.rules, player, unit)["id"].toInt()), count});
    }
    require(!squad.units.empty());
    if (order.marshal != 0) {
        Marshal& leader = found(findIf(player.marshals, [&](const Marshal& each) { return each.id == order.marshal; }));
        require(leader.state == FREE_MARSHAL);
        leader.state = order.type == REINFORCEMENT ? REINFORCING_MARSHAL : ATTACKING_MARSHAL;
        squad.marshal = order.marshal;
    }
    const Time time = marchTime(turn.rules, player, home, order.target, order.units);
    turn.start({.kind = MARCH_OUT, .cityId = city.id, .subject = order.type, .target = squad.key, .duration = time});
    return turn.realm.squads.emplace_back(std::move(squad));
}

void callBack(Turn& turn, const std::string& squadKey) {
    Squad& squad = found(squadOf(turn.realm, turn.player.id, squadKey), Refusal::WORK_FINISHED);
    const Job* leg = legOf(turn.player, squadKey);
    require(!leg || leg->kind != std::string_view(MARCH_HOME), Refusal::WORK_FINISHED);
    if (leg) {
        // It turns where it stands, and goes back as far as it came.
        const Time travelled = turn.now() - (leg->ends - leg->duration);
        turn.cancel(*leg);
        turn.start({.kind = MARCH_HOME,
                    .cityId = squad.city,
                    .subject = squad.march,
                    .target = squad.key,
                    .duration = std::max<Time>(travelled, 1)});
        return;
    }
    goHome(turn, squad);
}

bool hasMarchOf(const Player& player, const std::string& squadKey) {
    return legOf(player, squadKey) != nullptr;
}

Feature marchesFeature() {
    return {.jobs = {{MARCH_OUT, arrive}, {MARCH_HOME, returnHome}}, .show = show};
}

} // namespace qm::sandbox
