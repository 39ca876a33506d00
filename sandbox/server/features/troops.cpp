#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/features/trade.hpp"

// Training and healing. A city's trainings form one queue: only its head runs on the clock, and the others wait with
// their whole time.
namespace qm::sandbox {
namespace {

/// `subject` is the unit, `amount` how many, `target` the level whose price was paid and, after a colon, "em" when it
/// was paid in event money.
constexpr const char* TRAINING = "training";
/// Far beyond any real moment, and exact as a double, so that a saved realm reads it back unchanged.
constexpr Time WAITING = Time(1) << 50;

constexpr int USER_UNIT = 1;
constexpr int EVENT_UNIT = 3;
constexpr int TRAINING_SPEED_UP = 7;
/// The notice of troops ready, with their kind and count and the city that trained them.
constexpr int POPUP_TRAINED = 4;
constexpr int PRICE_MONEY = 2;
constexpr int PRICE_EVENT_MONEY = 4;
constexpr int TRAINING_BOOSTS[] = {14, 22, 28};
constexpr double HEALING_SHARE = 0.3;

/// A flag of the request: true, false or left out. Anything else refuses it.
bool flag(const Json& value) {
    require(value.isNull() || value.isBool());
    return value.toBool();
}

/// A whole number of the request, from 1 up: a count or an id.
int wholeCount(const Json& value) {
    const double number = value.toNumber();
    require(value.isNumber() && number >= 1 && number <= std::numeric_limits<int>::max() &&
                number == std::floor(number),
            Refusal::NOT_NOW);
    return toInt(number);
}

bool waits(const Job& job) {
    return job.ends >= WAITING;
}

/// The first entry of that type in a path's prices, or 0.
double priceOf(const Json& path, int type) {
    for (const Json& price : path["prices"].items()) {
        if (price["type"].toInt() == type) return price["value"].toNumber();
    }
    return 0;
}

/// Refuses a unit that the player may not order: only his own kind, or an event unit while he holds its contract.
void orderable(Turn& turn, int unitId) {
    const Json& unit = turn.rules.unit(unitId);
    const int owner = unit["accessory"].toInt();
    require(!unit.isNull() && (owner == USER_UNIT || owner == EVENT_UNIT));
    if (owner == EVENT_UNIT) {
        const auto contract = [&](const auto& entry) {
            return entry.second > 0 && turn.rules.item(entry.first)["uid"].toInt() == unitId;
        };
        require(std::ranges::any_of(turn.player.items, contract), Refusal::UNITS_LOCKED);
    }
}

int levelNumber(const Json& level) {
    return level["levelId"].toInt();
}

/// Barracks above level 0: how many trainings may stand in the queue, and how many units they hold in all.
struct Barracks {
    int places = 0;
    int room = 0;
};

Barracks barracksOf(const Rules& rules, const City& city) {
    Barracks barracks;
    for (const Building& building : city.buildings) {
        if (building.level < 1 || typeOf(rules, building) != BARRACKS) continue;
        ++barracks.places;
        barracks.room += Rules::level(rules.building(building.id), building.level)["maxTrain"].toInt();
    }
    return barracks;
}

/// Seconds for `count` units, after the camp's training speed and the player's boosts.
Time trainingTime(Turn& turn, const City& city, const Json& level, int count) {
    double camp = 0;
    if (const Building* building =
            findIf(city.buildings, [&](const Building& each) { return typeOf(turn.rules, each) == TRAINING_CAMP; });
        building && building->level > 0)
        camp = Rules::level(turn.rules.building(building->id), building->level)["speedTrain"].toNumber() / 100;
    const double boosts = boostBonus(turn.player, {TRAINING_BOOSTS[0], TRAINING_BOOSTS[1], TRAINING_BOOSTS[2]});
    const double seconds = pathOf(level, false)["time"].toNumber() * count * std::max(1 - camp - boosts, 0.0);
    return toInt64(std::ceil(seconds));
}

/// The running training first, then the waiting ones in the order in which they were ordered.
template <class AnyPlayer>
auto queueOf(AnyPlayer& player, int cityId) {
    std::vector<decltype(&player.jobs.front())> queue;
    for (auto& job : player.jobs) {
        if (job.kind == TRAINING && job.cityId == cityId) queue.push_back(&job);
    }
    std::ranges::stable_sort(queue, {}, [](const Job* job) { return waits(*job); });
    return queue;
}

/// Sets the next waiting training of the city going, if nothing runs.
void startNext(Turn& turn, int cityId) {
    const auto queue = queueOf(turn.player, cityId);
    if (queue.empty() || !waits(*queue.front())) return;
    queue.front()->ends = turn.now() + queue.front()->duration;
}

void train(Turn& turn, const Json& request) {
    City& city = turn.city(wholeCount(request["cid"]));
    const int unitId = wholeCount(request["uid"]);
    orderable(turn, unitId);
    const Json& level = unitLevel(turn.rules, turn.player, unitId);
    require(!level.isNull());
    const int units = wholeCount(request["c"]);
    const bool premium = flag(request["m"]);
    const bool eventMoney = flag(request["em"]);
    // Only checks: a path without prices.
    pay(turn, city, Json::object({{"requirements", pathOf(level, false)["requirements"]}}), units);

    if (premium || eventMoney) {
        const Json& path = pathOf(level, true);
        if (eventMoney) {
            const double onyx = priceOf(path, PRICE_EVENT_MONEY);
            require(onyx > 0, Refusal::NOT_FOR_SALE);
            spendEventMoney(turn, onyx * units);
        } else {
            require(priceOf(path, PRICE_MONEY) > 0, Refusal::NOT_FOR_SALE);
            pay(turn, city, path, units);
        }
        if (premium) {
            addTo(city.units[unitId], units);
            countDeed(turn, Goal::BUY_UNITS, unitId, units);
            return;
        }
    }

    const Barracks barracks = barracksOf(turn.rules, city);
    const auto queue = queueOf(turn.player, city.id);
    require(std::ssize(queue) < barracks.places, Refusal::QUEUE_FULL);
    int queued = 0;
    for (const Job* job : queue) queued += job->amount;
    require(double(queued) + units <= barracks.room, Refusal::BARRACKS_FULL);
    if (!eventMoney) pay(turn, city, pathOf(level, false), units);

    Job& job = turn.start({.kind = TRAINING,
                           .cityId = city.id,
                           .subject = unitId,
                           .amount = units,
                           .target = fmt::format("{}{}", levelNumber(level), eventMoney ? ":em" : ""),
                           .duration = trainingTime(turn, city, level, units)});
    if (!queue.empty()) job.ends = WAITING;
}

void finishTraining(Turn& turn, const Job& job) {
    City& city = turn.city(job.cityId);
    addTo(city.units[job.subject], job.amount);
    turn.popup(POPUP_TRAINED, {{"cid", job.cityId}, {"uni", job.subject}, {"c", job.amount}});
    countDeed(turn, Goal::TRAIN, job.subject, job.amount);
    contestDeed(turn, Deed::TRAIN_UNITS,
                job.amount * unitLevel(turn.rules, turn.player, job.subject)["power"].toNumber());
    startNext(turn, job.cityId);
}

Job& trainingOf(Turn& turn, const Json& request) {
    Job& job = turn.job(TRAINING, request["tkk"]);
    require(request["tkk"].isString() && job.cityId == wholeCount(request["cid"]));
    return job;
}

void cancelTraining(Turn& turn, const Json& request) {
    const Job job = trainingOf(turn, request);
    City& city = turn.city(job.cityId);
    const Json& level = Rules::record(turn.rules.unit(job.subject)["levels"], std::atoi(job.target.c_str()), "levelId");
    if (job.target.ends_with(":em")) {
        addTo(turn.player.eventMoney, priceOf(pathOf(level, true), PRICE_EVENT_MONEY) * job.amount);
    } else {
        refund(turn, city, pathOf(level, false), job.amount);
    }
    turn.cancel(job);
    startNext(turn, job.cityId);
}

void speedUpTraining(Turn& turn, const Json& request) {
    Job& job = trainingOf(turn, request);
    require(!waits(job));
    flag(request["m"]);
    speedUp(turn, job, request, TRAINING_SPEED_UP);
}

/// Σ floor(crystal price of the unit's level × 0.3 × count), in that order.
void heal(Turn& turn, const Json& request) {
    City& city = turn.city(wholeCount(request["cid"]));
    const Json& units = request["unt"];
    require(units.isArray() && !units.items().empty());
    double price = 0;
    Counts healed;
    for (const Json& entry : units.items()) {
        const int unitId = wholeCount(entry["uid"]);
        const double count = entry["c"].toNumber();
        const int wounded = valueAt(city.wounded, unitId);
        require(wounded > 0, Refusal::NO_WOUNDED);
        require(entry["c"].isNumber() && count >= 1 && count <= wounded && count == std::floor(count) &&
                    !healed.contains(unitId),
                Refusal::TOO_FEW_TROOPS);
        const double crystals = priceOf(pathOf(unitLevel(turn.rules, turn.player, unitId), true), PRICE_MONEY);
        price += std::floor(crystals * HEALING_SHARE * count);
        healed[unitId] = toInt(count);
    }
    spendMoney(turn, price);
    for (const auto& [unitId, count] : healed) {
        city.wounded[unitId] -= count;
        if (city.wounded[unitId] == 0) city.wounded.erase(unitId);
        addTo(city.units[unitId], count);
        countDeed(turn, Goal::HEAL_UNITS, unitId, count);
    }
}

void show(View& view) {
    for (const auto& [cityId, city] : view.player.cities) {
        for (const Job* job : queueOf(view.player, cityId)) {
            view.row({"utq.add", "utq.upd", "utq.del", "utq"}, job->key,
                     {{"tkk", job->key},
                      {"uid", job->subject},
                      {"c", job->amount},
                      {"t", waits(*job) ? Json(job->duration) : until(job->ends)},
                      {"s", job->duration}},
                     cityId);
        }
    }
}

} // namespace

Feature troopsFeature() {
    return {
        .requests = {{"act.uta", train}, {"act.utd", cancelTraining}, {"act.uts", speedUpTraining}, {"act.rcv", heal}},
        .jobs = {{TRAINING, finishTraining}},
        .show = show,
    };
}

} // namespace qm::sandbox
