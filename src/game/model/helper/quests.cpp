/*
 * Looks up the player's quests, tasks and achievements in the model, tells whether queued work is
 * what the guided quest asks for, and builds the path of a quest's picture. The two queue checks
 * take the head of the research or building queue, find the record with its key and pass it to one
 * shared test against the guided quest. The picture's path depends on the language, then the
 * quest's mode, and for server quests on a table by type. A server quest type without a row is
 * reported and gives an empty path.
 */
#include "game/content/file_list.hpp"
#include "game/core/new_error.hpp"
#include "game/model/binding.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/shared_lists.hpp"
#include "game/rules/daily_quest_data.hpp"
#include "game/rules/quest_data.hpp"

namespace qm::HelperUserInfo {

using namespace model;

namespace {

/// By the type of an ordinary quest; "{}" stands for its subtype.
constexpr std::pair<int, std::string_view> ILLUSTRATIONS[] = {
    {1, "building_build/{}"},
    {18, "building_build/{}"},
    {2, "building_upgrade/{}"},
    {19, "building_upgrade/{}"},
    {3, "common/research"},
    {4, "units/{}"},
    {5, "common/nanyat_marwala"},
    {7, "battle/{}"},
    {8, "battle/{}"},
    {10, "battle/{}"},
    {11, "common/nazvat_gorod"},
    {12, "items_use/{}"},
    {13, "items_buy/{}"},
    {14, "common/vystavit_forpost"},
    {15, "common/peremestyt_zdanie"},
    {16, "common/lazaret"},
    {17, "common/buy_units"},
};

/// Whether the guided quest is an active one of that type, about this record.
bool isGuidedToward(int questType, const auto& record) {
    // Either side may be null, when no quest guides the player or the caller found no record for
    // its key; the answer is then false, so callers need no check of their own.
    const auto* help = helperGame().questHelp.get();
    return help && record && help->type() == questType && help->status() == QuestInfo::STATUS_ACTIVE &&
           help->subType1() == record->id;
}

} // namespace

SharedList<QuestInfo> getQuests() {
    return helperUser().listQuests;
}

SharedList<UserTaskInfo> getUserTaskList() {
    return helperUser().listUserTasks;
}

SharedList<UserTaskInfo> getUserTaskListByClass(int classId, bool typeSorted) {
    auto tasks = allWith(helperUser().listUserTasks, &UserTaskInfo::taskClass, classId);
    // The order changes in the filtered list alone; the model's own list keeps its order.
    if (typeSorted) sortBy(tasks, &UserTaskInfo::taskType);
    return tasks;
}

bool getTutorialBuildingBuild(int type) {
    // Both ends count, and so does whatever type is numbered between them, so the answer rests on
    // how these constants are numbered.
    return type >= QuestData::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_TRAINING_CAMP &&
           type <= QuestData::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_RADAR;
}

bool getResearchQuestRunning() {
    // Work further back in the queue does not count, and an empty queue gives false before its key
    // is read.
    const auto head = elementAt(helperUser().queueResearches, 0);
    return head && isGuidedToward(QuestData::TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL,
                                  firstWith(helperUser().listResearches, &ResearchInfo::key, head->researchKey));
}

bool getBuildingUpgradeQuestRunning() {
    const auto head = elementAt(CityProxy::queueBuildings(), 0);
    return head && isGuidedToward(QuestData::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE,
                                  CityProxy::getBuildingForKey(head->buildingKey));
}

std::string getQuestIllustration(int type, int subtype, int mode) {
    const bool russian = helperGame().settings->language() == "mobile-ru";
    const auto folder = russian ? FileList::questsIllustration() : FileList::questsIllustrationEn();
    if (mode == QuestData::MODE_TUTORIAL_CLIENT) return fmt::format("{}tutorial/client/{}.jxr", folder, type);
    if (mode == QuestData::MODE_TUTORIAL_SERVER) return fmt::format("{}tutorial/server/{}.jxr", folder, type);
    if (mode != QuestData::MODE_SERVER) return {};
    // Type 4 with subtype 12 gives "units/12.jxr" under the folder, while type 3 has no "{}" in
    // its row, so its subtype plays no part. Types 6 and 9 have no row and end in the report
    // below.
    if (const auto* row = findIf(ILLUSTRATIONS, [&](const auto& each) { return each.first == type; })) {
        return folder + text::replaceFirst(row->second, "{}", std::to_string(subtype)) + ".jxr";
    }
    NewError::add(fmt::format("Illustration not found, mode: {}, type: {}", mode, type));
    return {};
}

std::vector<CheckPointData> sortCheckPoints(std::vector<CheckPointData> checkPoints) {
    // A stable sort keeps checkpoints with equal points in the order they came in.
    std::ranges::stable_sort(checkPoints, {}, &CheckPointData::points);
    return checkPoints;
}

int getAchievementLevel(int type) {
    const auto achievement = firstWith(helperUser().listAchievements, &AchievementsInfo::type, type);
    return achievement ? achievement->level : 1;
}

} // namespace qm::HelperUserInfo
