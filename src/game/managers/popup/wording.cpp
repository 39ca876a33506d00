/*
 * Holds two tables that map a notice's code to a row: how to word its toast, which sound and
 * picture go with it and, for some, when to show it. Cells that depend on the entry are callables,
 * so names, counts and levels are read when a toast is made and not when the table is built. Those
 * that name a game record go through `Subject` and `held`, which throws `MissingRecord` for an
 * unknown id; the popup manager catches it and drops the toast. Both tables are built once, on
 * first use, and then only read.
 */
#include "game/managers/popup/wording.hpp"

#include "game/content/file_list.hpp"
#include "game/content/picture_paths.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/alliance_common.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/general_staff_dialog.hpp"
#include "game/language/mini_quest_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/popup.hpp"
#include "game/language/temple_dialog.hpp"
#include "game/language/world_wonder.hpp"
#include "game/managers/item/item_manager.hpp"
#include "game/managers/popup/popup_codes.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/shared_lists.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/quest.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/material_data.hpp"
#include "game/rules/research_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/rules/vip_data.hpp"

#include <fmt/format.h>

namespace qm::Wording {

using namespace model;
using namespace FileList;
using namespace GuiConstants;
using namespace Language::popup;

namespace {

// The records that an entry names.

template <class Record>
std::shared_ptr<Record> held(std::shared_ptr<Record> record, std::string_view kind, int id) {
    // Turns a null into an exception, so the callers can dereference the result without a test of
    // their own. The kind "unit" and the id 7 give the message "unit not found - 7".
    if (!record) throw MissingRecord(fmt::format("{} not found - {}", kind, id));
    return record;
}

/// The rule record whose id stands in one field of the entry.
template <class Record>
struct Subject {
    // Used only in the message when the lookup fails.
    std::string_view kind;
    // A function and not the map itself: the dictionary is asked for at each lookup, so the
    // constants below can exist before its records do.
    const RecordMap<Record>& (*records)();
    // Says which field of the entry holds the id. `of` reads that field, while `withId` takes an
    // id found elsewhere, such as the unit's id inside an item's record.
    int Entry::*id;

    // Never gives null, since an id without a record ends in `MissingRecord`.
    std::shared_ptr<const Record> withId(int wanted) const { return held(records()[wanted], kind, wanted); }
    std::shared_ptr<const Record> of(const Entry& entry) const { return withId(entry.*id); }

