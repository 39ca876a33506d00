#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/trade.hpp"

namespace qm::sandbox {
namespace {

constexpr int POPUP_BUILT = 2;
constexpr int POPUP_UPGRADED = 3;
constexpr int ENGINEERING = 7;
constexpr int GOOD_TITLE_BUILDING = 13;
constexpr int BAD_TITLE_BUILDING = 21;
constexpr int MORPHOSIS_ITEM = 60;

City& cityOf(Turn& turn, const Json& request) {
    return turn.city(request["cid"].toInt());
}

Building& buildingOf(City& city, const std::string& key) {
    return found(findIf(city.buildings, [&](const Building& each) { return each.key == key; }), Refusal::NO_BUILDING);
}

/// The building that a request names, on which nobody may be working.
Building& idleBuilding(Turn& turn, const Json& request) {
    Building& building = buildingOf(cityOf(turn, request), request["bkk"].text());
    const auto works = jobsOf(turn.player, CONSTRUCTION);
    require(std::ranges::count(works, building.key, &Job::target) == 0, Refusal::BUILDING_BUSY);
    return building;
}

void pullDown(City& city, const Building& building) {
    std::erase_if(city.buildings, [key = building.key](const Building& each) { return each.key == key; });
}

void place(Turn& turn, City& city, Building& building, const Json& request) {
    const int x = request["x"].toInt();
    const int y = request["y"].toInt();
    const int zone = turn.rules.building(building.id)["zone"].toInt();
    const auto suits = [&](const Slot& slot) {
        return slot.x == x && slot.y == y && slot.zone == zone && slot.types.empty();
    };
    const auto blocks = [&](const Building& other) { return other.x == x && other.y == y && &other != &building; };
    require(findIf(turn.rules.slots(city.id), suits) && !findIf(city.buildings, blocks), Refusal::BAD_PLOT);
    building.x = x;
    building.y = y;
    building.flip = request["r"].toInt() < 0 ? -1 : 1;
}

bool hasRoomFor(const Rules& rules, const City& city, const Json& record) {
    if (record["singleton"].toBool())
        return std::ranges::count(city.buildings, record["id"].toInt(), &Building::id) == 0;
    const auto isResidential = [&](const Building& each) {
        const int type = typeOf(rules, each);
        return type >= BARRACKS && type <= QUARRY;
    };
    return std::ranges::count_if(city.buildings, isResidential) <
           keepLevel(rules, city)["maxResidentalBuildings"].toInt();
}

/// Work paid for with premium currency takes no time, and so no builder.
void startWork(Turn& turn, City& city, const Building& building, bool premium) {
    const Json& level = Rules::level(turn.rules.building(building.id), building.level + 1);
    require(!level.isNull(), Refusal::TOP_LEVEL);
    require(premium || std::ssize(jobsOf(turn.player, CONSTRUCTION, city.id)) < city.builders, Refusal::BUILDERS_BUSY);
    const Json& path = pathOf(level, premium);
    pay(turn, city, path);

    const double saved = researchBonus(turn.rules, turn.player, ENGINEERING) +
                         boostBonus(turn.player, {GOOD_TITLE_BUILDING, BAD_TITLE_BUILDING});
    turn.start({.kind = CONSTRUCTION,
                .cityId = city.id,
                .subject = building.level + 1,
                .target = building.key,
                .duration = toInt64(std::ceil(path["time"].toNumber() * std::max(1 - saved, 0.0)))});
}

void finishWork(Turn& turn, const Job& job) {
    Building& building = buildingOf(turn.city(job.cityId), job.target);
    building.level = job.subject;
    addTo(turn.player.xp, Rules::level(turn.rules.building(building.id), building.level)["xp"].toNumber());
    achieve(turn, Feat::BUILDING_RAISED);
    turn.popup(building.level == 1 ? POPUP_BUILT : POPUP_UPGRADED,
               {{"cid", job.cityId}, {"bid", building.id}, {"bl", building.level}});
}

void build(Turn& turn, const Json& request) {
    City& city = cityOf(turn, request);
    const Json& record = turn.rules.building(request["bid"].toInt());
    require(record["sell"].toBool() && record["cityId"].toInt() == city.id);
    require(hasRoomFor(turn.rules, city, record), Refusal::TOO_MANY_BUILDINGS);
    Building& building = city.buildings.emplace_back(Building{turn.newKey(), record["id"].toInt()});
    place(turn, city, building, request);
    startWork(turn, city, building, request["m"].toBool());
}

void upgrade(Turn& turn, const Json& request) {
    startWork(turn, cityOf(turn, request), idleBuilding(turn, request), request["m"].toBool());
}

void cancelWork(Turn& turn, const Json& request) {
    const Job& job = turn.job(CONSTRUCTION, request["ckk"]);
    City& city = turn.city(job.cityId);
    const Building& building = buildingOf(city, job.target);
    refund(turn, city, pathOf(Rules::level(turn.rules.building(building.id), job.subject), false));
    if (building.level == 0) pullDown(city, building);
    turn.cancel(job);
}

void demolish(Turn& turn, const Json& request) {
    const Building& building = idleBuilding(turn, request);
    require(turn.rules.building(building.id)["removable"].toBool(), Refusal::BUILDING_FIXED);
    pullDown(cityOf(turn, request), building);
}

void moveBuildings(Turn& turn, const Json& request) {
    City& city = cityOf(turn, request);
    for (const Json& entry : request["bld"].items()) {
        Building& building = buildingOf(city, entry["bkk"].text());
        require(turn.rules.building(building.id)["movable"].toBool(), Refusal::BUILDING_FIXED);
        place(turn, city, building, entry);
        countDeed(turn, Goal::MOVE_BUILDING);
    }
}

/// Turns a producer into the next kind. It gets a new key, since an update tells the client only a level.
void changeType(Turn& turn, const Json& request) {
    Building& building = idleBuilding(turn, request);
    const int type = typeOf(turn.rules, building);
    require(type >= FARM && type <= QUARRY, Refusal::CANNOT_USE);
    spendItem(turn, MORPHOSIS_ITEM);
    building.id = turn.rules.buildingOfType(request["cid"].toInt(), type == QUARRY ? FARM : type + 1)["id"].toInt();
    building.key = turn.newKey();
}

void show(View& view) {
    for (const auto& [cityId, city] : view.player.cities) {
        for (const Building& building : city.buildings) {
            view.row({"bld.add", "bld.upd", "bld.del", "bld"}, building.key,
                     {{"bkk", building.key},
                      {"bid", building.id},
                      {"l", building.level},
                      {"x", building.x},
                      {"y", building.y},
                      {"z", view.rules.building(building.id)["zone"]},
                      {"r", building.flip}},
                     cityId);
        }
    }
    for (const Job* job : jobsOf(view.player, CONSTRUCTION)) {
        view.row({"blq.add", "blq.upd", "blq.del", "blq"}, job->key,
                 {{"ckk", job->key},
                  {"bkk", job->target},
                  {"l", job->subject},
                  {"t", until(job->ends)},
                  {"s", job->duration}},
                 job->cityId);
    }
}

void speedUpWork(Turn& turn, const Json& request) {
    speedUp(turn, turn.job(CONSTRUCTION, request["ckk"]), request);
}

void finishWorkFree(Turn& turn, const Json& request) {
    finishFree(turn, turn.job(CONSTRUCTION, request["ckk"]));
}

} // namespace

Feature buildingsFeature() {
    return {
        .requests = {{"act.bda", build},
                     {"act.bdu", upgrade},
                     {"act.bdn", cancelWork},
                     {"act.bds", speedUpWork},
                     {"act.bdc", finishWorkFree},
                     {"act.bdd", demolish},
                     {"act.bdm", moveBuildings},
                     {"act.bmr", changeType}},
        .jobs = {{CONSTRUCTION, finishWork}},
        .show = show,
    };
}

} // namespace qm::sandbox
