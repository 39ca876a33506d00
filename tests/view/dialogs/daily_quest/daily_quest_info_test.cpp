#include "view/dialogs/daily_quest/daily_quest_info.hpp"

#include "game/core/panels/quest.hpp"
#include "game/model/event_info.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/rules/daily_quest_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/award_row.hpp"
#include "view/dialogs/daily_quest/daily_quest_dialog.hpp"

#include <gmock/gmock.h>

#include <map>

namespace qm::test {
namespace {

using namespace testing;

void collectAwardTiles(const Sprite& parent, std::map<const Sprite*, std::vector<double>>& rows) {
    for (const auto& child : parent.children()) {
        if (const auto tile = child.as<AwardTile>()) {
            rows[&parent].push_back(tile->x());
        } else if (const auto sprite = child.as<Sprite>()) {
            collectAwardTiles(*sprite, rows);
        }
    }
}

class DailyQuestInfoTest : public DialogTest {};

TEST_F(DailyQuestInfoTest, EachPlacesPrizesStandInARowFromTheirOwnColumn) {
    const auto& winners = DictionaryInfo::dailyQuestWinners();
    ASSERT_FALSE(winners.empty());
    auto record = std::make_shared<model::DailyQuestInfo>();
    record->type = winners.begin()->first;
    record->time = 3600;
    user().dailyQuest = record;
    game().taskManager->startTask(model::Task::DAILY_QUEST, std::make_shared<model::Queue>(model::Queue::single(3600)));
    const auto dialog = open<DailyQuestDialog>(Panels::DAILY_QUEST_DIALOG);
    ASSERT_TRUE(dialog);
    runFrames(2);
    saveScreenshot("daily_quest_places");

    std::map<const Sprite*, std::vector<double>> rows;
    collectAwardTiles(*dialog, rows);
    ASSERT_FALSE(rows.empty());
    for (const auto& [row, xs] : rows) {
        for (std::size_t index = 0; index < xs.size(); ++index) {
            EXPECT_DOUBLE_EQ(xs[index], 270 + 161 * double(index)) << "tile " << index;
        }
    }
}

} // namespace
} // namespace qm::test
