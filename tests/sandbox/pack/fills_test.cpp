#include "sandbox/pack/texts.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/language/text_table.hpp"
#include "game/model/game_utils.hpp"
#include "platform/base/json.hpp"
#include "platform/base/text.hpp"
#include "reading.hpp"
#include "sandbox/pack/places.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace qm::pack {
namespace {

using testing::IsEmpty;

/// What fills each placeholder of a row, as the code that shows the row fills it: one word a placeholder, in order
/// from {0}. A word is a kind of value or several joined by "|"; "?" after it adds the empty text, where the code may
/// leave the value out; "_" before a kind puts a blank before each of its values, as the code does. The kinds:
///   city, first, last, player (first and last), alliance: the names of the sandbox's realm;
///   n: a count or a level, 1, 2, 5 and 21; xy: one coordinate; pair, at, coords, coordsline, xyline: two, as
///   "12; -4", "(12; -4)", "(X: 3, Y: -4)" (each with the signs of the language shown), the same on a line of
///   its own and "\n x:12;y:-4" (the attack title's compact position, which French spaces as its others);
///   time, btime: a duration as the client writes it, plain and bold; pct: a percentage with its sign, as the language
///   writes it; text: what a player wrote; none: nothing; crystals: 1, 2, 5 and 21 crystals, each with its word's form;
///   =topic.getter: each text of that getter in the language shown (a list's every entry and a count's forms);
///   and the pieces that the code words itself from the table's texts: place and placelevel (a kind of place, with
///   its level), playerlevel, heldby, placephrase and placeword (a place with its kind's word), unitcount
///   (the trained troops' count), questunit (the stash quest's unit in its quotes), shoptab and itemtab (the shops'
///   sections), prizes (a contest's prize lines, each worded as a reward's line).
///   Also nth: a place in a ranking, the ordinals of 1, 2, 3, 11 and 21.
/// A list's row is found by its getter; one position of it ("popup.takeMaterial 2") may have a row of its own.
using Spec = std::map<std::string, std::string, std::less<>>;

const Spec& clientFills() {
    // clang-format off
    static const Spec fills{
        // Alerts and errors.
        {"alertDialogDescription.allianceJoinNotEnoughLevel", "n"},
        {"alertDialogDescription.needItemForRelocate", "=itemsMR.name"},
        {"alertDialogDescription.notEnoughLevelForCreateAlliance", "n"},
        {"alertDialogDescription.wrongTextChat", "text"},
        {"alertDialogMobile.changeSocialLevel", "n n"},
        {"errors.example", "n"},
        {"attackInfo.situation22", "n n"},
        // The attack dialog's title: the kind of place, the place (a city, or a kind of place with its level, an
        // obelisk without one), who holds it, and its coordinates on a line of their own.
        {"attackPanelMobile.organizeAttack", "=trainingTab.city|=battleReportDialog.locationCase "
                                             "city|placetarget heldby? xyline"},
        {"attackPanelMobile.organizeCoopAttack", "=battleReportDialog.locationCase city|placetarget heldby? xyline"},
        {"attackPanelMobile.organizeReinforce", "=trainingTab.city|=battleReportDialog.locationCase "
                                                "city|placetarget heldby? xyline"},
        {"attackPanelMobile.organizeSpy", "=trainingTab.city|=battleReportDialog.locationCase "
                                          "city|placetarget heldby? xyline"},
        {"attackPanelMobile.heldBy", "player|playerlevel|alliance"},
        // A place of the map as those titles name it, with its level or without.
        {"attackPanelMobile.placeTarget", "placelevel|=location.name"},
        // The phrases of a thing, a place or a count with its level or amount.
        {"common.thingLevel", "=buildings.name|=explorings.names n"},
        {"common.nameWithLevel", "=buildings.name|=generals.name|player n"},
        {"common.unitWithLevel", "=units.name n"},
        {"common.levelNumber", "n"},
        {"common.levelInBrackets", "n"},
        {"common.shortLevel", "n"},
        {"common.placeLevel", "=location.name n"},
        {"common.levelRange", "n n"},
        {"common.countOf", "n =common.thingcut|=common.unitCase"},
        {"common.captionValue", "=common.hintXP|=common.food|=common.owned n"},
        {"common.captionOnly", "=common.hintXP|=common.food|=common.owned|=gameRadar.type|=productionTab.troopUseHint"},
        {"common.percentOf", "n"},
        // A place in a ranking, a line of a letter's list, and the hospital's discount and sum.
        {"common.placeOrdinal", "n"},
        {"common.listLine", "text"},
        {"common.discountOf", "pct"},
        {"common.sumOf", "n"},
        {"common.coordinatePair", "xy xy"},
        {"common.mapPosition", "xy xy"},
        {"common.mapPositionTight", "xy xy"},
        {"common.mapPositionCompact", "xy xy"},
        {"common.numbered", "=alertDialogDescription.buildingNotFromThisCity n"},
        {"common.quoted", "=itemsMR.name"},
        {"common.namedPlace", "=battleReportDialog.locationCase =location.name"},
        {"common.thingCount", "=itemsMR.name n =common.thingcut"},
        // A reward's line in a toast and a mail: an amount of experience or a resource, and a thing one by one.
        {"common.awardAmount", "=common.hintXP|=common.food|=common.wood|=common.metal|=common.stone n"},
        {"common.awardPieces", "=itemsMR.name|=units.name|=materialList.name n =common.thingcut|=common.shortcut"},
        // A date's day, month and year; a price in dollars; a finished quest's caption with its exclamation mark.
        {"common.datePattern", "n n n"},
        // A letter's time and date; a pack's bonus.
        {"common.dateAndTime", "clock date"},
        {"common.bonusAmount", "n"},
        {"common.dollarPrice", "n"},
        {"common.exclaimed", "=questDialog.taskCompleteCaption"},
        {"itemsMR.smallDescription", "n"},
        // The marches.
        {"locationViewDialog.cityTitle", "city"},
        {"marchTab.corporativeAttack", "place"},
        {"marchTab.corporativeAttackGoBack", "place"},
        {"marchTab.enemyAttackNoTower", "city"},
        {"marchTab.enemyAttackTower2lvl", "city player?"},
        {"marchTab.enemyReinforceLocation", "=location.name player"},
        {"marchTab.myAttackCity", "city player"},
        {"marchTab.myAttackLocation", "place"},
        {"marchTab.myReinforceCity", "city player"},
        {"marchTab.myReinforceLocation", "place"},
        {"marchTab.myStandCity", "city player"},
        {"marchTab.myStandLocation", "place"},
        {"marchTab.mySpyCity", "city player"},
        {"marchTab.mySpyLocation", "place"},
        {"marchTab.topCaptionLocationAttackPlayer", "player =location.name"},
        {"marchTab.topCaptionMyReturnPlayer", "city player"},
        {"marchTab.topCaptionMyReturnReinforcePlayer", "city player"},
        {"marchTab.topCaptionMyReturnSpyPlayer", "city player"},
        {"marchTab.topCaptionReinforcePlayer", "city player"},
        {"marchTab.topCaptionReturnReinforceWilds", "place"},
        {"marchTab.topCaptionReturnSpyWilds", "place"},
        {"marchTab.topCaptionReturnWilds", "place"},
        {"commandCenterAlliesTab.unitsCount", "n"},
        {"commandCenterAlliesInfo.alliesTroopsCount", "n"},
        // Marshals, the forge and the buildings.
        {"generalStaffDialog.marchalHired", "=generals.name"},
        {"ammunitionList.armorBoost", "n"},
        {"craftDialog.labelNeedLevel", "n"},
        {"infoTab.buildingLevelRequirement", "=buildings.name n"},
        {"infoTab.you_can_upgrade_building", "n"},
        {"infoTabBonuses.type_wall2", "n"},
        {"gameMarket.accessForChangeDot", "n"},
        {"notes.prefectureCanCapture", "n =location.wildsSklonenie"},
        {"moveCityDialog.needItemForMoveCaption", "=itemsMR.name"},
        {"buildingShopDialog.allBuildingsConstructedDescription",
         "=buildingShopDialog.commandBuildingsTab|=buildingShopDialog.militaryBuildingsTab|"
         "=buildingShopDialog.residentialBuildingsTab"},
        {"buildingShopDialog.canBuild", "n =buildingShopDialog.buildingsSklonenie"},
        {"buildingShopDialog.upgradeDescription",
         "=buildings.name n =buildingShopDialog.buildingCase1|=buildingShopDialog.buildingCase2"},
        {"shopItemDialog.unpackDescriptionDD", "=itemsMR.name"},
        {"boostsMobile.hints", "pct btime"},
        {"boosts.hints", "n time"},
        {"boosts.titleHints", "n"},
        {"commonMobile.levelLabel", "n"},
        {"hintBuildingPanel.changeFreePlaceDescription", "_=buildings.name =buildings.name"},
        {"hintBuildingPanel.clickForBuild", "_=buildings.name =buildings.name"},
        {"eventDialog.produceOnyx", "n"},
        {"buildersTab.panelCaption", "n"},
        {"explorings.descriptionMaxLevel", "n"},
        {"exploringsMobile.description", "n n"},
        // The toasts.
        {"popup.allianceCapturedLocation", "=location.name xy xy"},
        {"popup.allianceDefenceLocation", "=location.name xy xy"},
        {"popup.allianceJoin", "alliance"},
        {"popup.allianceLostLocation", "=location.name xy xy"},
        {"popup.allianceMemberDelete", "player"},
        {"popup.allianceMemberJoin", "player"},
        {"popup.ammunitionDestroyed", "=ammunitionList.name"},
        {"popup.attackLocationFailed", "=location.name xy xy"},
        {"popup.castleSetup", "=itemsMR.name"},
        {"popup.changeOffice", "=allianceCommon.rangList"},
        {"popup.CityAttackedLost", "city first last"},
        {"popup.CityAttackedWin", "city first last"},
        // Without a watchtower the enemy is not named.
        {"popup.CityAttackIncome", "city first? last?"},
        {"popup.CityBuilt", "city coords"},
        {"popup.CityEspionageLost", "city first last"},
        {"popup.CityEspionageWin", "city first last"},
        {"popup.CityMoved", "city coordsline"},
        {"popup.cityReinforceKillBySpy", "city coords"},
        {"popup.cityReinforceKillSpy", "city coords"},
        {"popup.cityReinforceLose", "city coords"},
        {"popup.cityReinforceSafe", "city coords"},
        {"popup.ConstructCompleteMulti", "=buildings.name city"},
        {"popup.ConstructCompleteSingle", "=buildings.name"},
        {"popup.craftDoneSuccessful", "=ammunitionList.name"},
        {"popup.eventBegin", "=globalEvent.name|=templeDialog.missionName"},
        {"popup.eventEnd", "=globalEvent.name|=templeDialog.missionName"},
        {"popup.GeneralLevelUp", "=generals.name n"},
        {"popup.inAllianceInvatedNewPlayer", "player"},
        {"popup.ItemApplied", "=itemsMR.name"},
        {"popup.ItemBought", "=itemsMR.name"},
        {"popup.locationReinforceKillBySpy", "=location.name coords"},
        {"popup.locationReinforceKillSpy", "=location.name coords"},
        {"popup.locationReinforceLose", "=location.name coords"},
        {"popup.locationReinforceSafe", "=location.name coords"},
        {"popup.locationUpgradeLevel", "=location.name xy xy n"},
        {"popup.MailRecieve", "first last"},
        {"popup.marchalNoRune", "=generals.name"},
        {"popup.MarchReturn", "=generals.name"},
        {"popup.materialLevelUp", "=materialList.name =craftDialog.captionChangeTypeOne"},
        {"popup.miniQuestComplete", "=miniQuestDialog.taskValue"},
        {"popup.playerAddBlackList", "player"},
        {"popup.playerInvatedAlliance", "alliance"},
        {"popup.playerOrderedItem", "=itemsMR.name n"},
        {"popup.playerRemoveBlackList", "player"},
        {"popup.PortalResourcesReached", "city"},
        {"popup.PortalUnitsReached", "city"},
        {"popup.realMoneyAdd", "n =common.cristall"},
        {"popup.ResearchComplete", "=explorings.names"},
        {"popup.ResourceLocationAttackedLost", "=location.name coords first last"},
        {"popup.ResourceLocationAttackedWin", "=location.name coords first last"},
        {"popup.ResourceLocationAttackIncome", "=location.name coords first last"},
        {"popup.ResourceLocationEspionageLost", "=location.name coords first last"},
        {"popup.ResourceLocationEspionageWin", "=location.name coords first last"},
        {"popup.spyLocationFailed", "=location.name xy xy"},
        {"popup.spyLocationSuccess", "=location.name xy xy"},
        {"popup.takeMaterial", "=materialList.name =craftDialog.captionChangeTypeOne n"},
        // The count of trained troops is a blank, the count, a blank and the unit word, which may be empty.
        {"popup.TrainCompleteMulti", "=units.name unitcount city"},
        {"popup.TrainCompleteSingle", "=units.name unitcount"},
        {"popup.unlockUnit", "=itemsMR.name"},
        {"popup.UpgradeCompleteMulti", "=buildings.name city"},
        {"popup.UpgradeCompleteSingle", "=buildings.name n"},
        {"worldWonder.resourcesSendSuccessfully", "=location.name xy xy"},
        {"worldWonder.worldWonderCaption", "=location.name"},
        {"worldWonder.worldWonderCaptionCaptured", "=location.name"},
        // The device's notices.
        {"notificationMobile.constructCompleteSingle", "=buildings.name"},
        {"notificationMobile.exploringsUpgraded", "=explorings.names n"},
        {"notificationMobile.generalBackHome", "=generals.name"},
        {"notificationMobile.reinforceToLocation", "=location.name"},
        {"notificationMobile.reinforceToPlayer", "player"},
        {"notificationMobile.trainCompleteSingle", "=units.name n"},
        {"notificationMobile.upgradeCompleteSingle", "=buildings.name n"},
        // System mail, by subtype.
        {"systemMailMobile.description", "alliance"},
        {"systemMail.description", "alliance"},
        {"systemMail.description 10", "alliance player|first player|first"},
        {"systemMail.description 12", "player nth prizes"},
        {"systemMail.description 13", "first nth n =ratingWindow.listIds"},
        {"systemMail.description 15", "nth =legendaryItems.name =systemMail.missionTypes "
                                      "=globalEvent.shortName|=dailyQuestDialog.missionName|=ratingWindow.listIds"},
        {"systemMail.description 18", "=allianceCommon.rangList"},
        {"systemMail.description 19", "=itemsMR.name n"},
        {"systemMail.description 20", "=itemsMR.name n"},
        {"systemMail.description 21", "=titles.badName =location.name pair text"},
        {"systemMail.description 22", "=titles.goodName =location.name pair"},
        {"systemMail.description 23", "=titles.goodName|=titles.badName"},
        {"systemMail.description 24", "=location.name at n"},
        {"systemMail.description 25", "=location.name at"},
        {"systemMail.description 26", "=location.name at"},
        {"systemMail.description 27", "player n n"},
        {"systemMail.friendPrizeDescription", "player n crystals"},
        {"systemMail.ratingPrizeDescription", "first nth crystals =ratingWindow.listIds"},
        {"systemMail.description 31", "=units.name n"},
        {"mailDialog.allianceWallMessage", "first n text"},
        {"moderatorDialog.alertDialog", "none time"},
        {"moderatorDialog.banChatMessage", "player"},
        {"moderatorDialog.messageList", "n time text"},
        // The quests, by type.
        {"quest_severMobile.name 1", "=buildings.name"},
        {"quest_severMobile.name 2", "=buildings.name n"},
        {"quest_severMobile.name 3", "=explorings.names n"},
        {"quest_severMobile.name 4", "=units.name"},
        {"quest_severMobile.name 7", "=location.name n"},
        {"quest_severMobile.name 8", "n"},
        {"quest_severMobile.name 10", "=location.name n"},
        {"quest_severMobile.name 12", "=itemsMR.name"},
        {"quest_severMobile.name 13", "=itemsMR.name"},
        {"quest_severMobile.name 14", "n =common.unitCase questunit?"},
        {"quest_severMobile.name 17", "=units.name"},
        {"quest_severMobile.name 18", "=buildings.name n"},
        {"quest_severMobile.name 19", "=buildings.name n n"},
        {"quest_sever.description 1", "shoptab =buildings.name"},
        {"quest_sever.description 2", "=buildings.name"},
        {"quest_sever.description 3", "=explorings.names n"},
        {"quest_sever.description 4", "=units.name n =common.unitCase"},
        {"quest_sever.description 7", "=location.name n"},
        {"quest_sever.description 8", "n"},
        {"quest_sever.description 10", "=location.name n"},
        {"quest_sever.description 12", "itemtab =itemsMR.name"},
        {"quest_sever.description 13", "itemtab =itemsMR.name"},
        {"quest_sever.description 14", "n =common.unitCase questunit?"},
        {"quest_sever.description 16", "=units.name"},
        {"quest_sever.description 17", "=units.name n =common.unitCase"},
        {"quest_sever.description 18", "shoptab =buildings.name n"},
        {"quest_sever.description 19", "=buildings.name n"},
        {"quest_sever.unitName", "=units.name"},
        // Achievements: the amount of their next level.
        {"achievement.architectDescriptions", "n"},
        {"achievement.builderDescriptions", "n"},
        {"achievement.collectionerDescription", "n"},
        {"achievement.dealerDescriptions", "n"},
        {"achievement.heroDescriptions", "n"},
        {"achievement.hunterDescriptions", "n"},
        {"achievement.masonDescriptions", "n"},
        {"achievement.mayorDescriptions", "n"},
        {"achievement.mentorDescriptions", "n"},
        {"achievement.merchantDescriptions", "n"},
        {"achievement.minerDescriptions", "n"},
        {"achievement.patronDescriptions", "n"},
        {"achievement.plundererDescriptions", "n"},
        {"achievement.robberDescriptions", "n"},
        {"achievement.scientistDescriptions", "n"},
        {"achievement.strategistDescriptions", "n"},
        {"achievement.superScoutDescriptions", "n"},
        {"achievement.trasherDescriptions", "n"},
        {"achievement.villainDescriptions", "n"},
        {"achievement.woodcutterDescriptions", "n"},
        // Reports and the alliance's battles.
        {"mailDialog.attackFailCityMoved", "pair"},
        {"mailDialog.attackFailPactActivated", "pair"},
        {"mailDialog.cantDetritAttack", "at"},
        {"mailDialog.cantDetritSpy", "at"},
        {"mailDialog.eventLoseAttack", "pair"},
        {"mailDialog.eventLoseSpy", "pair"},
        {"mailDialog.spyFailPactActivated", "at"},
        {"battleReportDialog.attackFailedPlayerInAlliance", "placephrase pair player?"},
        {"battleReportDialog.spyFailedPlayerInAlliance", "placephrase pair player?"},
        {"battleReportDialog.locationLostReinforceFail", "at"},
        {"battleReportDialog.maxReinforceInLocation", "at"},
        {"battleReportDialog.spyFailUserUsePact", "at"},
        {"battleReportDialog.spyFailUserUseRotation", "at"},
        {"battleReportDialog.unitsBackMissionEnd", "at"},
        // The attacker, the defender (nobody at a camp or a held place), the target (a city or a kind of place), the
        // place as a phrase, "player". The rows from 12 on name the defender first. A side that attacks, scouts or
        // reinforces is a player's.
        {"battleReportDialog.playerAttackAndSpy", "player player? city|=location.name placeword? "
                                                  "=battleReportDialog.gamerCaption?"},
        {"battleReportDialog.playerAttackAndSpy 12", "player? player city"},
        {"battleReportDialog.playerAttackAndSpy 13", "player? player =location.name"},
        {"battleReportDialog.playerAttackAndSpy 14", "player? player city"},
        {"battleReportDialog.playerAttackAndSpy 15", "player? player =location.name"},
        {"battleReportDialog.playerAttackAndSpy 16", "player? player city"},
        {"battleReportDialog.playerAttackAndSpy 17", "player? player =location.name"},
        {"battleReportDialog.playerAttackAndSpy 18", "player? player city"},
        {"battleReportDialog.playerAttackAndSpy 19", "player? player =location.name"},
        {"battleReportDialog.playerReinforcesActions", "none player"},
        {"battleReportDialog.playerSuccessAndFailedAction", "city|=location.name player|n"},
        // A joint battle names the place with its level (an obelisk has none) and leaves the old level's place
        // empty; the attackers are their alliance, or their leader where the report holds no alliance of theirs.
        {"battleReportDialog.playerSuccessAndFailedAction 34", "placelevel|=location.name none"},
        {"battleReportDialog.playerSuccessAndFailedAction 35", "placelevel|=location.name none"},
        {"battleReportDialog.playerSuccessAndFailedAction 36", "placelevel|=location.name none alliance|player"},
        {"battleReportDialog.playerSuccessAndFailedAction 37", "placelevel|=location.name none alliance|player"},
        {"tabBattleAlliance.allianceDefenceLocationDetritAttack", "=location.name"},
        {"tabBattleAlliance.allianceDefenceLocationPlayerAttack", "=location.name player"},
        {"tabBattleAlliance.allianceDefenceLocationPlayerSpy", "=location.name player"},
        {"tabBattleAlliance.allianceNotDefenceLocationDetritAttack", "=location.name"},
        {"tabBattleAlliance.allianceNotDefenceLocationPlayerAttack", "=location.name player"},
        {"tabBattleAlliance.allianceNotDefenceLocationPlayerSpy", "=location.name player"},
        // Alliances and the map.
        {"allianceMobile.symbolLimit", "n"},
        {"allianceShopTab.locationLevelRequirement", "=location.name n"},
        {"locationViewDialog.productionPerHour", "n =common.foodGen|=common.woodGen|=common.metalGen|=common.stoneGen"},
        {"locationViewDialogMobile.toProductionLabel", "=common.foodGen|=common.woodGen|=common.metalGen|=common.stoneGen"},
    };
    // clang-format on
    return fills;
}

/// The names that the sandbox's realm deals out: its rulers' first and last names, their cities and its alliances.
struct Realm {
    std::vector<std::string> firstNames;
    std::vector<std::string> lastNames;
    std::vector<std::string> players;
    std::vector<std::string> cities;
    std::vector<std::string> alliances;
};

const Realm& realm() {
    static const Realm names = [] {
        Realm realm;
        const Sources sources(places::sources());
        for (const Row& row : sources.table("realm/realm.tbl", "names")) {
            realm.firstNames.push_back(row.text("first"));
            realm.lastNames.push_back(row.text("last"));
            realm.players.push_back(row.text("first") + " " + row.text("last"));
            realm.cities.push_back(row.text("city"));
        }
        for (const Row& row : sources.table("realm/realm.tbl", "towns")) realm.cities.push_back(row.text("name"));
        for (const Row& row : sources.table("realm/realm.tbl", "alliances")) {
            realm.alliances.push_back(row.text("name"));
        }
        return realm;
    }();
    return names;
}

/// Each text of a getter in the language loaded: a list's entries and a count's forms, without the empty ones.
std::vector<std::string> textsOfGetter(std::string_view name) {
    const std::size_t dot = name.find('.');
    const Language::Getter* getter = Language::findGetter(name.substr(0, dot), name.substr(dot + 1));
    if (!getter) throw std::invalid_argument(fmt::format("no getter {}", name));
    std::vector<std::string> texts;
    for (const Language::Key key : getter->keys) {
        for (const double count : {1.0, 2.0, 5.0}) {
            const std::string& text = Language::pluralOf(key, count);
            if (!text.empty() && std::ranges::find(texts, text) == texts.end()) texts.push_back(text);
        }
        if (const std::string& text = Language::textOf(key);
            !text.empty() && std::ranges::find(texts, text) == texts.end()) {
            texts.push_back(text);
        }
    }
    return texts;
}

std::vector<std::string> durations(bool bold) {
    std::vector<std::string> texts;
    for (const int seconds : {59, 5 * 60, 3600, 3600 + 5 * 60, 86400, 2 * 86400, 5 * 86400, 21 * 86400}) {
        const std::string time = GameUtils::getTimeToStringUniversal(seconds);
        texts.push_back(bold ? "<b>" + text::replaceAll(time, " ", "\u00a0") + "</b>" : time);
    }
    return texts;
}

std::vector<std::string> valuesOf(std::string_view word);

/// Whether the realm's names fill a row by a few that stand for them all, as a reader of the rows needs them: a name
/// reads in a sentence as every other does, but for the vowel or consonant that it begins with.
bool fewNames = false;

const std::vector<std::string>& names(const std::vector<std::string>& all) {
    static std::map<const std::vector<std::string>*, std::vector<std::string>> few;
    if (!fewNames) return all;
    std::vector<std::string>& chosen = few[&all];
    if (chosen.empty()) {
        for (const bool vowel : {false, true}) {
            const auto found = std::ranges::find_if(
                all, [&](const std::string& name) { return StringUtils::elidesBefore(name) == vowel; });
            if (found != all.end()) chosen.push_back(*found);
        }
    }
    return chosen;
}

/// The values of one kind, without the marks "?" and "_".
std::vector<std::string> valuesOfKind(std::string_view kind) {
    if (kind.starts_with('=')) return textsOfGetter(kind.substr(1));
    if (kind == "city") return names(realm().cities);
    if (kind == "first") return names(realm().firstNames);
    if (kind == "last") return names(realm().lastNames);
    if (kind == "player") return names(realm().players);
    if (kind == "alliance") return names(realm().alliances);
    if (kind == "n") return {"1", "2", "5", "21"};
    if (kind == "nth") {
        std::vector<std::string> places;
        for (const int place : {1, 2, 3, 11, 21}) places.push_back(Language::ordinalPlace(place));
        return places;
    }
    if (kind == "xy") return {"12", "-4"};
    if (kind == "pair") return {Language::coordinatePair(12, -4)};
    if (kind == "at") return {"(" + Language::coordinatePair(12, -4) + ")"};
    if (kind == "coords") return {Language::axesOf(3, -4)};
    if (kind == "coordsline") return {"\n" + Language::axesOf(3, -4)};
    if (kind == "xyline") return {"\n " + Language::mapPosition(12, -4, Language::PositionSpacing::COMPACT)};
    if (kind == "time") return durations(false);
    if (kind == "clock") return {Language::timeOfDay(1748779200), Language::timeOfDay(1748735940)};
    if (kind == "date") return {Language::dateOf(1748779200)};
    if (kind == "btime") return durations(true);
    if (kind == "pct") return {Language::percentOf(10), Language::percentOf(Language::decimalNumber(2.5))};
    if (kind == "text") return {"Salut", "ok"};
    if (kind == "none") return {""};
    if (kind == "crystals") {
        namespace Common = Language::common;
        std::vector<std::string> counts;
        for (const int count : {1, 2, 5, 21}) {
            counts.push_back(Language::countOf(
                count, StringUtils::numeral(count, Common::cristall(0), Common::cristall(1), Common::cristall(2))));
        }
        return counts;
    }
    // A place as the marches name it: its kind, with its level where it has one.
    if (kind == "place") return valuesOf("=location.name|placelevel");
    if (kind == "unitcount") {
        std::vector<std::string> counts;
        for (const int count : {1, 50}) counts.push_back(fmt::format(" {} {}", count, Language::common::shortcut()));
        return counts;
    }
    if (kind == "questunit") {
        std::vector<std::string> names;
        for (const std::string& name : textsOfGetter("units.name")) {
            names.push_back(StringUtils::format(Language::byName("quest_sever", "unitName"), name));
        }
        return names;
    }
    // The sections of the shops that a quest sends the player to.
    if (kind == "shoptab") {
        return valuesOf("=buildingShopDialog.commandBuildingsTab|=buildingShopDialog.militaryBuildingsTab|"
                        "=buildingShopDialog.civilTab|=buildingShopDialog.protictiveBuildingsTab");
    }
    if (kind == "itemtab") {
        return valuesOf("=shopItemDialog.resourcesTab|=shopItemDialog.speedUpTab|=shopItemDialog.generalTab|"
                        "=shopItemDialog.chestTab|=shopItemDialog.troopsTab");
    }
    if (kind == "placephrase") {
        std::vector<std::string> phrases;
        for (const std::string& city : {std::string("Emberwick"), std::string("Millbrook")}) {
            phrases.push_back(Language::byName("trainingTab", "city") + " " + city);
        }
        for (const std::string& place : textsOfGetter("location.name")) {
            phrases.push_back(Language::namedPlace(Language::byName("battleReportDialog", "locationCase"), place));
        }
        return phrases;
    }
    if (kind == "placeword") {
        std::vector<std::string> words{Language::byName("trainingTab", "city")};
        for (const std::string& place : textsOfGetter("location.name")) {
            words.push_back(Language::byName("battleReportDialog", "locationCaseVin") + " " + place);
        }
        return words;
    }
    if (kind == "placelevel") {
        std::vector<std::string> places;
        for (const std::string& place : textsOfGetter("location.name"))
            places.push_back(Language::placeLevel(place, 3));
        return places;
    }
    if (kind == "placetarget") {
        std::vector<std::string> targets;
        for (const std::string& place : valuesOf("placelevel|=location.name"))
            targets.push_back(StringUtils::format(Language::byName("attackPanelMobile", "placeTarget"), place));
        return targets;
    }
    if (kind == "playerlevel") {
        std::vector<std::string> players;
        for (const std::string& player : names(realm().players)) players.push_back(Language::nameWithLevel(player, 3));
        return players;
    }
    if (kind == "heldby") {
        std::vector<std::string> holders;
        for (const std::string& holder : valuesOf("player|playerlevel|alliance")) {
            holders.push_back(StringUtils::format(Language::byName("attackPanelMobile", "heldBy"), holder));
        }
        return holders;
    }
    // A daily contest's prizes, a line each, as the mail lists them.
    if (kind == "prizes") {
        using Language::RewardKind;
        const auto line = [](RewardKind kind, const std::string& name, double count) {
            return "\n" + Language::listLine(Language::awardLine(Language::RewardList::MAIL, kind, name, count));
        };
        const std::string head = Language::captionOnly("");
        return {head + line(RewardKind::EXPERIENCE, Language::common::hintXP(), 30),
                head + line(RewardKind::CRYSTALS, Language::common::realMoney(), 21) +
                    line(RewardKind::RESOURCE, Language::common::food(), 1200) +
                    line(RewardKind::ITEM, textsOfGetter("itemsMR.name").front(), 3)};
    }
    throw std::invalid_argument(fmt::format("no kind of value {}", kind));
}

/// The values of one placeholder, by its word in the table of fills.
std::vector<std::string> valuesOf(std::string_view word) {
    std::vector<std::string> values;
    const bool optional = word.ends_with('?');
    if (optional) word.remove_suffix(1);
    for (const std::string& alternative : splitList(word, '|')) {
        const bool blankBefore = alternative.starts_with('_');
        for (std::string value : valuesOfKind(std::string_view(alternative).substr(blankBefore ? 1 : 0))) {
            values.push_back(blankBefore ? " " + value : std::move(value));
        }
    }
    if (optional) values.emplace_back();
    return values;
}

bool isBlank(std::string_view text, std::size_t at) {
    return text.substr(at).starts_with(' ') || text.substr(at).starts_with("\u00A0");
}

/// The French words that the next word's vowel elides, and what stands between them.
std::vector<std::pair<std::string, std::string>> wordPairs(std::string_view text) {
    std::vector<std::string> words;
    for (std::string piece : splitList(text::replaceAll(text, "\u00A0", " "), ' ')) {
        // A word's own start, after a bracket, a quote or a line break.
        const std::size_t start = piece.find_last_of("(\n");
        std::string word = start == std::string::npos ? piece : piece.substr(start + 1);
        // French elides before a quoted word as before a bare one: "d'« Acier »".
        if (word == "«") continue;
        words.push_back(std::move(word));
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t at = 1; at < words.size(); ++at) pairs.emplace_back(words[at - 1], words[at]);
    return pairs;
}

/// What a filled text shows that no reader should see, each as the kind of fault. `pattern` is the row's own text,
/// whose blank at an edge is the layout that joins it to its neighbour, as the English text has it.
std::vector<std::string> faultsOfFill(std::string_view language, std::string_view pattern, std::string_view filled) {
    static const std::regex unfilled(R"(\{\d+\})");
    static const std::regex tags("<[^>]*>");
    std::vector<std::string> faults;
    for (std::size_t at = 0; at + 1 < filled.size(); ++at) {
        if (filled[at] == ' ' && isBlank(filled, at + 1)) {
            faults.emplace_back("a doubled blank");
            break;
        }
        if (filled.substr(at).starts_with("\u00A0 ")) {
            faults.emplace_back("a doubled blank");
            break;
        }
    }
    if (filled.starts_with(' ') && !pattern.starts_with(' ')) faults.emplace_back("a leading blank");
    if (filled.ends_with(' ') && !pattern.ends_with(' ')) faults.emplace_back("a trailing blank");
    const std::string text(filled);
    if (std::regex_search(text, unfilled)) faults.emplace_back("a placeholder left unfilled");
    const std::string bare = std::regex_replace(text, tags, "");
    if (!levelBlanks(language, bare).empty()) faults.emplace_back("a level word parted from its number by a blank");
    if (language == "fr") {
        for (const std::string& fault : frenchFaults(bare)) {
            if (fault.starts_with("an ordinary space")) faults.push_back("a sign after an ordinary space");
            if (fault.starts_with("no blank before") &&
                (fault.ends_with("\";\"") || fault.ends_with("\"!\"") || fault.ends_with("\"?\""))) {
                faults.push_back("a sign with no blank before it");
            }
        }
        for (const auto& [word, next] : wordPairs(bare)) {
            const bool elided = word == "de" || word == "De" || word == "que" || word == "Que" || word == "le" ||
                                word == "Le" || word == "la" || word == "La";
            if (elided && StringUtils::elidesBefore(next)) {
                faults.push_back(fmt::format("\"{}\" before a vowel", word));
            }
        }
    }
    std::ranges::sort(faults);
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

/// What a filled title of the attack page shows that no reader should see: its first line is a word with its colon and
/// the place with its holder, so a second colon there (", Besitzer: …") reads as two captions in one. A colon between
/// two figures ("12:05") is none, nor are those of the coordinates' line below.
std::vector<std::string> faultsOfTitle(std::string_view row, std::string_view filled) {
    if (!row.starts_with("attackPanelMobile.organize")) return {};
    const std::string_view line = filled.substr(0, filled.find('\n'));
    const auto isDigit = [](char sign) { return sign >= '0' && sign <= '9'; };
    int colons = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] != ':') continue;
        if (at > 0 && at + 1 < line.size() && isDigit(line[at - 1]) && isDigit(line[at + 1])) continue;
        ++colons;
    }
    if (colons > 1) return {"a march title with two colons"};
    return {};
}

