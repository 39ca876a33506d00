/*
 * Drives the ratings, the wheel and the daily contest through the client's own screens against the
 * sandbox server, and compares what is on screen, which requests went out and what the server's
 * state holds. Reading the requests uses them up, so a check lists just those sent since the
 * previous read, and the order of the steps matters. Server state is altered directly with
 * change(), and the client then settles or is launched anew before the two sides are compared. Two
 * fixtures build on the helpers of the first one, while the last test stands apart and repeats a
 * whole round of openings and spins.
 */
#include "game/core/buses.hpp"
#include "game/core/events/world.hpp"
#include "game/language/language.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/kit/control.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/gifts.hpp"
#include "sandbox/server/features/standings.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

class Contests : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Contests() : Scenario({.size = GetParam()}) {}

    void SetUp() override { start(); }

    /// What the dialogs asked for, without the catching up that the client asks for by itself.
    std::vector<std::string> asked() {
        // Reading takes the names out of the record: a second call right after this one would find
        // nothing, which is why the tests can expect a single name after each step.
        std::vector<std::string> names = sentNames();
        // Only act.gch is dropped by its full name; the other filter is by prefix, so a dialog
        // request whose name began with "bit." would go unnoticed here.
        std::erase_if(names, [](const std::string& name) { return name == "act.gch" || name.starts_with("bit."); });
        return names;
    }

    void look(std::string_view name) { saveShot(fmt::format("{}_{}", name, GetParam().width)); }

    // Starts from the city, where the menu button is within reach. The entry is scrolled to first,
    // since it may lie below the visible part of the menu on the smaller screen.
    void openMenuEntry(std::string_view entry) {
        tap("#menuButton");
        wait("menuDialog");
        scrollTo(entry);
        tap(entry);
    }

    // Changes a drop-down by its visible texts: the first tap is on the choice now shown, the
    // second on the wanted one. The settle between them lets the list open; without it the second
    // text may not be there to tap.
    void pick(std::string_view shown, std::string_view chosen) {
        tap(shown);
        settle();
        tap(chosen);
        settle();
    }

    /// The texts that read as coordinates, from the top of the screen down.
    std::vector<std::string> links() const {
        std::vector<std::string> found;
        for (const std::string& text : texts()) {
            if (text.starts_with("x: ")) found.push_back(text);
        }
        return found;
    }

    /// The link of the first row under the own one closes the dialog and opens the world map at that city.
    void expectTheFirstLeadersLinkOpensTheMap(std::string_view dialog) {
        // Declared before the scope, so it is destroyed after it: the listener writes into this
        // vector by reference and must not outlive it.
        std::vector<WorldTarget> opened;
        Scope listening;
        listen(listening, ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) { opened.push_back(target); });
        // Index 0 is the player's own row and index 1 the first leader's. With fewer than two
        // links at() throws and the test fails here rather than tapping something else.
        const std::string city = links().at(1);
        tap(city);
        settle();
        EXPECT_FALSE(isOpen(dialog));
        // Exactly one opening is wanted, and the check also guards the reads of opened[0] below.
        ASSERT_EQ(opened.size(), 1u);
        // The target's coordinates are put back into the label's form, so a position of 12 and -7
        // must equal a tapped text of "x: 12; y: -7".
        EXPECT_EQ(fmt::format("x: {}; y: {}", opened[0].position->x, opened[0].position->y), city);
        EXPECT_TRUE(isOpen("worldPanel"));
    }

    // Finds its way by English captions, so it has to come first in a test and can run just once.
    // After the switch the tests must look for Russian texts or go through Language::byName.
    void toRussian() {
        openMenuEntry("Settings");
        tap("Change");
        tap("#language_ru");
        tap(Language::byName("alertDialogDescription", "btnRefresh_ru"));
        waitForCity();
    }
};

