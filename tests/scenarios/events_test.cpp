/*
 * Drives the client through the event dialog by taps and keys, then checks both what the screen
 * shows and what the sandbox server holds. GlobalEvent carries the helpers for the shop, the
 * leaders, the stages and the languages, while two smaller fixtures cover the go button per
 * language and repeated visits. Server state is arranged through change() and followed by a
 * settle, so that the client has caught up before a test looks at it. Where requests are checked,
 * sent() comes first to drop earlier ones, then the action, then asked().
 */
#include "game/core/buses.hpp"
#include "game/core/events/world.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/event_tab_description.hpp"
#include "game/language/language.hpp"
#include "game/language/rating_window.hpp"
#include "game/model/city_proxy.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/events.hpp"
#include "support/scenario/fit.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;

// Key of the unit in a city's units; the contract below is looked up among the player's items
// instead.
constexpr int SHADE = 27;
constexpr int SHADE_CONTRACT = 123;
constexpr int FOOD_10000 = 3;

// Fixture run once per screen size. The tests count on the event the veteran starts with: it is
// already open for shopping and he holds 1200 onyx, from which the sums below are worked out.
class GlobalEvent : public Scenario, public WithParamInterface<PixelSize> {
protected:
    GlobalEvent() : Scenario({.size = GetParam()}) {}

    void SetUp() override { start(); }

    // Reads the server's side, not the client's, so an expectation on it shows that a request was
    // really carried out.
    const sandbox::Player& player() { return server().player(); }

    // The width goes into the file's name so that the two screen sizes don't overwrite each
    // other's shots.
    void look(std::string_view name) { saveShot(fmt::format("event_{}_{}", name, GetParam().width)); }

    void openEvent() {
        tap("#eventsPanel");
        wait("eventsDialog");
        settle();
    }

    /// What the dialogs asked for, without the catching up that the client asks for by itself.
    std::vector<std::string> asked() {
        // Reading the names also uses them up: the purchase test calls asked() a second time and
        // expects nothing, although act.itb went out earlier.
        std::vector<std::string> names = sentNames();
        std::erase_if(names, [](const std::string& name) { return name == "act.gch" || name.starts_with("bit."); });
        return names;
    }

    // Runs one line in the client's console, opened by its key chord, and leaves it closed again
    // so that later taps reach the game.
    void console(const std::string& line) {
        key("ctrl+alt+c");
        type(line);
        key("enter");
        settle();
        key("escape");
        settle();
    }

    // Replaces what a text box holds. Selecting everything first matters, since typing alone would
    // add to the old figures. The box is given by name without the leading #.
    void retype(const std::string& box, const std::string& text) {
        tap("#" + box);
        key("ctrl+a");
        type(text);
        settle();
    }

    /// The event's calendar moves on to the end of its stage, and a second beyond.
    void endStage() {
        // The return ends the loop after the first event, because moving the calendar may change
        // the very jobs that were listed. With no event running, nothing moves.
        change([](Turn& turn) {
            for (const sandbox::Job* event : sandbox::jobsOf(turn.player, sandbox::GLOBAL_EVENT)) {
                sandbox::advance(turn, event->ends + 1);
                return;
            }
        });
        // Gives the client more than a second of its own time to notice the new stage, which the
        // closing of the dialog relies on.
        advance(1200ms);
    }

    // The event is kept as a job whose amount is its stage; 0 stands for no event at all.
    int stage() {
        const auto events = sandbox::jobsOf(player(), sandbox::GLOBAL_EVENT);
        return events.empty() ? 0 : events.front()->amount;
    }

    /// From English, through the menu's settings and the restart that they ask for.
    void speak(std::string_view code) {
        // The captions Settings and Change are spelt out in English, so this works just once per
        // test, from the starting language. Waiting for the city at the end covers the restart.
        tap("#menuButton");
        wait("menuDialog");
        scrollTo("Settings");
        tap("Settings");
        tap("Change");
        tap(fmt::format("#language_{}", code));
        tap(Language::byName("alertDialogDescription", fmt::format("btnRefresh_{}", code)));
        waitForCity();
    }