/// A member by its row: "common.btnYes", "popup.takeMaterial 2" for a list's position, with " few" for a form.
std::pair<std::string, std::string> rowOf(const std::string& member) {
    static const std::map<Language::Key, std::pair<std::string, std::string>> names = [] {
        std::map<Language::Key, std::pair<std::string, std::string>> byKey;
        for (const Language::Getter& getter : Language::getters()) {
            const std::string name = std::string(getter.topic) + "." + std::string(getter.name);
            for (std::size_t position = 0; position < getter.keys.size(); ++position) {
                byKey[getter.keys[position]] = {name, getter.isList ? " " + std::to_string(position) : ""};
            }
        }
        return byKey;
    }();
    const std::size_t dot = member.find('.');
    const auto found = names.find(static_cast<Language::Key>(std::stoi(member.substr(2, dot - 2))));
    if (found == names.end()) return {member, ""};
    return found->second;
}

bool hasPlaceholder(std::string_view text) {
    static const std::regex placeholder(R"(\{\d+\})");
    return std::regex_search(text.begin(), text.end(), placeholder);
}

/// A row of a language file with the texts that its fill makes of it: the row's text alone where it has no
/// placeholder; none, with `untraced` set, where the table of fills has no word for it.
struct FilledRow {
    std::string row;
    std::string pattern;
    std::vector<std::string> filled;
    std::string untraced;
};