// Parameters are given per fixture class: the classes derived from this one need an instantiation
// of their own, or their tests would not run.
INSTANTIATE_TEST_SUITE_P(Screens, Contests, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Contests, TheRatingsBrowseTheirCategoriesAndTypesAndKeepTheChoice) {
    // Throws away what the start of the game sent, so that the first check sees the dialog's
    // request alone.
    sent();
    tap("#ratingButton");
    wait("ratingDialog");
    settle();
    EXPECT_THAT(asked(), ElementsAre("act.rtw"));
    EXPECT_TRUE(sees("The tournament ends in"));
    EXPECT_TRUE(sees("41 500")) << "the own tile's figure of this week";
    look("rating_week");

    // The alliances have no weekly table, so choosing them while the week is shown also moves the
    // type. That double change must still cost one request.
    pick("Attack", "Alliances");
    EXPECT_THAT(asked(), ElementsAre("act.rat")) << "one request, though the type moved to total";
    EXPECT_FALSE(sees("This week"));
    EXPECT_TRUE(sees("Champions of all time"));
    look("rating_alliances");

    // Back in the first category the type stays where the alliances moved it: the request is
    // act.rtt, not the act.rtw of the first opening.
    pick("Alliances", "Attack");
    EXPECT_THAT(asked(), ElementsAre("act.rtt"));
    EXPECT_TRUE(sees("All time"));
    EXPECT_TRUE(sees("1 240 k")) << "the whole own figure of all time";
    look("rating_all_time");

    pick("All time", "Winners");
    EXPECT_THAT(asked(), ElementsAre("act.rtn"));
    EXPECT_TRUE(sees("Last week's winners"));
    EXPECT_TRUE(sees("500")) << "the first place's crystals";
    look("rating_winners");

    key("back");
    settle();
    EXPECT_FALSE(isOpen("ratingDialog"));
    // Reopened by another way in, the menu instead of the button, so the kept choice cannot belong
    // to the button's own path.
    openMenuEntry("Rankings");
    wait("ratingDialog");
    settle();
    EXPECT_THAT(asked(), ElementsAre("act.rtn")) << "the choice survives the dialog";
    EXPECT_TRUE(sees("Winners"));
}

TEST_P(Contests, ARatingRowLeadsToItsCityAndItsAlliance) {
    tap("#ratingButton");
    wait("ratingDialog");
    settle();
    sent();
    tap("#emblem1");
    settle();
    // Contains, not ElementsAre: the unfiltered names are read here, and the client's own catching
    // up may stand among them.
    EXPECT_THAT(sentNames(), Contains("act.ain"));
    // Back is pressed only if the alliance's dialog did open; otherwise the key would close the
    // ratings, which the next steps need.
    if (isOpen("infoAllianceDialog")) key("back");
    settle();
    ASSERT_TRUE(isOpen("ratingDialog"));

    expectTheFirstLeadersLinkOpensTheMap("ratingDialog");
}

TEST_P(Contests, TheRatingsReadInRussian) {
    toRussian();
    tap("#ratingButton");
    wait("ratingDialog");
    settle();
    EXPECT_TRUE(sees("До конца турнира"));
    look("rating_ru");
    pick("Атака", "Альянсы");
    look("rating_alliances_ru");
}

class Wheel : public Contests {
protected:
    // The item id under which both the client's and the server's chip counts are looked up.
    static constexpr int CHIP = 110;

    int chips() const { return UserProxy::getItemValue(CHIP); }
    // A player without a single chip may have no entry for them at all, which counts as 0.
    int chipsOnServer() { return valueAt(server().player().items, CHIP, 0); }

