/*
 * Plays the veteran's alliance from several ranks: reading the members' page, promoting, handing
 * over and dismissing as leader, editing and disbanding, and leaving as a plain member to found an
 * alliance of his own. The tests start the game themselves, then set his rank on the server
 * through rank() before opening the dialog. Taps go through the client, and the outcome is awaited
 * in the server's realm, since an answer takes time to arrive. Ranks are numbers with 1 at the
 * top, and 0 stands here for someone who is no member.
 */
#include "game/core/game_settings.hpp"
#include "game/language/alliance_common.hpp"
#include "game/language/tab_alliance_create.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/kit/button.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Alliance;
using sandbox::VETERANS_ALLIANCE;

class MyAllianceScenario : public Scenario, public WithParamInterface<PixelSize> {
protected:
    MyAllianceScenario() : Scenario({.size = GetParam()}) {}

    // Looked up afresh at each call. at() throws once the alliance is disbanded, so a test that
    // disbands it must ask the realm with contains() instead.
    const Alliance& wardens() { return server().realm().alliances.at(VETERANS_ALLIANCE); }
    int me() { return server().player().id; }
    // Someone who is not among the members gets 0, which is how the tests recognise a dismissal or
    // a departure.
    int rankOf(int id) { return valueAt(wardens().members, id, 0); }

    /// The veteran's rank in his alliance; 1 makes him its leader, and its leader an officer.
    void rank(int rank) {
        change([rank](sandbox::Turn& turn) {
            Alliance& alliance = turn.realm.alliances.at(VETERANS_ALLIANCE);
            if (rank == Alliance::LEADER) {
                // The old leader steps down before the new rank is written; in the other order the
                // veteran would be demoted in the next moment, or the alliance left with two
                // leaders.
                for (auto& [id, each] : alliance.members) {
                    if (each == Alliance::LEADER) each = Alliance::OFFICER;
                }
            }
            alliance.members[turn.player.id] = rank;
        });
    }
    /// A ruler of the alliance of that rank.
    int rulerOfRank(int rank) {
        // The veteran himself is passed over, and the first match in the map's order is taken.
        // With no match the answer is 0, so callers assert on it before building names such as
        // "#member0".
        for (const auto& [id, each] : wardens().members) {
            if (id != me() && each == rank) return id;
        }
        return 0;
    }
    std::string nameOf(int id) {
        const auto& ruler = server().realm().players.at(id);
        return ruler.firstName + " " + ruler.lastName;
    }
    // This waits for the dialog of a ruler who has an alliance. Without one the same button opens
    // createAllianceDialog, and the wait here would not be met.
    void openAlliance() {
        tap("#allianceButton");
        wait("allianceDialog");
    }
    void openMyAlliance(std::string_view subTab = {}) {
        openAlliance();
        tap("My alliance");
        if (!subTab.empty()) tap(subTab);
    }
    void look(std::string_view name) { saveShot(fmt::format("{}_{}", name, GetParam().width)); }
};

INSTANTIATE_TEST_SUITE_P(Screens, MyAllianceScenario, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

// Each member's row names another ruler: the server's rulers bear names of their own. The leader has no row; the
// info page's leader block shows him.
TEST_P(MyAllianceScenario, TheMembersPageNamesEveryMemberButTheLeaderOnceEach) {
    start();
    openMyAlliance("Members");
    settle();
    // A multiset keeps a name that occurs twice, so comparing its size with that of a plain set
    // below reveals two rulers who share one.
    std::multiset<std::string> expected;
    int leader = 0;
    for (const auto& [id, rank] : wardens().members) {
        if (rank == Alliance::LEADER)
            leader = id;
        else if (id != me())
            expected.insert(nameOf(id));
    }
    ASSERT_NE(leader, 0);
    EXPECT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), expected.size()) << "two share a name";
    std::multiset<std::string> shown;
    // The list shows a few rows at a time, so names are gathered between drags, until all are
    // found or 40 drags are done. A row still in view after a drag is not counted again.
    for (int row = 0; row < 40 && shown.size() < expected.size(); ++row) {
        for (const auto& text : sandbox::Screen::texts())
            if (expected.contains(text.text) && !shown.contains(text.text)) shown.insert(text.text);
        // The points are written for a screen 768 wide and scaled to the real one: at 1080 the
        // factor is 1.40625, so the drag runs from (540, 1125) up to about (540, 703).
        drag(Point(384, 800) * (GetParam().width / 768.0), Point(384, 500) * (GetParam().width / 768.0));
    }
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(sees(nameOf(leader)));
    look("members_named");
}