/// Every row of the language file `file` as its fill shows it: each value of each placeholder with the first of the
/// others, and every value that may be left out left out. `fills` says what fills each row.
std::vector<FilledRow> filledRows(std::string_view file, const Spec& fills) {
    std::vector<FilledRow> rows;
    for (const auto& [member, pattern] : textsIn(file)) {
        const auto [getter, position] = rowOf(member);
        FilledRow& row = rows.emplace_back(FilledRow{getter + position, pattern, {}, {}});
        // A text without placeholders is shown as it stands.
        if (!hasPlaceholder(pattern)) {
            row.filled.push_back(pattern);
            continue;
        }
        const auto spec = fills.contains(row.row) ? fills.find(row.row) : fills.find(getter);
        if (spec == fills.end()) {
            row.untraced = "no fill traced";
            continue;
        }
        std::vector<std::vector<std::string>> values;
        for (const std::string& word : splitList(spec->second)) values.push_back(valuesOf(word));
        if (std::ranges::any_of(values, [](const auto& each) { return each.empty(); })) {
            row.untraced = "a fill without values, " + spec->second;
            continue;
        }
        std::vector<std::vector<std::string>> combinations;
        std::vector<std::string> first;
        std::vector<std::string> emptied;
        for (const auto& each : values) {
            first.push_back(each.front());
            emptied.push_back(each.back().empty() ? std::string() : each.front());
        }
        combinations.push_back(emptied);
        for (std::size_t place = 0; place < values.size(); ++place) {
            for (const std::string& value : values[place]) {
                combinations.push_back(first);
                combinations.back()[place] = value;
            }
        }
        std::set<std::string> seen;
        for (const auto& each : combinations) {
            std::string filled = StringUtils::formatTexts(pattern, each);
            if (seen.insert(filled).second) row.filled.push_back(std::move(filled));
        }
    }
    return rows;
}

