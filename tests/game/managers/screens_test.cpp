/*
 * Moves a game manager between the city, the alliance world and the world map, and checks which
 * panels stay open and what state goes with each screen. The fixture's hooks write the chat's
 * place and the animation switch into two members that the tests read back. Each test begins with
 * city 1 already open, which counts as one opening of the city panel. Throttling, the placing of a
 * building, the quest panel's parameter and the frame rate are checked from that same start.
 */
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/scene.hpp"
#include "game/managers/game/game_manager.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/runtime/main_loop.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class ScreensTest : public ManagerTest {
protected:
    ScreensTest() {
        start<GameManager>(GameViewHooks{.addChatToBottomPanel = [this] { chatDock = "city"; },
                                         .addChatToWorldBottomPanel = [this] { chatDock = "map"; },
                                         .changePlay = [this](bool play, int) { animated = play; }});
        dispatch(ManagerStream::CITY_OPEN, 1);
    }

    std::string chatDock;
    bool animated = true;
};

TEST_F(ScreensTest, EachScreenLeavesOnlyItsOwnPanelsOpen) {
    // Kept for the end of the test, where the way back to the city must give the same set of
    // panels, in whatever order.
    const auto cityPanels = windows.openNames();
    EXPECT_THAT(cityPanels, ElementsAre("bottomPanel", "eventsPanel", "chestIconPanel", "dailyQuestPanel", "cityPanel",
                                        "userPanel", "rightResourcesPanel", "cityProgressPanel", "questPanel",
                                        "chatPanel", "boostPanel", "attackPanel"));

    dispatch(ManagerStream::ALLIANCE_WORLD_OPEN);
    EXPECT_THAT(windows.openNames(), UnorderedElementsAre("chatPanel", "attackPanel", "userPanel", "eventsPanel",
                                                          "chestIconPanel", "worldNavigationPanel", "dailyQuestPanel",
                                                          "boostPanel", "questPanel", "allianceWorldPanel"));

    dispatch(ManagerStream::ALLIANCE_WORLD_CLOSE);
    EXPECT_THAT(windows.openNames(),
                UnorderedElementsAre("chatPanel", "attackPanel", "selectLocationPanell", "eventsPanel", "boostPanel",
                                     "chestIconPanel", "dailyQuestPanel", "worldPanel", "worldNavigationPanel",
                                     "worldHomePointerPanel", "questPanel"));
    EXPECT_EQ(windows.dataOf(Panels::WORLD_PANEL).position, Point(10, 20));
    // Closing the alliance world leads to the world map and not back into the city, hence no
    // active city, given as -1.
    EXPECT_EQ(std::tuple(game->openWorld, game->openAllianceWorld, game->activeCity), std::tuple(true, false, -1));
    EXPECT_EQ(chatDock, "map");

    dispatch(ManagerStream::CITY_OPEN, 1);
    EXPECT_THAT(windows.openNames(), testing::UnorderedElementsAreArray(cityPanels));
    EXPECT_EQ(chatDock, "city");
    dispatch(ManagerStream::CITY_OPEN, 5);
    EXPECT_TRUE(reported("city not found, 5"));
}

TEST_F(ScreensTest, ThePlayersRequestsForTheCityAreThrottled) {
    // The fixture's own opening is the first. After 2000ms a request opens the city again, making
    // 2; one 1000ms later is dropped. The next comes 600ms after that, 1600ms after the last
    // opening, and makes 3, so a dropped request does not start the pause anew.
    for (const auto& [pause, opened] : {std::pair(2000ms, 2), {1000ms, 2}, {600ms, 3}}) {
        advance(pause);
        dispatch(UserActionStream::CITY_OPEN, 1);
        EXPECT_EQ(windows.timesOpened(Panels::CITY_PANEL), opened);
    }
}

TEST_F(ScreensTest, TheWorldMapEndsThePlacingOfABuilding) {
    BusRecorder hud(PanelEvent::HIDE, PanelEvent::SHOW);
    dispatch(UserActionStream::BUILDING_ADD_CITY_VIEW, {.id = 19});
    dispatch(UserActionStream::CLICK_START_ADD_BUILDING, {19});
    EXPECT_EQ(windows.dataOf(Panels::ADD_BUILDING_PANEL).id, 19);
    EXPECT_TRUE(GameProxy::editMode() && !animated);

    dispatch(ManagerStream::WORLD_OPEN, {});
    EXPECT_TRUE(!GameProxy::editMode() && animated);
    // One recorder spans both steps: "hide" and "show" each come once, in that order, between the
    // start of the placing and the opening of the map.
    EXPECT_THAT(hud.take(), ElementsAre("hide", "show"));
    EXPECT_FALSE(PanelManager::isOpen(Panels::ADD_BUILDING_PANEL));
}

TEST_F(ScreensTest, TheQuestPanelFollowsItsParameter) {
    // The value works against the constant's name: "0" closes the panel and "1" opens it. Setting
    // the parameter is enough, with no further dispatch.
    game->settings->setParams(GameSettings::HIDE_QUEST_PANEL, "0");
    EXPECT_FALSE(PanelManager::isOpen(Panels::QUEST_PANEL));
    game->settings->setParams(GameSettings::HIDE_QUEST_PANEL, "1");
    EXPECT_TRUE(PanelManager::isOpen(Panels::QUEST_PANEL));
}

TEST_F(ScreensTest, TheFrameRateRisesAtOnceFallsLateAndObeysLocks) {
    const auto rateAfter = [](ChangeFps request) {
        dispatch(ManagerStream::CHANGE_FPS, std::move(request));
        return mainLoop().frameRate();
    };
    EXPECT_EQ(rateAfter({30, true, "Dialog"}), 30);
    // A request without the name cannot lift the rate that "Dialog" holds at 30; the next one,
    // under that name, does so at once.
    EXPECT_EQ(rateAfter({60}), 30);
    EXPECT_EQ(rateAfter({60, true, "Dialog"}), 60);
    EXPECT_EQ(rateAfter({20, false, "Dialog"}), 60);
    // The last request left 60 in force. The fall shows after the delay, and it ends at 30
    // although the request said 20.
    advance(250ms);
    EXPECT_EQ(mainLoop().frameRate(), 30);
}

} // namespace
} // namespace qm::test
