#include "sandbox/server/features/cities.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/map_layout.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/features/world.hpp"

#include <algorithm>
#include <cmath>

namespace qm::sandbox {
namespace {

constexpr int POPUP_MOVED = 7;
constexpr int POPUP_FOUNDED = 8;
constexpr int RELOCATION_ITEM = 49;
constexpr std::size_t MAX_NAME_LENGTH = 30;
constexpr double STARTING_RESOURCES = 1500;

Site freeSite(const Turn& turn, const Json& request) {
    const Site site{wholeNumber(request["lx"], -WORLD_RADIUS, WORLD_RADIUS),
                    wholeNumber(request["ly"], -WORLD_RADIUS, WORLD_RADIUS)};
    require(isFreeLand(turn.realm, site), Refusal::BAD_SITE);
    return site;
}

void announce(Turn& turn, int popup, const City& city) {
    turn.popup(popup, {{"cid", city.id}, {"x", city.x}, {"y", city.y}});
}

void rename(Turn& turn, const Json& request) {
    City& city = turn.city(request["cid"].toInt());
    city.name = checkedCityName(turn, request["n"], city.id);
    countDeed(turn, Goal::RENAME_CITY);
}

void relocate(Turn& turn, const Json& request) {
    City& city = turn.city(request["cid"].toInt());
    // Troops that stand somewhere may stay; those on the road would lose their way home.
    const bool isAway = std::ranges::any_of(turn.realm.squads, [&](const Squad& squad) {
        return squad.owner == turn.player.id && squad.city == city.id && hasMarchOf(turn.player, squad.key);
    });
    require(!isAway, Refusal::ARMIES_AWAY);
    moveCity(turn, city, freeSite(turn, request));
    spendOrBuyItem(turn, RELOCATION_ITEM, request["m"].toBool());
}

void buyCity(Turn& turn, const Json& request) {
    const int id = turn.player.cities.rbegin()->first + 1;
    require(!turn.rules.city(id).isNull(), Refusal::NO_MORE_CITIES);
    pay(turn, turn.city(), pathOf(turn.rules.city(id), false));
    const Site site = freeSite(turn, request);
    announce(turn, POPUP_FOUNDED, foundCity(turn, id, checkedCityName(turn, request["n"], id), site));
}

void hireBuilder(Turn& turn, const Json& request) {
    City& city = turn.city(request["cid"].toInt());
    const Json& offer = Rules::record(turn.rules.city(city.id)["builders"], ++city.builders);
    require(offer["enabled"].toBool() && offer["id"].toInt() == request["br"].toInt(), Refusal::NO_MORE_BUILDERS);
    if (!request["em"].toBool()) return pay(turn, city, pathOf(offer, true));
    require(offer["eventEnabled"].toBool(), Refusal::NOT_FOR_SALE);
    spendEventMoney(turn, offer["eventMoney"].toNumber());
}

void show(View& view) {
    for (const auto& [id, city] : view.player.cities) {
        // The place comes first: the client redraws the city's cell of the map when it hears of a name or a skin.
        view.value("cty.cod", {{"x", city.x}, {"y", city.y}}, id);
        view.value("cty.nam", {{"nam", city.name}}, id);
        view.value("cty.csi", {{"csi", city.skin}}, id);
        view.row({"blr.add", "blr.upd"}, "", {{"cnt", city.builders}}, id);
    }
}

} // namespace

std::string checkedName(const Json& name) {
    std::string trimmed = text::sanitized(text::trim(name.text()));
    const bool isPlain = std::ranges::all_of(trimmed, [](unsigned char letter) { return letter >= ' '; });
    require(isPlain && !trimmed.empty() && text::length(trimmed) <= MAX_NAME_LENGTH, Refusal::BAD_NAME);
    return trimmed;
}

Site randomSite(Turn& turn) {
    const RealmPlan& plan = realmPlan();
    const int side = plan.newcomersTo - plan.newcomersFrom + 1;
    // Where nothing is drawn over the city on the map, nor it over another, and its first camp finds room a mile off.
    const auto isClear = [&](Site site) {
        return !isOvershadowed(turn.realm, site) && !wouldCoverACity(turn.realm, CITY_CELL, site) &&
               campStepFrom(turn.realm, site) != nullptr;
    };
    return freeSiteNear(turn.realm, {plan.newcomersFrom + turn.roll(side), plan.newcomersFrom + turn.roll(side)},
                        isClear);
}

std::string checkedCityName(const Turn& turn, const Json& name, int id) {
    std::string checked = checkedName(name);
    require(!isCityNameTaken(turn.realm, checked, findValue(turn.player.cities, id)), Refusal::NAME_TAKEN);
    return checked;
}

bool isCityNameTaken(const Realm& realm, std::string_view name, const City* besides) {
    const std::string wanted = text::toLower(text::trim(name));
    return std::ranges::any_of(realm.players, [&](const auto& each) {
        return std::ranges::any_of(each.second.cities, [&](const auto& city) {
            return &city.second != besides && text::toLower(city.second.name) == wanted;
        });
    });
}

std::string freeCityName(const Realm& realm, std::string name, const City* besides) {
    if (!isCityNameTaken(realm, name, besides)) return name;
    const RealmPlan& plan = realmPlan();
    for (const auto& each : plan.names) {
        if (!isCityNameTaken(realm, each.city, besides)) return each.city;
    }
    for (const std::string& town : plan.towns) {
        if (!isCityNameTaken(realm, town, besides)) return town;
    }
    // More cities than names: the first names again, numbered.
    for (int number = 2;; ++number) {
        for (const auto& each : plan.names) {
            std::string numbered = fmt::format("{} {}", each.city, number);
            if (!isCityNameTaken(realm, numbered, besides)) return numbered;
        }
    }
}

City& foundCity(Turn& turn, int id, std::string name, Site site) {
    const City* replaced = findValue(turn.player.cities, id);
    std::string free = freeCityName(turn.realm, std::move(name), replaced);
    City& city = turn.player.cities[id] = {id, std::move(free), site.x, site.y};
    for (int resource = FOOD; resource <= STONE; ++resource) city.resources[resource] = STARTING_RESOURCES;
    for (const Slot& slot : turn.rules.slots(id)) {
        const auto isMissing = [&](int type) { return topLevel(turn.rules, city, type) == 0; };
        if (const int* type = findIf(slot.types, isMissing)) {
            const int buildingId = turn.rules.buildingOfType(id, *type)["id"].toInt();
            city.buildings.push_back({turn.newKey(), buildingId, 1, slot.x, slot.y});
        }
    }
    return city;
}

void addBuilding(Turn& turn, City& city, int type, int level) {
    const Json& record = turn.rules.buildingOfType(city.id, type);
    const Slot* free = findIf(turn.rules.slots(city.id), [&](const Slot& slot) {
        const auto standsThere = [&](const Building& building) { return building.x == slot.x && building.y == slot.y; };
        return slot.zone == record["zone"].toInt() && slot.types.empty() && !findIf(city.buildings, standsThere);
    });
    if (free) city.buildings.push_back({turn.newKey(), record["id"].toInt(), level, free->x, free->y});
}

void settleOnSlots(const Rules& rules, Realm& realm) {
    for (auto& [playerId, player] : realm.players) {
        for (auto& [cityId, city] : player.cities) {
            const auto& slots = rules.slots(cityId);
            const auto standsOn = [](const Slot& slot) {
                return [&slot](const Building& building) { return building.x == slot.x && building.y == slot.y; };
            };
            for (Building& building : city.buildings) {
                const auto onIt = [&](const Slot& slot) { return building.x == slot.x && building.y == slot.y; };
                if (findIf(slots, onIt)) continue;
                const int zone = rules.building(building.id)["zone"].toInt();
                // A building that has slots kept for it goes back to one of those, any other to a slot left free.
                const int type = typeOf(rules, building);
                const auto keptFor = [type](const Slot& slot) {
                    return std::ranges::find(slot.types, type) != slot.types.end();
                };
                const bool kept = findIf(slots, keptFor) != nullptr;
                const Slot* nearest = nullptr;
                double best = 0;
                for (const Slot& slot : slots) {
                    const bool suits = kept ? keptFor(slot) : slot.types.empty();
                    if (slot.zone != zone || !suits || findIf(city.buildings, standsOn(slot))) continue;
                    const double away = std::hypot(slot.x - building.x, slot.y - building.y);
                    if (!nearest || away < best) nearest = &slot, best = away;
                }
                if (!nearest) continue;
                building.x = nearest->x;
                building.y = nearest->y;
            }
        }
    }
}

void moveCity(Turn& turn, City& city, Site site) {
    vacate(turn.realm, {city.x, city.y});
    city.x = site.x;
    city.y = site.y;
    announce(turn, POPUP_MOVED, city);
}

Feature citiesFeature() {
    return {
        .requests = {{"act.ctr", rename}, {"act.ctp", relocate}, {"act.cta", buyCity}, {"act.blq", hireBuilder}},
        .show = show,
    };
}

} // namespace qm::sandbox
