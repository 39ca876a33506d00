/*
 * Drives the HUD's panels from both sides: a test changes the user's queues or sends an event,
 * taps or drags, lets stage time pass, and then reads texts, places and settings. Where an event
 * carries nullptr, the model has to be changed before it is sent, because the event itself brings
 * nothing to show. The march tests set the panel against the summary it counts by, and the toast
 * tests sample the pop-up panel step by step as its queue runs. Some rules, such as the arrow's
 * direction and the wording of distances, are asked directly with no panel open.
 */
#include "game/core/events/hud.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/attack_panel.hpp"
#include "game/language/attack_panel_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/language.hpp"
#include "game/language/phrases.hpp"
#include "game/model/distance_text.hpp"
#include "game/protocol/records/march.hpp"
#include "game/protocol/records/present_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/location_data.hpp"
#include "platform/base/json.hpp"
#include "support/harness/bus_recorder.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/hud/attack_panel.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/hud/map_indicators.hpp"
#include "view/hud/march_summary.hpp"
#include "view/hud/pop_up_panel.hpp"
#include "view/hud/top_bars.hpp"

#include <gmock/gmock.h>

#include "hud_test.hpp"

namespace qm {
namespace {

using namespace testing;
using B = BuildingData;
using model::Task;

// --- The march panel

class MarchPanelTest : public HudTest {
protected:
    /// An attack on the main city, of which the watchtower sees all.
    std::shared_ptr<model::QueueNotes> notice(std::string key, int timeLeft) {
        NotesDataObject record{
            .type = model::QueueNotes::TYPE_NOTES_ATTACK, .key = std::move(key), .timeLeft = timeLeft, .allTime = 900};
        // Adding the notice sends no event and starts no task, so a test that needs either does it
        // itself. The user's queue shares the object, which is why the tests can reach it again as
        // queueNotes.back().
        return user().queueNotes.emplace_back(std::make_shared<model::QueueNotes>(record));
    }
    std::string attacks(int count) {
        // The number is followed by the word's form: index 0 for exactly one, index 1 for other
        // counts, zero among them.
        return std::to_string(count) + " " + Language::attackPanel::inputAttack(count == 1 ? 0 : 1);
    }
};

// Only the normal face, shown while nothing marches, can be flung.
TEST_F(MarchPanelTest, AFlingOpensItAsATapWouldAndRemembersIt) {
    build(B::RADAR_1, 3);
    // "1" goes with the opened panel and "0" with the closed one, as the checks after the tap and
    // the fling show. It is set before the panel opens, so that the panel comes up already showing
    // its lines.
    GameProxy::settings().setParams("attackPanel", "1");
    notice("n", 300);
    // This notice has its countdown task, unlike the one in the next test, which must do without.
    tasks().startTask(Task::NOTES, user().queueNotes.back());
    const auto panel = open<AttackPanel>(Panels::ATTACK_PANEL);
    advance(1s);
    EXPECT_TRUE(shows(attacks(1)));
    // The tab moves along with the panel, so its centre is looked up anew at each use; a point
    // kept from before the tap would miss it afterwards.
    const auto tab = [&] { return centerOf(panel->find("marchTab")); };
    tap(tab()); // the red face
    advance(1s);
    ASSERT_EQ(GameProxy::settings().getParams("attackPanel"), "0");

    // The task goes first because its city is read from the last notice, and back() on a list
    // already cleared would be undefined. Only then does the event tell the panel, which by now
    // finds no attack left.
    tasks().removeTask(user().queueNotes.back()->cityId, Task::NOTES, "n");
    user().queueNotes.clear();
    dispatch(ManagerStream::UNITS_NOTES_DELETE_QUEUE, nullptr);
    // The panel comes out from the right edge, so the fling pulls its tab 300 to the left.
    drag(tab(), tab() - Point(300, 0), 3);
    advance(1s);
    EXPECT_LT(panel->x(), LogicalStage::WIDTH - 300);
    EXPECT_EQ(GameProxy::settings().getParams("attackPanel"), "1");
    EXPECT_TRUE(shows(Language::attackPanelMobile::noDefence()));
    // The attack's line must be gone as well: the panel opened by the fling shows the present
    // state, not the lines it had when it was closed.
    EXPECT_FALSE(shows(attacks(1)));
    saveScreenshot("march_panel_flung");
}

TEST_F(MarchPanelTest, ANoticeWithoutItsCountdownUsesItsOwnTimeAndAnEmptyRemovalOnlyRereads) {
    build(B::RADAR_1, 3);
    GameProxy::settings().setParams("attackPanel", "1");
    open<AttackPanel>(Panels::ATTACK_PANEL);
    advance(1s);

    notice("lost", 125); // its task has not come
    // The notice is already in the user's queue when the event names it, the same order as in the
    // removal below.
    dispatch(ManagerStream::UNITS_NOTES_ADD_QUEUE, user().queueNotes.back());
    runFrames(2);
    EXPECT_TRUE(shows(attacks(1)));
    // With no task to ask, the time is the notice's own 125 seconds: 2 * 60 + 5. Two frames are
    // enough to redraw and too short to wait out a second of the countdown.
    EXPECT_TRUE(shows("02m 05s"));

    user().queueNotes.clear();
    dispatch(ManagerStream::UNITS_NOTES_DELETE_QUEUE, nullptr);
    runFrames(2);
    EXPECT_TRUE(shows(Language::attackPanelMobile::noDefence()));
}

// Closed, the panel's tab asks only whether anything marches; opened, it counts and times them: both by one rule.
TEST_F(MarchPanelTest, WhatTheClosedTabTellsOfIsWhatTheOpenPanelCounts) {
    struct March {
        const char* what;
        int type, direction;
        bool counted;
    };
    // Types 1 to 4 count while under way, with direction 1 out or 3 back. The last two rows each
    // break one condition: type 5 is not counted though it is moving, and direction 2 is not
    // counted though its type is 1.
    for (const auto& [what, type, direction, counted] :
         {March{"an attack out", 1, 1, true}, March{"a spy coming back", 2, 3, true},
          March{"reinforcements out", 3, 1, true}, March{"a joint attack coming back", 4, 3, true},
          March{"a march to a temple", 5, 1, false}, March{"an attack waiting at its target", 1, 2, false}}) {
        // The queue is replaced and not added to, so the answer is about this one march and an
        // earlier counted row cannot make a later one true.
        user().queueMarch = {std::make_shared<model::QueueMarch>(
            MarchDataObject{.cityId = 1, .type = type, .key = "m", .direction = direction, .timeLeft = 60})};
        // The tower's level is 0 here, so these marches count without any help from a watchtower.
        EXPECT_EQ(MarchSummary::anyCounted(0), counted) << what;
        EXPECT_EQ(MarchSummary::read(0).any(), counted) << what;
    }
    // A march left behind could answer for the notices that follow, since both feed the same sum.
    user().queueMarch.clear();

    struct Notice {
        const char* what;
        int type, levelTower;
        bool counted;
    };
    // On a field the tower's level decides for an attack, type 1, but not for a spy, type 2. The
    // levels 0 and 99 stand well apart, so these rows do not fix where between them the sight
    // begins.
    for (const auto& [what, type, levelTower, counted] :
         {Notice{"an attack on a field, unseen from a low tower", 1, 0, false},
          Notice{"an attack on a field, seen from a high one", 1, 99, true},
          Notice{"a spy on a field, from a low tower", 2, 0, true}}) {
        NotesDataObject record{.type = type, .key = "n", .timeLeft = 60, .allTime = 900};
        // The place under attack is turned into a field here, as the level of the tower makes the
        // difference for that kind of place.
        record.myLocation->type = LocationData::TYPE_FOOD;
        user().queueNotes = {std::make_shared<model::QueueNotes>(record)};
        EXPECT_EQ(MarchSummary::anyCounted(levelTower), counted) << what;
        EXPECT_EQ(MarchSummary::read(levelTower).any(), counted) << what;
    }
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
    // One event for the whole switch: other listeners hear of full screen once, not once for each
    // bar that moves.
    EXPECT_THAT(changes.take(), SizeIs(1));
    // The bar rests at 0, as the end of the test checks, so this is the whole way it moves: the
    // heights of both bottom bars and 2 more.
    EXPECT_EQ(bottom->y(), BottomBar::HEIGHT + ChatPanel::HEIGHT + 2);
    EXPECT_THAT(plainTexts(), Not(Contains("0"))); // the crystals
    EXPECT_TRUE(shows("X: 0; Y: 0"));              // at the foot of the screen now
    for (const auto* key : {"searchButton", "homeButton", "leaveFullscreenButton"}) {
        const auto button = top->find(key);
        // The lookup may give nothing, so the button is tested first. Being visible is not enough,
        // because a key that slid away with its bar could still be so; its bounds on the screen
        // must not start above the top edge.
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
    // The eight directions are not equally wide. Index 1 begins at 32.5 and ends before 57.5,
    // which is 25 degrees, while index 0 reaches from -32.4 to 32.4. Both 180 and -180 give 4, and
    // 347.6 is taken as -12.4 and so gives 0.
    const std::vector<std::pair<double, int>> arrows{{0, 0},    {32.4, 0}, {32.5, 1},  {57.5, 2},  {180, 4},
                                                     {-180, 4}, {-90, 6},  {-32.5, 7}, {-32.4, 0}, {347.6, 0}};
    for (const auto& [angle, index] : arrows) EXPECT_EQ(WorldHomePointerPanel::directionIndex(angle), index) << angle;

    // A distance is cut to its tenth, parted by the decimal sign of its language, and takes its word's form for the
    // count: English has one for one and one for the rest, 21 miles; Russian three, of which a fraction takes the
    // second; French counts all below two as one.
    struct Case {
        std::string language;
        std::vector<std::pair<double, std::string>> distances;
    };
    // The numbers tell cutting from rounding: 12.36 would round to 12.4 and 13.38 to 13,4. Russian
    // 5, 21 and 22 go through its three forms, and 21 takes the form of one where English does
    // not.
    const std::vector<Case> cases{
        {"en", {{1, "1 mile"}, {1.5, "1.5 miles"}, {12.36, "12.3 miles"}, {21, "21 miles"}, {252.45, "252.4 miles"}}},
        {"ru", {{1.5, "1,5 мили"}, {12.36, "12,3 мили"}, {5, "5 миль"}, {21, "21 миля"}, {22, "22 мили"}}},
        {"de", {{1, "1 Meile"}, {1.5, "1,5 Meilen"}, {252.45, "252,4 Meilen"}}},
        {"fr", {{1, "1 mille"}, {1.5, "1,5 mille"}, {13.38, "13,3 milles"}}},
    };
    for (const auto& [language, distances] : cases) {
        // distanceText takes its sign and words from the language loaded last, so the file must be
        // in before the first distance is asked.
        ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-" + language + ".json")));
        for (const auto& [distance, text] : distances)
            EXPECT_EQ(model::distanceText(distance), text) << language << " " << distance;
    }
    // A language file without the sign keeps the comma that the distances have always had.
    ASSERT_TRUE(Language::initialize(R"({"id728": "", "id730": "miles", "id731": "miles", "id733": "mile"})"));
    EXPECT_EQ(model::distanceText(12.36), "12,3 miles");
    // The loaded language outlasts this test's checks, so English is put back at the end.
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
}

TEST_F(HudTest, TheHomePointerHidesNearTheCityAndParksOffTheScreenWithoutAPlace) {
    const auto pointer = open<WorldHomePointerPanel>(Panels::WORLD_HOME_POINTER_RPANEL);
    dispatch(ManagerStream::HOME_POINTER_PLACE, {.point = {300.7, 400.2}, .distance = 12.36, .angle = 90});
    runFrames(2);
    EXPECT_TRUE(pointer->visible());
    // The place is cut to whole pixels: 300.7 becomes 300 and 400.2 becomes 400.
    EXPECT_EQ(pointer->position(), Point(300, 400));
    EXPECT_TRUE(shows("12.3 miles"));
    saveScreenshot("home_pointer");

    // One coordinate that is not a number is enough to park the pointer, though the other is a
    // good 400.
    dispatch(ManagerStream::HOME_POINTER_PLACE, {.point = {NAN, 400}, .distance = 3, .angle = 90});
    EXPECT_EQ(pointer->position(), Point(-1000, -1000));
    // The point is a real one again, so it is the distance of 1.49 that hides the pointer and not
    // the lack of a place.
    dispatch(ManagerStream::HOME_POINTER_PLACE, {.point = {300, 400}, .distance = 1.49, .angle = 90});
    EXPECT_FALSE(pointer->visible());
}

// --- Toasts

class ToastTest : public HudTest {
protected:
    // The panel is open before any test sends a message, so even the first toast finds it
    // listening.
    ToastTest() : _panel(open<PopUpPanel>(Panels::POPUP_PANEL)) {}
    /// The toasts on screen and fading, in screen pixels.
    std::vector<Rect> shownToasts() const {
        std::vector<Rect> shown;
        for (const auto& child : _panel->children()) {
            // The panel may hold other children, so only its tiles are taken, and a tile with
            // alpha 0 is not counted as in sight.
            if (dynamic_cast<const PopUpTile*>(child.get()) && child->alpha() > 0) {
                shown.push_back(child->boundsIn(nullptr));
            }
        }
        return shown;
    }

    Ref<PopUpPanel> _panel;
    void toast(PopupMessage message) {
        dispatch(ManagerStream::POPUP_MESSAGE, std::move(message));
        // The wait lets the toast come in, so that a test may read its texts straight after the
        // call.
        advance(1500ms);
    }
};

TEST_F(ToastTest, AGiftListsOnlyWhatTheRulesKnow) {
    // The item is whichever the rules list first, so the test is not tied to an id; 987654 plays
    // the unknown one.
    const auto& [itemId, item] = *DictionaryInfo::items().begin();
    const auto gift = std::make_shared<PresentData>(Json::parse(fmt::format(
        R"([{{"pid":2,"m":500}},{{"pid":3,"iid":{},"c":2}},{{"pid":3,"iid":987654,"c":1}},{{"pid":5,"uid":987654,"c":9}},
            {{"pid":6,"mid":987654,"c":3}}])",
        itemId)));
    toast({.text = "A gift from the crown", .present = gift});
    const auto shown = texts();
    ASSERT_THAT(shown, Contains(Field(&test::ShownText::text, HasSubstr("A gift from the crown"))));
    // The result is used without a check against the end, which holds because the assertion above
    // has already found a text with these words.
    const auto& caption =
        *std::ranges::find_if(shown, [](const auto& text) { return text.text.find("crown") != std::string::npos; });
    EXPECT_THAT(caption.text, HasSubstr(Language::awardLine(Language::RewardList::TOAST, Language::RewardKind::ITEM,
                                                            item->name(), 2)));
    // Each listed reward starts a new line below the title, so two breaks mean two rewards. Were
    // the three unknown entries listed too, there would be five.
    EXPECT_EQ(std::ranges::count(caption.text, '\n'), 2); // the money and the known item
    saveScreenshot("toast_gift");
}

TEST_F(ToastTest, OneToastMakesWayForTheNextWithoutLyingOverIt) {
    const auto& [itemId, item] = *DictionaryInfo::items().begin();
    const auto gift = std::make_shared<PresentData>(Json::parse(fmt::format(
        R"([{{"pid":2,"m":500}},{{"pid":3,"iid":{},"c":2}},{{"pid":4,"rid":1,"c":900}},{{"pid":4,"rid":2,"c":900}}])",
        itemId)));
    // Two gifts' long lists, as a contest's end brings them, and a short notice after them.
    for (const auto* text : {"The mission's present", "The place's prize"}) {
        dispatch(ManagerStream::POPUP_MESSAGE, {.text = text, .present = gift, .showTime = 2000});
    }
    dispatch(ManagerStream::POPUP_MESSAGE, {.text = "Built", .showTime = 2000});
    bool sawTwo = false;
    // 200 steps of 50 ms are 10 seconds, against 6 for which the three toasts ask, so the queue
    // has time to run dry before the last check.
    for (int step = 0; step < 200; ++step) {
        advance(50ms);
        const auto shown = shownToasts();
        ASSERT_LE(shown.size(), 2U);
        if (shown.size() < 2) continue;
        sawTwo = true;
        EXPECT_FALSE(shown[0].intersects(shown[1])) << "at " << step * 50 << " ms";
        if (step == 68) StageTest::saveScreenshot("toast_handover"); // as it is, with no time let pass
    }
    // The overlap is checked only in steps with two toasts in sight. Without this the test would
    // also pass if they never met.
    EXPECT_TRUE(sawTwo) << "the one leaving is still in sight as the next comes";
    EXPECT_TRUE(shownToasts().empty());
}

// A flood of toasts keeps no more than the queue holds, and shows what the queue would have shown: the one on screen,
// the next, and then the newest.
TEST_F(ToastTest, AFloodKeepsOnlyWhatWillShow) {
    dispatch(ManagerStream::POPUP_MESSAGE, {.text = "first", .showTime = 2000});
    // The first toast is already up when the objects are counted, so the difference is due to the
    // flood alone.
    advance(1000ms);
    const std::size_t before = DisplayObject::liveCount();
    for (int number = 0; number < 5000; ++number)
        dispatch(ManagerStream::POPUP_MESSAGE, {.text = "toast " + std::to_string(number), .showTime = 2000});
    // A tile kept for each message would add at least 5000 objects.
    EXPECT_LT(DisplayObject::liveCount(), before + 100);

    std::vector<std::string> seen;
    for (int step = 0; step < 200; ++step) {
        advance(100ms);
        for (const auto& text : texts()) {
            // A text stays up over many steps, so it is noted the first time it is seen; the list
            // therefore holds the order of appearance.
            if ((text.text == "first" || text.text.starts_with("toast ")) &&
                std::ranges::find(seen, text.text) == seen.end())
                seen.push_back(text.text);
        }
    }
    EXPECT_THAT(seen, ElementsAre("first", "toast 0", "toast 4999"));
}

TEST_F(ToastTest, ACaptionOfManyLinesWidensNoFurtherThanTheScreen) {
    std::string text = "A long list of news";
    // Twelve lines under the heading make a caption of thirteen.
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