/// One line for each row of the language file `file` whose fill shows a fault, once for each kind of fault, with the
/// first fill that shows it; the language file is the one loaded. `fills` says what fills each row.
std::vector<std::string> fillFaults(std::string_view language, std::string_view file, const Spec& fills) {
    std::vector<std::string> faults;
    for (const FilledRow& row : filledRows(file, fills)) {
        if (!row.untraced.empty()) {
            faults.push_back(fmt::format("{} {}: \"{}\" has {}", language, row.row, row.pattern, row.untraced));
            continue;
        }
        std::set<std::string> seen;
        for (const std::string& filled : row.filled) {
            std::vector<std::string> found = faultsOfFill(language, row.pattern, filled);
            std::ranges::move(faultsOfTitle(row.row, filled), std::back_inserter(found));
            for (const std::string& fault : found) {
                if (!seen.insert(fault).second) continue;
                faults.push_back(
                    filled == row.pattern
                        ? fmt::format("{} {}: \"{}\" has {}", language, row.row, row.pattern, fault)
                        : fmt::format("{} {}: \"{}\" gives \"{}\", {}", language, row.row, row.pattern, filled, fault));
            }
        }
    }
    return faults;
}

/// The kind of a fault that `fillFaults` writes: after the fill that shows it ("gives \"...\", KIND"), or after the
/// row itself ("\"...\" has KIND").
std::string kindOf(const std::string& fault) {
    const std::size_t gives = fault.rfind("\", ");
    const std::size_t has = fault.rfind("\" has ");
    if (has != std::string::npos && (gives == std::string::npos || has > gives)) return fault.substr(has + 6);
    return gives == std::string::npos ? fault : fault.substr(gives + 3);
}

