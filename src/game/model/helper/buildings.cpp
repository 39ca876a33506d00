/*
 * Answers questions about the player's buildings and turns their levels into limits and times:
 * free building places, training, marches and army size. A city id is resolved to a city, the
 * city's list gives the buildings, and a building's id and level then select its row in the rules
 * dictionary. Boosts, research and armor come in as fractions applied to the figures of that row.
 * The functions read the player's present state on each call and keep no results, so an answer
 * holds only until that state changes.
 */
#include "game/core/new_error.hpp"
#include "game/model/binding.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/shared_lists.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/boost_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/research_data.hpp"
#include "game/rules/unit_data.hpp"

namespace qm::HelperUserInfo {

using namespace model;

namespace {

// An id in the building dictionary, not a building type. It lets the prefecture's rules be read
// even when the player has not built one.
constexpr int MAIN_PREFECTURE_ID = 4;

// TYPE_CITY_CURRENT is swapped for the id that CityProxy holds at the time of the call. The result
// can be null, so callers test it.
std::shared_ptr<CityInfo> cityOf(int cityId) {
    return helperUser().city(cityId == GameConstants::TYPE_CITY_CURRENT ? CityProxy::cityId() : cityId);
}

// Reports a missing city but still returns null: the report does not stop the caller, which has to
// test the result itself.
std::shared_ptr<CityInfo> requireCity(int cityId, std::string_view complaint = "city not found") {
    auto city = cityOf(cityId);
    if (!city) NewError::add(complaint);
    return city;
}

/// All zeros for no building, and for one still at level 0.
const BuildingLevel& levelOf(const std::shared_ptr<BuildingInfo>& building) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const BuildingLevel none;
    if (!building || building->level <= 0) return none;
    return DictionaryInfo::buildings().orEmpty(building->id).levels.orEmpty(building->level);
}

// Barracks at level 0 are left out, so they add neither to the training limit nor to the length of
// the queue.
SharedList<BuildingInfo> workingBarracks(int cityId) {
    return allWhere(getCityBuildingsForType(cityId, BuildingData::TYPE_BARRACKS),
                    [](const BuildingInfo& barracks) { return barracks.level > 0; });
}

// An army marches at the pace of its slowest unit type, so this takes the minimum over the
// player's own units and those of the joined armies. Counts are not looked at: a type listed with
// 0 units still slows the march. Without a single known unit the result is the largest double,
// which brings the march time down to 0.
double slowestSpeed(const std::map<int, int>& own, const std::vector<UnitGroups>& others) {
    double speed = std::numeric_limits<double>::max();
    const auto consider = [&](int id, int level) {
        if (const auto record = getUnitLevel(id, level)) speed = std::min(speed, record->speed);
    };
    // Level -1 makes getUnitLevel derive the level from the home building. The groups of the other
    // armies carry their own level instead.
    for (const auto& [id, count] : own) consider(id, -1);
    for (const auto& army : others) {
        for (const auto& [id, group] : army) consider(id, group->level);
    }
    return speed;
}

// In percent, so 10 means 10%, while boostSum gives 0.1 for the same effect. The caller divides by
// 100 before adding the two.
double marchResearchPercent() {
    const auto research = firstWith(helperUser().listResearches, &ResearchInfo::id, ResearchData::TYPE_MARCH);
    if (!research || research->level <= 0) return 0;
    return DictionaryInfo::research().orEmpty(research->id).levels.orEmpty(research->level).value;
}

} // namespace

// An unknown city gives an empty list and no report. Functions that want the report call
// requireCity first.
SharedList<BuildingInfo> getCityBuildingsForType(int cityId, int type) {
    const bool anyCity = cityId == GameConstants::TYPE_CITY_ANY;
    SharedList<BuildingInfo> found;
    // For a single city the list has one entry, which is null when the city is unknown; the test
    // in the loop skips it.
    for (const auto& city : anyCity ? valuesOf(helperUser().cities) : SharedList<CityInfo>{cityOf(cityId)}) {
        if (city) std::ranges::copy(allWith(city->listBuildings, &BuildingInfo::type, type), std::back_inserter(found));
    }
    return found;
}