/// The state texts of the members' rows: "Online", or when each was last seen.
std::vector<std::string> lastSeenTexts() {
    std::vector<std::string> found;
    for (const auto& text : sandbox::Screen::texts()) {
        // The colon and space are part of the match, so the label standing alone is not collected.
        if (text.text.starts_with(Language::allianceCommon::playerBeOnline() + ": ")) found.push_back(text.text);
    }
    return found;
}

TEST_P(MyAllianceScenario, AnAbsentMemberWasLastSeenAWhileAgoAlsoAfterTheDeviceSlept) {
    start();
    openMyAlliance("Members");
    settle();
    // Scrolls through the whole list and collects the texts in a set, which drops those met twice.
    // How many differ is not known beforehand, so all 40 drags are made.
    const auto seen = [&](const char* moment) {
        std::set<std::string> texts;
        for (int row = 0; row < 40; ++row) {
            for (const std::string& text : lastSeenTexts()) texts.insert(text);
            drag(Point(384, 800) * (GetParam().width / 768.0), Point(384, 500) * (GetParam().width / 768.0));
        }
        // The text a row would bear if its member had been seen zero seconds ago, built by the
        // same formatter as the game's own times; an absent member must not show it.
        const std::string zero =
            Language::allianceCommon::playerBeOnline() + ": " + GameUtils::getTimeToStringUniversal(0);
        EXPECT_FALSE(texts.contains(zero)) << moment;
        EXPECT_FALSE(texts.empty()) << moment;
        return texts;
    };
    const auto before = seen("at the start");
    look("members_last_seen");
    // Back may step through inner pages before the dialog closes, hence up to four presses.
    for (int presses = 0; presses < 4 && isOpen("allianceDialog"); ++presses) key("back");
    sleep(std::chrono::hours(2));
    settle();
    openMyAlliance("Members");
    settle();
    look("members_last_seen_later");
    const auto after = seen("two hours later");
    // Two hours asleep must show in the rows; equal sets would mean that the times stood still.
    EXPECT_NE(after, before);
}