/// `fillFaults` of the small tables `texts` in one language, which it loads.
std::vector<std::string> tableFaults(const Texts& texts, std::string_view language, const Spec& fills) {
    const std::string file = texts.file(language);
    EXPECT_TRUE(Language::initialize(file));
    return fillFaults(language, file, fills);
}

class FillsTest : public testing::Test {
protected:
    void TearDown() override { Language::reset(); }
};

TEST_F(FillsTest, EachFaultOfAFilledTextIsFound) {
    struct Case {
        std::string_view language;
        std::string_view pattern;
        std::string_view filled;
        std::vector<std::string> faults;
    };
    const std::vector<std::string> apart{"a level word parted from its number by a blank"};
    const Case cases[] = {
        {"en", "{0} {1} has plundered {2}!", "Yrsa  has plundered Emberwick!", {"a doubled blank"}},
        {"fr", "{0}\u00A0{1}", "Yrsa\u00A0 Ivo", {"a doubled blank"}},
        {"en", "{0}:{1}", "Swordsman: 50 ", {"a trailing blank"}},
        {"de", "{1} × „{0}“", " 50 × „Landsknecht“", {"a leading blank"}},
        // The blank that the row itself puts at its edge joins it to the text beside it.
        {"ru", " (уровень\u00A0{0})", " (уровень\u00A03)", {}},
        {"en", "Attack {1} {2}", "Attack x {2}", {"a placeholder left unfilled"}},
        {"fr", "{0} a pillé {1} !", "Yrsa a pillé Ivo !", {"a sign after an ordinary space"}},
        {"fr", "{0} a pillé {1}\u00A0!", "Yrsa a pillé Ivo\u00A0!", {}},
        {"fr", "la ville de {0}", "la ville de Yrsa", {"\"de\" before a vowel"}},
        {"fr", "plus que <b>{0}</b>", "plus que <b>Ivo</b>", {"\"que\" before a vowel"}},
        {"fr", "la ville de {0}", "la ville d'Yrsa", {}},
        {"fr", "camp de {0}", "camp de hors-la-loi", {}},
        {"fr", "de «\u00A0{0}\u00A0»", "de «\u00A0Emberwick\u00A0»", {"\"de\" before a vowel"}},
        {"fr", "de «\u00A0{0}\u00A0»", "d'«\u00A0Emberwick\u00A0»", {}},
        {"fr", "de «\u00A0{0}\u00A0»", "de «\u00A0Millbrook\u00A0»", {}},
        {"fr", "(de {0})", "(de Emberwick)", {"\"de\" before a vowel"}},
        {"en", "the camp de {0}", "the camp de Ivo", {}},
        // A French semicolon, exclamation or question mark with no blank at all before it, coordinates' too.
        {"fr", "{0} a pillé {1}!", "Yrsa a pillé Ivo!", {"a sign with no blank before it"}},
        {"fr", "Prêt{0}? Non; oui", "Prêt? Non; oui", {"a sign with no blank before it"}},
        {"fr", "Terre ({1}; {2})", "Terre (12; -4)", {"a sign with no blank before it"}},
        {"fr", "Terre ({1}\u00A0; {2})", "Terre (12\u00A0; -4)", {}},
        // Signs that need no blank: between figures, in an address, in a smiley, and an entity's or markup's.
        {"fr", "Série {0} à {1}", "Série 3;2 à 12:05", {}},
        {"fr", "Aide\u00A0: {0}", "Aide\u00A0: https://quillmoor.example/aide?page=2;partie=1", {}},
        {"fr", "Merci ;) {0} :-)", "Merci ;) Ivo :-)", {}},
        // A semicolon before a word that begins as a smiley's mouth does is none.
        {"fr", "Bois;Dépôt {0}", "Bois;Dépôt 5", {"a sign with no blank before it"}},
        {"fr", "<b>{0}</b>\u00A0! {1}", "<b>Ivo</b>\u00A0! Or&amp;fer", {}},
        // A level word and its number apart by an ordinary blank, the word first or the number, in bold or not.
        {"de", "Am Ort der Stufe {0} gesiegt", "Am Ort der Stufe 4 gesiegt", apart},
        {"de", "Auf die {0}. Stufe", "Auf die 5. Stufe", apart},
        {"ru", "{0} (ур. {1})", "Ферма (ур. 5)", apart},
        {"ru", "до {0}-го уровня.", "до 4-го уровня.", apart},
        {"ru", "{0} ур.", "10 ур.", apart},
        {"fr", "Requis\u00A0: niv. {0}", "Requis\u00A0: niv. <b>3</b>", apart},
        {"fr", "Niveaux {0}-{1}", "Niveaux 1-3", apart},
        {"de", "<b>Stufe</b> {0}", "<b>Stufe</b> 4", apart},
        {"ru", "<b>{0}</b> ур.", "<b>10</b> ур.", apart},
        // A compound of the German word, a case of the Russian one with or without a capital, an abbreviation with
        // its stop, and a French ordinal in superscript.
        {"de", "Baue die Burg auf Ausbaustufe {0}", "Baue die Burg auf Ausbaustufe 5", apart},
        {"de", "Spielerstufen {0}-{1}", "Spielerstufen 1-3", apart},
        {"ru", "Стремитесь к уровню {0}", "Стремитесь к уровню 5", apart},
        {"ru", "Уровню {0} нужно больше опыта", "Уровню 5 нужно больше опыта", apart},
        {"de", "Lvl. {0}", "Lvl. 5", apart},
        {"fr", "Le {0}ᵉ niveau", "Le 3ᵉ niveau", apart},
        {"ru", "Открыто на {0}–{1} ур.", "Открыто на 1–3 ур.", apart},
        // Held by a no-break space, or no number beside the word.
        {"de", "Am Ort der Stufe\u00A0{0} gesiegt", "Am Ort der Stufe\u00A04 gesiegt", {}},
        {"de", "{0} Stufe\u00A0{1}", "Kaserne Stufe\u00A05", {}},
        {"de", "Deine Stufe: {0}", "Deine Stufe: 4", {}},
        {"de", "Ausbaustufe\u00A0{0}, 5 Stk.", "Ausbaustufe\u00A04, 5 Stk.", {}},
        {"ru", "до {0}-го\u00A0уровня, {1}\u00A0ур.", "до 4-го\u00A0уровня, 10\u00A0ур.", {}},
        {"ru", "Нужен уровень. {0} воинов", "Нужен уровень. 5 воинов", {}},
        {"fr", "Niveau\u00A0{0}, niv.\u202F{1}", "Niveau\u00A0<b>3</b>, niv.\u202F4", {}},
        {"en", "Level {0}", "Level 5", {}},
    };
    for (const auto& [language, pattern, filled, faults] : cases) {
        EXPECT_EQ(faultsOfFill(language, pattern, filled), faults) << language << ": " << filled;
    }
}