    /// The prizes' rows from the first place's down to the third's, the first place's might spelt as the language
    /// spells it.
    void lookAtPrizes(std::string_view name) {
        scrollTo(Language::dailyQuestDialog::places(1));
        look(fmt::format("{}_top", name));
        // The sum is grouped by a blank, as in "3 000", and joined to the caption by the
        // language's own colon.
        EXPECT_TRUE(sees(Language::ratingWindow::might() + Language::common::doubleDot() + " 3 000"));
        scrollTo(Language::dailyQuestDialog::places(3));
        look(name);
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, GlobalEvent, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(GlobalEvent, TheVeteransEventShowsItsThreePagesAndGoCentresTheMapOnTheCamp) {
    openEvent();
    EXPECT_TRUE(sees("About"));
    EXPECT_TRUE(sees("Shop"));
    EXPECT_TRUE(sees("Leaders"));
    EXPECT_TRUE(sees("Your onyx:"));
    EXPECT_TRUE(sees("1 200"));
    look("about");
    scrollTo("3rd place");
    look("prizes");

    // Collects the map targets announced while the listening scope lives. The position is
    // optional, so it is checked before it is read.
    std::vector<Point> opened;
    Scope listening;
    listen(listening, ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) {
        if (target.position) opened.push_back(*target.position);
    });
    scrollTo("Go");
    tap("Go");
    settle();
    EXPECT_FALSE(isOpen("eventsDialog"));
    const sandbox::Site camp = player().eventCampSite;
    EXPECT_THAT(opened, ElementsAre(Point(camp.x, camp.y)));
    EXPECT_TRUE(isOpen("worldPanel"));
}

TEST_P(GlobalEvent, AnItemIsBoughtForOnyxAndTooLittleOnyxMeetsTheAlert) {
    openEvent();
    tap("Shop");
    settle();
    look("shop");
    tap("10 000 Food");
    settle();
    look("item");
    // Taken before the purchase, so the test holds whatever number the veteran starts with.
    const int owned = valueAt(player().items, FOOD_10000);
    sent();
    tap("#eventBuyButton");
    settle();
    EXPECT_THAT(asked(), ElementsAre("act.itb"));
    EXPECT_EQ(valueAt(player().items, FOOD_10000), owned + 1);
    // The food costs 60: 1200 − 60 = 1140, which the strip then shows as "1 140".
    EXPECT_EQ(player().eventMoney, 1200 - 60);
    EXPECT_TRUE(sees("1 140")) << "the strip follows";
    EXPECT_TRUE(sees(fmt::format("Owned: {}", owned + 1)));

    key("back");
    scrollTo("Builder no. 3");
    tap("Builder no. 3");
    settle();
    look("builder");
    tap("Hire");
    settle();
    EXPECT_TRUE(isOpen("alertDialog"));
    // The third builder costs 2000, as the next test's sums show, so the 1140 left here can't pay
    // for it and the client refuses by itself.
    EXPECT_TRUE(sees(Language::alertDialogDescription::efirEventRecoursces(1)));
    EXPECT_TRUE(asked().empty()) << "nothing is sent";
    look("too_little_onyx");
    tap("Close");
    settle();
    EXPECT_FALSE(isOpen("alertDialog"));
    EXPECT_TRUE(isOpen("eventsDialog"));
}

TEST_P(GlobalEvent, TheThirdBuilderIsHiredForOnyxFromTheConsoleForTheCityShown) {
    console("event_money_set 1000");
    // The console command adds to the purse rather than setting it: 1200 + 1000 = 2200.
    EXPECT_EQ(player().eventMoney, 2200);
    const int builders = player().cities.at(1).builders;
    openEvent();
    tap("Shop");
    scrollTo("Builder no. 3");
    tap("Builder no. 3");
    settle();
    EXPECT_TRUE(sees("Not hired"));
    sent();
    tap("Hire");
    settle();
    EXPECT_THAT(asked(), ElementsAre("act.blq"));
    EXPECT_EQ(player().cities.at(1).builders, builders + 1);
    // 2200 − 2000 for the third builder leaves 200.
    EXPECT_EQ(player().eventMoney, 200);
    EXPECT_TRUE(sees("Hired"));
    look("builder_hired");
}

TEST_P(GlobalEvent, OnTheWorldMapTheBuilderGoesToTheCityShownLast) {
    sandbox::Site site;
    // A second city with 800 onyx in the purse. The hire must land in this city, although the map,
    // not a city, is open when the button is tapped.
    change([&](Turn& turn) {
        site = sandbox::randomSite(turn);
        sandbox::foundCity(turn, 2, "Eastwatch", site);
        turn.player.eventMoney = 800;
    });
    settle();
    enterCityAt(site);
    // Without this check a failed entry would leave the first city shown, and the later
    // expectations would blame the hire.
    ASSERT_EQ(CityProxy::cityId(), 2);
    tap("#worldButton");
    settle();
    ASSERT_TRUE(isOpen("worldPanel"));
    openEvent();
    tap("Shop");
    scrollTo("Builder no. 2");
    tap("Builder no. 2");
    settle();
    sent();
    tap("Hire");
    settle();
    EXPECT_THAT(asked(), ElementsAre("act.blq"));
    EXPECT_EQ(player().cities.at(2).builders, 2) << "the city shown, not the first";
    // The second builder costs 500: 800 − 500 = 300.
    EXPECT_EQ(player().eventMoney, 300);
    look("builder_world_map");
}

TEST_P(GlobalEvent, TheShadeIsUnlockedTrainedForOnyxAndLedToInTheTrainingCamp) {
    openEvent();
    tap("Shop");
    scrollTo("Shade");
    tap("Shade");
    settle();
    look("shade_locked");
    tap("#unlockButton");
    settle();
    EXPECT_EQ(valueAt(player().items, SHADE_CONTRACT), 1);
    // Unlocking takes 300 of the 1200 and leaves one contract among the items.
    EXPECT_EQ(player().eventMoney, 900);
    EXPECT_TRUE(sees("Go there"));

    retype("count", "5");
    // Five units at 5 onyx each make 25, so the purse goes from 900 to 875.
    EXPECT_TRUE(sees("25"));
    tap("#trainForOnyxButton");
    settle();
    EXPECT_EQ(valueAt(player().cities.at(1).units, SHADE), 5);
    EXPECT_EQ(player().eventMoney, 875);
    look("shade_trained");

    tap("#goToTrainingButton");
    wait("buildingDialog");
    settle();
    EXPECT_TRUE(sees("Shade"));
    look("shade_in_camp");
    // From the unit's page to the camp's list, and out of the camp to the dialog that led there.
    for (int step = 0; step < 3 && !isOpen("eventsDialog"); ++step) {
        // Three steps back at most: if the dialog doesn't return, the wait below fails instead of
        // the test looping on.
        key("back");
        settle();
    }
    wait("eventsDialog");
    settle();
    EXPECT_TRUE(isOpen("eventsDialog"));
}

TEST_P(GlobalEvent, TheLeadersShowTheOwnRowMedalsAndTrophiesAndACoordinatesTapGoesThere) {
    openEvent();
    // Drops the requests made by the opening, so that asked() below speaks for the Leaders tap
    // alone.
    sent();
    tap("Leaders");
    settle();
    EXPECT_THAT(asked(), IsEmpty()) << "the list was asked for at the opening";
    EXPECT_TRUE(sees("Your position"));
    EXPECT_TRUE(sees("Overall ranking"));
    look("leaders");

    std::vector<Point> opened;
    Scope listening;
    listen(listening, ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) {
        if (target.position) opened.push_back(*target.position);
    });
    std::vector<std::string> links;
    for (const std::string& text : texts()) {
        if (text.starts_with("x: ")) links.push_back(text);
    }
    // The second link is tapped below, so two must be there before it is indexed.
    ASSERT_GE(links.size(), 2u);
    tap(links[1]);
    settle();
    EXPECT_FALSE(isOpen("eventsDialog"));
    ASSERT_EQ(opened.size(), 1u);
    // Writing the announced point in the link's own form proves that the map was sent to the very
    // coordinates the row shows.
    EXPECT_EQ(fmt::format("x: {}; y: {}", opened[0].x, opened[0].y), links[1]);
}

