/*
 * Works out what each city makes, stores and consumes from its buildings, troops and held fields
 * and from the player's researches and boosts, and runs the stocks forward in time. Both
 * produceUntil and showResources go through yieldOf, so the client is shown the rates that are
 * applied. Rates are not stored: produceUntil applies those of the moment of the call to the whole
 * span, so a change to buildings, troops, fields or boosts must come after production has been run
 * up to it. The level lookups and population counts read the same building lists.
 */
#include "sandbox/server/features/production.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

/// What a city has before its first house and farm.
constexpr int BASE_POPULATION = 50;
constexpr double BASE_CAPACITY = 5000;

// These three kinds of boost raise each resource but mana, beside the kind that bears the
// resource's own id.
constexpr int GOOD_TITLE_MINING = 10;
constexpr int BAD_TITLE_MINING = 19;
constexpr int VIP_MINING = 31;

/// Rates are per second.
struct Yield {
    // Where production stops, not a limit on the stock, which gifts may carry higher.
    double capacity = 0;
    // What the city's own producers make; research and boost are shares of this alone.
    double base = 0;
    double research = 0;
    double boost = 0;
    /// Of the fields that the city holds.
    double wild = 0;
    double upkeep = 0;

    double gross() const { return base + research + boost + wild; }
    // Negative when the troops eat more than comes in; produceUntil then drains the stock, down to
    // 0.
    double net() const { return gross() - upkeep; }
};

// Each building counts at its own level, and a city with none of the type gives 0.
double sumOf(const Rules& rules, const City& city, int type, std::string_view field) {
    double sum = 0;
    for (const Building& building : city.buildings) {
        const Json& record = rules.building(building.id);
        if (record["type"].toInt() == type) sum += Rules::level(record, building.level)[field].toNumber();
    }
    return sum;
}

/// The world's field types, in the order of the resources.
constexpr int FIELD_OF[] = {0, 5, 7, 6, 8};

// `resource` is an index into FIELD_OF, so mana must not get here; yieldOf returns before that.
double wildOf(const Rules& rules, const Realm& realm, const Player& player, const City& city, int resource) {
    double sum = 0;
    for (const auto& [key, place] : realm.world.changes) {
        // City ids repeat from player to player, so the owner has to match as well as the city.
        if (place.owner != player.id || place.ownerCity != city.id || place.type != FIELD_OF[resource]) continue;
        sum += locationLevel(rules, place.type, place.level)["r"].toNumber();
    }
    return sum;
}

Yield yieldOf(const Rules& rules, const Realm& realm, const Player& player, const City& city, int resource) {
    if (resource == MANA) {
        // The rate follows from the capacity, so that an empty store fills in exactly one day
        // whatever its size. Mana has no base capacity, so without a portal both are 0.
        const double capacity = sumOf(rules, city, PORTAL, "manaCapacity");
        return {.capacity = capacity, .base = capacity / DAY};
    }
    // A resource shares its id with the research and the boost that raise it.
    const int producer = FARM + resource - FOOD;
    Yield yield{BASE_CAPACITY + sumOf(rules, city, producer, "capacity"), sumOf(rules, city, producer, "rate")};
    // Research and boosts add up and do not multiply: a base of 2 with 10% research and 25% boosts
    // gives 2 + 0.2 + 0.5 = 2.7, not 2.75. What the fields yield is raised by neither.
    yield.research = yield.base * researchBonus(rules, player, resource);
    yield.boost = yield.base * boostBonus(player, {resource, GOOD_TITLE_MINING, BAD_TITLE_MINING, VIP_MINING});
    yield.wild = wildOf(rules, realm, player, city, resource);
    // Troops at home and in the stash eat from this city's store; the realm's squads are not
    // counted here, though powerOf does count them.
    for (const Counts* troops : {&city.units, &city.stashed}) {
        for (const auto& [id, count] : *troops) {
            if (rules.unit(id)["upkeepResourceType"].toInt() != resource) continue;
            yield.upkeep += count * unitLevel(rules, player, id)["upkeep"].toNumber();
        }
    }
    return yield;
}

void showResources(View& view, const City& city) {
    for (int resource = FOOD; resource <= MANA; ++resource) {
        const Yield yield = yieldOf(view.rules, view.realm, view.player, city, resource);
        Json::Members row{{"v", valueAt(city.resources, resource)}, {"g", yield.net()}, {"c", yield.capacity}};
        // Mana has its own message with these three figures only. The return also ends the loop,
        // which is right only while MANA is the last resource.
        if (resource == MANA) return view.value("mna.upd", {{"mna", row}}, city.id);

        row.insert(row.end(), {{"rid", resource},
                               {"t", yield.base},
                               {"r", yield.research},
                               {"b", yield.boost},
                               {"w", yield.wild},
                               {"u", yield.upkeep}});
        view.row({"rss.upd", "rss.upd", "", "rss"}, std::to_string(resource), row, city.id);
    }
}

void show(View& view) {
    for (const auto& [id, city] : view.player.cities) {
        showResources(view, city);
        const People people = peopleOf(view.rules, city);
        const Json counts = Json::object({{"i", people.idle()}, {"p", people.total}, {"w", people.workers}});
        view.value("pop.upd", {{"ppl", counts}}, id);
    }
    for (const Job* boost : jobsOf(view.player, BOOST)) {
        // Rows go by the job's key, so a boost that startBoost prolongs keeps its row and only its
        // end changes.
        view.row({"bst.add", "bst.upd", "bst.del", "bst"}, boost->key,
                 {{"bid", boost->subject}, {"v", boost->amount}, {"t", until(boost->ends)}});
    }
}

} // namespace

