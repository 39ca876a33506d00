/*
 * Charges players and hands them goods as the rules' records describe. A path, picked by pathOf,
 * carries requirements and prices: pay checks the former before it takes the latter, and refund
 * works from the same path. Presents go through grant, which first gives them the client's short
 * keys and then hands them over from that form. Counts held as int go down through spend and up
 * through addTo, which guard their limits.
 */
#include "sandbox/server/features/trade.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/events.hpp"
#include "sandbox/server/features/production.hpp"

namespace qm::sandbox {
namespace {

// The values are matched against the "type" of a configured price, so the order of the names
// matters.
enum class Price { ITEM = 1, MONEY, RESOURCE, EVENT_MONEY, POPULATION, ALLIANCE_MONEY, MATERIAL };
enum class Need { LEVEL = 1, BUILDING, RESEARCH };
enum class Present { XP = 1, MONEY, ITEM, RESOURCE, UNIT, MATERIAL };

constexpr int UNIVERSAL_SPEED_UP = 5;
constexpr Time FREE_FINISH = 300;

// The check comes before the subtraction, so a refusal leaves the stock as it was. A negative
// amount, which would add to the stock, is refused, and so is NaN, which fails the comparison.
void spend(int& stock, double amount, Refusal otherwise) {
    require(amount >= 0 && stock >= amount, otherwise);
    stock -= toInt(amount);
}

void checkRequirement(Turn& turn, const Json& need) {
    const int level = need["level"].toInt();
    switch (static_cast<Need>(need["type"].toInt())) {
    case Need::LEVEL: return require(turn.player.level >= need["value"].toInt(), Refusal::LEVEL_TOO_LOW);
    case Need::BUILDING: {
        // The requirement names its own city, which need not be the one that pays; a player
        // without that city is refused.
        const City& city = found(findValue(turn.player.cities, need["cityId"].toInt()), Refusal::REQUIREMENTS);
        return require(topLevel(turn.rules, city, need["buildingType"].toInt()) >= level, Refusal::REQUIREMENTS);
    }
    case Need::RESEARCH:
        return require(valueAt(turn.player.researches, need["id"].toInt()) >= level, Refusal::REQUIREMENTS);
    }
}

void takePrice(Turn& turn, City& city, const Json& price, int count) {
    const double amount = price["value"].toNumber() * count;
    const int id = price["id"].toInt();
    switch (static_cast<Price>(price["type"].toInt())) {
    case Price::ITEM: return spendItem(turn, id, amount);
    case Price::MONEY: return spendMoney(turn, amount);
    case Price::RESOURCE: return require((city.resources[id] -= amount) >= 0, Refusal::NO_RESOURCES);
    case Price::POPULATION: return require(peopleOf(turn.rules, city).idle() >= amount, Refusal::NO_WORKERS);
    case Price::MATERIAL:
        return spend(turn.player.materials[price["mid"].toInt()][price["cid"].toInt()], amount, Refusal::NO_MATERIALS);
    case Price::ALLIANCE_MONEY: throw Refused{Refusal::NO_ALLIANCE};
    case Price::EVENT_MONEY: return;
    }
}

// Expects a present as describePresents leaves it: the amount is under "xp" or "m" for those two
// types and under "c" for the rest.
void give(Player& player, City& city, const Json& present) {
    const double count = present["c"].toNumber();
    switch (static_cast<Present>(present["pid"].toInt())) {
    case Present::XP: return addTo(player.xp, present["xp"].toNumber());
    case Present::MONEY: return addTo(player.money, present["m"].toNumber());
    case Present::ITEM: return addTo(player.items[present["iid"].toInt()], count);
    case Present::UNIT: return addTo(city.units[present["uid"].toInt()], count);
    case Present::MATERIAL: return addTo(player.materials[present["mid"].toInt()][present["cid"].toInt()], count);
    case Present::RESOURCE: city.resources[present["rid"].toInt()] += count;
    }
}

} // namespace

const Json& pathOf(const Json& record, bool premium) {
    return Rules::record(record["obtains"], premium ? 2 : 1);
}

void checkRequirements(Turn& turn, const Json& path) {
    require(!path.isNull());
    for (const Json& need : path["requirements"].items()) checkRequirement(turn, need);
}

void pay(Turn& turn, City& city, const Json& path, int count) {
    // A count of zero would make the price nothing, and a negative one would turn it into a gain.
    require(count > 0);
    checkRequirements(turn, path);
    for (const Json& price : path["prices"].items()) takePrice(turn, city, price, count);
}

// Needs the path and count that were paid, since the amounts are worked out anew: a resource price
// of 40 with a count of 3 gives back 120.
void refund(Turn& turn, City& city, const Json& path, int count) {
    for (const Json& price : path["prices"].items()) {
        const auto type = static_cast<Price>(price["type"].toInt());
        const double amount = price["value"].toNumber() * count;
        if (type == Price::RESOURCE) city.resources[price["id"].toInt()] += amount;
        if (type == Price::ITEM) addTo(turn.player.items[price["id"].toInt()], amount);
        if (type == Price::MATERIAL) addTo(turn.player.materials[price["mid"].toInt()][price["cid"].toInt()], amount);
    }
}

void spendMoney(Turn& turn, double amount) {
    spend(turn.player.money, amount, Refusal::NO_MONEY);
}

void spendEventMoney(Turn& turn, double amount) {
    // Asked first, so that without a fitting event the refusal is NO_EVENT, however much event
    // money is left.
    require(eventMoneySpendable(turn.player), Refusal::NO_EVENT);
    spend(turn.player.eventMoney, amount, Refusal::NO_EVENT_MONEY);
}

void spendItem(Turn& turn, int itemId, double count, Refusal otherwise) {
    spend(turn.player.items[itemId], count, otherwise);
}

void spendOrBuyItem(Turn& turn, int itemId, bool buy) {
    buy ? spendMoney(turn, turn.rules.item(itemId)["realMoney"].toNumber()) : spendItem(turn, itemId);
}

void addTo(int& count, double amount) {
    // The sum is a double, so it cannot overflow before the clamp: 2147483000 + 1000 becomes
    // 2147483647, and 5 - 8 becomes 0.
    count = toInt(clampTo(count + amount, 0, std::numeric_limits<int>::max()));
}

Json moneyPresent(int amount) {
    return Json::object({{"type", Present::MONEY}, {"money", amount}});
}

Json itemPresent(int itemId, int count) {
    return Json::object({{"type", Present::ITEM}, {"itemId", itemId}, {"count", count}});
}

Json resourcePresent(int resource, int amount) {
    return Json::object({{"type", Present::RESOURCE}, {"rid", resource}, {"val", amount}});
}

Json describePresents(const Json& presents) {
    static const std::map<std::string, std::string> shortKeys{
        {"type", "pid"}, {"money", "m"}, {"itemId", "iid"}, {"count", "c"}, {"val", "c"}};
    Json described = Json::array();
    for (const Json& present : presents.items()) {
        Json::Members fields = present.members();
        // Keys outside the table stay as they are. An item present with type 3, itemId 7 and count
        // 2 becomes pid 3, iid 7 and c 2.
        for (auto& field : fields) field.key = valueAt(shortKeys, field.key, field.key);
        described.push(std::move(fields));
    }
    return described;
}

Json grant(Turn& turn, City& city, const Json& presents) {
    Json described = describePresents(presents);
    for (const Json& present : described.items()) give(turn.player, city, present);
    return described;
}

void speedUp(Turn& turn, Job& job, const Json& request, int itemType) {
    const Json& item = turn.rules.item(request["iid"].toInt());
    const int type = item["type"].toInt();
    // The null check matters with the default `itemType` of 0, which the type read from an unknown
    // item could otherwise match.
    require(!item.isNull() && (type == UNIVERSAL_SPEED_UP || type == itemType), Refusal::CANNOT_USE);
    spendOrBuyItem(turn, item["id"].toInt(), request["m"].toBool());
    // Stops at the present moment: with 500 seconds left, an item worth 600 ends the job now and
    // its other 100 are lost.
    job.ends = std::max(job.ends - item["value"].toInt(), turn.now());
}

void finishFree(Turn& turn, Job& job) {
    // Exactly 300 seconds left will still do; 301 are refused.
    require(job.ends - turn.now() <= FREE_FINISH);
    job.ends = turn.now();
}

} // namespace qm::sandbox
