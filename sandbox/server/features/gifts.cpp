/*
 * Grants the daily presents and shows the client when the next are due. A city's bonus is timed by
 * its own bonusTime, while the wheel's free spin is timed by a WHEEL_REST job of the player: as
 * long as it runs, a spin costs a chip.
 */
#include "sandbox/server/features/gifts.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/items.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/trade.hpp"

// What a day brings for nothing: each city's bonus, and a spin of the wheel.
namespace qm::sandbox {
namespace {

constexpr int POPUP_GIFT = 19;
constexpr int BONUS_MONEY = 5;
constexpr int BONUS_RESOURCES_PER_LEVEL = 500;
/// From this level on the wheel has the richer set of prizes.
constexpr int RICH_WHEEL_LEVEL = 10;

std::string bonusKey(const City& city) {
    // The time is part of the key, so taking a bonus changes it, and a repeated request with the
    // old key is refused as REWARD_TAKEN.
    return fmt::format("b{}-{}", city.id, city.bonusTime);
}

void takeBonus(Turn& turn, const Json& request) {
    City& city = turn.city(request["cid"].toInt());
    require(request["dkk"].text() == bonusKey(city), Refusal::REWARD_TAKEN);
    require(city.bonusTime <= turn.now(), Refusal::REWARD_NOT_READY);
    // Counted from now, not from the old time, so missed days do not add up.
    city.bonusTime = turn.now() + DAY;
    const int amount = BONUS_RESOURCES_PER_LEVEL * keepLevel(turn.rules, city)["id"].toInt();
    // The amount grows with the keep: level 9 brings 9 * 500 = 4500 of one resource, drawn at
    // random from FOOD upwards.
    const Json presents = Json::array({moneyPresent(BONUS_MONEY), resourcePresent(FOOD + turn.roll(STONE), amount)});
    turn.popup(POPUP_GIFT, {{"prs", grant(turn, city, presents)}});
}

int wheelOf(const Player& player) {
    return player.level < RICH_WHEEL_LEVEL ? 1 : 2;
}

void spin(Turn& turn, const Json&) {
    if (hasJob(turn.player, WHEEL_REST)) {
        spendItem(turn, CHIP_ITEM, 1, Refusal::NO_CHIPS);
    } else {
        turn.start({.kind = WHEEL_REST, .duration = DAY});
    }
    const Json& awards = Rules::record(turn.rules["rouletteSets"], wheelOf(turn.player))["awards"];
    // Each award in the set is equally likely; a prize listed twice would come up twice as often.
    const Json& award = awards[turn.roll(static_cast<int>(awards.size()))];
    grant(turn, turn.city(), Json::array().push(award["present"]));
    turn.tell("rlt.awd", {{"awd", Json::object({{"aid", award["id"]}})}});
    turn.answerFirst = true;
    achieve(turn, Feat::WHEEL_SPUN);
}

void show(View& view) {
    for (const auto& [id, city] : view.player.cities) {
        // No update name is given: a taken bonus has a new key, so its old row goes and another
        // comes.
        view.row({"dlb.add", "", "dlb.del", "dlb"}, bonusKey(city),
                 {{"dkk", bonusKey(city)}, {"cid", id}, {"aid", 1}, {"sid", 1}, {"t", until(city.bonusTime)}});
    }
    const int freeSpins = hasJob(view.player, WHEEL_REST) ? 0 : 1;
    view.value("rlt.upd", {{"rlt", Json::object({{"sid", wheelOf(view.player)}, {"ft", freeSpins}})}});
}

} // namespace

Feature giftsFeature() {
    return {.requests = {{"act.gda", takeBonus}, {"act.rlt", spin}}, .show = show};
}

} // namespace qm::sandbox