    /// Taps the button and lets the highlight run to its stop and the announcement end.
    void spinToTheEnd() {
        tap("#spinButton");
        // An enabled button is the sign that the highlight has stopped, since the button is
        // disabled for as long as the wheel turns. The wait gives up after 20 seconds.
        waitUntil(
            "the wheel at rest", [&] { return isOpen("roleteDialog") && spinEnabled(); }, 20s);
    }
    bool spinEnabled() {
        // The cast yields null both when nothing of that name is on screen and when it is not a
        // control, so a missing button reads as a disabled one.
        const auto* button = dynamic_cast<const Control*>(sandbox::Screen::findNamed("spinButton"));
        return button && button->isEnabled();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Wheel, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Wheel, AFreeSpinAtTheStartStopsOnTheServersAwardAndOnlyThenPays) {
    // A day has passed since the last spin.
    change([](sandbox::Turn& turn) { turn.cancel(sandbox::WHEEL_REST); });
    quit();
    launch();
    waitForCity();
    wait("roleteDialog");
    settle();
    EXPECT_TRUE(sees("FREE"));
    look("roulette_free");

    // Taken before the tap and compared a second into the spin. By then the server has already
    // decided the award, but the client must still show the old sum.
    const double money = UserProxy::money();
    tap("#spinButton");
    advance(1s);
    EXPECT_EQ(UserProxy::money(), money) << "the prize waits for the wheel";
    EXPECT_FALSE(spinEnabled());
    look("roulette_spinning");
    waitUntil(
        "the wheel at rest", [&] { return spinEnabled(); }, 20s);
    // Once the wheel rests, the client's figures must have caught up with the server's, whatever
    // the prize was.
    EXPECT_EQ(UserProxy::money(), server().player().money);
    EXPECT_EQ(chips(), chipsOnServer());
    EXPECT_FALSE(sees("FREE"));
    EXPECT_TRUE(sees("1")) << "the price of the next spin";
}

TEST_P(Wheel, TheCitysWheelAndTheChipIconOpenIt) {
    tap("@40");
    wait("roleteDialog");
    settle();
    EXPECT_TRUE(sees("Spin"));
    key("back");
    settle();
    EXPECT_FALSE(isOpen("roleteDialog"));
    // The icon comes with a free spin, which also opens the wheel at the start.
    change([](sandbox::Turn& turn) { turn.cancel(sandbox::WHEEL_REST); });
    quit();
    launch();
    waitForCity();
    wait("roleteDialog");
    // The wheel that opened by itself is closed first, so that the dialog awaited below can only
    // come from the tap on the icon.
    key("back");
    settle();
    ASSERT_TRUE(isOpen("chipIconPanel"));
    tap("#chipIconPanel");
    wait("roleteDialog");
    settle();
    EXPECT_TRUE(sees("FREE"));
}

TEST_P(Wheel, TheWheelReadsInRussian) {
    toRussian();
    tap("@40");
    wait("roleteDialog");
    settle();
    EXPECT_TRUE(sees("Крутить"));
    look("roulette_ru");
}

TEST_P(Wheel, AChipSpinTakesAChipAndWithoutChipsTheShopIsOffered) {
    openMenuEntry("Fortune");
    wait("roleteDialog");
    settle();
    look("roulette");
    // Fixes the starting point for the bound below: 5 chips less the one spent is 4, and a prize
    // of at most 3 makes 7.
    ASSERT_EQ(chips(), 5);
    sent();
    spinToTheEnd();
    EXPECT_THAT(asked(), ElementsAre("act.rlt"));
    EXPECT_EQ(chipsOnServer(), chips());
    EXPECT_LE(chips(), 4 + 3) << "one spent, at most a prize of three won";
    EXPECT_TRUE(sees(std::to_string(chips())));

    // With the entry gone the count is 0. The tap must then be answered by the client alone, with
    // an alert and no request to the server.
    change([](sandbox::Turn& turn) { turn.player.items.erase(CHIP); });
    settle();
    sent();
    tap("#spinButton");
    settle();
    EXPECT_TRUE(asked().empty());
    ASSERT_TRUE(isOpen("alertDialog"));
    look("roulette_no_chips");
    tap(Language::byName("common", "btnYes"));
    settle();
    EXPECT_TRUE(isOpen("shopItemDialog"));
    const auto chip = DictionaryInfo::items()[CHIP];
    ASSERT_TRUE(chip);
    EXPECT_TRUE(sees(chip->name())) << "the shop is on the chip";
    look("roulette_chip_shop");
}

TEST_P(Wheel, ARefusedSpinLeavesTheWheelIdleAndAClosedOneLetsThePrizeThrough) {
    openMenuEntry("Fortune");
    wait("roleteDialog");
    settle();
    // The server turns the spin down, so the client gets no award to stop on. It must enable the
    // button again, and the 5 chips must be untouched.
    server().disturb("act.rlt", {.kind = sandbox::Mishap::REFUSE, .code = 1064});
    tap("#spinButton");
    settle();
    look("roulette_refused");
    if (isOpen("alertDialog")) tap("Close");
    settle();
    EXPECT_TRUE(spinEnabled()) << "the wheel is idle again";
    EXPECT_EQ(chips(), 5);

    tap("#spinButton");
    // Half a second is well inside the spin: the free-spin test finds the wheel still turning
    // after a full second.
    advance(500ms);
    key("back");
    settle();
    EXPECT_FALSE(isOpen("roleteDialog"));
    EXPECT_EQ(chips(), chipsOnServer()) << "what the wheel held back is applied at the close";
    EXPECT_EQ(UserProxy::money(), server().player().money);
}

class Mission : public Contests {
protected:
    void openMission() {
        tap("#dailyQuestPanel");
        wait("dailyQuestDialog");
        settle();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Mission, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Mission, TheBannerOpensTheContestAndATrainingPassesTheSecondCheckPointOnce) {
    openMission();
    EXPECT_TRUE(sees("Ends in"));
    EXPECT_TRUE(sees("80"));
    look("mission");
    scrollTo("1st place");
    look("mission_prizes");

    // One figure that rises whether the present comes as money or as items. Counts of unlike items
    // are simply added up, as only the change between two readings matters.
    const auto wealth = [&] {
        int sum = server().player().money;
        for (const auto& [id, count] : server().player().items) sum += count;
        return sum;
    };
    const int before = wealth();
    // The contest starts at 80 points, so 200 trained units bring it to the 280 looked for below,
    // enough for the second check point.
    change([](sandbox::Turn& turn) { sandbox::contestDeed(turn, sandbox::Deed::TRAIN_UNITS, 200); });
    settle();
    EXPECT_EQ(server().player().checkpointsPaid, 2);
    // The dialog was left scrolled down at the prizes; this brings the top with the points back
    // into view.
    scrollTo("The Great Muster");
    EXPECT_TRUE(sees("280"));
    look("mission_second_check_point");
    const int paid = wealth();
    EXPECT_GT(paid, before);
    // One more unit, 281 points, is still past the check point already paid, so the wealth must
    // stay exactly the same.
    change([](sandbox::Turn& turn) { sandbox::contestDeed(turn, sandbox::Deed::TRAIN_UNITS, 1); });
    settle();
    EXPECT_EQ(wealth(), paid) << "the present is paid once";
}

TEST_P(Mission, TheLeadersAskEachListOnceAnOpeningAndKeepTheTabAndCategory) {
    openMission();
    sent();
    tap("Leaders");
    settle();
    // Opening the tab asks for both lists at once, which is why the switch to the last contest
    // below needs no request.
    EXPECT_THAT(asked(), ElementsAre("act.qld", "act.qlp"));
    EXPECT_TRUE(sees("Your position"));
    look("mission_today");

    tap("#lastCompetition");
    settle();
    EXPECT_TRUE(asked().empty()) << "each list is asked for once an opening";
    EXPECT_TRUE(sees("640"));
    look("mission_last");

    key("back");
    settle();
    openMission();
    EXPECT_THAT(asked(), ElementsAre("act.qlp")) << "the leaders' tab on the last contest again";
    EXPECT_TRUE(sees("Last contest"));

    expectTheFirstLeadersLinkOpensTheMap("dailyQuestDialog");
}

TEST_P(Mission, AContestEndedWithThePlayerFirstPaysHisPlaceAndTheNextTypeShows) {
    // So many points put the player ahead of the bots, which makes his first place certain when
    // the contest ends.
    change([](sandbox::Turn& turn) { turn.player.dailyPoints = 5'000'000; });
    settle();
    // Counted before the contest ends, so that the two new letters can be told from those he
    // already had.
    const int letters = static_cast<int>(server().player().letters.size());
    sandbox::Time left = 0;
    for (const sandbox::Job& job : server().player().jobs) {
        // The time the running contest still has, measured from the player's last update. With an
        // end at 1000 and an update at 900 it is 100.
        if (job.kind == sandbox::DAILY_MISSION) left = job.ends - server().player().updated;
    }
    // One unit past the end, so that the contest is surely over when the turn is worked off.
    change([&](sandbox::Turn& turn) { sandbox::advance(turn, turn.now() + left + 1); });
    settle();
    EXPECT_EQ(server().player().lastMission.place, 1);
    EXPECT_EQ(static_cast<int>(server().player().letters.size()), letters + 2) << "the prize's and the trophy's";
    EXPECT_FALSE(server().player().trophies.empty());
    openMission();
    EXPECT_TRUE(sees("Spoils of War")) << "the next contest's type";
    look("mission_next");
}

TEST_P(Mission, TheContestReadsInRussian) {
    toRussian();
    openMission();
    look("mission_ru");
    tap(Language::byName("eventTabLeaders", "name"));
    settle();
    look("mission_leaders_ru");
}

class ContestVisits : public Scenario {};

TEST_F(ContestVisits, TwentyOpeningsOfEachAndTwentySpinsLeaveWhatOneLeaves) {
    start();
    keepWalkersHome();
    // The city's own traffic (the chat, the bots' marches) fills its lists in the first minute, and then holds.
    advance(60s);
    // Each spin without a free turn costs a chip of item 110. Running out would bring up the
    // shop's alert in the middle of a visit and stop the round.
    change([](sandbox::Turn& turn) { turn.player.items[110] = 100; });
    settle();
    // One visit must begin and end on the bare city screen: a dialog left open would catch the
    // next visit's first tap.
    const auto visit = [&] {
        tap("#ratingButton");
        wait("ratingDialog");
        settle();
        key("back");
        tap("#dailyQuestPanel");
        wait("dailyQuestDialog");
        tap("Leaders");
        settle();
        key("back");
        tap("#menuButton");
        wait("menuDialog");
        scrollTo("Fortune");
        tap("Fortune");
        wait("roleteDialog");
        settle();
        tap("#spinButton");
        waitUntil("the wheel at rest", [&] {
            // The same test of the button as in Wheel, repeated because this fixture does not
            // derive from it.
            const auto* button = dynamic_cast<const Control*>(sandbox::Screen::findNamed("spinButton"));
            return button && button->isEnabled();
        });
        key("back");
        // The wheel goes back to the menu that opened it.
        if (isOpen("menuDialog")) key("back");
        // The spins earn an achievement now and then.
        while (isOpen("newAchivmentsDialog")) tap("Collect");
        // A visit ends on a still screen: a gift's pop-up still fading would be counted in one round and not another.
        settle();
    };
    expectTwentyVisitsLeaveWhatOneLeaves(visit);
}

} // namespace
} // namespace qm::test