TEST_P(MyAllianceScenario, TheLeaderPromotesHandsOverAfterTheAlertAndDismissesWithALetter) {
    start();
    rank(Alliance::LEADER);
    const int soldier = rulerOfRank(Alliance::MEMBER + 1);
    ASSERT_NE(soldier, 0);
    openMyAlliance("Members");
    look("alliance_members");
    const std::string tile = fmt::format("#member{}", soldier);
    // A row's controls carry the ruler's id in their names, so the right row is found wherever the
    // list sorts it. It must be scrolled into view before the tap.
    scrollTo(fmt::format("#memberRank{}", soldier));
    tap(fmt::format("#memberRank{}", soldier));
    wait("editMemberDialog");
    look("alliance_rank_dialog");
    tap("Captain");
    tap("Save");
    // The server stores the rank chosen as "Captain" as 7.
    waitUntil("the new rank", [&] { return rankOf(soldier) == 7; });

    // Too low a level for the leadership: the alert, and nothing sent.
    change([soldier](sandbox::Turn& turn) {
        auto& ruler = turn.realm.players.at(soldier);
        ruler.level = 2;
        ruler.xp = 0;
    });
    scrollTo(fmt::format("#memberRank{}", soldier));
    tap(fmt::format("#memberRank{}", soldier));
    wait("editMemberDialog");
    tap("Leader");
    tap("Save");
    wait("alertDialog");
    EXPECT_TRUE(sees("This player's level is too low to lead an alliance."));
    tap("Close");
    EXPECT_EQ(rankOf(me()), Alliance::LEADER);

    // A member of enough level takes it after the confirmation.
    const int heir = rulerOfRank(Alliance::OFFICER);
    // There is an officer to find, because rank() made the former leader one.
    ASSERT_NE(heir, 0);
    scrollTo(fmt::format("#memberRank{}", heir));
    tap(fmt::format("#memberRank{}", heir));
    wait("editMemberDialog");
    tap("Leader");
    tap("Save");
    wait("alertDialog");
    look("alliance_hand_over");
    tap("Yes");
    waitUntil("the hand-over", [&] { return rankOf(heir) == Alliance::LEADER; });
    // The leader who hands over does not fall to the bottom: he becomes a deputy, which still lets
    // him dismiss the soldier below.
    EXPECT_EQ(rankOf(me()), Alliance::DEPUTY);

    // Now a deputy, he dismisses the soldier with a letter of his own words.
    openMyAlliance("Members");
    scrollTo(fmt::format("#memberRemove{}", soldier));
    tap(fmt::format("#memberRemove{}", soldier));
    wait("leaveAllianceDialog");
    look("alliance_dismissal");
    tap("#formMessage");
    type(" Farewell");
    tap("#formSend");
    waitUntil("the dismissal", [&] { return rankOf(soldier) == 0; });
    EXPECT_FALSE(sees(nameOf(soldier)));
}

TEST_P(MyAllianceScenario, TheLeaderEditsTheDescriptionSwitchesAdmissionIsPutBackOnARefusalAndDisbands) {
    start();
    rank(Alliance::LEADER);
    // The description is set to a known three-letter word, so the test knows how many backspaces
    // empty the field.
    change([](sandbox::Turn& turn) {
        Alliance& wardens = turn.realm.alliances.at(VETERANS_ALLIANCE);
        wardens.description = "Old";
        wardens.saidDescription = {};
        wardens.typedDescription = true;
    });
    openMyAlliance("Manage");
    look("alliance_manage");

    tap("#editDescription");
    for (int each = 0; each < 3; ++each) key("backspace");
    type("Idiot free moor");
    tap("#doneDescription");
    wait("alertDialog");
    EXPECT_TRUE(sees("The name, tag or description contains a forbidden word."));
    tap("Close");
    // The refused text did not replace the old one on the server, though the field still holds it.
    EXPECT_EQ(wardens().description, "Old");
    tap("#editDescription");
    // Fifteen presses erase "Idiot free moor", the refused text, and not the three letters of
    // "Old".
    for (int each = 0; each < 15; ++each) key("backspace");
    type("Hold the ford");
    tap("#doneDescription");
    waitUntil("the description", [&] { return wardens().description == "Hold the ford"; });

    // The switch toggles, so the test needs a known starting side: the first tap leads from open
    // to by request.
    ASSERT_EQ(wardens().status, Alliance::OPEN);
    tap("#admissionSwitch");
    waitUntil("admission by request", [&] { return wardens().status == Alliance::BY_APPLICATION; });
    EXPECT_TRUE(sees("Joining is by request"));
    // The next tap asks to open the alliance again and is refused with this code; the client has
    // to undo what its switch already shows.
    server().disturb("act.acs", {.kind = sandbox::Mishap::REFUSE, .code = 1059});
    tap("#admissionSwitch");
    // Time is simply let pass here: a refusal changes nothing on the server, so there is no new
    // state to wait for. An alert may come with it and is closed if so.
    advance(std::chrono::seconds(1));
    if (isOpen("alertDialog")) tap("Close");
    EXPECT_EQ(wardens().status, Alliance::BY_APPLICATION);
    EXPECT_TRUE(sees("Joining is by request")) << "the switch is back where the server keeps it";
    look("alliance_refused_status");

    tap("Disband");
    wait("alertDialog");
    tap("Yes");
    waitUntil("the disbanding", [&] { return !server().realm().alliances.contains(VETERANS_ALLIANCE); });
    waitUntil("the dialog closing", [&] { return !isOpen("allianceDialog"); });
    EXPECT_FALSE(UserProxy::alliance());
}

