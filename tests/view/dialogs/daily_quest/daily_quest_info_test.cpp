/*
 * Opens the daily quest dialog on the first mission in the rules and checks how its prizes are
 * placed and named. The fixture gives the user a quest record, starts the countdown task and hands
 * back the open dialog. The tests then read tile positions from the sprite tree or texts from the
 * screen. The name test also switches the shared language and loads English again at its end.
 */
#include "view/dialogs/daily_quest/daily_quest_info.hpp"

#include "game/core/panels/quest.hpp"
#include "game/language/language.hpp"
#include "game/model/event_info.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/rules/daily_quest_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/components/award_row.hpp"
#include "view/dialogs/daily_quest/daily_quest_dialog.hpp"

#include <gmock/gmock.h>

#include <map>

namespace qm::test {
namespace {

using namespace testing;

// Walks the sprite tree depth first and files each tile's x under its direct parent, so one map
// entry is one row, in child order. It doesn't look inside a tile. The keys are plain pointers and
// mean something only while the dialog lives.
void collectAwardTiles(const Sprite& parent, std::map<const Sprite*, std::vector<double>>& rows) {
    for (const auto& child : parent.children()) {
        if (const auto tile = child.as<AwardTile>()) {
            rows[&parent].push_back(tile->x());
        } else if (const auto sprite = child.as<Sprite>()) {
            collectAwardTiles(*sprite, rows);
        }
    }
}

class DailyQuestInfoTest : public DialogTest {
protected:
    Ref<DailyQuestDialog> openOnFirstMission() {
        const auto& winners = DictionaryInfo::dailyQuestWinners();
        if (winners.empty()) return nullptr;
        auto record = std::make_shared<model::DailyQuestInfo>();
        record->type = winners.begin()->first;
        record->time = 3600;
        user().dailyQuest = record;
        // The exchange lets only the first call on a fixture start the countdown; the language
        // loop calls this method four times in one test.
        if (!std::exchange(_counting, true)) {
            game().taskManager->startTask(model::Task::DAILY_QUEST,
                                          std::make_shared<model::Queue>(model::Queue::single(3600)));
        }
        auto dialog = open<DailyQuestDialog>(Panels::DAILY_QUEST_DIALOG);
        runFrames(2);
        return dialog;
    }

    bool _counting = false;
};

TEST_F(DailyQuestInfoTest, EachPlacesPrizesStandInARowFromTheirOwnColumn) {
    const auto dialog = openOnFirstMission();
    ASSERT_TRUE(dialog);
    saveScreenshot("daily_quest_places");

    std::map<const Sprite*, std::vector<double>> rows;
    collectAwardTiles(*dialog, rows);
    ASSERT_FALSE(rows.empty());
    for (const auto& [row, xs] : rows) {
        for (std::size_t index = 0; index < xs.size(); ++index) {
            // The first tile stands at 270 and each next one 161 further, so a row of three has
            // 270, 431 and 592.
            EXPECT_DOUBLE_EQ(xs[index], 270 + 161 * double(index)) << "tile " << index;
        }
    }
}

// A prize's name of several words keeps every blank, in every language.
TEST_F(DailyQuestInfoTest, APrizesNameOfSeveralWordsKeepsItsBlanks) {
    for (const char* language : {"en", "ru", "de", "fr"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(
            Language::initialize(samplePack().read(std::string("settings/language/mobile-") + language + ".json")));
        const auto dialog = openOnFirstMission();
        ASSERT_TRUE(dialog);
        // The same first entry whose type openOnFirstMission puts in the record, so these are the
        // prizes the open dialog has to show.
        const auto& winners = *DictionaryInfo::dailyQuestWinners().begin()->second;
        std::vector<std::string> names;
        for (const auto* place :
             {&winners.firstPlacePresent, &winners.secondPlacePresent, &winners.thirdPlacePresent}) {
            for (const auto& present : *place) {
                for (const auto& [id, count] : present.listItem()) {
                    const auto item = DictionaryInfo::items()[id];
                    if (item && item->name().find(' ') != std::string::npos) names.push_back(item->name());
                }
            }
        }
        // Without a name that has a blank the loop below would check nothing and still pass.
        ASSERT_FALSE(names.empty()) << "a prize of more than one word";
        // Down to the places' prizes.
        drag({384, 800}, {384, 200}, 6, 3);
        runFrames(30);
        const auto shown = texts();
        for (const auto& name : names) {
            // The whole text must match: a name drawn without its blank, or split over two labels,
            // is not found.
            EXPECT_TRUE(std::ranges::any_of(shown, [&](const auto& text) { return text.text == name; })) << name;
        }
        saveScreenshot(std::string("daily_quest_prize_names_") + language);
        PanelManager::closeAllDialog();
        settle();
    }
    ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-en.json")));
}

} // namespace
} // namespace qm::test