TEST_P(GlobalEvent, AnAnnouncedEventGrowsItsPagesAtItsStartAndTheDialogClosesAtItsEnd) {
    change([](Turn& turn) {
        // The running event has to go first, so that stage() and endStage(), which take the first
        // event job, find the announced one.
        turn.cancel(sandbox::GLOBAL_EVENT);
        turn.start({.kind = sandbox::GLOBAL_EVENT, .subject = 1, .amount = sandbox::EVENT_ANNOUNCED, .duration = 60});
    });
    settle();
    openEvent();
    EXPECT_FALSE(sees("Shop"));
    EXPECT_TRUE(sees("Begins in"));
    look("announced");
    scrollTo("Go");
    tap("Go");
    settle();
    EXPECT_TRUE(sees(Language::alertDialogDescription::eventMissionNotBegin()));
    tap("Close");
    settle();

    endStage();
    ASSERT_EQ(stage(), sandbox::EVENT_RUNNING);
    while (isOpen("popUpPanel") && sees("Collect")) tap("Collect");
    EXPECT_TRUE(isOpen("eventsDialog"));
    EXPECT_TRUE(sees("Shop"));
    EXPECT_TRUE(sees("Leaders"));
    look("begun");

    // Set to 100 so that one purchase at 60 leaves 40, a figure easily told from the starting
    // purse.
    change([](Turn& turn) { turn.player.eventMoney = 100; });
    settle();
    tap("Shop");
    tap("10 000 Food");
    settle();
    tap("#eventBuyButton");
    settle();
    EXPECT_EQ(player().eventMoney, 40);
    EXPECT_TRUE(sees("Your onyx:"));
    EXPECT_TRUE(sees("40"));
    key("back");
    tap("About");

    endStage();
    ASSERT_EQ(stage(), sandbox::EVENT_SHOP);
    // The change of stage may or may not close the dialog; the test accepts both and carries on
    // from an open one.
    if (!isOpen("eventsDialog")) openEvent();
    tap("About");
    scrollTo("Go");
    tap("Go");
    settle();
    EXPECT_TRUE(sees(Language::alertDialogDescription::eventMissionIsOver()));
    look("shop_stage_alert");
    tap("Close");
    settle();

    // The third end of a stage closes the circle: announced, running, shop, and then announced
    // again for the next event.
    endStage();
    EXPECT_FALSE(isOpen("eventsDialog")) << "closed within a second";
    EXPECT_EQ(stage(), sandbox::EVENT_ANNOUNCED) << "the next event is announced";
    openEvent();
    EXPECT_TRUE(sees("Begins in"));
    EXPECT_FALSE(sees("Shop"));
}

