/*
 * Plays scenarios over the city screen and checks what the HUD displays, how it behaves beneath
 * dialogs and how many draw calls it adds. Each test calls start() first, then alters the
 * sandbox's state through change, push or dispatch, or acts as the player through tap and key.
 * Screen and clock are moved on with settle and advance before the outcome is read, from the
 * visible texts, the open dialogs, the sent commands or the drawing statistics. The Hud fixture
 * holds the shared helpers; its parameterised child repeats one test over several players and
 * screen sizes.
 */
#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/hud.hpp"
#include "game/language/attack_panel.hpp"
#include "game/language/attack_panel_mobile.hpp"
#include "game/language/language.hpp"
#include "game/language/progress_panel_mobile.hpp"
#include "game/language/tab_alliance_recruit_wall.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "platform/display/display.hpp"
#include "platform/display/display_object.hpp"
#include "platform/display/frame_clip.hpp"
#include "sandbox/server/features/chat.hpp"
#include "support/scenario/scenario.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/windows/ui_layer_manager.hpp"
#include "view/windows/view_manager.hpp"

#include <fmt/format.h>
#include <regex>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;
using B = BuildingData;

/// What the HUD is made of, over the city.
const std::vector<std::string_view> HUD_PANELS{
    Panels::USER_PANEL,   Panels::RIGHT_RESOURCES_PANEL, Panels::BOTTOM_PANEL, Panels::CHAT_PANEL,
    Panels::ATTACK_PANEL, Panels::CITY_PROGRESS_PANEL,   Panels::QUEST_PANEL,  Panels::CHEST_PANEL,
    Panels::EVENTS_PANEL, Panels::DAILY_QUEST_PANEL,     Panels::BOOST_PANEL,  Panels::CHIP_PANEL,
    Panels::POPUP_PANEL,  Panels::FIRST_DEPOSIT_PANEL,
};

class Hud : public Scenario {
protected:
    // The plain tests run with default options, while HudLooks passes in its own player kind and
    // screen size.
    explicit Hud(sandbox::DriverOptions options = {}) : Scenario(std::move(options)) {}

    const sandbox::City& city() { return server().player().cities.at(1); }
    // Expected figures are built with the game's own formatter, so a check with them tests which
    // value is on the screen, not how numbers are written.
    static std::string figure(double value) { return MathEX::numberToString(toInt(value)); }

    /// Someone else says it in the world chat.
    void hear(std::string_view words) {
        change([&](Turn& turn) {
            // The strip shows first and last name joined by a space, so this speaker is looked for
            // as "Edric Vane".
            const sandbox::Player speaker{.id = 9001, .firstName = "Edric", .lastName = "Vane"};
            sandbox::say(turn, speaker, 0, words);
        });
    }
    /// Draw calls of the screen with the HUD and without it. The city, whose animations change its own count from
    /// frame to frame, is left out of both.
    std::pair<int, int> drawCallsWithAndWithoutHud() {
        // Each count is read only after settle(), so that it belongs to a picture drawn with the
        // new visibility. On return the city is visible again and the panels are at alpha 1,
        // whatever alpha they had before, so a caller can go on tapping.
        ViewManager::view()->setVisible(false);
        settle();
        const int with = stats().drawCalls;
        for (const auto name : HUD_PANELS) setShown(name, false);
        settle();
        const int without = stats().drawCalls;
        for (const auto name : HUD_PANELS) setShown(name, true);
        ViewManager::view()->setVisible(true);
        settle();
        return {with, without};
    }

private:
    // Panels are hidden by alpha and not closed, so they keep their state and can come straight
    // back. A name with no open panel leaves the loop without work, and a panel that is not a
    // DisplayObject is passed over.
    static void setShown(std::string_view name, bool shown) {
        for (auto* panel : PanelManager::getPanel(name)) {
            if (auto* view = dynamic_cast<DisplayObject*>(panel)) view->setAlpha(shown ? 1 : 0);
        }
    }
};

