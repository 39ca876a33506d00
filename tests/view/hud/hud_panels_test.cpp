#include "game/core/events/chat.hpp"
#include "game/core/events/game.hpp"
#include "game/core/events/hud.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/attack_panel.hpp"
#include "game/language/attack_panel_mobile.hpp"
#include "game/language/common.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/march.hpp"
#include "game/protocol/records/present_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "platform/base/json.hpp"
#include "platform/display/text/markup.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/harness/bus_recorder.hpp"
#include "view/hud/attack_panel.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/hud/city_progress_panel.hpp"
#include "view/hud/countdown_icon_panels.hpp"
#include "view/hud/map_indicators.hpp"
#include "view/hud/pop_up_panel.hpp"
#include "view/hud/top_bars.hpp"
#include "view/windows/base_dialog.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;
using B = BuildingData;
using model::ChatMessageInfo;
using model::Task;

class HudTest : public test::DialogTest {
protected:
    model::CityInfo& city() { return *user().city(1); }
    model::TaskManager& tasks() { return *game().taskManager; }
    void build(int id, int level = 1) {
        const auto key = "b" + std::to_string(city().listBuildings.size());
        city().listBuildings.push_back(std::make_shared<model::BuildingInfo>(key, id, level));
    }
    /// The texts on the screen, without what keeps a player's markup from counting as such.
    std::vector<std::string> plainTexts() {
        std::vector<std::string> found;
        for (auto text : texts()) {
            for (std::size_t at; (at = text.text.find("\u2060")) != std::string::npos;) text.text.erase(at, 3);
            found.push_back(text.text);
        }
        return found;
    }
};

// --- The level ring

// The fill picture is 90 high, with a clear rim of 10 above and 9 below.
TEST_F(HudTest, TheLevelRingFillsFromTheBottomByTheShareOfTheLevelsExperience) {
    const auto ring = show<LevelProgress>();
    const auto fill = ring->find<Image>("levelFill");
    const std::vector<std::tuple<double, double, double>> tops{
        {0, 100, 81}, {50, 100, 45.5}, {100, 100, 10}, {250, 100, 0}, {10, 0, 81}};
    for (const auto& [xp, figure, top] : tops) {
        ring->update(7, xp, figure);
        EXPECT_EQ(fill->y(), top) << xp << " of " << figure;
        EXPECT_EQ(fill->y() + fill->height(), 90) << xp << " of " << figure;
    }
    EXPECT_TRUE(shows("7"));
}

// --- The chat strip

class ChatStripTest : public HudTest {
protected:
    static std::shared_ptr<ChatMessageInfo> line(std::string firstName, std::string text, int userId = 77) {
        return std::make_shared<ChatMessageInfo>(
            ChatMessageInfo{.userId = userId, .firstName = std::move(firstName), .text = std::move(text)});
    }
    static void say(const std::shared_ptr<ChatMessageInfo>& line) { dispatch(ManagerStream::ADD_CHAT_MESSAGE, line); }
    void dockOnTheCityBar() {
        open<BottomPanel>(Panels::BOTTOM_PANEL);
        ChatPanel::addToBottomPanel();
        runFrames(2);
    }
};

TEST_F(ChatStripTest, KeepsLinesFromItsOpeningAndDropsThoseThatAreWithdrawn) {
    open<ChatPanel>(Panels::CHAT_PANEL);
    const auto early = line("Aldric", "Anyone selling stone?");
    say(early); // before any bar has shown the strip
    EXPECT_THAT(UserProxy::iPhoneChatMessages(), ElementsAre(early));

    dockOnTheCityBar();
    EXPECT_TRUE(shows("Anyone selling stone?"));
    const auto rude = line("Grub", "you all stink");
    say(rude);
    runFrames(2);
    EXPECT_TRUE(shows("you all stink"));

    dispatch(ManagerStream::REMOVE_CHAT_MESSAGE, rude);
    runFrames(2);
    EXPECT_THAT(UserProxy::iPhoneChatMessages(), ElementsAre(early));
    EXPECT_FALSE(shows("you all stink"));
    EXPECT_TRUE(shows("Anyone selling stone?"));
    saveScreenshot("chat_strip");
}

TEST_F(ChatStripTest, ShowsWhatAnotherPlayerTypedAsHeTypedItAndOpensTheChatAtATap) {
    open<ChatPanel>(Panels::CHAT_PANEL);
    dockOnTheCityBar();
    say(line("<b>Lord</b>", "</b>bow <b>down"));
    runFrames(2);
    EXPECT_THAT(plainTexts(), Contains("<b>Lord</b>: </b>bow <b>down"));

    registerPanel<BaseDialog>(Panels::CHAT_DIALOG);
    tap(Point(300, LogicalStage::height() - BottomBar::HEIGHT - ChatPanel::HEIGHT / 2));
    EXPECT_TRUE(PanelManager::isOpen(Panels::CHAT_DIALOG));
}