TEST_P(GlobalEvent, TheEventReadsInRussian) {
    speak("ru");
    openEvent();
    look("about_ru");
    lookAtPrizes("prizes_ru");
    tap(Language::byName("eventTabShop", "name"));
    settle();
    look("shop_ru");
    tap("10 000 еды");
    settle();
    look("item_ru");
    key("back");
    // substr counts bytes, and a Cyrillic letter takes two in UTF-8, so six bytes keep three whole
    // letters; an odd count would cut one in half.
    scrollTo(Language::byName("buildersTab", "panelCaption").substr(0, 6));
    look("shop_end_ru");
    scrollTo("Договор с тенями");
    tap("Договор с тенями");
    settle();
    look("shade_ru");
    key("back");
    tap(Language::byName("eventTabLeaders", "name"));
    settle();
    look("leaders_ru");
}

TEST_P(GlobalEvent, ThePrizesReadInFrenchWithinTheirRows) {
    speak("fr");
    openEvent();
    lookAtPrizes("prizes_fr");
}

/// The narrow phone and the tablet in English, German and French, for the about page's go button under the event's
/// name.
class EventGoInLanguages : public ScenarioInLanguage {};

INSTANTIATE_TEST_SUITE_P(Screens, EventGoInLanguages, smallScreensIn({"en", "de", "fr"}), nameOfScreenInLanguage);

// The strip that invites to the event holds its text and its button whole; the button takes the map to the camp and
// closes the dialog.
TEST_P(EventGoInLanguages, TheGoButtonTakesTheMapToTheCamp) {
    start();
    tap("#eventsPanel");
    wait("eventsDialog");
    settle();
    scrollTo(Language::eventTabDescription::btnCaption());
    saveShotOfScreen("event_go");
    // Reports each text that doesn't fit as a failure of its own and goes on, so one run names
    // them all.
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;

    std::vector<Point> opened;
    Scope listening;
    listen(listening, ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) {
        if (target.position) opened.push_back(*target.position);
    });
    // Tapped by its name, since the caption differs from language to language.
    tap("#eventGoButton");
    settle();
    EXPECT_FALSE(isOpen("eventsDialog"));
    const sandbox::Site camp = server().player().eventCampSite;
    EXPECT_THAT(opened, ElementsAre(Point(camp.x, camp.y)));
    EXPECT_TRUE(isOpen("worldPanel"));
}

class EventVisits : public Scenario {};

TEST_F(EventVisits, TwentyOpeningsOfTheEventLeaveWhatOneLeaves) {
    start();
    // The city's own traffic (the chat, the bots' marches) fills its lists in the first minute, and then holds.
    advance(60s);
    // One round must end with the dialog closed, because the next begins by tapping the event's
    // panel. The first back leaves the item's page, the second the dialog itself.
    const auto visit = [&] {
        tap("#eventsPanel");
        wait("eventsDialog");
        settle();
        tap("Shop");
        tap("10 000 Food");
        settle();
        key("back");
        tap("Leaders");
        settle();
        key("back");
        settle();
    };
    expectTwentyVisitsLeaveWhatOneLeaves(visit);
}

} // namespace
} // namespace qm::test