/// The city's clips that play where they can be seen.
std::vector<FrameClip*> playingClips(DisplayObject& root) {
    std::vector<FrameClip*> clips;
    // An invisible parent ends the search for its whole subtree, so a clip playing inside a hidden
    // container is not counted.
    if (!root.visible()) return clips;
    // Clips of one or two frames are left out: the first cannot move at all, and a looping clip of
    // two frames is back where it was after an even number of steps, which would look like
    // standing still.
    if (auto* clip = dynamic_cast<FrameClip*>(&root); clip && clip->isPlaying() && clip->numFrames() > 2) {
        clips.push_back(clip);
    }
    // Parents come before their children in the result. The pointers do not own the clips, so they
    // are good only while the display tree keeps those objects.
    if (auto* sprite = dynamic_cast<Sprite*>(&root)) {
        for (int index = 0; index < sprite->numChildren(); ++index) {
            std::ranges::copy(playingClips(*sprite->childAt(index)), std::back_inserter(clips));
        }
    }
    return clips;
}

// Under a dialog over the whole screen the city is neither drawn nor animated, and it goes on once the dialog closes.
TEST_F(Hud, TheCityStandsStillUnderAFullScreenDialogAndGoesOnAfterIt) {
    start();
    Sprite& city = *ViewManager::view();
    EXPECT_FALSE(city.covered());
    tap("@8");
    wait("buildingDialog");
    settle();
    EXPECT_TRUE(city.covered());
    const auto clips = playingClips(city);
    // This must stop the test, because with no clips the comparison of frames below would pass
    // without checking anything.
    ASSERT_FALSE(clips.empty());
    std::vector<int> frames;
    // Frame numbers are kept in the same order as the clips, so one index serves both lists in the
    // loops below.
    for (const auto* clip : clips) frames.push_back(clip->currentFrame());
    const auto drawn = stats().framesDrawn;
    advance(2s);
    for (std::size_t index = 0; index < clips.size(); ++index) EXPECT_EQ(clips[index]->currentFrame(), frames[index]);
    // One more picture is tolerated over the two seconds; a city still animating would draw many.
    EXPECT_LE(stats().framesDrawn, drawn + 1) << "nothing that the dialog shows changes";

    key("back");
    advance(500ms);
    EXPECT_FALSE(isOpen("buildingDialog"));
    EXPECT_FALSE(city.covered());
    int moved = 0;
    // Each comparison adds 0 or 1. A single moved clip is enough, since a looping one may happen
    // to be on its old frame again when it is looked at.
    for (std::size_t index = 0; index < clips.size(); ++index) moved += clips[index]->currentFrame() != frames[index];
    EXPECT_GT(moved, 0);
}

// The HUD beneath a dialog over the whole screen is left out of the picture, which stays the same, while its stocks
// tick on; the first picture after the dialog shows them as they are.
TEST_F(Hud, BeneathAFullScreenDialogTheHudIsLeftOutOfThePictureYetGoesOnAndShowsAsItIsAfterIt) {
    start();
    DisplayObject& hud = *UILayerManager::instance()->childAt(UILayerManager::BACK_LAYER);
    EXPECT_FALSE(display().unseen(hud));
    tap("@8");
    wait("buildingDialog");
    settle();
    EXPECT_TRUE(display().unseen(hud));
    EXPECT_FALSE(hud.covered()) << "it is not stilled";
    // Forces one complete redraw and returns the window's picture. The flag is put back before
    // returning, so that later frames are again drawn the ordinary way.
    const auto whole = [] {
        display().setFullRedraw(true);
        display().drawIfChanged();
        display().setFullRedraw(false);
        return display().windowPicture();
    };
    const Bitmap leftOut = whole();
    // With the mark taken off by hand, the next full picture includes the HUD beneath the dialog;
    // if it equals the one without, nothing of the HUD shows through.
    display().setUnseen(hud, false);
    EXPECT_TRUE(whole() == leftOut) << "the dialog and the bars over it hide all of the HUD";

    const double wood = CityProxy::getResourceValue(sandbox::WOOD);
    advance(3s);
    // The mark was cleared by hand above, so this also checks that it is set again while the
    // frames go by.
    EXPECT_TRUE(display().unseen(hud));
    EXPECT_GT(CityProxy::getResourceValue(sandbox::WOOD), wood);
    key("back");
    advance(500ms);
    EXPECT_FALSE(isOpen("buildingDialog"));
    EXPECT_FALSE(display().unseen(hud));
    // The picture has to be taken before whole() is called, as that redraws everything and would
    // cover up any area left stale when the dialog closed.
    const Bitmap shown = display().windowPicture();
    EXPECT_TRUE(shown == whole()) << "the pictures since the dialog closed drew all that it hid, as it is now";
    EXPECT_TRUE(sees(figure(CityProxy::getResourceValue(sandbox::WOOD))));
    saveShot("hud_after_full_screen_dialog");
}

