/*
 * Turns the records of the rulebook into sections of the configuration, as JSON. addRecordSections
 * runs one maker over each record of a table through forRecords, and makers with levels call
 * forRungs, which evaluates the row's curves at each level in turn. What a thing costs is gathered
 * in a Cost and goes through makeObtains together with the record's place in the source. The
 * makers only read the Rulebook and share no state, but the runes are drawn from the finished
 * items section, so that one has to be in the config first.
 */
#include "sandbox/pack/rules/sections.hpp"

#include <cmath>

namespace qm::pack {
namespace {

// Units get their number of levels from here, where buildings, researches and locations read
// theirs from the levels column.
constexpr int UNIT_LEVELS = 15;
constexpr int TRADED_RESOURCES = 4;
constexpr int PIECES_PER_CLASS = 4;
constexpr int WONDER = 12;
constexpr double SECONDS_PER_HOUR = 3600;

/// A level of a building or research, whose experience and power follow from its price.
Json makeLevel(const Rulebook& book, const Record& record, Rung rung) {
    // Power grows with the square root of the price, and experience is a third of it, both rounded
    // up. If the resources come to 10000, the weight is 100, the power 100 and the experience 34.
    // A level that costs no resources gives 0 for both.
    const Cost cost = Cost::of(record, rung);
    const double weight = std::sqrt(cost.resources());
    return Json::object({{"id", rung.number},
                         {"xp", std::ceil(weight / 3)},
                         {"power", std::ceil(weight)},
                         {"obtains", makeObtains(book, cost, record.where())}});
}

/// The same rate for every pair of resources.
Json makeExchangeTable(double ratio) {
    return forRungs(TRADED_RESOURCES, [&](Rung given) {
        Json rates = Json::array();
        for (int taken = 1; taken <= TRADED_RESOURCES; ++taken) {
            // A resource is not exchanged for itself, so each of the four rows holds three rates.
            if (taken != given.number) rates.push(Json::object({{"id", taken}, {"value", ratio}}));
        }
        return Json::object({{"id", given.number}, {"resources", rates}});
    });
}

Json makeBuilding(const Rulebook& book, const Record& record) {
    const Json levels = forRungs(record.integer("levels"), [&](Rung rung) {
        Json level = makeLevel(book, record, rung);
        for (const Term& term : record.terms("fields", rung)) {
            // The rules give a ratio as a single number, which is spread here into a full table. A
            // rate keeps its fraction, while other fields go through whole().
            if (term.name == "ratio") {
                level.add("exchangeRatio", makeExchangeTable(term.value));
            } else {
                level.add(term.name, term.name == "rate" ? term.value : term.whole());
            }
        }
        return level;
    });
    Json building = Json::object({{"id", record.id},
                                  {"type", record.integer("type")},
                                  {"cityId", record.integer("city")},
                                  {"zone", record.integer("zone")},
                                  {"category", record.integer("category")},
                                  {"sortId", record.where().line},
                                  {"width", 1},
                                  {"height", 1},
                                  {"maxLevel", record.integer("levels")},
                                  {"levels", levels},
                                  {"singleton", false},
                                  {"sell", false},
                                  {"movable", false},
                                  {"removable", false}});
    // The flags start as false in the object above, and a name is accepted only if the object
    // already holds a boolean under it. So "movable" passes, while "maxLevel" or a misspelt name
    // fails the record. A new flag has to be added to the object before a row can use it.
    for (const std::string& flag : record.list("flags")) {
        if (!building[flag].isBool()) record.fail(fmt::format("there is no flag \"{}\"", flag));
        building.set(flag, true);
    }
    return building;
}

Json makeResearch(const Rulebook& book, const Record& record) {
    const Json levels = forRungs(record.integer("levels"), [&](Rung rung) {
        // An empty value cell gives 0 at each level instead of an error, because Record::whole
        // does so.
        return makeLevel(book, record, rung).add("value", record.whole("value", rung));
    });
    return Json::object({{"id", record.id}, {"enabled", record.flag("enabled")}, {"levels", levels}});
}

Json makeUnit(const Rulebook& book, const Record& record) {
    // Checked once at the record's own rung, so that front() has a term to read. The resource's
    // name is taken from this reading, while the amount is evaluated again at each level.
    const auto upkeep = record.terms("upkeep");
    if (upkeep.size() != 1 || !resourceId(upkeep.front().name)) record.fail("the upkeep is one resource");

    const Json levels = forRungs(UNIT_LEVELS, [&](Rung rung) {
        Cost cost = Cost::of(record, rung);
        // The home building joins the needs of each level, on top of what the row's own cells ask
        // for.
        cost.needs.push_back({record.text("home"), 1});
        // The rules give upkeep by the hour and the configuration by the second: 7200 becomes 2.
        Json level = Json::object({{"levelId", rung.number},
                                   {"obtains", makeObtains(book, cost, record.where())},
                                   {"upkeep", record.terms("upkeep", rung).front().value / SECONDS_PER_HOUR},
                                   {"portalMana", 1}});
        for (const Term& term : record.terms("fields", rung)) level.add(term.name, term.whole());
        return level;
    });
    const int city = record.integer("city");
    // The home is looked up in the unit's own city, since buildings in different cities may share
    // a key and differ in type. A twin has city 1 and the home "castle", so city 1 needs a
    // building with that key.
    const Record& home = *book.find(record.text("home"), city, record.where()).record;
    return Json::object({{"id", record.id},
                         {"accessory", record.integer("owner")},
                         {"buildingType", home.integer("type")},
                         {"cityId", city},
                         {"group", record.integer("group")},
                         {"sortId", record.id},
                         {"tier", city},
                         {"upkeepResourceType", resourceId(upkeep.front().name)},
                         {"levels", levels}});
}

Json makeMarshal(const Rulebook& book, const Record& record) {
    // The price is taken at the record's own rung, so in a family of marshals its curve runs over
    // the members and not over levels.
    return Json::object({{"type", record.id},
                         {"level", 1},
                         {"attack", true},
                         {"defence", true},
                         {"obtains", makeObtains(book, Cost::of(record, record.rung), record.where())}});
}

int accessType(const Record& item) {
    const std::string& sale = item.text("sale");
    // An item without a sale is 1, one in the shop is 2, featured or not, and one sold by the
    // alliance is 3. Another word fails the record, so a slip of the pen does not pass for an item
    // that is not sold.
    if (sale.empty()) return 1;
    if (sale == "shop" || sale == "featured") return 2;
    if (sale != "alliance") item.fail("the sale is shop, featured, alliance or empty");
    return 3;
}

Json makeItem(const Rulebook& book, const Record& record) {
    // One onyx price sets two members: above zero it turns isUseEventShop on and fills eventMoney,
    // and without it they are false and 0.
    const double onyx = record.term("price", "onyx").value_or(0);
    Json item = Json::object({{"id", record.id},
                              {"type", record.integer("type")},
                              {"itemGroup", record.integer("group")},
                              {"sortId", record.id},
                              {"accessType", accessType(record)},
                              {"hit", record.text("sale") == "featured"},
                              {"isUseShop", record.flag("use")},
                              {"realMoney", record.term("price", "gems").value_or(0)},
                              {"isUseEventShop", onyx > 0},
                              {"eventMoney", onyx},
                              {"obtains", makeObtains(book, Cost::of(record, record.rung), record.where())}});

    // Stays null until the first push, so an item that holds nothing gets no chestItems member,
    // not even an empty list.
    Json contents;
    for (const Term& term : record.terms("holds")) {
        // find searches buildings, researches and units before items, so a name that is also used
        // there resolves to the other table and fails the check below. The city matters for
        // buildings alone.
        const Subject held = book.find(term.name, 1, record.where());
        if (held.table != "items") record.fail("a chest holds only items");
        contents.push(Json::object({{"id", held.record->id}, {"count", term.whole()}}));
    }
    if (!contents.isNull()) item.add("chestItems", contents);
    // The fields go in last. They are also where an item gets the runeType, subType and value that
    // makeRunes looks for.
    return withTerms(item, record.terms("fields"));
}

Json makeRunes(const Json& items) {
    Json runes = Json::array();
    for (const Json& item : items.items()) {
        // Only items with a runeType are runes, and a rune's id is the item's subType, not the
        // item's own id.
        if (item.has("runeType"))
            runes.push(Json::object({{"id", item["subType"]}, {"type", item["runeType"]}, {"value", item["value"]}}));
    }
    return runes;
}

Json makeRuneMerges(const Rulebook& book, std::string_view key) {
    const Record& ladder = book.entry("ladders", key);
    return forRungs(ladder.integer("steps"), [&](Rung rung) {
        // The ladder's values at this step are read as a price, with no other needs set.
        const Cost cost{.price = ladder.terms("values", rung)};
        return Json::object({{"id", rung.number}, {"obtains", makeObtains(book, cost, ladder.where())}});
    });
}

Json makeArmor(const Rulebook& book, const Record& record) {
    const Record& grade = book.equipmentClass(record.integer("class"), record.where());
    // The class row gives the base cost, and the armour's own prices are added to it.
    Cost cost = Cost::of(grade, grade.rung);
    // A copy, because a material's name gets the armour's class added: "steel" in an armour of
    // class 3 becomes "steel.3". Other names stay as they are, so rows name their materials
    // without a class.
    for (Term term : record.terms("price")) {
        if (book.find(term.name, 1, record.where()).table == "materials") term.name += fmt::format(".{}", grade.id);
        cost.price.push_back(term);
    }
    const Json obtains = makeObtains(book, cost, record.where());

    Json materials = Json::array();
    // These are finished prices, from the first entry of obtains. Those with a "mid" are the
    // materials, which the class lists a second time under its own "prices".
    for (const Json& price : obtains[0]["prices"].items()) {
        if (price.has("mid")) materials.push(price);
    }
    const Json classData = Json::object({{"cid", grade.id},
                                         {"minGeneralLevel", grade.whole("wearer")},
                                         {"boosts", makeBoosts(record.terms("boosts"), "bid", "v", record.where())},
                                         {"obtains", obtains},
                                         {"prices", materials}});
    return Json::object({{"aid", record.id},
                         {"pid", record.integer("slot")},
                         {"accessory", record.integer("owner")},
                         {"enabled", record.integer("owner") == 1},
                         {"class", classData}});
}

Json makeMaterial(const Rulebook& book, const Record& record) {
    const Json levels = forRecords(book, "armor_classes", [&](const Rulebook&, const Record& grade) {
        Cost cost;
        // Each class is made from four pieces of the class below, so "steel.3" costs four of
        // "steel.2". Class 1 has nothing below it and keeps an empty cost. The class ids have to
        // run without gaps, as find rejects a class that has no row.
        if (grade.id > 1)
            cost.price.push_back({fmt::format("{}.{}", record.text("key"), grade.id - 1), PIECES_PER_CLASS});
        return Json::object({{"cid", grade.id}, {"obtains", makeObtains(book, cost, record.where())}});
    });
    return Json::object({{"mid", record.id}, {"levels", levels}});
}

Json makeLocation(const Rulebook& book, const Record& record) {
    const Json levels = forRungs(record.integer("levels"), [&](Rung rung) {
        Json level = withTerms(Json::object({{"id", rung.number}}), record.terms("fields", rung));
        if (record.has("price")) level.add("obtains", makeObtains(book, Cost::of(record, rung), record.where()));
        // Level 3 lists titles 1, 2 and 3 under both members, so each level repeats those of the
        // levels before it.
        if (record.id == WONDER) {
            // Each level brings one more title of either kind.
            const Json titles = forRungs(rung.number, [](Rung title) { return Json::object({{"did", title.number}}); });
            level.add("dignitypositives", titles).add("dignitynegatives", titles);
        }
        return level;
    });
    return Json::object({{"type", record.id}, {"levels", levels}});
}

} // namespace

void addRecordSections(const Rulebook& book, Json& config) {
    config.add("buildings", forRecords(book, "buildings", makeBuilding));
    config.add("researches", forRecords(book, "researches", makeResearch));
    config.add("units", forRecords(book, "units", makeUnit));
    config.add("generals", forRecords(book, "marshals", makeMarshal));
    config.add("generalLevels", makeLadder(book, "marshalLevels", "id"));
    config.add("items", forRecords(book, "items", makeItem));
    // Has to follow the items, because it reads their finished section from the config and not the
    // rulebook.
    config.add("runes", makeRunes(config["items"]));
    config.add("runeCombines", makeRuneMerges(book, "runeMerges"));
    config.add("runeCombinesRandom", makeRuneMerges(book, "randomRuneMerges"));
    config.add("armors", forRecords(book, "armors", makeArmor));
    config.add("materials", forRecords(book, "materials", makeMaterial));
    config.add("locations", forRecords(book, "locations", makeLocation));
}

} // namespace qm::pack
