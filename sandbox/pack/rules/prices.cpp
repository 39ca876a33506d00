/*
 * Translates costs and rewards, written as terms of a name and an amount, into typed JSON objects.
 * A name is tried against the fixed words and resources first and looked up in the rulebook only
 * after that; a record from an unsuitable table is refused with a SourceError. A cost yields two
 * paths, one paid in time and goods and one paid at once in crystals, and a running worth links
 * them: pricing the first path adds up what the second costs by default.
 */
#include "sandbox/pack/rules/prices.hpp"

#include "platform/base/containers.hpp"

#include <cmath>

namespace qm::pack {
namespace {

// These numbers are written out as a price's "type", so their order matters. Presents have a
// numbering of their own: a resource is 3 in a price but 4 in a present.
enum PriceType { ITEM = 1, MONEY, RESOURCE, EVENT_MONEY, POPULATION, ALLIANCE_MONEY, MATERIAL };

// The position gives the resource its id, so reordering the names would change the ids written.
constexpr std::array<std::string_view, 5> RESOURCES{"food", "wood", "metal", "stone", "mana"};

/// The items that the client has an icon for in a price.
constexpr std::array PRICE_ITEMS{46, 70, 71, 78, 159, 165};

constexpr double SECONDS_PER_GEM = 120;
constexpr double RESOURCES_PER_GEM = 250;
constexpr double GEMS_PER_PLAIN_MATERIAL = 8;

[[noreturn]] void misplaced(const Term& term, std::string_view place, const Where& where) {
    throw SourceError(where, fmt::format("\"{}\" cannot stand in a {}", term.name, place));
}

Json amount(PriceType type, int value) {
    return Json::object({{"type", type}, {"value", value}});
}

/// Adds to `gems` what an item or material is worth.
Json makePrice(const Rulebook& book, const Term& term, double& gems, const Where& where) {
    if (const int id = resourceId(term.name)) return amount(RESOURCE, term.whole()).add("id", id);
    if (term.name == "people") return amount(POPULATION, term.whole());
    if (term.name == "treasury") return amount(ALLIANCE_MONEY, term.whole());

    const auto [table, record, materialClass] = book.find(term.name, 1, where);
    if (table == "materials") {
        // Each class is worth four times the one before: 2 pieces of class 3 add 2 * 8 * 16 = 256
        // gems.
        gems += term.whole() * GEMS_PER_PLAIN_MATERIAL * std::pow(4, materialClass - 1);
        return amount(MATERIAL, term.whole()).add("mid", record->id).add("cid", materialClass);
    }
    if (table != "items" || !contains(PRICE_ITEMS, record->id)) misplaced(term, "price", where);
    // An item without a price in gems is still allowed here but adds nothing to the worth.
    gems += term.whole() * record->term("price", "gems").value_or(0);
    return amount(ITEM, term.whole()).add("id", record->id);
}

// The city selects whose buildings the name is looked up among, and is written only for a
// building. A need of level 12 for a subject with 10 levels becomes 10, so that it can be met.
Json makeRequirement(const Rulebook& book, const Term& term, int city, const Where& where) {
    if (term.name == "level") return Json::object({{"type", 1}, {"value", term.whole()}});

    const Subject subject = book.find(term.name, city, where);
    if (subject.table != "buildings" && subject.table != "researches") misplaced(term, "requirement", where);
    const Record& record = *subject.record;
    const int level = std::min(term.whole(), record.integer("levels"));
    if (subject.table == "researches") return Json::object({{"type", 3}, {"level", level}, {"id", record.id}});
    return Json::object({{"type", 2}, {"level", level}, {"buildingType", record.integer("type")}, {"cityId", city}});
}

} // namespace

int resourceId(std::string_view name) {
    return indexOf(RESOURCES, name) + 1;
}

Cost Cost::of(const Record& record, Rung rung) {
    return {record.whole("time", rung), record.terms("price", rung), record.terms("needs", rung),
            record.integer("city", 1)};
}

// Adds the rounded amounts, the same ones that the price shows, and passes over gems, items and
// other terms that are not resources.
double Cost::resources() const {
    double sum = 0;
    for (const Term& term : price) {
        if (resourceId(term.name)) sum += term.whole();
    }
    return sum;
}

Json makeObtains(const Rulebook& book, const Cost& cost, const Where& where) {
    Json requirements = Json::array();
    for (const Term& term : cost.needs) {
        // A curve such as 0+1 gives 0 on the first rung, which then has no such requirement.
        if (term.whole() > 0) requirements.push(makeRequirement(book, term, cost.city, where));
    }

    // An hour and 1000 food start the worth at 3600 / 120 + 1000 / 250 = 34 gems. The loop below
    // adds items and materials to it, so it may be rounded up only after the loop.
    double worth = cost.time / SECONDS_PER_GEM + cost.resources() / RESOURCES_PER_GEM;
    std::optional<int> gems;
    int onyx = 0;
    Json prices = Json::array();
    for (const Term& term : cost.price) {
        if (term.name == "gems") {
            // Even a written price of 0 fills the optional and so replaces the derived one.
            gems = term.whole();
        } else if (term.name == "onyx") {
            onyx = term.whole();
        } else if (term.whole() > 0) {
            prices.push(makePrice(book, term, worth, where));
        }
    }

    // The client takes the first real price for the premium one.
    Json realPrices = Json::array({amount(MONEY, gems.value_or(static_cast<int>(std::ceil(worth))))});
    if (onyx > 0) realPrices.push(amount(EVENT_MONEY, onyx));
    // Both paths share the requirements; the real one differs in its prices and in taking no time.
    return Json::array({
        Json::object({{"id", 1}, {"time", cost.time}, {"prices", prices}, {"requirements", requirements}}),
        Json::object({{"id", 2}, {"time", 0}, {"prices", realPrices}, {"requirements", requirements}}),
    });
}

// Amounts of 0 are kept here, unlike in a price, so callers that count presents get one for each
// term.
Json makePresent(const Rulebook& book, const Term& term, const Where& where) {
    const int count = term.whole();
    if (term.name == "xp") return Json::object({{"type", 1}, {"xp", count}});
    if (term.name == "gems") return Json::object({{"type", 2}, {"money", count}});
    if (const int id = resourceId(term.name)) return Json::object({{"type", 4}, {"rid", id}, {"val", count}});

    const auto [table, record, materialClass] = book.find(term.name, 1, where);
    if (table == "items") return Json::object({{"type", 3}, {"itemId", record->id}, {"count", count}});
    if (table == "units") return Json::object({{"type", 5}, {"uid", record->id}, {"c", count}});
    if (table != "materials") misplaced(term, "reward", where);
    return Json::object({{"type", 6}, {"mid", record->id}, {"cid", materialClass}, {"c", count}});
}

Json makePresents(const Rulebook& book, const std::vector<Term>& terms, const Where& where) {
    Json presents = Json::array();
    for (const Term& term : terms) presents.push(makePresent(book, term, where));
    return presents;
}

} // namespace qm::pack
