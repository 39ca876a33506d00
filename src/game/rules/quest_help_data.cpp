/*
 * Builds the two fixed tables of guidance, keyed by quest type, out of steps that are arrows or
 * leads into a dialog. The small functions at the top fill in what steps of one kind have in
 * common, so the tables state just what differs.
 */
#include "game/rules/quest_help_data.hpp"

#include "game/core/game_constants.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/codes/quest_codes.hpp"

namespace qm {
namespace {

using Step = QuestHelpDataStep;

std::shared_ptr<const Step> step(int type, int cityId, Step::Tag tag) {
    return std::make_shared<const Step>(Step{type, cityId, std::move(tag)});
}

// These arrows apply in any city and leave dialogData false; serverArrow ties its arrows to
// TYPE_CITY_1 and sets it.
std::shared_ptr<const Step> clientArrow(double x, double y, int align, double rotation) {
    return step(Step::TYPE_ARROW, GameConstants::TYPE_CITY_ANY, {x, y, align, rotation});
}

std::shared_ptr<const Step> serverArrow(double x, double y, int align) {
    return step(Step::TYPE_ARROW, GameConstants::TYPE_CITY_1, {x, y, align, 240, true});
}

std::shared_ptr<const Step> lead(int type, std::string dialog, int buildingType, int tabId) {
    return step(type, GameConstants::TYPE_CITY_1, {.name = std::move(dialog), .dataSave = {buildingType, tabId, true}});
}

struct BuildingLead {
    int questType;
    int buildingType;
    int tabId;
};

// The 0 in the castle row makes the quest's subType1 name the building.
constexpr BuildingLead BUILDING_LEADS[] = {
    {QuestCodes::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE, 0, 0},
    {QuestCodes::TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL, BuildingCodes::TYPE_ACADEMY, 1},
    {QuestCodes::TYPE_TUTORIAL_SERVER_MARCHAL_BUY, BuildingCodes::TYPE_MARSHAL_STAFF, 1},
    {QuestCodes::TYPE_TUTORIAL_SERVER_UNITS_RECOVERY, BuildingCodes::TYPE_TRAINING_CAMP, 3},
    {QuestCodes::TYPE_TUTORIAL_SERVER_UNITS_BUY_GOBLIN, BuildingCodes::TYPE_TRAINING_CAMP, 1},
    {QuestCodes::TYPE_TUTORIAL_SERVER_STASH_UNITS_ADD, BuildingCodes::TYPE_STASH, 1},
};

} // namespace

RecordMap<QuestHelpData> QuestHelpData::clientTable() {
    RecordMap<QuestHelpData> table;
    table.put(QuestCodes::TYPE_TUTORIAL_CLIENT_FULLSCREAN, {{clientArrow(-15, 45, Step::ALIGN_TOP_RIGHT, 115)}});
    table.put(QuestCodes::TYPE_TUTORIAL_CLIENT_MAIL_READ, {{clientArrow(0, -50, Step::ALIGN_DOWN_CENTER, 240)}});
    return table;
}

RecordMap<QuestHelpData> QuestHelpData::serverTable(double stageHeight) {
    RecordMap<QuestHelpData> table;

    // One record serves the whole range of types below. The second arrow's y counts from the top,
    // so stageHeight - 70 puts it 70 units above the bottom: 730 on a stage 800 high. The height
    // is fixed when the table is built.
    const auto building = std::make_shared<const QuestHelpData>(QuestHelpData{
        {serverArrow(-210, -50, Step::ALIGN_DOWN_CENTER), serverArrow(700, stageHeight - 70, Step::ALIGN_TOP_RIGHT)}});
    // Relies on the codes between these two being consecutive; a code added among them gets the
    // same arrows.
    for (int type = QuestCodes::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_TRAINING_CAMP;
         type <= QuestCodes::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_RADAR; ++type) {
        // Stores the shared pointer itself, where put would make a new record for each type.
        table.emplace(type, building);
    }
    for (const auto& [questType, buildingType, tabId] : BUILDING_LEADS) {
        table.put(questType, {{lead(Step::TYPE_OPEN_DIALOG, "buildingDialog", buildingType, tabId)}});
    }
    table.put(QuestCodes::TYPE_TUTORIAL_SERVER_BATTLE_ATTACK_DETRIT_1_LVL,
              {{lead(Step::TYPE_WORLD, "enemyLocationViewDialog", 0, 0)}});
    table.put(QuestCodes::TYPE_TUTORIAL_SERVER_RENAME_USER, {{serverArrow(330, -50, Step::ALIGN_DOWN_CENTER)}});
    return table;
}

} // namespace qm
