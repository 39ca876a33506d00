/*
 * Sells items, applies them to a city, dresses cities in skins and runs the VIP status. Bought
 * items go into the player's counts, and using one spends it before apply() picks the effect from
 * its record. VIP points are held as an item too, but show() reports them apart from the rest. A
 * status is one job plus a boost for each entry of its record, and endVip() clears both before
 * another status starts.
 */
#include "sandbox/server/features/items.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/trade.hpp"

namespace qm::sandbox {
namespace {

constexpr int POPUP_BOUGHT = 5;
constexpr int POPUP_APPLIED = 6;
constexpr int POPUP_MATERIAL = 54;
constexpr int POPUP_VIP_BOUGHT = 60;
constexpr int POPUP_VIP_ENDED = 61;

constexpr int SOLD_IN_SHOP = 2;
constexpr int TYPE_CHEST = 13;
constexpr int TYPE_ALLIANCE = 19;
constexpr int RANDOM_RELOCATION_ITEM = 48;
// Boosts numbered from here on belong to the VIP status. endVip() tells them from an item's boosts
// by this number alone, so a status boost numbered 30 would outlive its status.
constexpr int FIRST_VIP_BOOST = 31;

void buy(Turn& turn, const Json& request) {
    const int id = request["iid"].toInt();
    const Json& item = turn.rules.item(id);
    // Skins and items with a uid are kept for good, so a second one is refused before any money is
    // spent.
    const bool lasts = item.has("skinId") || item.has("uid");
    require(!lasts || valueAt(turn.player.items, id) == 0, Refusal::ALREADY_OWNED);
    if (request["m"].toBool()) {
        require(item["accessType"].toInt() == SOLD_IN_SHOP, Refusal::NOT_FOR_SALE);
        spendMoney(turn, item["realMoney"].toNumber());
    } else {
        require(item["isUseEventShop"].toBool(), Refusal::NOT_FOR_SALE);
        spendEventMoney(turn, item["eventMoney"].toNumber());
    }
    addTo(turn.player.items[id], 1);
    countDeed(turn, Goal::BUY_ITEM, id);
    turn.popup(POPUP_BOUGHT, {{"iid", id}});
}

void openChest(Turn& turn, const Json& chest) {
    Json contents = Json::array();
    for (const Json& held : chest["chestItems"].items()) {
        addTo(turn.player.items[held["id"].toInt()], held["count"].toNumber());
        contents.push(Json::object({{"iid", held["id"]}, {"v", held["count"]}}));
    }
    turn.tell("itm.chs", {{"iid", chest["id"]}, {"itm", contents}});
}

void openMaterialChest(Turn& turn, const Json& chest) {
    const Json& materials = turn.rules["materials"];
    Counts drawn;
    // The chest's value is the number of draws, and its subType the class of everything drawn.
    // Draws are tallied first so that each material gets one popup: five draws may end as three of
    // one and two of another, with two popups.
    for (int left = chest["value"].toInt(); left > 0; --left) {
        ++drawn[materials[turn.roll(static_cast<int>(materials.size()))]["mid"].toInt()];
    }
    for (const auto& [id, count] : drawn) {
        addTo(turn.player.materials[id][chest["subType"].toInt()], count);
        turn.popup(POPUP_MATERIAL, {{"mid", id}, {"cid", chest["subType"]}, {"c", count}});
    }
}

// The order of the cases matters: chests and the random relocation are told by type or id and
// return early, without the popup for an applied item. An item with a bid starts a boost, and what
// is left must be a resource pack.
void apply(Turn& turn, City& city, const Json& item) {
    const int type = item["type"].toInt();
    require(type != TYPE_ALLIANCE, Refusal::NO_ALLIANCE);
    if (type == TYPE_CHEST) return item.has("chestItems") ? openChest(turn, item) : openMaterialChest(turn, item);
    if (item["id"].toInt() == RANDOM_RELOCATION_ITEM) return moveCity(turn, city, randomSite(turn));

    if (item.has("bid")) {
        startBoost(turn, item["bid"].toInt(), item["value"].toInt(), item["time"].toInt());
        if (item["bid"].toInt() == PACT_BOOST) meetPact(turn);
    } else {
        // A pack's type is the id of its resource.
        require(type >= FOOD && type <= STONE, Refusal::CANNOT_USE);
        city.resources[type] += item["value"].toNumber();
    }
    turn.popup(POPUP_APPLIED, {{"iid", item["id"]}});
}

void use(Turn& turn, const Json& request) {
    const int id = request["iid"].toInt();
    spendItem(turn, id);
    apply(turn, turn.city(request["cid"].toInt()), turn.rules.item(id));
    achieve(turn, Feat::ITEM_USED);
    countDeed(turn, Goal::USE_ITEM, id);
}

void applySkin(Turn& turn, const Json& request) {
    const int skin = request["sid"].toInt();
    // Skin 0 needs no item. Any other is looked up by its skinId and must be owned, but is not
    // spent, so one purchase can dress several cities.
    const int itemId = Rules::record(turn.rules["items"], skin, "skinId")["id"].toInt();
    require(skin == 0 || valueAt(turn.player.items, itemId) > 0, Refusal::NO_ITEM);
    turn.city(request["cid"].toInt()).skin = skin;
}

/// A new status takes the place of the running one.
void buyVip(Turn& turn, const Json& request) {
    const Json& span = Rules::record(turn.rules["vipTimes"], request["id"].toInt());
    const Json& status = Rules::record(span["vipStatuses"], request["tid"].toInt(), "vipType");
    require(!status.isNull(), Refusal::NOT_FOR_SALE);
    spendItem(turn, VIP_POINT_ITEM, status["vipPoints"].toNumber(), Refusal::NO_VIP_POINTS);
    // This must come after the price is met and before the new boosts start, since it would
    // otherwise remove those as well. Time left on the old status is lost.
    endVip(turn);
    const Time duration = span["time"].toInt();
    turn.start(
        {.kind = VIP_STATUS, .subject = status["vipType"].toInt(), .amount = span["id"].toInt(), .duration = duration});
    for (const Json& boost : status["boosts"].items()) {
        startBoost(turn, boost["boostType"].toInt(), boost["value"].toInt(), duration);
    }
    turn.popup(POPUP_VIP_BOUGHT);
}

void show(View& view) {
    Counts plain;
    Json unlockedUnits = Json::array();
    for (const auto& [id, count] : view.player.items) {
        const Json& item = view.rules.item(id);
        // Used-up items stay in the map with a count of 0 and are skipped here.
        if (count == 0 || id == VIP_POINT_ITEM) continue;
        if (item.has("uid")) unlockedUnits.push(Json::object({{"uid", item["uid"]}}));
        if (item.has("skinId")) {
            view.row({"cty.csu", "", "", "csu"}, std::to_string(id), {{"sid", item["skinId"]}});
        } else {
            // An item with a uid is counted here as well as listed among the unlocked units; a
            // skin is not.
            plain[id] = count;
        }
    }
    view.counts({"itm.add", "itm.upd", "itm.del", "itm"}, plain, "iid", "v");
    view.value("aut.upd", {{"aut", unlockedUnits}});
    view.value("usr.vpp", {{"vpp", valueAt(view.player.items, VIP_POINT_ITEM)}});
    for (const Job* vip : jobsOf(view.player, VIP_STATUS)) {
        // The empty key fits because at most one status runs, so a new one takes over the same
        // row.
        view.row({"vps.add", "vps.upd", "vps.del", "vps", true}, "",
                 {{"id", vip->amount}, {"tid", vip->subject}, {"d", until(vip->ends)}});
    }
}

} // namespace

void endVip(Turn& turn) {
    turn.cancel(VIP_STATUS);
    std::erase_if(turn.player.jobs, [](const Job& job) { return job.kind == BOOST && job.subject >= FIRST_VIP_BOOST; });
}

Feature itemsFeature() {
    return {
        .requests = {{"act.itb", buy}, {"act.itu", use}, {"act.cts", applySkin}, {"act.vps", buyVip}},
        .jobs = {{VIP_STATUS,
                  [](Turn& turn, const Job& vip) {
                      // Only the message is left to do: the boosts were started with the same
                      // duration as the status and run out by themselves.
                      turn.popup(POPUP_VIP_ENDED, {{"tid", vip.subject}});
                  }}},
        .show = show,
    };
}

} // namespace qm::sandbox
