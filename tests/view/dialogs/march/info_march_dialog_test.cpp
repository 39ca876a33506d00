/*
 * Opens the dialog of a single march and follows it until it closes. The fixture puts one march
 * both into the player's queue and into the task manager, and each test opens the dialog on that
 * same entry. One test takes the march away and sends the delete event, the other presses back,
 * and both end with the dialog disposed.
 */
#include "view/dialogs/march/info_march_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/protocol/records/march.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/location_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/military/march_info_tab.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using model::QueueMarch;

class InfoMarchDialogTest : public DialogTest {
protected:
    // The queue, the task manager and the caller all hold the same shared entry, so a test can
    // pass it to the dialog and later name it in the delete event.
    std::shared_ptr<QueueMarch> march() {
        MarchDataObject data{.cityId = 1,
                             .type = QueueMarch::TYPE_MARCH_ATTACK,
                             .key = "m1",
                             .direction = QueueMarch::DIRECTION_FORWARD,
                             .timeLeft = 300,
                             .allTime = 600};
        data.attacked->type = LocationData::TYPE_ENEMY;
        data.attacked->level = 4;
        data.attacked->x = 12;
        data.attacked->y = 9;
        auto entry = std::make_shared<QueueMarch>(data);
        user().queueMarch.push_back(entry);
        game().taskManager->startTask(model::Task::MARCH, entry);
        return entry;
    }
};

TEST_F(InfoMarchDialogTest, HostsTheMarchsPageWhichTitlesItAndClosesItWhenTheMarchIsGone) {
    const auto entry = march();
    const auto dialog = open<InfoMarchDialog>(Panels::INFO_MARCH_DIALOG, {entry});
    ASSERT_TRUE(dialog);
    runFrames(2);
    ASSERT_TRUE(dialog->page());
    EXPECT_DOUBLE_EQ(dialog->page()->y(), 105);
    EXPECT_EQ(dialog->currentTab(), 0);
    EXPECT_FALSE(dialog->header().titleText().empty());
    saveScreenshot("info_march_dialog");

    // The queue is emptied before the event goes out, so whoever handles the event already finds
    // the march missing from the player's data.
    user().queueMarch.clear();
    dispatch(ManagerStream::UNITS_MARCH_DELETE_QUEUE, entry);
    runFrames(3);
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(InfoMarchDialogTest, BackClosesIt) {
    const auto dialog = open<InfoMarchDialog>(Panels::INFO_MARCH_DIALOG, {march()});
    ASSERT_TRUE(dialog);
    back();
    runFrames(2);
    EXPECT_TRUE(dialog->disposed());
}

} // namespace
} // namespace qm::test
