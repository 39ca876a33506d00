/*
 * Credits store orders to a player and keeps the timed offers that go with them. The offers are
 * jobs in the player's own list: settle and creditOrder start them, show turns each into a row for
 * the client, and creditOrder cancels all four kinds. The player's count of purchases joins these
 * paths, since settle starts a first bonus only while it is 0 and creditOrder raises it.
 */
#include "sandbox/server/features/bank.hpp"

#include "sandbox/server/networks/networks.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/trade.hpp"

namespace qm::sandbox {
namespace {

constexpr int POPUP_MONEY = 25;

// Ids sit inside the "v" of each entry, so the list is searched by id and not indexed by it.
const Json& offerRecord(const Json& offers, int id) {
    for (const Json& offer : offers.items()) {
        if (offer["v"]["_id"].toInt() == id) return offer["v"];
    }
    return offers[offers.size()];
}

/// The first bonus is offered, day after day, until something has been bought.
void settle(Turn& turn) {
    const Json& bonus = turn.rules.ofNetwork("firstBonuses", "firstBonuses")[0]["v"];
    // The test for a running job keeps repeated calls from stacking bonuses; once that job is
    // gone, the next call starts a new one.
    if (turn.player.purchases > 0 || hasJob(turn.player, FIRST_BONUS) || bonus["cooldown"].toInt() <= 0) return;
    turn.start({.kind = FIRST_BONUS, .subject = bonus["_id"].toInt(), .duration = bonus["cooldown"].toInt()});
}

void tellMoney(Turn& turn, const Json&) {
    turn.tell("usr.mny", {{"mny", turn.player.money}});
}

void show(View& view) {
    view.value("usr.mny", {{"mny", view.player.money}});
    for (const Job& job : view.player.jobs) {
        const Json left = until(job.ends);
        // Called only for the two kinds whose subject is a promotion's id; the subject of a first
        // bonus would be looked up in the wrong list.
        const auto replacement = [&] {
            const Json& offer = offerRecord(view.rules.ofNetwork("promotions", "payments"), job.subject);
            return Json::object({{"ft", left}, {"pi", offer["newProductId"]}, {"opi", offer["oldProductId"]}});
        };
        if (job.kind == FIRST_BONUS) {
            view.row({"fbn.add", "", "fbn.del", "fbn", true}, job.key, {{"bid", job.subject}, {"bt", left}});
        } else if (job.kind == PROMOTION) {
            view.row({"prm.add", "", "prm.del", "prm", true}, job.key,
                     {{"pid", job.subject}, {"did", job.subject}, {"ft", left}});
        } else if (job.kind == FIRST_DEPOSIT) {
            view.row({"dof.add", "", "dof.del", "dof", true}, job.key, replacement().members());
        } else if (job.kind == PERSONAL_OFFER) {
            view.row({"pa.add", "", "pa.del", "pa", true}, job.key, replacement().add("at", 1).members());
        }
    }
}

} // namespace

int creditOrder(Turn& turn, const Json& order) {
    // The store's id is the configuration's, perhaps behind a prefix.
    const std::string& storeId = order["productId"].text();
    // Keeps the digits at the end: in "pack12" the last other character is at 3, so the text from
    // 4 on, "12", is read. An id of digits alone gives npos, and adding 1 wraps it to 0, which
    // keeps the whole text.
    const int id = toInt(parseNumber(storeId.substr(storeId.find_last_not_of("0123456789") + 1)));
    // From the entry of the player's network: a web network's prices are in its own money.
    const Json& product = Rules::record(
        turn.rules.ofNetwork("payments", "payments", Networks::networkId(turn.player.network)), id, "productId");
    // Tested before the order is recorded, so a refused order does not use up its id.
    require(!product.isNull() && !order["orderId"].text().empty(), Refusal::BAD_RECEIPT);
    // The insert both tests and records the id, so a repeated order returns here before it can
    // grant anything twice.
    if (!turn.realm.orders.insert(order["orderId"].text()).second) return 0;

    const int money = product["gameMoney"].toInt() + product["payBonus"].toInt();
    addTo(turn.player.money, money);
    grant(turn, turn.city(), product["presents"]);
    turn.popup(POPUP_MONEY, {{"m", money}});

    // Any purchase ends the offers; the first is followed by a promotion.
    for (const char* offer : {FIRST_BONUS, PROMOTION, FIRST_DEPOSIT, PERSONAL_OFFER}) turn.cancel(offer);
    // Must follow the loop above, which would otherwise cancel the promotion just started.
    if (++turn.player.purchases == 1) turn.start({.kind = PROMOTION, .subject = 1, .duration = DAY});
    return money;
}

Feature bankFeature() {
    return {
        .requests = {{"act.pmn", tellMoney}, {"act.dor", acknowledge}, {"act.par", acknowledge}},
        .settle = settle,
        .show = show,
    };
}

} // namespace qm::sandbox