TEST_F(Hud, ShowsThePlayerAndTheStocksThatTickUpToTheirCapacity) {
    start();
    for (const auto& text : {CityProxy::name(), std::to_string(UserProxy::level()),
                             figure(UserProxy::power().summary()), MathEX::numberToString(UserProxy::money(), true)}) {
        EXPECT_TRUE(sees(text)) << text;
    }
    const double wood = CityProxy::getResourceValue(sandbox::WOOD);
    advance(3s);
    EXPECT_GT(CityProxy::getResourceValue(sandbox::WOOD), wood);
    EXPECT_TRUE(sees(figure(CityProxy::getResourceValue(sandbox::WOOD))));

    const double capacity = CityProxy::getResourceCapacity(sandbox::FOOD);
    // Starting 20 below capacity, production must bring in at least 20 within the 60 seconds that
    // follow. The exact comparison afterwards then shows that the stock stops at the capacity and
    // does not run past it.
    change([&](Turn& turn) { turn.city().resources[sandbox::FOOD] = capacity - 20; });
    EXPECT_TRUE(sees(figure(capacity - 20)));
    advance(60s);
    EXPECT_EQ(CityProxy::getResourceValue(sandbox::FOOD), capacity);
    EXPECT_TRUE(sees(figure(capacity)));
    saveShot("hud_full_food");
}

TEST_F(Hud, AConstructionRunsOnItsTileToItsFreeFinishAndAToast) {
    start();
    tap("@" + std::to_string(B::TYPE_CASTLE));
    wait("buildingDialog");
    tap("Upgrade");
    key("back");
    EXPECT_FALSE(isOpen("buildingDialog"));

    const auto caption = Language::progressPanelMobile::building();
    EXPECT_TRUE(sees(caption));
    EXPECT_TRUE(sees("Speed up"));
    EXPECT_FALSE(sees("Free"));
    saveShot("hud_construction");

    // The upgrade begun above is taken as the last job in the list. Ending in 303 seconds, it has
    // about 298 left after the 5 second advance, and by then the free finish is expected in place
    // of the paid one.
    change([](Turn& turn) { turn.player.jobs.back().ends = turn.now() + 303; });
    advance(5s);
    EXPECT_TRUE(sees("Free"));
    saveShot("hud_construction_free");
    sent();
    tap("Free");
    EXPECT_THAT(sentNames(), Contains("act.bdc"));
    EXPECT_FALSE(sees(caption));
    // The level is written out, so the test depends on the founded castle standing at level 9
    // before the upgrade.
    EXPECT_TRUE(sees("Castle upgraded to level 10"));
    saveShot("hud_construction_toast");
}