/// Small tables, each row of which the client's fill shows with one fault.
TEST_F(FillsTest, TheFillOfEachRowIsCheckedInItsLanguage) {
    Texts texts;
    for (const Table& table : parseTables(R"([popup]
        getter           | en                         | fr
        CityAttackedLost | {1} {2} has plundered {0}! | {1} {2} a pillé {0} !
        MailRecieve      | A letter from {0}  {1}     | Une lettre de {0} {1}
        unlockUnit       | Unlocked: {0} {1}          | {0} débloqué
        screenshotSaveSuccessfull | Saved             | Plus que une capture
        ItemBought       | Bought: {0}                | Acheté : 1 unité de « {0} »
        [buildings]
        getter           | en                         | fr
        name 1           | Workshop                   | Atelier
        name 2           | Farm                       | Ferme
        [itemsMR]
        getter           | en                         | fr
        name 1           | Hourglass                  | Sablier
        name 2           | Ring                       | Anneau
        [hintBuildingPanel]
        getter           | en                         | fr
        clickForBuild    | Tap a plot to build the{0} | Touchez un emplacement pour bâtir le{0}
        [marchTab]
        getter           | en                         | fr
        myAttackLocation | Attacking {0}              | Attaque contre {0})",
                                          "words.tbl")) {
        texts.addTable(table);
    }
    const Spec fills{{"popup.CityAttackedLost", "city first last"},
                     {"popup.MailRecieve", "first last?"},
                     {"popup.unlockUnit", "=itemsMR.name"},
                     {"popup.ItemBought", "=itemsMR.name"},
                     {"hintBuildingPanel.clickForBuild", "_=buildings.name"}};
    const auto found = [&](std::string_view language) { return tableFaults(texts, language, fills); };
    using testing::AllOf;
    using testing::EndsWith;
    using testing::HasSubstr;
    EXPECT_THAT(found("en"),
                testing::UnorderedElementsAre(
                    AllOf(HasSubstr("en popup.MailRecieve: \"A letter from {0}  {1}\" gives"), EndsWith("blank")),
                    AllOf(HasSubstr("en popup.unlockUnit: \"Unlocked: {0} {1}\""), EndsWith("left unfilled")),
                    HasSubstr("en marchTab.myAttackLocation: \"Attacking {0}\" has no fill traced")));
    // The fill elides before a name, a word and a quoted word, "d'Aldric", "l'Atelier", "d'« Anneau »"; not
    // before a value that brings its blank, nor in a row that it does not fill.
    EXPECT_THAT(found("fr"),
                testing::UnorderedElementsAre(
                    AllOf(HasSubstr("fr popup.CityAttackedLost"), EndsWith("a sign after an ordinary space")),
                    AllOf(HasSubstr("fr popup.screenshotSaveSuccessfull"), EndsWith("\"que\" before a vowel")),
                    AllOf(HasSubstr("fr hintBuildingPanel.clickForBuild"), EndsWith("\"le\" before a vowel")),
                    HasSubstr("fr marchTab.myAttackLocation: \"Attaque contre {0}\" has no fill traced")));
}

