#pragma once

#include "game/model/game.hpp"
#include "game/rules/fwd.hpp"

/// The rules that the client works out on its own model, to show figures and to explain a refusal before the server
/// gives it. What the model or the rules lack counts as nothing: 0, null or an empty list.
namespace qm::HelperUserInfo {

/// A second call before `finalize` does nothing.
void initialize(const Ref<model::Game>& game);
void finalize();

// Prices and requirements. `real` chooses the path paid in premium money; a path that is absent is never met.

inline constexpr int FAIL = 1; ///< there, but too low or too few
inline constexpr int SUCCESS = 2;
inline constexpr int NOT_ENOUGH = 3; ///< none of it at all

/// `boostIds` lower the resource prices. With `eventMoney` a price in premium money is skipped; for a unit without it,
/// a price in the event's currency is.
bool checkObtains(const Obtains& obtains, bool real, int count = 1, const std::vector<int>& boostIds = {},
                  bool eventMoney = false, bool isUnit = false);
bool checkRequirement(const Obtains& obtains, bool real);
bool checkPrice(const Obtains& obtains, bool real, int count = 1, const std::vector<int>& boostIds = {},
                bool eventMoney = false, bool isUnit = false);
/// One element of a price, under the terms of `checkPrice`.
bool canPay(const BaseRequirement& price, int count = 1, const std::vector<int>& boostIds = {}, bool eventMoney = false,
            bool isUnit = false);

// Each gives FAIL, SUCCESS or NOT_ENOUGH.
int checkRequirementBuilding(const BaseRequirement& requirement);
int checkRequirementResearch(const BaseRequirement& requirement);
int checkPriseItems(const BaseRequirement& price, int count = 1);

/// What `getMaxCountRequirement` gives when no price sets a limit.
inline constexpr int UNLIMITED_COUNT = 999999;
/// How many can be paid for; with `checkReal`, more if premium money buys more.
int getMaxCountRequirement(const Obtains& obtains, bool real = false, bool checkReal = true);

/// The player's active boosts of these ids, as a fraction.
double boostSum(const std::vector<int>& boostIds);
int getMaterialValue(int id, int classId);

/// Leads the player to where a building requirement can be met: the building to upgrade, or the shop.
void openShopReqirement(const BaseRequirement& requirement, std::string_view panelNamel = {});
/// How `openShopReqirement` sounds a change of tab; the sound service sets it.
inline void (*playSound)(std::string_view id) = nullptr;

// Buildings. City 0 is the one on screen.

/// City -1 is all of them.
SharedList<model::BuildingInfo> getCityBuildingsForType(int cityId, int type);
// For these three, and for whatever reads a level through them, a city that is not the player's is a soft assertion.
std::shared_ptr<model::BuildingInfo> getBuildingInforForKey(int cityId, std::string_view key);
std::shared_ptr<model::BuildingInfo> getCastleBuildingForCity(int cityId);
std::shared_ptr<model::BuildingInfo> getCityBuildingInfoMaxLevel(int cityId, int type);

int maxResidentalBuildings(int cityId);
/// How many more may be built; it can be negative.
int maxBuildingsNowBuildForTypeInCity(int cityId, int type);
/// The residential places that the castle's next level adds.
int getNextLevelCivilBuildings(int cityId);
/// The next level of the main city's prefecture that holds more locations, or -1.
int nextPrefectureLevelAttackLocation();
int maxBuyMarshal(int cityId);
/// The most buildings of the types that a castle's level limits that any city may hold: the allowance of the highest
/// castle level.
std::size_t mostResidentialBuildings();
/// The most buildings that a city may hold by the rules: one a kind of building, but for the kinds that a castle's
/// level limits, of which it may hold the allowance of the highest castle level.
std::size_t mostBuildings();

// Training and marches. Times are seconds.

int getLimitTrain();
int getOnTrain();
int getMaxQueueLengthUnits(int cityId);
int getTimeUnitsBuild(int cityId, int countUnits, double baseTime);
std::shared_ptr<const UnitData> getUnitFromBuildingId(int buildingId);
/// Without a level above 0, at the level of the unit's home building.
std::shared_ptr<const UnitLevel> getUnitLevel(int id, int unitLevel = -1);
int getPriceRecoveryUnits(const UnitData& data, int count, bool fullPrise = false);

/// `list` is keyed by unit id; `alliance` says that the target belongs to an ally; `cooperative` are the other armies
/// of a joint attack, at their own levels.
int getTimeUnitsMarch(const std::map<int, int>& list, Point pointA, Point pointB, int marshalId, int typeMarch,
                      bool alliance, const std::vector<UnitGroups>& cooperative = {});
int getMaxSendUnits(int cityId, const model::MarshalInfo* marshal, int marchType);
/// The worn pieces' boosts of that id, as a fraction.
double marshalBoostSum(const model::WornArmors& armors, int boostId);
double logBase(double num, double base);

// The world, the alliance and events.

int countCitys();
/// -1 where no own city stands.
int getCityIdByXY(int x, int y);
std::shared_ptr<model::CityInfo> getCityInfoById(int id);
std::shared_ptr<model::LocationInfo> getLocationInfoByXY(int x, int y);
std::shared_ptr<LocationInfoDataObject> getAllianceLocationInfoByXY(int x, int y);
/// Of the player's city or held location there.
std::string getLocationName(int lx, int ly);
SharedList<model::ReinforceInfo> getReinforceInLocation(int x, int y);
SharedList<model::DefenceInfo> getDefenceInLocation(int x, int y);
SharedList<DefenceDataObject> getDefenceInAllianceLocation(int x, int y);
/// The squads of other members of the alliance that stand with the player.
SharedList<model::DefenceInfo> getCooperativeDefenders();
int wonderRatingByLevel(const LocationData& data, int level);
/// Whether a camp of that level lies further below a castle of that level than the rules let a castle attack,
/// whatever levels the server sent.
bool campBelowReach(int castleLevel, int campLevel);
/// Why an attack (1), a spy march (2) or a reinforcement (3) cannot go to a place, as far as the model tells; the
/// other march types have checks of their own and are never barred here.
enum class MarchBar {
    NONE,
    NOTHING_THERE, ///< a place of no kind that marches go to, such as open moor or wasteland
    OWN_OR_ALLY,   ///< an attack or a spy march on the player's own place or his alliance's
    NOT_ALLIED,    ///< a reinforcement anywhere else
};
MarchBar marchBar(const LocationDataObject& place, int marchType);
SharedList<model::MarshalInfo> getFreeMarshals();
std::shared_ptr<model::MarshalInfo> getMashalInfoById(int id);
std::shared_ptr<model::BookmarkInfo> getBoockmarckByPosition(int x, int y);
std::shared_ptr<model::ContactInfo> getContactByUserId(int userId);

bool isFullPermission();
bool isFullFinancePermission();
bool isAllianceRequestForUser(int userId);
bool isUserInAlliance(int userId);
/// Despite its name: true when the alliance is full.
bool canInviteNewUser();
bool isSendRequestAlliances(int allianceId);
bool isAllowReinforce();
bool isUserBlackList(int userId);
std::map<int, std::shared_ptr<UserDataObject>> blackList();
bool isAdminMail(int subtype);

bool isGlobalEvent();
/// Without a running event, a soft assertion and null.
std::shared_ptr<model::IBaseGlobalEventInfo> globalEvent();
/// Null, and 0, without one.
std::shared_ptr<model::IBaseGlobalEventInfo> runningEvent();
int runningEventType();
bool isTempleEvent();
std::shared_ptr<model::ITempleEventInfo> templeEvent();

// The inventory and offers.

/// For a rune, the stack of that level; of any level when it is negative.
int getItemCount(int itemId, int level = 1);
/// The item that the shop offers to a player who needs `count` of item `id`.
int getPackForItem(int id, int count);
/// The price of merging two runes; null when they cannot be merged.
std::shared_ptr<const Obtains> getRuneObtains(const model::RuneInfo& rune1, const model::RuneInfo& rune2);
bool isRune(int id, int level);
int getRuneCount(int id, int level);
std::shared_ptr<const ItemData> getItemForTypeRune(int runeType, int runeId = 0);
std::shared_ptr<const ItemData> getItemIdFromSkinId(int skinId);
/// -1 when no item is that rune.
int getItemIdByRune(int runeId);
int getArmorCount(int id);
int getMaterialItemId(int classId);
std::shared_ptr<const VipStatusData> getVipStatusData(int timeId, int vipType);
/// While a status runs, the difference in price over its remaining whole hours.
int getVipPrice(int timeId, int vipType);
SharedList<const PaymentData> getBankPayments(int type = -1);

// Quests.

SharedList<model::QuestInfo> getQuests();
SharedList<model::UserTaskInfo> getUserTaskList();
SharedList<model::UserTaskInfo> getUserTaskListByClass(int classId, bool typeSorted = false);
/// Whether a tutorial quest of that type asks for a new building.
bool getTutorialBuildingBuild(int type);
// Whether the work that the guided quest asks for is at the head of its queue.
bool getResearchQuestRunning();
bool getBuildingUpgradeQuestRunning();
std::string getQuestIllustration(int type, int subtype, int mode);
std::vector<CheckPointData> sortCheckPoints(std::vector<CheckPointData> checkPoints);
/// 1 for an achievement that the player has no record of.
int getAchievementLevel(int type);

// What depends on the player's network.

bool isFb();
bool isLocal();
bool languageNetwork();
std::string textBySocial(std::string_view textVK, std::string_view textMR, std::string_view textOK,
                         std::string_view textFB);
/// The store's currency in its three plural forms.
std::vector<std::string> socialMoneyName();
/// The name of the text table's topic with the network's news; empty for a network without.
std::string newsBySocial();
std::string firstDepositDialogHelp();

} // namespace qm::HelperUserInfo