TEST_F(Hud, APushedAttackShowsOnTheMarchPanel) {
    start();
    push(Json::parse(R"({"e":"ntc.add","ntc":[{"nkk":"raid","mid":1,"t":600,"s":900,
                        "lcn":{"lid":3,"lx":72,"ly":95}}]})"));
    tap("#marchTab");
    advance(1s);
    // Beside the neighbour's spies, two hours away, with whom the veteran is founded; the nearest time is the raid's.
    EXPECT_TRUE(sees("2 " + Language::attackPanel::inputAttack(1))) << testing::PrintToString(texts());
    // It lands ten minutes after its notice, a few seconds of the game's clock ago: settling the screen after each
    // step takes its time on that clock too.
    const auto shown = texts();
    // The whole text must match, from "09m 00s" to "09m 59s". With 600 seconds at the notice, that
    // leaves room for between 1 and 60 seconds to have gone by.
    EXPECT_TRUE(std::ranges::any_of(shown, [](const std::string& text) {
        return std::regex_match(text, std::regex("09m [0-5][0-9]s"));
    })) << testing::PrintToString(shown);
    saveShot("hud_march_panel");

    tap(Language::attackPanelMobile::noReinforce());
    EXPECT_TRUE(isOpen("buildingDialog"));
}

TEST_F(Hud, TheStockCellsAndTheMarchRowsAreTappedByName) {
    start();
    tap("#woodCell");
    EXPECT_TRUE(isOpen("shopItemDialog"));
    EXPECT_TRUE(sees("Resources"));
    EXPECT_TRUE(sees("1 000 Food")) << "on the list of the resources, from its beginning";
    // The shop dialog has to be gone before the march tab is tapped, or it would still lie over
    // the HUD.
    PanelManager::closeAllDialog();
    settle();

    tap("#marchTab");
    tap("#marchRows");
    EXPECT_TRUE(isOpen("buildingDialog"));
    // The command centre, on its page of the marches.
    EXPECT_TRUE(sees("On the march")) << testing::PrintToString(texts());
}

TEST_F(Hud, TheDailyChestOpensWhenItIsDue) {
    start();
    advance(2s);
    const auto open = Language::tabAllianceRecruitWall::btnOpen();
    EXPECT_TRUE(sees(open));
    saveShot("hud_chest_due");
    sent();
    tap(open);
    EXPECT_THAT(sentNames(), Contains("act.gda"));
    advance(2s);
    EXPECT_FALSE(sees(open));
    // A countdown from 24 hours reads 23h 59m during its first minute; the second text allows for
    // a slow run that takes it into the next.
    EXPECT_TRUE(sees("23h 59m") || sees("23h 58m")) << testing::PrintToString(texts());
    saveShot("hud_chest_counting");
}

TEST_F(Hud, AChatLineStaysWhenTheStripMovesToTheMapsBarAndBack) {
    start();
    hear("Wolves by the northern ford");
    EXPECT_TRUE(sees("Wolves by the northern ford"));
    EXPECT_TRUE(sees("Edric Vane"));

    // As the world map would: there is no map in this client yet.
    PanelManager::close(Panels::BOTTOM_PANEL);
    PanelManager::open(Panels::WORLD_NAVIGATION_PANEL);
    ChatPanel::addToWorldBottomPanel();
    settle();
    EXPECT_TRUE(sees("Wolves by the northern ford"));
    saveShot("hud_chat_on_the_maps_bar");

    PanelManager::close(Panels::WORLD_NAVIGATION_PANEL);
    // Nothing here opens the bottom panel directly: the event for opening the city is expected to
    // bring it back, with the chat line still on the strip.
    dispatch(ManagerStream::CITY_OPEN, CityProxy::cityId());
    settle();
    EXPECT_TRUE(isOpen("bottomPanel"));
    EXPECT_TRUE(sees("Wolves by the northern ford"));
    saveShot("hud_chat_back_in_the_city");
}

TEST_F(Hud, PlacingABuildingSwapsTheHudForItsBars) {
    start();
    // The test relies on the founded city owning a building of this type, as its id is what the
    // placing event carries.
    const int farm = GameUtils::getBuildingByType(CityProxy::cityId(), B::TYPE_FOOD)->id;
    dispatch(UserActionStream::BUILDING_ADD_CITY_CHECK, {.id = farm, .real = false});
    settle();
    EXPECT_TRUE(isOpen("addBuildingPanel"));
    EXPECT_TRUE(isOpen("hintBuildingPanel"));
    EXPECT_FALSE(sees(CityProxy::name())); // the top bar has slid away
    saveShot("hud_placing");

    tap("Cancel");
    advance(1s);
    EXPECT_FALSE(isOpen("addBuildingPanel"));
    EXPECT_FALSE(isOpen("hintBuildingPanel"));
    EXPECT_TRUE(sees(CityProxy::name()));
}