// --- The city's bottom bar

TEST_F(HudTest, TheCampButtonOpensTheCampOrOffersToBuildOne) {
    registerPanel<BaseDialog>(Panels::BUILDING_DIALOG);
    const auto bar = open<BottomPanel>(Panels::BOTTOM_PANEL);
    const auto camp = bar->find<Button>("campButton");
    tap(camp);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->description, Language::alertDialogDescription::notEnoughtTrainingCamp());
    tapText("No");
    EXPECT_FALSE(alert());

    build(B::TRAINING_CAMP_1, 3);
    tap(camp);
    EXPECT_TRUE(PanelManager::isOpen(Panels::BUILDING_DIALOG));
    EXPECT_TRUE(camp->isSelected());
    EXPECT_TRUE(bar->find("closeDialogsButton")->visible());
    EXPECT_EQ(GameProxy::settings().getParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, B::TRAINING_CAMP_1)),
              "1");

    tap(bar->find("closeDialogsButton"));
    EXPECT_FALSE(PanelManager::isOpen(Panels::BUILDING_DIALOG));
    EXPECT_FALSE(camp->isSelected());
    EXPECT_TRUE(bar->find("worldButton")->visible());
}

// --- The list of running work

struct WorkWithoutItsBuilding {
    int taskType;
    std::string_view tile;
    int building;
};

class ProgressTileTest : public HudTest, public WithParamInterface<WorkWithoutItsBuilding> {
protected:
    void startWork() {
        const model::Queue head(1, "w", 600, 900);
        if (GetParam().taskType == Task::RESEARCH) {
            user().queueResearches.push_back(std::make_shared<model::QueueResearch>(head, "r", 1));
            tasks().startTask(Task::RESEARCH, user().queueResearches.back());
        } else {
            user().queueArmors.push_back(std::make_shared<model::QueueArmors>(head, 1));
            tasks().startTask(Task::ARMOR, user().queueArmors.back());
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Work, ProgressTileTest,
                         Values(WorkWithoutItsBuilding{Task::RESEARCH, "researchTile", B::ACADEMY},
                                WorkWithoutItsBuilding{Task::ARMOR, "craftTile", B::FORGE_1}));

TEST_P(ProgressTileTest, OpensItsBuildingOnlyWhereTheCityHasOne) {
    registerPanel<BaseDialog>(Panels::BUILDING_DIALOG);
    startWork();
    const auto panel = open<CityProgressPanel>(Panels::CITY_PROGRESS_PANEL);
    advance(1s);
    const auto tile = panel->find(GetParam().tile);
    ASSERT_TRUE(tile);

    tap(centerOf(tile) - Point(100, 0));
    EXPECT_FALSE(PanelManager::isOpen(Panels::BUILDING_DIALOG));

    build(GetParam().building);
    tap(centerOf(tile) - Point(100, 0));
    EXPECT_TRUE(PanelManager::isOpen(Panels::BUILDING_DIALOG));
    EXPECT_EQ(GameProxy::settings().getParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, GetParam().building)),
              "1");
}

TEST_F(HudTest, AProgressTileEmptiesItsBarOnceItHasLeftSoThatWorkWithoutACountdownShowsNoneOfTheOld) {
    user().queueResearches.push_back(std::make_shared<model::QueueResearch>(model::Queue(1, "w", 600, 900), "r", 1));
    tasks().startTask(Task::RESEARCH, user().queueResearches.back());
    const auto panel = open<CityProgressPanel>(Panels::CITY_PROGRESS_PANEL);
    advance(2s);
    const auto tile = panel->find<Sprite>("researchTile");
    ASSERT_TRUE(tile);
    const auto bar = tile->find<LabeledProgressBar>("progressBar");
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->value(), 0);

    user().queueResearches.clear();
    tasks().removeTask(1, Task::RESEARCH, "w");
    advance(2s);
    EXPECT_FALSE(tile->visible());
    EXPECT_EQ(bar->value(), 0);

    // The next research is known before its countdown is: the tile comes back with an empty bar.
    user().queueResearches.push_back(std::make_shared<model::QueueResearch>(model::Queue(1, "x", 600, 900), "r", 1));
    user().queueArmors.push_back(std::make_shared<model::QueueArmors>(model::Queue(1, "a", 600, 900), 1));
    tasks().startTask(Task::ARMOR, user().queueArmors.back());
    advance(2s);
    EXPECT_TRUE(tile->visible());
    EXPECT_EQ(tile->x(), 0);
    EXPECT_EQ(bar->value(), 0);
}

// --- The daily chest