int typeOf(const Rules& rules, const Building& building) {
    return rules.buildingType(building.id);
}

int topLevel(const Rules& rules, const City& city, int type) {
    int level = 0;
    for (const Building& building : city.buildings) {
        if (typeOf(rules, building) == type) level = std::max(level, building.level);
    }
    return level;
}

const Json& keepLevel(const Rules& rules, const City& city) {
    // City ids must run on from MAIN_CITY in the order of this array: the first has a castle, the
    // second a fortress, the third a town hall.
    const int type = elementAt(std::array{CASTLE, FORTRESS, TOWN_HALL}, city.id - MAIN_CITY);
    return Rules::level(rules.buildingOfType(city.id, type), topLevel(rules, city, type));
}

const Json& unitLevel(const Rules& rules, const Player& player, int unitId) {
    const Json& unit = rules.unit(unitId);
    const City* home = findValue(player.cities, unit["cityId"].toInt());
    // The building is looked up in the city that the unit's record names. Without that city or
    // building the unit still counts as level 1.
    return rules.unitLevel(unitId, std::max(home ? topLevel(rules, *home, unit["buildingType"].toInt()) : 0, 1));
}

// The levels are as they stand now and are not refreshed, so an object made before a building
// rises gives old levels. `rules` is kept by reference and must outlive it.
TopLevels::TopLevels(const Rules& rules, const Player& player) : _rules(rules) {
    for (const auto& [cityId, city] : player.cities) {
        for (const Building& building : city.buildings) {
            const int type = typeOf(rules, building);
            const auto top = std::ranges::find_if(
                _tops, [&](const Top& each) { return each.cityId == cityId && each.type == type; });
            if (top == _tops.end()) {
                _tops.push_back({cityId, type, building.level});
            } else {
                top->level = std::max(top->level, building.level);
            }
        }
    }
}

const Json& TopLevels::unitLevel(int unitId) const {
    const Json& unit = _rules.unit(unitId);
    const int cityId = unit["cityId"].toInt();
    const int type = unit["buildingType"].toInt();
    const auto top =
        std::ranges::find_if(_tops, [&](const Top& each) { return each.cityId == cityId && each.type == type; });
    // A missing entry counts as 0 and is lifted to 1, which must stay in step with the free
    // `unitLevel`.
    return _rules.unitLevel(unitId, std::max(top == _tops.end() ? 0 : top->level, 1));
}

People peopleOf(const Rules& rules, const City& city) {
    People people{BASE_POPULATION + toInt(sumOf(rules, city, HOUSE, "population"))};
    // Relies on the four producers being numbered in a row from FARM to QUARRY.
    for (int producer = FARM; producer <= QUARRY; ++producer) {
        people.workers += toInt(sumOf(rules, city, producer, "workers"));
    }
    return people;
}

double researchBonus(const Rules& rules, const Player& player, int researchId) {
    return rules.researchLevel(researchId, valueAt(player.researches, researchId))["value"].toNumber() / 100;
}

double boostBonus(const Player& player, std::initializer_list<int> kinds) {
    double percent = 0;
    for (const Job* boost : jobsOf(player, BOOST)) {
        // Kinds add up: boosts of 25 and 10 give 0.35.
        if (contains(kinds, boost->subject)) percent += boost->amount;
    }
    return percent / 100;
}

void startBoost(Turn& turn, int kind, int percent, Time duration) {
    // One boost of each kind runs at a time, so the first match is the only one to look for.
    Job* running = findIf(turn.player.jobs, [&](const Job& job) { return job.kind == BOOST && job.subject == kind; });
    if (running && running->amount == percent) {
        // With 2 hours left, another 8 make 10.
        running->ends += duration;
        return;
    }
    // The new boost starts with its own duration alone; what was left of the old one is not
    // carried over.
    if (running) turn.cancel(*running);
    turn.start({.kind = BOOST, .subject = kind, .amount = percent, .duration = duration});
}

void produceUntil(Turn& turn, Time time) {
    // A time already reached changes nothing, so calling twice for the same moment does not
    // produce twice.
    if (time <= turn.now()) return;
    const auto seconds = static_cast<double>(time - turn.now());
    for (auto& [id, city] : turn.player.cities) {
        for (int resource = FOOD; resource <= MANA; ++resource) {
            const Yield yield = yieldOf(turn.rules, turn.realm, turn.player, city, resource);
            double& stock = city.resources[resource];
            // Gifts may overfill a store; they are kept, and production waits.
            const double next = clampTo(stock + yield.net() * seconds, 0, std::max(yield.capacity, stock));
            // Counts what reached the store, 100 in the first case above and not 200. Mana is left
            // out because the number after the four resources' feats is already CITIES_BEATEN.
            if (resource != MANA && next > stock) achieve(turn, Feat::FOOD_PRODUCED + resource - FOOD, next - stock);
            stock = next;
        }
    }
    // Moved only when all cities have been run, so that each is given the same span.
    turn.player.updated = time;
}

Feature productionFeature() {
    return {.show = show};
}

} // namespace qm::sandbox
