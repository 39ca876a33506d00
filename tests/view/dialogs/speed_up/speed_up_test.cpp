/*
 * Covers the dialog that follows a running task so it can be sped up, and the offer of resource
 * packs for a price the user cannot pay. The first tests start a task in city 1, open the dialog
 * on it and drive it with simulated time and the game's tick event. They check when it closes,
 * when it must stay open and when its use button is locked. The rest check the order and the
 * recommendations of the offer and when its dialog opens at all.
 */
#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/research.hpp"
#include "game/model/city_proxy.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/speed_up/fast_items_dialog.hpp"
#include "view/dialogs/speed_up/fast_items_offer.hpp"
#include "view/dialogs/speed_up/speed_up_dialog.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;
using model::QueueMarch;
using model::Task;

class SpeedUpTest : public test::DialogTest {
protected:
    // The task must be started before the dialog opens, because the dialog receives it by looking
    // it up in city 1 under the entry's key.
    Ref<SpeedUpDialog> follow(int type, const std::shared_ptr<model::Queue>& entry) {
        game().taskManager->startTask(type, entry);
        return open<SpeedUpDialog>(Panels::SPEED_UP_DIALOG, game().taskManager->getTask(1, type, entry->key));
    }
    Ref<SpeedUpDialog> followResearch(int seconds) {
        return follow(Task::RESEARCH,
                      std::make_shared<model::QueueResearch>(model::Queue(1, "q", seconds, seconds), "r", 1));
    }
    /// The game's tick comes a little sooner than a timer that the last one started.
    void tick(int times = 1) {
        for (; times > 0; --times) {
            advance(900ms);
            dispatch(ManagerStream::UPDATE_TIME);
        }
    }

    Scope _scope;
};

TEST_F(SpeedUpTest, FollowsAResearchFromAnotherCityUntilItEnds) {
    CityProxy::updateCity(std::make_shared<model::CityInfo>(2));
    const auto dialog = followResearch(600);
    game().taskManager->updateTask(1, Task::RESEARCH, "q", 300);
    tick(3);
    EXPECT_FALSE(dialog->disposed());

    game().taskManager->removeTask(1, Task::RESEARCH, "q");
    // No tick is dispatched here, so the dialog has to close by the passing of time alone.
    advance(1100ms);
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(SpeedUpTest, TicksDoNotPutOffTheClosing) {
    const auto dialog = followResearch(1);
    // Six ticks make 5.4 seconds, but they come 900 ms apart. A closing timer of a second that
    // each tick started afresh would never run out.
    tick(6);
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(SpeedUpTest, AUseTileIsLockedUntilTheServerAnswers) {
    int uses = 0;
    UserActionStream::Bus::dispatcher().listen(_scope, UserActionStream::RESEARCH_SPEED_UP_QUEUE,
                                               [&](const TaskSpeedUp& intent) { uses += !intent.real; });
    user().items[25] = 3;
    followResearch(50);
    // The second tap follows at once and must do nothing: four double taps end in four uses,
    // because an error, a warning and an item update each unlock the tile again.
    const auto tapTwice = [&] { tapText("Use"), tapText("Use"); };

    tapTwice();
    EXPECT_EQ(uses, 1);
    dispatch(ManagerStream::ERROR);
    tapTwice();
    dispatch(ManagerStream::WARNING);
    tapTwice();
    EXPECT_EQ(uses, 3);
    user().items[25] = 2;
    dispatch(ManagerStream::ITEM_UPDATE);
    tapTwice();
    EXPECT_EQ(uses, 4);
}

TEST_F(SpeedUpTest, FollowsAMarchThatWasSpedToItsTargetAllTheWayHome) {
    const auto march = std::make_shared<QueueMarch>(
        MarchDataObject{.cityId = 1, .type = 1, .key = "m", .direction = 1, .timeLeft = 100, .allTime = 100});
    const auto dialog = follow(Task::MARCH, march);
    // The march has reached its target but has not turned round yet. The dialog must last through
    // these 2.7 seconds, although the task has no time left.
    game().taskManager->updateTask(1, Task::MARCH, "m", -1);
    dispatch(UserActionStream::UNITS_SUCCESS_SPEED_UP_MARCH);
    tick(3);
    march->direction = QueueMarch::DIRECTION_BACKWARD;
    game().taskManager->updateTask(1, Task::MARCH, "m", 10);
    dispatch(ManagerStream::UPDATE_TIME);
    tick(3);
    ASSERT_FALSE(dialog->disposed());
    saveScreenshot("speed_up_homeward");
    // With the three ticks before, 15.3 seconds have passed since the way home was set to 10, so
    // now the dialog may close.
    tick(14);
    EXPECT_TRUE(dialog->disposed());
}

std::shared_ptr<const Obtains> priceOf(const std::map<int, int>& resources) {
    Obtains obtains{.virtual_ = Condition()};
    for (const auto& [id, value] : resources) obtains.virtual_->price.push_back({Condition::RESOURCE, value, id});
    return std::make_shared<const Obtains>(obtains);
}

using FastItemsTest = test::DialogTest;

TEST_F(FastItemsTest, OffersThePackThatExceedsTheDeficitFirst) {
    struct Case {
        std::map<int, int> price;
        int multiplier;
        std::vector<int> items;
        std::set<int> recommended;
    };
    // Holding item 5 keeps it in the offer even where a smaller pack is enough: the first three
    // cases list it but not item 4.
    user().items = {{1, 1}, {5, 1}};
    // A pack must exceed the need, not just equal it: a price of 4999 recommends item 2, while
    // 1000 taken 5 times is 5000 and already recommends item 3.
    for (const auto& [price, multiplier, items, recommended] : std::vector<Case>{
             {{{1, 4999}}, 1, {2, 1, 5, 38, 39}, {2}},
             {{{1, 1000}}, 5, {3, 2, 1, 5, 38, 39}, {3}},
             {{{1, 6000}, {2, 6000}}, 1, {3, 9, 2, 8, 1, 7, 5, 38, 39, 40, 41}, {3, 9}},
             {{{1, 300000}, {2, 10}}, 1, {7, 6, 5, 4, 3, 2, 1, 38, 39, 40, 41}, {6, 7}},
             {{{5, 10}}, 1, {}, {}},
         }) {
        const FastItemsOffer offer(*priceOf(price), multiplier);
        std::vector<int> ids;
        for (const auto& item : offer.items) ids.push_back(item->id);
        EXPECT_EQ(ids, items);
        EXPECT_EQ(offer.recommendedIds, recommended);
    }
}

TEST_F(FastItemsTest, StaysOnlyWhileSomethingIsShort) {
    EXPECT_FALSE(open<FastItemsDialog>(Panels::FAST_ITEMS_DIALOG, {priceOf({})}));
    EXPECT_FALSE(open<FastItemsDialog>(Panels::FAST_ITEMS_DIALOG));
    // Resource 5 has no packs to offer, as the last case above shows, yet the dialog opens because
    // something is short.
    EXPECT_TRUE(open<FastItemsDialog>(Panels::FAST_ITEMS_DIALOG, {priceOf({{5, 10}}), 0}));
}

} // namespace
} // namespace qm