TEST_F(HudTest, AnOpenedChestWithNoBonusLeftGoesDown) {
    city().listDailyBonus.push_back(std::make_shared<model::DailyBonusInfo>(model::DailyBonusInfo{"d", 1, 1, 1}));
    tasks().startTask(Task::DAILY_BONUS, std::make_shared<model::Queue>(1, "d", 0, 86400));
    const auto chest = open<ChestIconPanel>(Panels::CHEST_PANEL);
    advance(1s);
    const double shownY = chest->y();
    ASSERT_LT(shownY, LogicalStage::height());

    test::BusRecorder awards(UserActionStream::GET_DAILY_AWARD);
    tap(chest);
    tap(chest); // during the opening
    EXPECT_THAT(awards.take(), SizeIs(1));

    tasks().removeTask(1, Task::DAILY_BONUS, "d"); // the bonus has been taken, and no new one has come
    runFrames(2);
    EXPECT_EQ(chest->y(), shownY); // it stays while it opens
    advance(2s);
    EXPECT_EQ(chest->y(), LogicalStage::height());
}

// --- The march panel

class MarchPanelTest : public HudTest {
protected:
    /// An attack on the main city, of which the watchtower sees all.
    std::shared_ptr<model::QueueNotes> notice(std::string key, int timeLeft) {
        NotesDataObject record{
            .type = model::QueueNotes::TYPE_NOTES_ATTACK, .key = std::move(key), .timeLeft = timeLeft, .allTime = 900};
        return user().queueNotes.emplace_back(std::make_shared<model::QueueNotes>(record));
    }
    std::string attacks(int count) {
        return std::to_string(count) + " " + Language::attackPanel::inputAttack(count == 1 ? 0 : 1);
    }
};

// Only the normal face, shown while nothing marches, can be flung.
TEST_F(MarchPanelTest, AFlingOpensItAsATapWouldAndRemembersIt) {
    build(B::RADAR_1, 3);
    GameProxy::settings().setParams("attackPanel", "1");
    notice("n", 300);
    tasks().startTask(Task::NOTES, user().queueNotes.back());
    const auto panel = open<AttackPanel>(Panels::ATTACK_PANEL);
    advance(1s);
    EXPECT_TRUE(shows(attacks(1)));
    const auto tab = [&] { return centerOf(panel->find("marchTab")); };
    tap(tab()); // the red face
    advance(1s);
    ASSERT_EQ(GameProxy::settings().getParams("attackPanel"), "0");

    tasks().removeTask(user().queueNotes.back()->cityId, Task::NOTES, "n");
    user().queueNotes.clear();
    dispatch(ManagerStream::UNITS_NOTES_DELETE_QUEUE, nullptr);
    drag(tab(), tab() - Point(300, 0), 3);
    advance(1s);
    EXPECT_LT(panel->x(), LogicalStage::WIDTH - 300);
    EXPECT_EQ(GameProxy::settings().getParams("attackPanel"), "1");
    EXPECT_TRUE(shows(Language::attackPanelMobile::noDefence()));
    EXPECT_FALSE(shows(attacks(1)));
    saveScreenshot("march_panel_flung");
}

TEST_F(MarchPanelTest, ANoticeWithoutItsCountdownUsesItsOwnTimeAndAnEmptyRemovalOnlyRereads) {
    build(B::RADAR_1, 3);
    GameProxy::settings().setParams("attackPanel", "1");
    open<AttackPanel>(Panels::ATTACK_PANEL);
    advance(1s);

    notice("lost", 125); // its task has not come
    dispatch(ManagerStream::UNITS_NOTES_ADD_QUEUE, user().queueNotes.back());
    runFrames(2);
    EXPECT_TRUE(shows(attacks(1)));
    EXPECT_TRUE(shows("02m 05s"));

    user().queueNotes.clear();
    dispatch(ManagerStream::UNITS_NOTES_DELETE_QUEUE, nullptr);
    runFrames(2);
    EXPECT_TRUE(shows(Language::attackPanelMobile::noDefence()));
}

// --- The world map's bars

TEST_F(HudTest, InFullScreenTheWorldsBarsLeaveTheirThreeKeysAndTheCoordinates) {
    test::BusRecorder changes(ManagerStream::UPDATE_WORLD_PANELS);
    const auto top = open<WorldTopPanel>(Panels::SELECT_LOCATION_PANEL);
    const auto bottom = open<WorldNavigationPanel>(Panels::WORLD_NAVIGATION_PANEL);
    saveScreenshot("world_bars");
    EXPECT_TRUE(shows("X: 0; Y: 0"));

    tap(top->find("enterFullscreenButton"));
    advance(1s);
    EXPECT_THAT(changes.take(), SizeIs(1));
    EXPECT_EQ(bottom->y(), BottomBar::HEIGHT + ChatPanel::HEIGHT + 2);
    EXPECT_THAT(plainTexts(), Not(Contains("0"))); // the crystals
    EXPECT_TRUE(shows("X: 0; Y: 0"));              // at the foot of the screen now
    for (const auto* key : {"searchButton", "homeButton", "leaveFullscreenButton"}) {
        const auto button = top->find(key);
        EXPECT_TRUE(button && button->visible() && button->boundsIn(nullptr).y >= 0) << key;
    }
    saveScreenshot("world_bars_full_screen");

    tap(top->find("leaveFullscreenButton"));
    advance(1s);
    EXPECT_EQ(bottom->y(), 0);
    EXPECT_TRUE(shows("X: 0; Y: 0"));
}

