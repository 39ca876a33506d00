/*
 * Sorts quests and words their progress, keeping no state between calls. `kindOf` and
 * `isProgressQuest` judge a `QuestData` record by its mode and type together, because one type
 * number stands for different things in different modes. `countText` and `percentDone` start from
 * the player's quest instead, fetch its record through `recordOf` and set the quest's value
 * against the record's total.
 */
#include "view/dialogs/quest/quest_kinds.hpp"

#include "game/core/new_error.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

using Q = QuestData;

// No pair of mode and type stands in two rows, so the order of the rows doesn't matter. If a pair
// were listed twice, the upper row would win.
struct KindRow {
    int mode;
    std::vector<int> types;
    QuestKind kind;
};

// clang-format off
const KindRow KINDS[] = {
    {Q::MODE_TUTORIAL_CLIENT, {1, 2},                              {Q::GLOBAL_TYPE_SYSTEM,   "quest_functionality_icon"}},
    {Q::MODE_CLIENT,          {1, 2},                              {Q::GLOBAL_TYPE_SYSTEM,   "quest_functionality_icon"}},
    {Q::MODE_SERVER,          {1, 2, 15, 18, 19},                  {Q::GLOBAL_TYPE_BUILDING, "quest_functionality_icon"}},
    {Q::MODE_SERVER,          {3, 11, 12, 13},                     {Q::GLOBAL_TYPE_SYSTEM,   "quest_functionality_icon"}},
    {Q::MODE_SERVER,          {4, 14, 16, 17},                     {Q::GLOBAL_TYPE_TRAINING, "quest_train_troops_icon"}},
    {Q::MODE_SERVER,          {5},                                 {Q::GLOBAL_TYPE_TRAINING, "quest_marshal_icon"}},
    {Q::MODE_SERVER,          {7, 8, 9},                           {Q::GLOBAL_TYPE_ATTACK,   "quest_attack_detrit_icon"}},
    {Q::MODE_SERVER,          {10},                                {Q::GLOBAL_TYPE_ATTACK,   "quest_attack_icon"}},
    {Q::MODE_TUTORIAL_SERVER, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {Q::GLOBAL_TYPE_BUILDING, "quest_building_icon"}},
    {Q::MODE_TUTORIAL_SERVER, {12, 18},                            {Q::GLOBAL_TYPE_SYSTEM,   "quest_functionality_icon"}},
    {Q::MODE_TUTORIAL_SERVER, {15, 16, 17, 19},                    {Q::GLOBAL_TYPE_TRAINING, "quest_train_troops_icon"}},
    {Q::MODE_TUTORIAL_SERVER, {13},                                {Q::GLOBAL_TYPE_TRAINING, "quest_marshal_icon"}},
    {Q::MODE_TUTORIAL_SERVER, {14},                                {Q::GLOBAL_TYPE_ATTACK,   "quest_attack_detrit_icon"}},
};
// clang-format on

} // namespace

// Type 3 gets the system group in `MODE_SERVER` but the building group in `MODE_TUTORIAL_SERVER`,
// so a row must match on both fields.
QuestKind kindOf(const QuestData& quest) {
    for (const auto& row : KINDS) {
        if (row.mode == quest.mode && contains(row.types, quest.type)) return row.kind;
    }
    // No row matched. An unlisted type of another mode within the bounds gets the blank kind
    // without a report.
    if (quest.mode == Q::MODE_TUTORIAL_SERVER) {
        NewError::add(fmt::format("quest type isn't implemented - {}, id: {}", quest.type, quest.id));
    } else if (quest.mode < Q::MODE_TUTORIAL_CLIENT || quest.mode > Q::MODE_CLIENT) {
        NewError::add(fmt::format("unknown mode - {}", quest.mode));
    }
    return {};
}

bool isProgressQuest(const QuestData& quest) {
    if (quest.mode == Q::MODE_TUTORIAL_SERVER) return quest.type == Q::TYPE_TUTORIAL_SERVER_FORPOST_ADD;
    return quest.mode == Q::MODE_SERVER &&
           (quest.type == Q::TYPE_SERVER_TRAIN || quest.type == Q::TYPE_SERVER_BUILDING_BUILD_MULTY ||
            quest.type == Q::TYPE_SERVER_BUILDING_UPGRADE_MULTY);
}

const QuestData& recordOf(const model::QuestInfo& quest) {
    return DictionaryInfo::questData().orEmpty(quest.id);
}

// A value of 7 against a total of 5 gives "5/5". Only the upper end is held.
std::string countText(const model::QuestInfo& quest) {
    const int total = recordOf(quest).total;
    return fmt::format("{}/{}", std::min(quest.value, total), total);
}

int percentDone(const model::QuestInfo& quest) {
    // A double keeps the fraction in the division: 3 of 4 gives 75, where whole numbers would give
    // 0. 7 of 5 comes to 140 and is clamped to 100.
    const double total = recordOf(quest).total;
    return clampTo(toInt(quest.value / total * 100), 0, 100);
}

} // namespace qm