std::shared_ptr<BuildingInfo> getBuildingInforForKey(int cityId, std::string_view key) {
    const auto city = requireCity(cityId, " city not found");
    return city ? city->buildingForKey(key) : nullptr;
}

// Null has two meanings here: the city is missing, which is reported, or it has no castle, which
// is not.
std::shared_ptr<BuildingInfo> getCastleBuildingForCity(int cityId) {
    const auto city = requireCity(cityId);
    if (!city) return nullptr;
    return firstWhere(city->listBuildings,
                      [](const BuildingInfo& each) { return BuildingData::isCastle(each.type()); });
}

// The city is checked only to have a bad id reported, since the search below would quietly find
// nothing. Of several buildings at the same highest level, the first in the list is returned.
std::shared_ptr<BuildingInfo> getCityBuildingInfoMaxLevel(int cityId, int type) {
    if (!requireCity(cityId)) return nullptr;
    std::shared_ptr<BuildingInfo> highest;
    for (const auto& building : getCityBuildingsForType(cityId, type)) {
        if (!highest || building->level > highest->level) highest = building;
    }
    return highest;
}

// Gives 0 when there is no castle or it is still at level 0, because levelOf then returns the zero
// row.
int maxResidentalBuildings(int cityId) {
    return levelOf(getCastleBuildingForCity(cityId)).maxResidentalBuildings;
}

// A city holds one building of each non-residential type, so the answer there is 1 before it is
// built and 0 after. Residential types share the places that the castle grants: with 12 places, 5
// barracks and 4 other residential buildings, 3 are left whichever residential type is asked for.
int maxBuildingsNowBuildForTypeInCity(int cityId, int type) {
    // Counts become doubles so that the subtractions can go below zero instead of wrapping round
    // as unsigned sizes would.
    const auto countOf = [&](int kind) { return static_cast<double>(getCityBuildingsForType(cityId, kind).size()); };
    if (!BuildingData::isResidential(type)) return toInt(1 - countOf(type));
    double places = maxResidentalBuildings(cityId);
    // Depends on the residential types being consecutive numbers that start at TYPE_BARRACKS. A
    // gap in them would end the loop early and leave the later types uncounted.
    for (int kind = BuildingData::TYPE_BARRACKS; BuildingData::isResidential(kind); ++kind) places -= countOf(kind);
    return toInt(places);
}

// The number of places that the next castle level adds: from 10 places to 12 gives 2. A castle at
// level 0 counts as having none, so all the places of level 1 are new. At the highest level, or
// with no castle, the answer is 0.
int getNextLevelCivilBuildings(int cityId) {
    const auto castle = getCastleBuildingForCity(cityId);
    if (!castle || castle->level >= castle->data()->maxLevelUpgrade) return 0;
    const double next = castle->data()->levels.orEmpty(castle->level + 1).maxResidentalBuildings;
    return toInt(next - levelOf(castle).maxResidentalBuildings);
}

// Finds the next prefecture level that really raises maxWilds, which need not be the very next
// level. If levels 3 and 4 both allow 3 and level 5 allows 4, a prefecture at level 3 gets 5. The
// answer is -1 when no reachable level allows more. Only the main city's prefecture is considered.
int nextPrefectureLevelAttackLocation() {
    const auto& record = DictionaryInfo::buildings().orEmpty(MAIN_PREFECTURE_ID);
    const auto prefecture = elementAt(getCityBuildingsForType(MAIN_CITY, BuildingData::TYPE_PREFECTURE), 0);
    const int current = prefecture ? prefecture->level : 0;
    const int allowed = record.levels.orEmpty(current).maxWilds;
    // The first match is returned, so the answer is the lowest such level only as long as the
    // levels are visited in ascending order.
    for (const auto& [number, level] : record.levels) {
        if (number > current && number <= record.maxLevelUpgrade && level->maxWilds > allowed) return number;
    }
    return -1;
}

