/*
 * Turns the rulebook's records into the client's configuration, one JSON document. makeConfig
 * fixes the sections and their order; cities, VIP times and everything about payments are built
 * here, the rest by shared helpers. The payment records are used several times: all of them form
 * the price lists, and those of two kinds also form the promotions and the first-purchase bonuses.
 * Lists that depend on the network are repeated for each network by forNetworks.
 */
#include "sandbox/pack/rules/config.hpp"

#include "platform/base/containers.hpp"
#include "sandbox/pack/rules/sections.hpp"

#include <cmath>

namespace qm::pack {
namespace {

constexpr int VERSION = 1;

/// A local or iOS build, and an Android or desktop one.
constexpr int NETWORKS[] = {9, 10};

/// The networks that host the client in a web page, and the column of their whole prices in their own money.
constexpr std::pair<int, const char*> WEB_NETWORKS[] = {{2, "vk"}, {3, "mr"}, {4, "od"}, {5, "fb"}};

// These two are values of a payment record's "kind", by which makeOffers picks its records.
constexpr int PROMOTION = 2;
constexpr int FIRST_PURCHASE = 3;
constexpr int SECONDS_PER_DAY = 86400;

Json makeCity(const Rulebook& book, const Record& record) {
    const Json builders = forRungs(record.integer("builders"), [&](Rung rung) {
        const Json obtains = makeObtains(book, {.price = record.terms("builder_price", rung)}, record.where());
        // Read back by position from the finished list, so this line depends on the order in which
        // makeObtains puts its entries and their prices. A price above zero also switches the
        // event on.
        const int onyx = obtains[1]["prices"][1]["value"].toInt();
        return Json::object({{"id", rung.number},
                             {"enabled", true},
                             {"eventEnabled", onyx > 0},
                             {"eventMoney", onyx},
                             {"obtains", obtains}});
    });
    return Json::object({{"id", record.id},
                         {"builders", builders},
                         {"obtains", makeObtains(book, Cost::of(record, record.rung), record.where())}});
}

Json makeCommon(const Rulebook& book) {
    Json common = Json::object({{"cities", forRecords(book, "cities", makeCity)}});
    for (const Record& record : book.records("common")) common.set(record.text("key"), record.real("value"));
    return common;
}

// Each rung's values are a price followed by boosts, and a rung becomes one status. The time is in
// seconds: 7 days give 604800.
Json makeVipTime(const Rulebook& book, int id, std::string_view key, int days) {
    const Record& ladder = book.entry("ladders", key);
    const Json statuses = forRungs(ladder.integer("steps"), [&](Rung rung) {
        auto boosts = ladder.terms("values", rung);
        // front() needs at least one value, so an empty rung has to be refused first.
        if (boosts.empty()) ladder.fail("the values are the price, then the boosts");
        // Copied out before the erase, after which the rest of the list is boosts alone.
        const int price = boosts.front().whole();
        boosts.erase(boosts.begin());
        return Json::object({{"vipType", rung.number},
                             {"vipPoints", price},
                             {"boosts", makeBoosts(boosts, "boostType", "value", ladder.where())}});
    });
    return Json::object({{"id", id}, {"time", days * SECONDS_PER_DAY}, {"vipStatuses", statuses}});
}

Json makePayment(const Rulebook& book, const Record& record) {
    return Json::object({{"productId", std::to_string(record.id)},
                         {"bankPromotion", record.integer("kind")},
                         {"socialMoney", record.real("cost")},
                         {"gameMoney", record.integer("gems")},
                         {"payBonus", record.integer("bonus")},
                         {"presents", makePresents(book, record.terms("presents"), record.where())}});
}

Json makePromotion(const Rulebook& book, const Record& record) {
    // Finds the replaced product by its id among all payments, whatever their kind.
    const auto* old =
        findIf(book.records("payments"), [&](const Record& each) { return each.id == record.integer("replaces"); });
    // `old` is used below without another check, so this call must not return.
    if (!old) record.fail("it replaces no product");
    // Compares the two costs: 7.5 in place of 10 gives 100 - 75, a discount of 25 percent.
    return Json::object({{"newProductId", std::to_string(record.id)},
                         {"oldProductId", std::to_string(old->id)},
                         {"money", record.integer("gems")},
                         {"discountPercent", std::round(100 - 100 * record.real("cost") / old->real("cost"))}});
}

// The rulebook is not needed, but the parameter lets the function be passed to makeOffers. A bonus
// of 50 on 200 gems gives a profit of 25 percent.
Json makeFirstBonus(const Rulebook&, const Record& record) {
    return Json::object({{"productId", std::to_string(record.id)},
                         {"sortId", record.id},
                         {"enabled", true},
                         {"cooldown", SECONDS_PER_DAY},
                         {"profitPercent", std::round(100 * record.real("bonus") / record.real("gems"))}});
}

Json makeOffers(const Rulebook& book, int kind, Json (*make)(const Rulebook&, const Record&)) {
    Json offers = Json::array();
    for (const Record& record : book.records("payments")) {
        // Ids count the accepted records, not all payments: with the kinds 1, 2, 1, 2 and a wanted
        // kind of 2, the second and fourth records get ids 1 and 2.
        if (record.integer("kind") == kind)
            offers.push(Json::object({{"v", make(book, record).add("_id", offers.size() + 1)}}));
    }
    return offers;
}

/// The devices' list, and each web network's, whose prices are its own column.
Json forNetworks(const std::string& idKey, const std::string& listKey, const Json& list,
                 const std::function<Json(const char* column)>& webList = {}) {
    Json entries = Json::array();
    for (const int network : NETWORKS) entries.push(Json::object({{idKey, network}, {listKey, list}}));
    for (const auto& [network, column] : WEB_NETWORKS) {
        // Without webList the web networks get the same list as the devices; with it, each gets a
        // list made from its own column.
        entries.push(Json::object({{idKey, network}, {listKey, webList ? webList(column) : list}}));
    }
    return entries;
}

Json paymentsPricedIn(const Rulebook& book, const char* column) {
    return forRecords(book, "payments", [column](const Rulebook& rules, const Record& record) {
        // Builds the payment as for devices, then puts the network's whole price in place of the
        // real-valued cost. The other fields stay equal on all networks.
        return makePayment(rules, record).set("socialMoney", record.integer(column));
    });
}

} // namespace

Json makeConfig(const Rulebook& book) {
    Json config = Json::object({{"version", VERSION}, {"common", makeCommon(book)}});
    addRecordSections(book, config);
    addGoalSections(book, config);
    config.add("levels", makeLadder(book, "playerLevels", "id"));
    config.add("vipTimes", Json::array({makeVipTime(book, 1, "vipDay", 1), makeVipTime(book, 2, "vipWeek", 7)}));

    // Built once and added under two names below, so both sections hold the same lists.
    const Json payments = forNetworks("id", "payments", forRecords(book, "payments", makePayment),
                                      [&](const char* column) { return paymentsPricedIn(book, column); });
    config.add("payments", payments).add("paymentsInBank", payments);
    // No webList is passed, so the discounts on web networks also come from the "cost" column.
    config.add("promotions", forNetworks("_id", "payments", makeOffers(book, PROMOTION, makePromotion)));
    config.add("firstBonuses", forNetworks("_id", "firstBonuses", makeOffers(book, FIRST_PURCHASE, makeFirstBonus)));
    config.add("news", forNetworks("id", "nws", makeLadder(book, "news", "id")));
    return config;
}

} // namespace qm::pack