/// A title of the attack page whose caption's colon meets another in the holder's part, in either of them; and a
/// French one, whose colon has its blank, and the time of day in a name, which are fine.
TEST_F(FillsTest, AMarchTitleWithTwoColonsIsFound) {
    Texts texts;
    const std::string rows = R"([attackPanelMobile]
        getter         | en                 | ru                 | de                  | fr
        heldBy         | , held by {0}      | , владелец: {0}    | , im Besitz von {0} | , aux mains de {0}
        organizeAttack | Attack {1}{2}{3}   | Атака: {1}{2}{3}   | Angriff: {1}{2}{3}  | Attaque)"
                             "\u00A0"
                             R"(: {1}{2}{3}
        organizeSpy    | Scout: {1}: {2}{3} | Разведка {1}{2}{3} | Spionage: {1}{2}{3} | Espionnage)"
                             "\u00A0"
                             R"(: {1} à 12:05{2}{3})";
    for (const Table& table : parseTables(rows, "words.tbl")) {
        texts.addTable(table);
    }
    const Spec fills{{"attackPanelMobile.organizeAttack", "none city heldby? none"},
                     {"attackPanelMobile.organizeSpy", "none city heldby? none"},
                     {"attackPanelMobile.heldBy", "player"}};
    const auto found = [&](std::string_view language) { return tableFaults(texts, language, fills); };
    using testing::AllOf;
    using testing::EndsWith;
    using testing::HasSubstr;
    using testing::UnorderedElementsAre;
    EXPECT_THAT(found("en"), UnorderedElementsAre(AllOf(HasSubstr("en attackPanelMobile.organizeSpy"),
                                                        EndsWith("a march title with two colons"))));
    EXPECT_THAT(found("ru"), UnorderedElementsAre(AllOf(HasSubstr("ru attackPanelMobile.organizeAttack"),
                                                        EndsWith("a march title with two colons"))));
    EXPECT_THAT(found("de"), IsEmpty());
    EXPECT_THAT(found("fr"), IsEmpty());
}

