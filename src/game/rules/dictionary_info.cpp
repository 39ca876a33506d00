/*
 * Holds the game rules in one registry private to this file and hands them out through read-only
 * functions. Loading goes from the sources through a Reading to a finished Registry, which
 * replaces the old one in a single step; a failure leaves the old one in use and is announced as
 * an error event. The accessors return references into the registry or read a value from it on
 * each call, so they follow the latest load. A few tables at the end are fixed in code and do not
 * depend on loading.
 */
#include "game/rules/dictionary_info.hpp"

#include "game/core/events/server/connection.hpp"
#include "game/core/logger.hpp"
#include "game/rules/reading.hpp"
#include "game/rules/registry.hpp"
#include "platform/base/containers.hpp"

namespace qm {
namespace {

constexpr int START_DATA_ERROR = 501;

// Nothing here locks it, so install and reset must not run while another thread reads rules. Its
// address never changes: replacing the rules assigns new contents to the same object.
rules::Registry registry;

} // namespace

// Takes the new registry by value and moves it in, so a caller that passes a temporary pays for no
// deep copy. References to single records obtained earlier must not be used afterwards, because
// the contents they point into are replaced.
void rules::install(Registry replacement) {
    registry = std::move(replacement);
}

} // namespace qm

namespace qm::DictionaryInfo {

bool initialize(const RuleSources& sources) {
    rules::Reading reading(sources);
    reading.readAll();
    return initialize(reading);
}

// Installs a reading that has already been filled, which lets a caller do the reading separately.
// The result is true only when the new rules are in place.
bool initialize(rules::Reading& reading) {
    try {
        // finish() runs completely before install is entered, so an exception from it leaves the
        // registry untouched.
        rules::install(reading.finish());
        return true;
    } catch (const std::exception& error) { // whatever the files hold, the rules in use stay whole
        Logger::addMsg(fmt::format("ERROR: the rules cannot be read: {}", error.what()));
    }
    // Reached only after a failure, since success has already returned. It stands outside the try
    // block, so an exception from a listener is not logged as unreadable rules.
    dispatch(ServerStream::ERROR, START_DATA_ERROR);
    return false;
}

// Puts an empty registry in place: std::map members such as marshalLevels have no entries until
// the next successful initialize.
void reset() {
    registry = {};
}

// clang-format off
const RecordMap<BuildingData>& buildings() { return registry.buildings; }
// The reference is to the registry's own member, not a copy. Fetch it again where it is needed and
// do not keep records from it across a reload.
const RecordMap<ResearchData>& research() { return registry.research; }
const RecordMap<ItemData>& items() { return registry.items; }
const RecordMap<UnitData>& units() { return registry.units; }
const RecordMap<MarshalData>& marshal() { return registry.marshal; }
const RecordMap<LocationData>& locations() { return registry.locations; }
const RecordMap<AchievementData>& achievements() { return registry.achievements; }
const RecordMap<CityData>& cities() { return registry.cities; }
const RecordMap<CityRequirementData>& cityRequirements() { return registry.cityRequirements; }
const RecordMap<QuestData>& questData() { return registry.questData; }
const RecordMap<QuestHelpData>& questHelpClient() { return registry.questHelpClient; }
const RecordMap<QuestHelpData>& questHelpServer() { return registry.questHelpServer; }
const RecordMap<DailyQuestData>& dailyQuests() { return registry.dailyQuests; }
const RecordMap<DailyQuestWinnerData>& dailyQuestWinners() { return registry.dailyQuestWinners; }
const RecordMap<DailyBonusSkinData>& listDailyBonus() { return registry.listDailyBonus; }
const RecordMap<RuneData>& runes() { return registry.runes; }
const RecordMap<Obtains>& runesRulesCombain() { return registry.runesRulesCombain; }
const RecordMap<Obtains>& runesRulesCombainRandom() { return registry.runesRulesCombainRandom; }
const RecordMap<BaseGlobalEventData>& baseGlobalEvent() { return registry.baseGlobalEvent; }
const RecordMap<BaseGlobalEventDataTrelliq>& baseGlobalEventTrelliq() { return registry.baseGlobalEventTrelliq; }
const RecordMap<RoleteSetsData>& rouletteSets() { return registry.rouletteSets; }
const RecordMap<LegendaryAchievementData>& legendaryAchievements() { return registry.legendaryAchievements; }
// Keyed by string, as payment() is; the other record maps use the default key type of RecordMap.
const RecordMap<LegendaryPlaceData, std::string>& legendaryPlaceItems() { return registry.legendaryPlaceItems; }
const RecordMap<DignityData>& positiveDignities() { return registry.positiveDignities; }
const RecordMap<DignityData>& negativeDignities() { return registry.negativeDignities; }
const RecordMap<ArmorData>& armors() { return registry.armors; }
const RecordMap<MaterialData>& materials() { return registry.materials; }
const RecordMap<CharacterData>& character() { return registry.character; }
const RecordMap<VipTimeData>& vipTimes() { return registry.vipTimes; }
const RecordMap<PaymentData, std::string>& payment() { return registry.payment; }
const RecordMap<PromotionData>& promotion() { return registry.promotion; }
const RecordMap<FirstBonusData>& firstBonus() { return registry.firstBonus; }
const std::map<int, int>& marshalLevels() { return registry.marshalLevels; }
const PresentData& socialQuest() { return registry.socialQuest; }
const PresentData& allianceQuest() { return registry.allianceQuest; }
const EventBonusData& eventBonus() { return registry.eventBonus; }
const CharacterPathData& characterPathData() { return registry.characterPathData; }
const std::string& badWords() { return registry.badWords; }

int version() { return registry.version; }
// This and the following settings are looked up by key in the common JSON object on each call, so
// nothing is cached across a reload. Several keys differ from the function name, as here with
// resourcePortalManaUse, so search for the key when tracing a setting back to the rule files.
int resourcePriceMana() { return registry.common["resourcePortalManaUse"].toInt(); }
int maxCityReinforces() { return registry.common["maxCityReinforces"].toInt(); }
int maxWildReinforces() { return registry.common["maxWildReinforces"].toInt(); }
int maxMarchCancelTime() { return registry.common["maxMarchCancelTime"].toInt(); }
int maxAllianceMoney() { return registry.common["maxAllianceMoney"].toInt(); }
int minDifferenceLevels() { return registry.common["minDifferenceLevels"].toInt(); }
int inviteFriendPresent() { return registry.common["cristalsForInvitation"].toInt(); }
int eventLocationAttackTime() { return registry.common["attackEventLocationMarchTime"].toInt(); }
int templePowerAttackTime() { return registry.common["attackValorEventLocationMarchTime"].toInt(); }
int priceCreateAlliance() { return registry.common["allianceCreatePrice"].toInt(); }
int priceChangeArms() { return registry.common["allianceGerbPrice"].toInt(); }
int minLevelStartAlliance() { return registry.common["allianceJoinUserLevel"].toInt(); }
int minLevelCreateAlliance() { return registry.common["allianceCreateUserLevel"].toInt(); }
int maxMembersAliance() { return registry.common["maxAllianceMembers"].toInt(); }
// The fractional settings go through realOrNaN and not toInt, which would lose the fraction.
// Callers have to reckon with NaN, which spreads through arithmetic and makes ordered comparisons
// false.
double marchConstant() { return rules::realOrNaN(registry.common["marchConstant"]); }
double marchRatio() { return rules::realOrNaN(registry.common["marchRatio"]); }
double minUnitsSpeed() { return rules::realOrNaN(registry.common["minUnitsSpeed"]); }
double maxUnitsSpeed() { return rules::realOrNaN(registry.common["maxUnitsSpeed"]); }
double unitLevelUpgrade() { return rules::realOrNaN(registry.common["unitLevelUpgrade"]); }

int getXpLevel(int level) { return valueAt(registry.xpLevels, level); }
// The key holds the rating type first, the reverse of the parameter order: getRatingMoneyPlace(1,
// 2) looks up the pair (2, 1).
int getRatingMoneyPlace(int place, int ratingType) { return valueAt(registry.ratingMoney, std::pair(ratingType, place)); }
// Handed out as raw JSON, unlike the records of payment(), so the caller reads the fields itself.
const Json& getListPayments() { return registry.listPayments; }
const Json& getListPaymentsInBank() { return registry.listPaymentsInBank; }
const std::vector<int>& listNews() { return registry.listNews; }
// clang-format on

const RoleteObjectSkinData& roleteObjectSkin() {
    // A compile-time constant, so it is available before the first initialize and unaffected by
    // reset.
    static constexpr RoleteObjectSkinData SKIN{.skinId = 68, .x = 1350, .y = 900};
    return SKIN;
}

const std::map<std::string, SocialLikePosition>& socialLikePosition() {
    // Built on the first call and kept until the program ends. The map is const, so a caller has
    // to use find or at, and a network that is not listed has no fallback position here.
    static const std::map<std::string, SocialLikePosition> positions{
        {"vkontakte", {269, 0, 90, false}},     {"local", {269, 0, 90, false}},    {"mailru", {132, 0, 90, false}},
        {"odnoklassniki", {548, 0, 270, true}}, {"facebook", {581, 0, 270, true}},
    };
    return positions;
}

const std::map<std::string, std::string>& smyles() {
    // The static empty map gives the returned reference something that outlives the call; loops
    // over it do nothing and each lookup misses.
    static const std::map<std::string, std::string> none;
    return none;
}

} // namespace qm::DictionaryInfo
