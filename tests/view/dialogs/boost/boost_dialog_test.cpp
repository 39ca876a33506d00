/*
 * Tests the dialog that lists the running boosts. A boost goes into the user's list and into the
 * task manager, and the captions are then read off the screen from top to bottom. Time is moved by
 * hand and takes effect with an UPDATE_TIME event; likewise the list is cleared before
 * USER_BOOST_DELETE is sent.
 */
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/user.hpp"
#include "game/core/panels/shop.hpp"
#include "game/model/task.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/boost/boost_dialog.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;

class BoostDialogTest : public test::DialogTest {
protected:
    // The list and the task share one entry.
    void boost(int id, int seconds, int percent) {
        const auto entry = std::make_shared<model::QueueBoost>(id, seconds, percent);
        user().listBoosts.push_back(entry);
        game().taskManager->startTask(model::Task::BOOST, entry);
    }
    /// The captions of the rows, from the top.
    std::vector<std::string> captions() {
        auto shown = texts();
        // Drops other texts, such as "Metal output +20%", and keeps the captions alone.
        std::erase_if(shown,
                      [](const auto& each) { return !each.text.ends_with(" boost") && each.text != "Peace pact"; });
        std::ranges::sort(shown, {}, [](const auto& each) { return each.area.y; });
        std::vector<std::string> result;
        for (const auto& each : shown) result.push_back(each.text);
        return result;
    }
};

TEST_F(BoostDialogTest, ThePactLeadsTheBoostsInIdOrderAndEachCountsDown) {
    // Added as 3, 1, 7 but shown as 7, 1, 3: the pact comes first whatever its id.
    boost(3, 125, -20);
    boost(1, 3600, 25);
    boost(7, 60, 0);
    open<BoostDialog>(Panels::BOOST_DIALOG);
    EXPECT_THAT(captions(), ElementsAre("Peace pact", "Food boost", "Metal boost"));
    EXPECT_TRUE(shows("Metal output +20%")) << "the size is shown without its sign";
    saveScreenshot("boosts");

    const auto food = [&] {
        for (const auto& each : texts())
            if (each.text.starts_with("Food output")) return each.text;
        return std::string();
    };
    const std::string before = food();
    EXPECT_THAT(before, EndsWith("for 01h\u00a000m")) << "the hours and minutes are held together";
    // From 3600 seconds this leaves 3598 or fewer, below the full hour, so the text has to change.
    advance(2s);
    dispatch(ManagerStream::UPDATE_TIME);
    runFrames(1);
    EXPECT_NE(food(), before) << "the countdown moves with the tick";

    user().listBoosts.clear();
    dispatch(ManagerStream::USER_BOOST_DELETE);
    runFrames(1);
    EXPECT_THAT(captions(), IsEmpty());
    EXPECT_TRUE(PanelManager::isOpen(Panels::BOOST_DIALOG)) << "an empty list stays open";
}

} // namespace
} // namespace qm