// After the city's animations have come, with a chat line, and again with work in the list.
TEST_F(Hud, AddsAtMostTwentyFiveDrawCalls) {
    start();
    advance(3s);
    hear("Fair winds to all of Highmoor, and a long reign to the king!");
    const auto [with, without] = drawCallsWithAndWithoutHud();
    std::cout << "the HUD alone: " << with << " draw calls with the HUD, " << without << " without\n";
    // The limit is on the difference, so the dialogs or bars that both pictures share do not
    // count: 40 calls with the HUD and 15 without would just pass.
    EXPECT_LE(with - without, 25);

    tap("@" + std::to_string(B::TYPE_CASTLE));
    wait("buildingDialog");
    tap("Upgrade");
    key("back");
    // Here idle means the HUD hidden, not the work finished: the construction runs during both
    // measurements.
    const auto [working, idle] = drawCallsWithAndWithoutHud();
    std::cout << "with work in the list: " << working << " draw calls with the HUD, " << idle << " without\n";
    EXPECT_LE(working - idle, 25);
}

// Adds nothing to its base; the separate type gives the Russian run a test suite name of its own.
class HudInRussian : public Hud {};

TEST_F(HudInRussian, FitsItsTexts) {
    start();
    tap("#menuButton");
    tap("Settings");
    tap("Change");
    tap("#language_ru");
    tap(Language::byName("alertDialogDescription", "btnRefresh_ru"));
    // Changing the language takes the player out of the city, so the texts can be checked only
    // once it is back.
    waitForCity();
    advance(2s);
    EXPECT_TRUE(sees("Мощь"));
    saveShot("hud_city_ru");
    tap("#marchTab");
    saveShot("hud_march_panel_ru");
}

struct Look {
    sandbox::PlayerKind player;
    PixelSize size;
};

// Used both as the test's name suffix and in the names of the shots, so it keeps to letters,
// digits and underscores and must differ for each Look: a new player at 768 by 1024 gives
// "new_768x1024".
std::string nameOf(const TestParamInfo<Look>& info) {
    return fmt::format("{}_{}x{}", info.param.player == sandbox::PlayerKind::NEW ? "new" : "veteran",
                       info.param.size.width, info.param.size.height);
}

class HudLooks : public Hud, public WithParamInterface<Look> {
protected:
    // Hud is built before WithParamInterface, which is fine because GetParam() is static and its
    // value is set before the fixture is constructed.
    HudLooks() : Hud({.player = GetParam().player, .size = GetParam().size}) {}
    std::string shotName(std::string_view what) {
        // The index 0 is only a filler, since nameOf reads nothing but the parameter. For "city"
        // the result is, for instance, "hud_city_new_768x1024".
        return fmt::format("hud_{}_{}", what, nameOf(TestParamInfo<Look>(GetParam(), 0)));
    }
};

INSTANTIATE_TEST_SUITE_P(
    Screens, HudLooks,
    Values(Look{sandbox::PlayerKind::NEW, {768, 1024}}, Look{sandbox::PlayerKind::NEW, {640, 1136}},
           Look{sandbox::PlayerKind::NEW, {1080, 1920}}, Look{sandbox::PlayerKind::VETERAN, {768, 1024}},
           Look{sandbox::PlayerKind::VETERAN, {640, 1136}}, Look{sandbox::PlayerKind::VETERAN, {1080, 1920}}),
    nameOf);

TEST_P(HudLooks, OverTheCity) {
    start();
    // A long line fills the chat strip, so that both the shot and the draw call count include its
    // text at every size.
    hear("Fair winds to all of Highmoor, and a long reign to the king!");
    saveShot(shotName("city"));
    const auto [with, without] = drawCallsWithAndWithoutHud();
    EXPECT_LE(with - without, 25);
}

} // namespace
} // namespace qm::test