    /// Its name or its picture, say.
    template <class Getter>
    Cell operator[](Getter getter) const {
        // The subject is captured by value, so the cell does not depend on the object it was made
        // from. The text is copied into a string while the pointer that `of` returned still keeps
        // the record alive.
        return [*this, getter](const Entry& entry) { return std::string(std::invoke(getter, *of(entry))); };
    }
};

// Each constant binds a dictionary to the field that carries its id. A notice with `researchId` 4
// is worded from record 4 of the research dictionary, and `RESEARCH[&ResearchData::name]` is the
// cell that gives that record's name.
constexpr Subject<ResearchData> RESEARCH{"research", DictionaryInfo::research, &Entry::researchId};
constexpr Subject<BuildingData> BUILDING{"building", DictionaryInfo::buildings, &Entry::buildingId};
constexpr Subject<UnitData> UNIT{"unit", DictionaryInfo::units, &Entry::unitId};
constexpr Subject<ItemData> ITEM{"item", DictionaryInfo::items, &Entry::itemId};
// Two ways into the same marshal records, since some notices carry the id in `generalId` and
// others in `generalType`. A row has to use the same one for name and picture, or the two could
// show different marshals.
constexpr Subject<MarshalData> MARSHAL_BY_ID{"marshal", DictionaryInfo::marshal, &Entry::generalId};
constexpr Subject<MarshalData> MARSHAL_BY_TYPE{"marshal", DictionaryInfo::marshal, &Entry::generalType};
constexpr Subject<LocationData> LOCATION{"location", DictionaryInfo::locations, &Entry::locationId};
constexpr Subject<ArmorData> ARMOR{"armor", DictionaryInfo::armors, &Entry::armorId};
constexpr Subject<MaterialData> MATERIAL{"material", DictionaryInfo::materials, &Entry::materialId};
constexpr Subject<BaseGlobalEventData> EVENT{"event", DictionaryInfo::baseGlobalEvent, &Entry::eventId};

// In the notice of a new city skin `itemId` holds a skin's id and not an item's, so the items are
// searched for the one whose `skinId` equals it. Zero stands for the standard castle and takes the
// first of `CITY_SKINS` without a search.
std::shared_ptr<const ItemData> skinItem(const Entry& entry) {
    if (entry.itemId == 0) return ITEM.withId(ItemData::CITY_SKINS.front());
    // Not only the shop's skins: a prize can carry one too.
    const auto* found =
        findIf(DictionaryInfo::items(), [&](const auto& item) { return item.second->skinId == entry.itemId; });
    // No match is passed on as null, so `held` reports it like any other missing record.
    return held(found ? found->second : nullptr, "skin", entry.itemId);
}

// The task's id travels in `vipTypeId`. A task that is not in the list is worded as a simple one,
// so that the player still gets the toast that an exception would cost.
int userTaskType(const Entry& entry) {
    const auto task = firstWith(HelperUserInfo::getUserTaskList(), &UserTaskInfo::id, entry.vipTypeId);
    return task ? task->taskType : UserTaskDataObject::TYPE_SIMPLE;
}

// What chooses between two wordings.

bool hasOneCity(const Entry&) {
    // Having no city counts as well, which selects the wording without a city's name.
    return HelperUserInfo::countCitys() <= 1;
}

bool isInCity(const Entry& entry) {
    // An undefined location is taken for a city, so the notices about reinforcements then use the
    // city's name and wording.
    return entry.locationId == LocationData::TYPE_UNDEFINED || entry.locationId == LocationData::TYPE_CITY;
}

bool unlocksUnit(const Entry& entry) {
    // A `unitId` of 0 means that the item unlocks nothing. The test itself throws `MissingRecord`
    // when the item is unknown.
    return ITEM.of(entry)->unitId > 0;
}

/// What comes out of such a chest has a toast of its own.
bool isNoMaterialChest(const Entry& entry) {
    return !contains(ItemData::CHESTS_MATERIAL, entry.itemId);
}

// Makes a condition on the highest watchtower of the main city, whichever city the notice is
// about. The level is captured, but the tower is looked up anew for each entry, and having none
// counts as too low. With `level` 3, a tower of level 3 passes and one of level 2 does not.
Test watchtowerFrom(int level) {
    return [level](const Entry&) {
        const auto tower = HelperUserInfo::getCityBuildingInfoMaxLevel(MAIN_CITY, BuildingData::TYPE_RADAR);
        return tower && tower->level >= level;
    };
}

// Chooses by the entry's `outcome`. Rows use it for the text and for the picture, which keeps the
// two in agreement.
Cell byOutcome(Cell won, Cell lost) {
    return either(&Entry::outcome, std::move(won), std::move(lost));
}

// Any location that is not a wonder gets the obelisk's cell, so this suits only notices about
// these two kinds.
Cell byLandmark(Cell wonder, Cell obelisk) {
    const auto isWonder = [](const Entry& entry) { return entry.locationId == LocationData::TYPE_WONDER; };
    return either(isWonder, std::move(wonder), std::move(obelisk));
}

/// A pattern with plural forms, in the one for the count in `field`.
Cell countedBy(const std::string& (*pattern)(double), int Entry::*field) {
    // The result is still a pattern: in the row for a chest's material, `say` fills its
    // placeholders afterwards. The count therefore appears twice there, once to choose the form
    // and once as a value.
    return [pattern, field](const Entry& entry) { return pattern(entry.*field); };
}

// The values of placeholders.

Cell grouped(int Entry::*field) {
    // The pointer to the field is captured and not a number, so one cell serves every entry.
    return [field](const Entry& entry) { return MathEX::numberToString(entry.*field); };
}

std::string ownCity(const Entry& entry) {
    // Takes the name from the player's own city by its id, unlike the rows that show the
    // `cityName` sent with the entry. A city that the player does not hold costs the toast.
    return held(HelperUserInfo::getCityInfoById(entry.cityId), "city", entry.cityId)->name;
}

std::string locationName(const Entry& entry) {
    // The name depends on the event that is running when the toast is made, so it cannot be fixed
    // when the table is built.
    return LOCATION.of(entry)->name(HelperUserInfo::runningEventType());
}

std::string unitCount(const Entry& entry) {
    // The value brings its own leading blank, so a pattern needs none in front of this
    // placeholder.
    return fmt::format(" {} {}", MathEX::numberToString(entry.count, false), Language::common::shortcut());
}

std::string moneyWord(const Entry& entry) {
    const auto& forms = Language::common::cristall;
    // Gives the word alone, in the one of three forms that fits the amount. The amount itself is a
    // separate value in the same row.
    return StringUtils::numeral(entry.money, forms(0), forms(1), forms(2));
}

/// The notices about a material carry its class in place of a city.
std::string materialClass(const Entry& entry) {
    return Language::craftDialog::captionChangeTypeOne(entry.cityId);
}

std::string rank(const Entry& entry) {
    return Language::allianceCommon::rangList(entry.role);
}

std::string userTaskKind(const Entry& entry) {
    // Goes through `userTaskType`, as the row's picture does, so that the word and the picture
    // show the same type.
    return Language::miniQuestDialog::taskValue(userTaskType(entry));
}

// Sounds and pictures.

std::string buySound(const Entry& entry) {
    // The group is read from the item's record, so an unknown item throws here too.
    return std::string(ItemManager::getItemBuySound(entry.itemId, ITEM.of(entry)->itemGroup));
}

std::string useSound(const Entry& entry) {
    return std::string(ItemManager::getItemSound(entry.itemId, ITEM.of(entry)->itemGroup));
}

std::string craftSound(const Entry& entry) {
    // Three kinds of piece have a sound of their own; for any other the name is empty, and the
    // toast still appears.
    switch (ARMOR.of(entry)->protectionId) {
    case ArmorData::PROTECTION_WEAPON: return "created_weapon";
    case ArmorData::PROTECTION_ARMOR: return "created_armor";
    case ArmorData::PROTECTION_HELMET: return "created_helmet";
    default: return "";
    }
}

std::string unlockedUnitIcon(const Entry& entry) {
    // Takes two lookups, from the entry to the item and from the item to its unit. The entry's own
    // `unitId` plays no part, hence `withId`.
    return UNIT.withId(ITEM.of(entry)->unitId)->miniIconSource();
}

std::string castleIcon() {
    return ItemData::getIconSourceById(ItemData::CITY_SKINS.front());
}

std::string getVipIcon(int vipType) {
    // Shared by the notices of a VIP status that starts and of one that ends. An unknown type
    // gives an empty path and does not throw, so it does not cost the toast.
    switch (vipType) {
    case VipTimeData::TYPE_SILVER: return popupByuVipSilver();
    case VipTimeData::TYPE_GOLD: return popupByuVipGold();
    case VipTimeData::TYPE_PLATINUM: return popupByuVipPlatinum();
    default: return "";
    }
}

std::string runningVipIcon() {
    // The type comes from the running VIP task and not from the entry, so the task has to be in
    // the model before this notice is worded. Without it the path is empty.
    const auto task = UserProxy::getVipTask();
    return task ? getVipIcon(task->queueAs<QueueVip>()->type) : "";
}

std::string endedVipIcon(const Entry& entry) {
    // The entry itself names the type here, so the picture does not depend on a task that may have
    // gone with the status.
    return getVipIcon(entry.vipTypeId);
}

// Builds the server's table. A row gives text, sound, picture and condition in that order and may
// stop early; without a condition the notice is shown whenever it can be worded. A code that has
// no row here gives an error and no toast. Where `say` takes a list of values, their order is that
// of the pattern's numbered placeholders, so a changed order puts values in the wrong places.
std::map<int, Row> makeServerRows() {
    using enum PopupCodes::Type;

    const Cell building = BUILDING[&BuildingData::name];
    const Cell unit = UNIT[&UnitData::name];
    const Cell item = ITEM[&ItemData::name];
    const Cell location = locationName;
    const Cell armor = ARMOR[&ArmorData::caption];
    const Cell material = MATERIAL[&MaterialData::caption];
    const Cell event = EVENT[&BaseGlobalEventData::name];
    // With the first name "Ann" and an empty last name this gives "Ann " with a blank at the end,
    // which the popup manager cuts from the finished text.
    const Cell fullName = say("{0} {1}", {&Entry::firstName, &Entry::lastName});
    const Cell coords = [](const Entry& entry) { return Language::axesOf(entry.x, entry.y); };

    // The city is value 0 and the enemy's names are values 1 and 2. The row for an attack on its
    // way passes two empty names when the watchtower is too low, so that the same pattern still
    // finds three values.
    const std::vector<Cell> cityAndEnemy{&Entry::cityName, &Entry::firstName, &Entry::lastName};
    // The coordinates take place 1 here, which moves the enemy's names to places 2 and 3.
    const std::vector<Cell> fieldAndEnemy{location, coords, &Entry::firstName, &Entry::lastName};
    // The coordinates are two separate values here and not the single text of `coords`, so x is
    // value 1 and y is value 2. The row for a new level adds the level as value 3.
    const std::vector<Cell> landmark{location, grouped(&Entry::x), grouped(&Entry::y)};
    // Serves city and field alike: value 0 is the name of whichever it is, and value 1 the
    // coordinates. The rows choose their pattern by the same `isInCity`, so the name and the
    // wording match.
    const std::vector<Cell> post{either(isInCity, &Entry::cityName, location), coords};

    const Cell itemIcon = ITEM[&ItemData::miniIconSource];
    const Cell armorIcon = ARMOR[&ArmorData::iconSmallSource];
    const Cell materialIcon = MATERIAL[&MaterialData::iconMobile120Source];
    // Both pictures follow the same `outcome` as the texts beside them, so a lost battle cannot
    // show the picture of a won one.
    const Cell battleIcon = byOutcome(IP_ATTACK_GOOD, IP_ATTACK_BAD);
    const Cell spyIcon = byOutcome(IP_SPY_GOOD, IP_SPY_BAD);

    // clang-format off
    return {
        // The city.
        {RESEARCH_COMPLETE, {say(ResearchComplete, {RESEARCH[&ResearchData::name]}), "investigation_finish",
                             popupResearch}},
        {CONSTRUCT_COMPLETE, {either(hasOneCity, say(ConstructCompleteSingle, {building}),
                                     say(ConstructCompleteMulti, {building, ownCity})),
                              "building_upgrade_finish_v3", popupBuilding}},
        {UPGRADE_COMPLETE, {either(hasOneCity, say(UpgradeCompleteSingle, {building, &Entry::buildingLevel}),
                                   say(UpgradeCompleteMulti, {building, ownCity})),
                            "building_upgrade_finish_v3", popupBuilding}},
        {TRAIN_COMPLETE, {either(hasOneCity, say(TrainCompleteSingle, {unit, unitCount}),
                                 say(TrainCompleteMulti, {unit, unitCount, ownCity})),
                          "training_finish_v3", popupTrain}},
        {CITY_MOVED, {say(CityMoved, {ownCity, say("\n{0}", {coords})}), "moving_city_v3", castleIcon}},
        {CITY_BUILT, {say(CityBuilt, {ownCity, coords})}},
        {PORTAL_UNITS_REACHED, {say(PortalUnitsReached, {ownCity})}},
        {PORTAL_RESOURCE_SREACHED, {say(PortalResourcesReached, {ownCity})}},
        {MARKET_SUCCESS, {market, "sharing_resources", popupMarket}},
        {UNITS_RECOVERY, {unitsSuccessRestore, "restore", popupTrain}},
        {STASH_UNIT_ADD, {armyInStash, "hide_troops", popupTrain}},
        {STASH_UNIT_REMOVE, {armyInTown, "back_troops", popupTrain}},

        // Purchases and rewards.
        {ITEM_BOUGHT, {say(either(unlocksUnit, unlockUnit, ItemBought), {item}), buySound,
                       either(unlocksUnit, unlockedUnitIcon, itemIcon)}},
        {ITEM_APPLIED, {say(ItemApplied, {item}), useSound, itemIcon, isNoMaterialChest}},
        {BONUS_RECIEVE, {BonusRecieve, "magic_chest"}},
        {REAL_MONEY_ADD, {say(realMoneyAdd, {grouped(&Entry::money), moneyWord}), "", miniIconMoney}},
        {PROPOSAL_BUY, {blackMarketOfferPurchased, "buy_limited_offers", popupAlliance}},
        {HELP_SHARE_SUCCESS, {Language::common::rewardToken, "share_with_friends", popupAlliance}},
        {BUY_VIP_SUCCESS, {vipStatusActivate, "vip/vip_status_button5", runningVipIcon}},
        {VIP_SUCCESS_REMOVED, {vipStatusDeactivate, "vip/vip_status_over2", endedVipIcon}},
        {USER_TASK_COMPLETE, {say(miniQuestComplete, {userTaskKind}), "task_complete",
                              say(popupUserTask, {userTaskType})}},

        // Marshals and their equipment.
        {MARSHAL_ADD, {say(Language::generalStaffDialog::marchalHired, {MARSHAL_BY_TYPE[&MarshalData::name]}),
                       "hire_marshall", MARSHAL_BY_TYPE[&MarshalData::iconSource]}},
        {MARCH_RETURN, {say(MarchReturn, {MARSHAL_BY_TYPE[&MarshalData::name]}), "",
                        MARSHAL_BY_TYPE[&MarshalData::iconSource]}},
        {GENERAL_LEVEL_UP, {say(GeneralLevelUp, {MARSHAL_BY_ID[&MarshalData::name], &Entry::level}), "",
                            MARSHAL_BY_ID[&MarshalData::iconSource]}},
        {MARSHAL_UNDRESSED, {say(marchalNoRune, {MARSHAL_BY_ID[&MarshalData::name]}), "thing_removed",
                             MARSHAL_BY_ID[&MarshalData::iconSource]}},
        {CRAFT_DONE, {say(craftDoneSuccessful, {armor}), craftSound, armorIcon}},
        {ARMOR_DESTROYED, {say(ammunitionDestroyed, {armor}), "thing_destroyed", armorIcon}},
        {MATERIAL_LEVEL_UP, {say(materialLevelUp, {material, materialClass}), "material_combined", materialIcon}},
        {MATERIAL_GET_FROM_CHEST, {say(countedBy(takeMaterial, &Entry::count),
                                       {material, materialClass, grouped(&Entry::count)}),
                                   "buy_real", materialIcon}},

        // Attacks and spies.
        {CITY_ATTACK_INCOME, {either(watchtowerFrom(QueueNotes::NAME_AND_AVATAR), say(CityAttackIncome, cityAndEnemy),
                                     say(CityAttackIncome, {&Entry::cityName, "", ""})),
                              "", MAIL_ATTACK}},
        {RESOURCE_LOCATION_ATTACK_INCOME, {say(ResourceLocationAttackIncome, fieldAndEnemy), "", MAIL_ATTACK,
                                           watchtowerFrom(QueueNotes::RESOURSES_ATTACK)}},
        {CITY_ATTACKED, {say(byOutcome(CityAttackedWin, CityAttackedLost), cityAndEnemy), "", battleIcon}},
        {CITY_ESPIONAGED, {say(byOutcome(CityEspionageWin, CityEspionageLost), cityAndEnemy), "", spyIcon}},
        {RESOURCE_LOCATION_ATTACKED, {say(byOutcome(ResourceLocationAttackedWin, ResourceLocationAttackedLost),
                                          fieldAndEnemy), "", battleIcon}},
        {RESOURCE_LOCATION_ESPIONAGED, {say(byOutcome(ResourceLocationEspionageWin, ResourceLocationEspionageLost),
                                            fieldAndEnemy), "", spyIcon}},
        {REINFORCE_BATTLE, {say(either(isInCity, byOutcome(cityReinforceSafe, cityReinforceLose),
                                       byOutcome(locationReinforceSafe, locationReinforceLose)), post),
                            "", battleIcon}},
        {REINFORCE_ESPIONAGED, {say(either(isInCity, byOutcome(cityReinforceKillSpy, cityReinforceKillBySpy),
                                           byOutcome(locationReinforceKillSpy, locationReinforceKillBySpy)), post),
                                "", spyIcon}},

        // Other players and the alliance.
        {MAIL_RECIEVE, {say(MailRecieve, {&Entry::firstName, &Entry::lastName}), "spy_report", popupMailIncome}},
        {BLACK_LIST_ADD, {say(playerAddBlackList, {fullName}), "", popupBlackListAdd}},
        {BLACK_LIST_REMOVE, {say(playerRemoveBlackList, {fullName}), "", popupBlackListRemove}},
        {BLACK_LIST_REMOVE_ALL, {removeFewFromBlackList, "", popupBlackListRemove}},
        {ALLIANCE_REQUEST_CONFIRM, {say(allianceJoin, {&Entry::allianceName}), "", popupAlliance}},
        {ALLIANCE_NEW_REQUEST, {allianceMainmanMessage, "application_for_membership", popupAlliance}},
        {ALLIANCE_MEMBER_ADD, {say(allianceMemberJoin, {fullName}), "", popupAlliance}},
        {ALLIANCE_MEMBER_REMOVE, {say(allianceMemberDelete, {fullName}), "", popupAlliance}},
        {ALLIANCE_CHANGE_ROLE, {say(changeOffice, {rank}), "", popupAlliance}},
        {ALLIANCE_INVITE_USER_OTHERS, {say(inAllianceInvatedNewPlayer, {fullName}), "", popupAlliance}},
        {ALLIANCE_INVITE_USER, {say(playerInvatedAlliance, {&Entry::allianceName}), "", popupAlliance}},
        {WISH_ADD, {say(playerOrderedItem, {item, &Entry::count}), "items_wishlist", itemIcon}},

        // Wonders and obelisks.
        {ALLIANCE_LOCATION_CAPTURED, {say(allianceCapturedLocation, landmark),
                                      byLandmark("world_wonder_captured", "obelisk_captured"), IP_ATTACK_GOOD}},
        {ALLIANCE_LOCATION_LOST, {say(allianceLostLocation, landmark),
                                  byLandmark("world_wonder_failed_protection", "obelisk_failed_protection"),
                                  IP_ATTACK_BAD}},
        {ALLIANCE_LOCATION_ATTACK_LOST, {say(attackLocationFailed, landmark),
                                         byLandmark("world_wonder_capture_failed", "obelisk_capture_failed"),
                                         IP_ATTACK_BAD}},
        {ALLIANCE_LOCATION_DEFENCE, {say(allianceDefenceLocation, landmark),
                                     byLandmark("world_wonder_defended_protection", "obelisk_defended_protection"),
                                     IP_ATTACK_GOOD}},
        {ALLIANCE_LOCATION_SPY, {say(byOutcome(spyLocationSuccess, spyLocationFailed), landmark), "", spyIcon}},
        {ALLIANCE_LOCATION_SENT_RESOURCES, {say(Language::worldWonder::resourcesSendSuccessfully, landmark),
                                            "payment_resources", popupAlliance}},
        {ALLIANCE_LOCATION_SENT_RUBIES, {rubinsSuccessSend, "rubies_transfer_v3", popupAlliance}},
        {ALLIANCE_LOCATION_LEVEL_UP, {say(locationUpgradeLevel,
                                          {location, grouped(&Entry::x), grouped(&Entry::y), &Entry::level}),
                                      "world_wonder_level_up_v2", popupAlliance}},

        // Events.
        {GLOBAL_EVENT_START, {say(eventBegin, {event}), "event_start_v4"}},
        {GLOBAL_EVENT_STOP, {say(eventEnd, {event}), "event_end"}},
        {TEMPLE_EVENT_START, {say(eventBegin, {Language::templeDialog::missionName}), "", popupAlliance}},
        {TEMPLE_EVENT_FINISH, {say(eventEnd, {Language::templeDialog::missionName}), "", popupAlliance}},
    };
    // clang-format on
}

// Builds the table for notices that the client raises itself. Their codes are looked up only here,
// so a code that both sources use would need a row in each table.
std::map<int, Row> makeClientRows() {
    using enum PopupCodes::Type;

    // The same convention as in `skinItem`: an `itemId` of 0 means that the standard castle is
    // back. It selects both the text and the sound, so the two stay in step.
    const Test isStandardCastle = [](const Entry& entry) { return entry.itemId == 0; };
    // A lambda is needed in place of a `Subject`, since the record is found by its skin and not by
    // its own id.
    const Cell skin = [](const Entry& entry) { return skinItem(entry)->name(); };
    const Cell skinIcon = [](const Entry& entry) { return skinItem(entry)->miniIconSource(); };

    // The row for the roulette's gifts gives only a text, a heading with a colon; the gift itself
    // travels in the toast's `present`, which the popup manager fills in.
    return {
        {ROLETE_GIFTS, {say("{0}{1}", {BonusRecieve, Language::common::doubleDot})}},
        {PUBLISH_TO_ALBUM, {screenshotSaveSuccessfull, "", popupPrintscreen}},
        {CITY_SKIN_BOUGHT,
         {either(isStandardCastle, castleStandartSetup, say(castleSetup, {skin})),
          either(isStandardCastle, "building_skin_cancel", "building_skin_apply"), skinIcon}},
    };
}

} // namespace

const std::map<int, Row>& serverRows() {
    // Built on the first call, and not during the program's start. The reference stays valid
    // afterwards, so callers may keep pointers to its rows.
    static const auto rows = makeServerRows();
    return rows;
}

const std::map<int, Row>& clientRows() {
    // Built on its own first call, independently of the server's table.
    static const auto rows = makeClientRows();
    return rows;
}

} // namespace qm::Wording