int maxBuyMarshal(int cityId) {
    return levelOf(getCityBuildingInfoMaxLevel(cityId, BuildingData::TYPE_MARSHAL_STAFF)).maxMarshal;
}

// Goes through every level of every castle in the rules, so the result is a ceiling for any city
// and does not depend on the player's own castle.
std::size_t mostResidentialBuildings() {
    int most = 0;
    for (const auto& [id, building] : DictionaryInfo::buildings()) {
        if (!BuildingData::isCastle(building->type)) continue;
        for (const auto& [number, level] : building->levels) most = std::max(most, level->maxResidentalBuildings);
    }
    return static_cast<std::size_t>(most);
}

// Follows the same limits as maxBuildingsNowBuildForTypeInCity: one for each non-residential entry
// of the dictionary, plus the most residential places a castle can grant.
std::size_t mostBuildings() {
    const auto kinds = std::ranges::count_if(DictionaryInfo::buildings(), [](const auto& entry) {
        return !BuildingData::isResidential(entry.second->type);
    });
    return static_cast<std::size_t>(kinds) + mostResidentialBuildings();
}

// Adds up the limits of all working barracks in the current city. The sum is a double, so it
// cannot overflow an int on the way.
int getLimitTrain() {
    double limit = 0;
    for (const auto& barracks : workingBarracks(GameConstants::TYPE_CITY_CURRENT)) limit += levelOf(barracks).maxTrain;
    return toInt(limit);
}

int getOnTrain() {
    double count = 0;
    for (const auto& batch : CityProxy::queueUnits()) count += batch->count;
    return toInt(count);
}

// Each working barracks gives one place in the training queue, so the length is simply their
// number.
int getMaxQueueLengthUnits(int cityId) {
    return static_cast<int>(workingBarracks(cityId).size());
}

// The camp's speed is in percent and the boosts are fractions; they are added together and then
// taken off once. For 50 units of 10 seconds with a camp at 20 and boosts of 0.05, that is 500 *
// (1 - 0.25) = 375. Without a camp only the boosts count. Part of a second is rounded up.
int getTimeUnitsBuild(int cityId, int countUnits, double baseTime) {
    const auto camp = elementAt(getCityBuildingsForType(cityId, BuildingData::TYPE_TRAINING_CAMP), 0);
    const double boosts = boostSum({BoostData::DIGNITY_POSITIV_TRAIN_TIME, BoostData::DIGNITY_NEGATIV_TRAIN_TIME,
                                    BoostData::ALLIANCE_ITEM_DEC_TRAIN_TIME});
    return toInt(std::ceil(baseTime * countUnits * (1 - (levelOf(camp).speedTrain / 100.0 + boosts))));
}

// Goes from building id to building type and then to the first unit trained in that type, so all
// buildings of one type lead to the same unit. An unknown building gives null.
std::shared_ptr<const UnitData> getUnitFromBuildingId(int buildingId) {
    const auto& building = DictionaryInfo::buildings()[buildingId];
    return building ? firstWith(valuesOf(DictionaryInfo::units()), &UnitData::buildingType, building->type) : nullptr;
}

// A positive level is used as it is. Otherwise the level is that of the highest building that
// trains the unit in the unit's own city, and at least 1, so a unit whose building does not exist
// yet still has figures to show. Callers must allow for null.
std::shared_ptr<const UnitLevel> getUnitLevel(int id, int unitLevel) {
    const auto& unit = DictionaryInfo::units()[id];
    if (!unit) return nullptr;
    if (unitLevel > 0) return unit->levels[unitLevel];
    const auto home = getCityBuildingInfoMaxLevel(unit->cityId, unit->buildingType);
    return unit->levels[home ? std::max(home->level, 1) : 1];
}