// --- The home pointer

TEST_F(HudTest, TheHomePointerTurnsItsArrowToTheCityAndTellsTheDistance) {
    const std::vector<std::pair<double, int>> arrows{{0, 0},    {32.4, 0}, {32.5, 1},  {57.5, 2},  {180, 4},
                                                     {-180, 4}, {-90, 6},  {-32.5, 7}, {-32.4, 0}, {347.6, 0}};
    for (const auto& [angle, index] : arrows) EXPECT_EQ(WorldHomePointerPanel::directionIndex(angle), index) << angle;

    using Language::common::kilometers;
    const std::vector<std::pair<double, std::string>> distances{{1.5, "1,5 " + kilometers(2)},
                                                                {12.36, "12,3 " + kilometers(2)},
                                                                {5, "5 " + kilometers(1)},
                                                                {21, "21 " + kilometers(3)},
                                                                {22, "22 " + kilometers(2)}};
    for (const auto& [distance, text] : distances) EXPECT_EQ(WorldHomePointerPanel::distanceText(distance), text);
}

TEST_F(HudTest, TheHomePointerHidesNearTheCityAndParksOffTheScreenWithoutAPlace) {
    const auto pointer = open<WorldHomePointerPanel>(Panels::WORLD_HOME_POINTER_RPANEL);
    dispatch(ManagerStream::HOME_POINTER_PLACE, {.point = {300.7, 400.2}, .distance = 12.36, .angle = 90});
    runFrames(2);
    EXPECT_TRUE(pointer->visible());
    EXPECT_EQ(pointer->position(), Point(300, 400));
    EXPECT_TRUE(shows("12,3"));
    saveScreenshot("home_pointer");

    dispatch(ManagerStream::HOME_POINTER_PLACE, {.point = {NAN, 400}, .distance = 3, .angle = 90});
    EXPECT_EQ(pointer->position(), Point(-1000, -1000));
    dispatch(ManagerStream::HOME_POINTER_PLACE, {.point = {300, 400}, .distance = 1.49, .angle = 90});
    EXPECT_FALSE(pointer->visible());
}

// --- Toasts

class ToastTest : public HudTest {
protected:
    ToastTest() { open<PopUpPanel>(Panels::POPUP_PANEL); }
    void toast(PopupMessage message) {
        dispatch(ManagerStream::POPUP_MESSAGE, std::move(message));
        advance(1500ms);
    }
};

TEST_F(ToastTest, AGiftListsOnlyWhatTheRulesKnow) {
    const auto& [itemId, item] = *DictionaryInfo::items().begin();
    const auto gift = std::make_shared<PresentData>(Json::parse(fmt::format(
        R"([{{"pid":2,"m":500}},{{"pid":3,"iid":{},"c":2}},{{"pid":3,"iid":987654,"c":1}},{{"pid":5,"uid":987654,"c":9}},
            {{"pid":6,"mid":987654,"c":3}}])",
        itemId)));
    toast({.text = "A gift from the crown", .present = gift});
    const auto shown = texts();
    ASSERT_THAT(shown, Contains(Field(&test::ShownText::text, HasSubstr("A gift from the crown"))));
    const auto& caption =
        *std::ranges::find_if(shown, [](const auto& text) { return text.text.find("crown") != std::string::npos; });
    EXPECT_THAT(caption.text, HasSubstr(item->name() + " x 2"));
    EXPECT_EQ(std::ranges::count(caption.text, '\n'), 2); // the money and the known item
    saveScreenshot("toast_gift");
}

TEST_F(ToastTest, ACaptionOfManyLinesWidensNoFurtherThanTheScreen) {
    std::string text = "A long list of news";
    for (int line = 0; line < 12; ++line) text += "\nline " + std::to_string(line);
    toast({.text = text});
    const auto shown = texts();
    const auto caption =
        std::ranges::find_if(shown, [](const auto& each) { return each.text.find("news") != std::string::npos; });
    ASSERT_NE(caption, shown.end());
    EXPECT_LE(caption->area.width, LogicalStage::WIDTH);
    saveScreenshot("toast_tall");
}

} // namespace
} // namespace qm