TEST_F(FillsTest, EveryRowOfTheSamplePackFilledWithItsValuesReadsWithoutAFault) {
    std::map<std::string, int> counts;
    std::vector<std::string> all;
    for (const std::string_view language : {"en", "ru", "de", "fr"}) {
        const std::string file = test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language));
        ASSERT_TRUE(Language::initialize(file));
        for (std::string& fault : fillFaults(language, file, clientFills())) {
            ++counts[fmt::format("{} {}", language, kindOf(fault))];
            all.push_back(std::move(fault));
        }
    }
    std::string tally;
    for (const auto& [kind, count] : counts) tally += fmt::format("\n{}: {}", kind, count);
    EXPECT_TRUE(all.empty()) << eachOnALine(all) << "\nby language and kind:" << tally;
}

/// Not a check: it writes every row of each language as a reader sees it, each text that its fill makes of it on a
/// line of its own (the realm's names by two of them, one that begins with a vowel), to FOLDER/LANGUAGE.txt for a
/// reading of the whole table; a no-break space is written "~". Run it with
///   test_pack --gtest_also_run_disabled_tests --gtest_filter='*WritesEveryFilledRow*'
/// and QM_FILLED_ROWS=FOLDER in the environment.
TEST_F(FillsTest, DISABLED_WritesEveryFilledRowForAReader) {
    const char* folder = std::getenv("QM_FILLED_ROWS");
    ASSERT_NE(folder, nullptr) << "QM_FILLED_ROWS names the folder to write to";
    fewNames = true;
    for (const std::string_view language : {"en", "ru", "de", "fr"}) {
        const std::string file = test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language));
        ASSERT_TRUE(Language::initialize(file));
        std::ofstream out(fmt::format("{}/{}.txt", folder, language));
        for (const FilledRow& row : filledRows(file, clientFills())) {
            out << row.row << (row.untraced.empty() ? "" : "  (" + row.untraced + ")") << '\n';
            if (row.filled.size() != 1 || row.filled.front() != row.pattern) {
                out << "    = " << text::replaceAll(row.pattern, "\n", "\\n") << '\n';
            }
            for (const std::string& filled : row.filled) {
                out << "    " << text::replaceAll(text::replaceAll(filled, "\n", "\\n"), "\u00A0", "~") << '\n';
            }
        }
    }
    fewNames = false;
}

} // namespace
} // namespace qm::pack
