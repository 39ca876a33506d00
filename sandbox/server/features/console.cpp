#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/events.hpp"
#include "sandbox/server/features/items.hpp"
#include "sandbox/server/features/market.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/trade.hpp"

// The developer console's commands, which are also the quick way to set a test up.
namespace qm::sandbox {
namespace {

int countOf(const Json& request) {
    return request["c"].toInt();
}

/// "l", which must be one of these levels.
int levelAmong(const Json& levels, const Json& request) {
    require(!Rules::record(levels, request["l"].toInt()).isNull());
    return request["l"].toInt();
}

/// Resource 0 stands for all. Without an amount they are emptied.
void changeResources(Turn& turn, const Json& request) {
    City& city = turn.city(request["cid"].toInt());
    const int named = request["rid"].toInt();
    require(named >= 0 && named <= MANA);
    for (int resource = FOOD; resource <= MANA; ++resource) {
        if (named != 0 && named != resource) continue;
        double& stock = city.resources[resource];
        stock = request.has("c") ? std::max(stock + countOf(request), 0.0) : 0;
    }
}

void levelCity(Turn& turn, City& city, int level) {
    std::erase_if(turn.player.jobs, [&](const Job& job) { return job.kind == CONSTRUCTION && job.cityId == city.id; });
    for (Building& building : city.buildings) {
        building.level = clampTo(level, 1, turn.rules.building(building.id)["maxLevel"].toInt());
    }
}

void setBuildingLevels(Turn& turn, const Json& request) {
    require(request["l"].toInt() > 0);
    levelCity(turn, turn.city(request["cid"].toInt()), request["l"].toInt());
}

void raiseEverything(Turn& turn, const Json&) {
    for (auto& [id, city] : turn.player.cities) levelCity(turn, city, std::numeric_limits<int>::max());
    for (const Json& research : turn.rules["researches"].items()) {
        turn.player.researches[research["id"].toInt()] = static_cast<int>(research["levels"].size());
    }
    turn.player.level = static_cast<int>(turn.rules["levels"].size());
}

void setLevel(Turn& turn, const Json& request) {
    turn.player.level = levelAmong(turn.rules["levels"], request);
    turn.player.xp = 0;
}

/// The session plays on; the next login with this id starts afresh.
void removeProfile(Turn& turn, const Json&) {
    turn.player.loginId.clear();
}

void removeUnits(Turn& turn, const Json& request) {
    City& city = turn.city(request["cid"].toInt());
    city.units = city.stashed = city.wounded = {};
}

void removeLastMarshal(Turn& turn, const Json&) {
    require(!turn.player.marshals.empty());
    turn.player.marshals.pop_back();
}

void setMarshalLevels(Turn& turn, const Json& request) {
    const int level = levelAmong(turn.rules["generalLevels"], request);
    for (Marshal& marshal : turn.player.marshals) {
        marshal.level = level;
        marshal.xp = 0;
    }
}

void addRunes(Turn& turn, const Json& request) {
    const int level = levelAmong(turn.rules["runeCombines"], request);
    for (const Json& rune : turn.rules["runes"].items()) addTo(turn.player.runes[rune["id"].toInt()][level], 1);
}

void addMaterial(Turn& turn, const Json& request) {
    const int id = request["mid"].toInt();
    const int grade = request["cid"].toInt();
    require(!Rules::record(Rules::record(turn.rules["materials"], id, "mid")["levels"], grade, "cid").isNull());
    addTo(turn.player.materials[id][grade], countOf(request));
}

void removeMaterials(Turn& turn, const Json&) {
    for (auto& [id, classes] : turn.player.materials) {
        for (auto& [grade, count] : classes) count = 0;
    }
}

void addArmor(Turn& turn, const Json& request) {
    require(!Rules::record(turn.rules["armors"], request["aid"].toInt(), "aid").isNull());
    turn.player.armors.push_back({turn.newKey(), request["aid"].toInt()});
}

void removeArmor(Turn& turn, const Json& request) {
    require(std::erase_if(turn.player.armors, [&](const Armor& each) { return each.key == request["akk"].text(); }) >
            0);
}

void renewBlackMarket(Turn& turn, const Json&) {
    constexpr int FIRST_SPHERE = 61;
    constexpr int SPHERES = 9;
    turn.cancel(PROPOSAL);
    turn.start({.kind = PROPOSAL,
                .subject = FIRST_SPHERE + turn.roll(SPHERES),
                .amount = ++turn.realm.lastKey,
                .duration = DAY});
}

/// Starts a temple event, if need be, for the units to belong to.
void addTempleUnits(Turn& turn, const Json& request) {
    if (!hasJob(turn.player, TEMPLE_EVENT)) {
        turn.start({.kind = TEMPLE_EVENT, .subject = 1, .duration = DAY});
        turn.realm.templeWinners.clear();
    }
    addTo(turn.player.templeUnits, countOf(request));
}

void changeTreasury(Turn&, const Json&) {
    throw Refused{Refusal::NO_ALLIANCE};
}

template <int Player::*purse>
void add(Turn& turn, const Json& request) {
    addTo(turn.player.*purse, countOf(request));
}

template <auto holding>
void reset(Turn& turn, const Json&) {
    turn.player.*holding = {};
}

} // namespace

Feature consoleFeature() {
    return {.requests = {
                {"adm.rsa", changeResources},
                {"adm.rsd", changeResources},
                {"adm.mna", add<&Player::money>},
                {"adm.mnd", reset<&Player::money>},
                {"adm.ema", add<&Player::eventMoney>},
                {"adm.emr", reset<&Player::eventMoney>},
                {"adm.ama", changeTreasury},
                {"adm.amd", changeTreasury},
                {"adm.bdl", setBuildingLevels},
                {"adm.lvu", setLevel},
                {"adm.usf", raiseEverything},
                {"adm.usd", removeProfile},
                {"adm.qss", [](Turn& turn, const Json& request) { jumpToQuest(turn, request["qid"].toInt()); }},
                {"adm.rcd", reset<&Player::researches>},
                {"adm.und", removeUnits},
                {"adm.gnd", removeLastMarshal},
                {"adm.gnl", setMarshalLevels},
                {"adm.rnl", addRunes},
                {"adm.mad", addMaterial},
                {"adm.mar", removeMaterials},
                {"adm.aad", addArmor},
                {"adm.arr", removeArmor},
                {"adm.prc", renewBlackMarket},
                {"adm.vpa",
                 [](Turn& turn, const Json& request) { addTo(turn.player.items[VIP_POINT_ITEM], countOf(request)); }},
                {"adm.vpr", [](Turn& turn, const Json&) { turn.player.items.erase(VIP_POINT_ITEM); }},
                {"adm.vsr", [](Turn& turn, const Json&) { endVip(turn); }},
                {"adm.veu", addTempleUnits},
            }};
}

} // namespace qm::sandbox
