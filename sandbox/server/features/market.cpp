/*
 * Lets a city swap one resource for another within a daily allowance, and sells proposal items at
 * half price. A city's day is a job whose amount shrinks with each exchange; settling opens a new
 * one where none runs. The requests and the view find both days and proposals among the player's
 * jobs, while prices, rates and allowances come from the rules.
 */
#include "sandbox/server/features/market.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/trade.hpp"

namespace qm::sandbox {
namespace {

/// A market's day; `amount` is how much may still be given.
constexpr const char* TRADING_DAY = "tradingDay";
constexpr int POPUP_EXCHANGED = 28;
constexpr int POPUP_PROPOSAL_BOUGHT = 58;

const Json& marketLevel(const Rules& rules, const City& city) {
    return Rules::level(rules.buildingOfType(city.id, MARKET), topLevel(rules, city, MARKET));
}

// The allowance is read when a day starts, so a market raised meanwhile counts from the next day
// on. A city whose level allows nothing gets no new day, and without one its exchanges are refused
// as closed.
void settle(Turn& turn) {
    for (const auto& [id, city] : turn.player.cities) {
        const int allowance = marketLevel(turn.rules, city)["exchange"].toInt();
        if (allowance > 0 && jobsOf(turn.player, TRADING_DAY, id).empty()) {
            turn.start({.kind = TRADING_DAY, .cityId = id, .amount = allowance, .duration = DAY});
        }
    }
}

void exchange(Turn& turn, const Json& request) {
    City& city = turn.city(request["cid"].toInt());
    const auto isHere = [&](const Job& job) { return job.kind == TRADING_DAY && job.cityId == city.id; };
    Job& day = found(findIf(turn.player.jobs, isHere), Refusal::MARKET_CLOSED);
    const int given = request["rsf"].toInt();
    const int taken = request["rst"].toInt();
    const int amount = request["t"].toInt();
    const Json& rates = Rules::record(marketLevel(turn.rules, city)["exchangeRatio"], given)["resources"];
    const double rate = Rules::record(rates, taken)["value"].toNumber();

    // A negative amount would raise both the allowance and the stock through the subtractions
    // below.
    require(rate > 0 && amount > 0);
    require((day.amount -= amount) >= 0, Refusal::MARKET_LIMIT);
    require((city.resources[given] -= amount) >= 0, Refusal::NO_RESOURCES);
    // Rounded down: 7 given at a rate of 0.5 bring 3, while all 7 count against the day.
    city.resources[taken] += std::floor(amount * rate);
    turn.popup(POPUP_EXCHANGED);
}

int fullPrice(const Rules& rules, const Job& proposal) {
    return rules.item(proposal.subject)["realMoney"].toInt();
}

void buyProposal(Turn& turn, const Json& request) {
    const auto named = [&](const Job& job) { return job.kind == PROPOSAL && job.amount == request["pid"].toInt(); };
    const Job& proposal = found(findIf(turn.player.jobs, named), Refusal::OFFER_ENDED);
    // Whole-number division, as in the view, so an item at 25 costs 12 in both.
    spendMoney(turn, fullPrice(turn.rules, proposal) / 2);
    addTo(turn.player.items[proposal.subject], 1);
    // Comes last, since `proposal` refers to the job in the player's list.
    turn.cancel(proposal);
    turn.popup(POPUP_PROPOSAL_BOUGHT);
}

void show(View& view) {
    for (const Job* day : jobsOf(view.player, TRADING_DAY)) {
        view.row({"xch.add", "xch.upd", "xch.del", "xch"}, day->key,
                 {{"ekk", day->key}, {"c", day->amount}, {"t", until(day->ends)}}, day->cityId);
    }
    for (const Job* proposal : jobsOf(view.player, PROPOSAL)) {
        const int price = fullPrice(view.rules, *proposal);
        view.row({"prp.add", "", "prp.rmv", "prp"}, proposal->key,
                 {{"id", proposal->amount},
                  {"m", price / 2},
                  {"om", price},
                  {"ft", until(proposal->ends)},
                  {"prs", describePresents(Json::array().push(itemPresent(proposal->subject, 1)))}});
    }
}

} // namespace

// The end of a day needs no handler: settling opens the next once the old job has left the list.
Feature marketFeature() {
    return {.requests = {{"act.xch", exchange}, {"act.prb", buyProposal}}, .settle = settle, .show = show};
}

} // namespace qm::sandbox