// Rounded down only after the count is multiplied in, so that fractions of a single price add up:
// at 2.5 each, 3 units cost 7, not 6.
int getPriceRecoveryUnits(const UnitData& data, int count, bool fullPrise) {
    const auto level = getUnitLevel(data.id);
    if (!level) return 0;
    return toInt(std::floor(level->obtains->premiumPrice() * (fullPrise ? 1 : UnitData::RECOVERY_PRICE) * count));
}

// Speed is distance per hour and the result is in seconds: speed 60 over distance 10 takes 600,
// and a spy needs half. Research and boosts are added to each other, while armor multiplies what
// remains. With 10% research, boosts of 0.1 and armor of 0.25, 600 becomes 480 and then 360.
int getTimeUnitsMarch(const std::map<int, int>& list, Point pointA, Point pointB, int marshalId, int typeMarch,
                      bool alliance, const std::vector<UnitGroups>& cooperative) {
    int plain = toInt(3600 / slowestSpeed(list, cooperative) * distance(pointA, pointB));
    if (typeMarch == QueueMarch::TYPE_MARCH_SPY) plain /= 2;

    const double boosts = boostSum(
        {BoostData::DIGNITY_POSITIV_MARCH_SPEED, BoostData::DIGNITY_NEGATIV_MARCH_SPEED, BoostData::VIP_MARCH_SPEED});
    // No marshal with this id means a factor of 1, so the march simply goes without any armor
    // bonus.
    const auto marshal = getMashalInfoById(marshalId);
    const double armor = marshal ? 1 - marshalBoostSum(marshal->armors, BoostDataObject::ADD_SPEED) : 1;
    const int time = toInt(std::floor(plain * (1 - (marchResearchPercent() / 100 + boosts)) * armor));

    // Reinforcing an ally takes half the time, and never longer than the cap, however far away the
    // ally is.
    const bool helpsAlly = typeMarch == QueueMarch::TYPE_MARCH_REINFORCE && alliance;
    return helpsAlly ? std::min(GameConstants::MAX_REINFORCE_ALLIANCE_TIME, time / 2) : time;
}

// Temple marches have no limit. For others the boost and the armor both change one factor on the
// command center's figure: 1000 with a boost of 0.25 and armor of 0.5 gives 1000 * (1 - 0.25 +
// 0.5) = 1250. Without a command center the base is 0, and so is the result. The marshal may be
// null.
int getMaxSendUnits(int cityId, const MarshalInfo* marshal, int marchType) {
    if (marchType == QueueMarch::TYPE_MARCH_TEMPLE) return std::numeric_limits<int>::max();
    const int base = levelOf(getCityBuildingInfoMaxLevel(cityId, BuildingData::TYPE_COMMAND_CENTER)).maxUnitsMarch;
    const double armor = marshal ? marshalBoostSum(marshal->armors, BoostDataObject::ADD_MAX_UNITS) : 0;
    return toInt(std::floor(base * (1 - boostSum({BoostData::DIGNITY_NEGATIV_MAX_UNITS}) + armor)));
}

// Armor boosts are stored as whole percentages and returned as a fraction, so two pieces of 5 and
// 10 give 0.15. The values come from the rules for the piece's id, not from the piece itself.
double marshalBoostSum(const WornArmors& armors, int boostId) {
    double sum = 0;
    for (const auto& [slot, piece] : armors) {
        for (const auto& boost : DictionaryInfo::armors().orEmpty(piece->id).classData.boosts) {
            if (boost.id == boostId) sum += 0.01 * boost.value;
        }
    }
    return sum;
}

// Uses the change of base rule. Both arguments must be positive and the base must not be 1, whose
// logarithm is 0.
double logBase(double num, double base) {
    return std::log(num) / std::log(base);
}

} // namespace qm::HelperUserInfo
