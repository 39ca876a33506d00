#pragma once

#include "game/rules/fwd.hpp"
#include "game/rules/record_map.hpp"
#include "platform/base/bytes.hpp"

namespace qm {

class Json;
class PresentData;

/// What the rules are read from.
struct RuleSources {
    ByteView config;                   ///< config.bin: JSON in a zlib stream
    std::string_view characterConfig;  ///< config.chr
    std::string_view characterPath;    ///< path.json
    std::string_view dailyBonusConfig; ///< daily_bonus.txt
    std::string_view badWords;         ///< words.lst
    int networkId = 0;                 ///< chooses among the sections that each social network has
    double stageHeight = 0;            ///< the logical one; places an arrow of the tutorial
};

/// Where a web network's "like" control stands.
struct SocialLikePosition {
    int x = 0;
    int y = 0;
    int rotation = 0;
    bool bottom = false;
};

/// The rules of the game: `DictionaryInfo::buildings()[id]` is the record, or null. Include the header of the record
/// that you read.
///
/// Everything is empty until `initialize` succeeds. A restart replaces the contents, so keep the `shared_ptr` of a
/// record, never a reference into a map.
namespace DictionaryInfo {

inline constexpr int RESOURCE_TYPE_UNDEFINED = 0;
inline constexpr int RESOURCE_TYPE_ITEM = 1;
inline constexpr int RESOURCE_TYPE_BUILDING = 2;
inline constexpr int RESOURCE_TYPE_RESEARCH = 3;
inline constexpr int RESOURCE_TYPE_MONEY = 4;
inline constexpr int RESOURCE_TYPE_RESOURCE = 5;
inline constexpr int RESOURCE_TYPE_COINS = 6;
inline constexpr std::string_view UTILS_SELECT_BUILDING_LOAD_ADMIN = "utils_1";
inline constexpr std::string_view UTILS_SELECT_BUILDING_LOAD_KOMANDN = "utils_2";

/// Replaces all the rules, or none: when a file cannot be read or lacks a section, it logs why, raises the
/// start-data error 501 on `ServerStream` and gives false. The start must not go on then.
[[nodiscard]] bool initialize(const RuleSources& sources);

/// Empties the registry, as at the start of the program.
void reset();

// The records, by id unless said otherwise.
const RecordMap<BuildingData>& buildings();
const RecordMap<ResearchData>& research();
const RecordMap<ItemData>& items();
const RecordMap<UnitData>& units();
const RecordMap<MarshalData>& marshal();          ///< by type
const RecordMap<LocationData>& locations();       ///< by type
const RecordMap<AchievementData>& achievements(); ///< by type
const RecordMap<CityData>& cities();
const RecordMap<CityRequirementData>& cityRequirements();
const RecordMap<QuestData>& questData();
const RecordMap<QuestHelpData>& questHelpClient(); ///< by quest type, for the client tutorial
const RecordMap<QuestHelpData>& questHelpServer(); ///< by quest type, for the other modes
const RecordMap<DailyQuestData>& dailyQuests();
const RecordMap<DailyQuestWinnerData>& dailyQuestWinners();
const RecordMap<DailyBonusSkinData>& listDailyBonus(); ///< by type
const RecordMap<RuneData>& runes();
const RecordMap<Obtains>& runesRulesCombain();                         ///< of merging equal runes, by the level made
const RecordMap<Obtains>& runesRulesCombainRandom();                   ///< of merging different runes, by their level
const RecordMap<BaseGlobalEventData>& baseGlobalEvent();               ///< by type, 1 to 4
const RecordMap<BaseGlobalEventDataTrelliq>& baseGlobalEventTrelliq(); ///< by type, 1 to 3
const RecordMap<RoleteSetsData>& rouletteSets();
const RecordMap<LegendaryAchievementData>& legendaryAchievements();
const RecordMap<LegendaryPlaceData, std::string>& legendaryPlaceItems(); ///< see `LegendaryPlaceData::keyOf`
const RecordMap<DignityData>& positiveDignities();
const RecordMap<DignityData>& negativeDignities();
const RecordMap<ArmorData>& armors();
const RecordMap<MaterialData>& materials();
const RecordMap<CharacterData>& character();
const RecordMap<VipTimeData>& vipTimes();             ///< empty when the configuration has none
const RecordMap<PaymentData, std::string>& payment(); ///< of the current network, as the next two
const RecordMap<PromotionData>& promotion();
const RecordMap<FirstBonusData>& firstBonus();

const std::map<int, int>& marshalLevels(); ///< level to the experience that fills it
const PresentData& socialQuest();
const PresentData& allianceQuest();
const EventBonusData& eventBonus();
const CharacterPathData& characterPathData();
const std::string& badWords(); ///< as delivered: one a line
const RoleteObjectSkinData& roleteObjectSkin();
const std::map<std::string, SocialLikePosition>& socialLikePosition(); ///< by the network's name
const std::map<std::string, std::string>& smyles();                    ///< always empty

// Single numbers. One that is not configured is 0, or NaN for a real.
int version(); ///< sent with the login request
int resourcePriceMana();
int maxCityReinforces();
int maxWildReinforces();
int maxMarchCancelTime(); ///< seconds within which a march can be recalled
int maxAllianceMoney();
int minDifferenceLevels(); ///< by which a castle may exceed one that it attacks
int inviteFriendPresent();
int eventLocationAttackTime();
int templePowerAttackTime();
int priceCreateAlliance();
int priceChangeArms();
int minLevelStartAlliance(); ///< the player level needed to join one
int minLevelCreateAlliance();
int maxMembersAliance();
double marchConstant();
double marchRatio();
double minUnitsSpeed();
double maxUnitsSpeed();
double unitLevelUpgrade();

/// Chips for one spin.
constexpr int roulettePrice() {
    return 1;
}
/// Seconds after a battle in which its losses can be healed.
constexpr int recoveryTime() {
    return 14 * 24 * 3600;
}
constexpr int buildinChangeTypeItemCount() {
    return 1;
}

/// The experience that fills the player's bar at that level, or 0.
int getXpLevel(int level);
/// The premium money that a place wins, or 0.
int getRatingMoneyPlace(int place, int ratingType);
/// The current network's products as configured, each with its "productId"; null when it has no entry.
const Json& getListPayments();
const Json& getListPaymentsInBank();
/// The ids of the current network's news, rising.
const std::vector<int>& listNews();

} // namespace DictionaryInfo

} // namespace qm