TEST_P(MyAllianceScenario, AMemberBelowTheDeputiesSeesFourPagesActsOnHimselfAndLeaves) {
    start();
    rank(5);
    // The client remembers the page last open. This one is closed to his rank, so the dialog must
    // fall back to its menu.
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_PAGE, "4");
    openAlliance();
    EXPECT_TRUE(sees("My alliance")) << "the requests page is not his: the menu";
    EXPECT_FALSE(sees("Requests"));
    look("alliance_menu_member");

    tap("My alliance");
    tap("Members");
    const std::string own = fmt::format("#member{}", me());
    scrollTo(own);
    look("alliance_members_member");
    // Another's rank and removal are not his; his own removal, leaving, is.
    const int other = rulerOfRank(Alliance::OFFICER);
    ASSERT_NE(other, 0);
    // The lookup takes the bare name, without the "#" of the taps. A name that yields no button
    // counts as not enabled, just like a greyed one.
    const auto enabled = [](const std::string& name) {
        const auto* button = dynamic_cast<Button*>(sandbox::Screen::findNamed(name));
        return button && button->isEnabled();
    };
    EXPECT_FALSE(enabled(fmt::format("memberRank{}", other)));
    EXPECT_FALSE(enabled(fmt::format("memberRemove{}", other)));
    EXPECT_FALSE(enabled(fmt::format("memberRank{}", me())));
    EXPECT_TRUE(enabled(fmt::format("memberRemove{}", me())));
    // In the format string doubled braces become single ones of the JSON, and the lone pair takes
    // his id. A pushed record of his own closes the dialog, so it is opened again for the next
    // step.
    push(Json::parse(fmt::format(R"({{"e":"mmb.upd","mbl":[{{"uid":{},"rid":5,"s":"","ul":18}}]}})", me())));
    waitUntil("the dialog closing on his own record", [&] { return !isOpen("allianceDialog"); });

    openMyAlliance("Members");
    scrollTo(fmt::format("#memberRemove{}", me()));
    tap(fmt::format("#memberRemove{}", me()));
    wait("alertDialog");
    tap("Yes");
    // Both sides are awaited: the server has dropped him from the members and the client has
    // closed the dialog. The button then leads to founding an alliance.
    waitUntil("leaving", [&] { return rankOf(me()) == 0 && !isOpen("allianceDialog"); });
    tap("#allianceButton");
    wait("createAllianceDialog");
    look("alliance_after_leaving");

    // Out of the Wardens, he founds an alliance of his own.
    tap("#allianceName");
    type("Riders of the Fen");
    tap("#allianceTag");
    type("FEN");
    advance(std::chrono::seconds(2));
    const double scale = GetParam().width / 768.0;
    // Pulls the form up to bring the create button into reach; at 1080 the drag runs from y
    // 1068.75 to 281.25.
    drag({100 * scale, 760 * scale}, {100 * scale, 200 * scale});
    advance(std::chrono::seconds(2));
    // Read before the founding, so that the price of 200 can be checked as a difference, whatever
    // he owned.
    const int money = server().player().money;
    tap(Language::tabAllianceCreate::create());
    wait("congratulateAllianceDialog");
    const auto& alliances = server().realm().alliances;
    // The new alliance's id is not known to the test, so it is found by the tag just typed. The
    // assertion must come before the iterator is used, as end() may not be dereferenced.
    const auto founded = std::ranges::find_if(alliances, [](const auto& each) { return each.second.tag == "FEN"; });
    ASSERT_NE(founded, alliances.end());
    EXPECT_EQ(founded->second.members.at(me()), Alliance::LEADER);
    EXPECT_EQ(server().player().money, money - 200);
    look("alliance_founded_by_the_veteran");
}

} // namespace
} // namespace qm::test
