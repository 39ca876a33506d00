/*
 * Checks the daily mission, the weekly and lasting rating lists, and the prizes that come when a
 * contest ends. The veteran logs in, and a test then raises his points or deeds through changed,
 * or lets the contest's remaining time run out with wait. What the server pushes is compared with
 * the player's record and with his row in the lists, where expectRanked checks the order and
 * placeIn finds his place. Points must be set before the time runs out, since the places are
 * settled at that moment.
 */
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

constexpr int SWORDSMAN = 1;
constexpr int POPUP_GIFT = 19;
constexpr int MISSION_PRIZE_LETTER = 12;
constexpr int RATING_PRIZE_LETTER = 13;
constexpr int NEW_LEGENDARY_LETTER = 15;

class ContestsTest : public SandboxTest {
protected:
    // Returns what the server sends unasked after an edit of the realm. The rest lets those
    // commands arrive, and the take empties the wire so that they do not mix with a later answer.
    Heard changed(const std::function<void(Turn&)>& work) {
        server->change(work);
        rest();
        return wire->take();
    }

    int lettersOf(int subtype) const {
        return static_cast<int>(std::ranges::count(player().letters, subtype, &Letter::subtype));
    }

    /// A list is ranked from 1, highest first, ties by id, and holds only rulers above 0 with all that a row shows.
    static void expectRanked(const Json& list, const char* valueKey) {
        SCOPED_TRACE(valueKey);
        // A failed ASSERT ends only this helper; the test that called it goes on.
        ASSERT_LE(list.size(), std::size_t{LIST_LENGTH});
        for (std::size_t index = 0; index < list.size(); ++index) {
            const Json& entry = list[index];
            EXPECT_EQ(entry["p"].toInt(), static_cast<int>(index) + 1);
            EXPECT_GT(entry[valueKey].toNumber(), 0);
            for (const char* key : {"uid", "fn", "ul", "lcn"}) EXPECT_TRUE(entry.has(key)) << key;
            if (index == 0) continue;
            const Json& above = list[index - 1];
            // Two rulers with 80 points each are in order when the one with the lower id stands
            // above; equal ids fail, so nobody may be listed twice in a row.
            EXPECT_TRUE(above[valueKey].toNumber() > entry[valueKey].toNumber() ||
                        (above[valueKey] == entry[valueKey] && above["uid"].toInt() < entry["uid"].toInt()));
        }
    }

    static int placeIn(const Json& list, int userId) {
        for (const Json& entry : list.items()) {
            if (entry["uid"].toInt() == userId) return entry["p"].toInt();
        }
        // Places begin at 1, so 0 can only mean that he is not in the list.
        return 0;
    }
};

TEST_F(ContestsTest, TheVeteransMissionListsTodayAndTheLastContestAndPushesTheListOnceAskedFor) {
    const Heard login = play(PlayerKind::VETERAN);
    const Json mission = login["dqt.add"];
    EXPECT_EQ(mission["dqt"]["qid"], 1);
    EXPECT_EQ(mission["dqt"]["m"], 80);
    EXPECT_GT(mission["p"].toInt(), 0);
    EXPECT_GT(mission["pp"].toInt(), 0);
    EXPECT_TRUE(login["dqt.ldr"].isNull()) << "a list goes out only once it is asked for";

    const Heard today = ask("act.qld");
    EXPECT_THAT(today.names(), ElementsAre("dqt.ldr", "act.qld"));
    expectRanked(today["dqt.ldr"]["ldr"], "m");
    EXPECT_EQ(today["dqt.ldr"]["p"], mission["p"]);
    EXPECT_EQ(placeIn(today["dqt.ldr"]["ldr"], player().id), mission["p"].toInt());
    // A second request brings only the echo: the list is sent again when it differs from what the
    // client has.
    EXPECT_THAT(ask("act.qld").names(), ElementsAre("act.qld")) << "nothing has changed";

    const Heard former = ask("act.qlp");
    expectRanked(former["dqt.ldp"]["ldp"], "m");
    EXPECT_EQ(former["dqt.ldp"]["pp"], mission["pp"]);
    EXPECT_EQ(placeIn(former["dqt.ldp"]["ldp"], player().id), mission["pp"].toInt());

    // The list follows the points, unasked.
    const Heard risen = changed([](Turn& turn) { turn.player.dailyPoints += 100'000; });
    // The 100'000 points are meant to carry him past all the others, and the new list must come
    // without another request.
    EXPECT_EQ(risen["dqt.ldr"]["p"], 1);
    EXPECT_EQ(risen["dqt.ldr"]["ldr"][0]["uid"], player().id);
    EXPECT_EQ(risen["dqt.upd"]["p"], 1);
}

TEST_F(ContestsTest, ATrainingFeedsTheMissionAndEachCheckPointPaysOnce) {
    play(PlayerKind::VETERAN);
    // The veteran's seeded points are already past the first check point, so the training is to
    // reach the second.
    EXPECT_EQ(player().checkpointsPaid, 1);
    const int chips = player().items.at(110);
    const Heard ordered = ask("act.uta", {{"cid", 1}, {"uid", SWORDSMAN}, {"c", 100}, {"m", false}, {"em", false}});
    ASSERT_EQ(ordered.refusal(), std::nullopt);
    // Waits exactly as long as the answer says the training takes, since the points come with its
    // end.
    const Heard trained = wait(ordered["utq.add"]["utq"][0]["t"].toInt());
    EXPECT_GT(player().dailyPoints, 80);
    ASSERT_EQ(player().checkpointsPaid, 2) << player().dailyPoints;
    const Json popups = trained["pup.add"]["pup"];
    // A single popup: the first check point must not be paid again together with the second.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["pid"], POPUP_GIFT);
    EXPECT_FALSE(popups[0]["prs"].isNull());
    EXPECT_EQ(player().items.at(110), chips) << "the second check point's present is no chip";

    const int items = static_cast<int>(player().items.size());
    // One point more crosses no further check point, so there must be neither a popup nor a new
    // item.
    EXPECT_TRUE(changed([](Turn& turn) { turn.player.dailyPoints += 1; })["pup.add"].isNull());
    EXPECT_EQ(static_cast<int>(player().items.size()), items);
}

TEST_F(ContestsTest, AMissionEndsWithPlacesPrizesAndATrophyAndTheNextTypeBegins) {
    play(PlayerKind::VETERAN);
    // The mission's end is stored as a moment, so the time for which the player's record was last
    // brought up to date is taken off to get a length for wait.
    const Time left = [&] {
        for (const Job& job : player().jobs) {
            if (job.kind == DAILY_MISSION) return job.ends;
        }
        return Time{0};
    }() - player().updated;
    // Enough points to put him first when the mission closes.
    changed([](Turn& turn) { turn.player.dailyPoints = 10'000'000; });
    // Read after the edit and before the wait, so that the gain can only come from that time.
    const int money = player().money;
    const Heard ended = wait(left);

    EXPECT_EQ(player().lastMission.place, 1);
    EXPECT_EQ(player().lastMission.points, 10'000'000);
    EXPECT_EQ(lettersOf(MISSION_PRIZE_LETTER), 2) << "one seeded, one won";
    EXPECT_EQ(lettersOf(NEW_LEGENDARY_LETTER), 1);
    EXPECT_GT(player().money, money);
    ASSERT_EQ(ended["lac.upd"]["lac"].size(), 1u);
    EXPECT_EQ(ended["lac.upd"]["lac"][0]["c"], 1);
    // The seeded mission is of type 1, and the one after it must be the next type and not the same
    // again.
    EXPECT_EQ(ended["dqt.add"]["dqt"]["qid"], 2);
    EXPECT_EQ(ended["dqt.add"]["pp"], 1);
    // The new mission counts from nothing, and its check points can be paid anew.
    EXPECT_EQ(player().dailyPoints, 0);
    EXPECT_EQ(player().checkpointsPaid, 0);
    // The trophy is a part of the might.
    EXPECT_GT(ended["pwr.upd"]["pws"][3]["v"].toNumber(), 0);
}

TEST_F(ContestsTest, TheRatingListsAnswerEachTypeAndRefuseWhatTheyDoNotRank) {
    play(PlayerKind::VETERAN);
    const Heard week = ask("act.rtw", {{"rid", 1}});
    EXPECT_THAT(week.names(), ElementsAre("rtn.rtw", "act.rtw"));
    const Json list = week["rtn.rtw"]["rtn"];
    expectRanked(list["lst"], "r");
    EXPECT_EQ(list["rid"], 1);
    EXPECT_GT(list["t"].toInt(), 0);
    EXPECT_LE(list["t"].toInt(), WEEK);
    EXPECT_GT(list["p"].toInt(), 0);
    // A ruler below the end of the list still hears his place in p, but has no row, for which
    // placeIn gives 0.
    EXPECT_EQ(placeIn(list["lst"], player().id), list["p"].toInt() <= LIST_LENGTH ? list["p"].toInt() : 0);

    // These are the types that rank rulers; type 6 ranks alliances and is answered by act.rat.
    for (const int category : {1, 2, 3, 7, 8}) {
        SCOPED_TRACE(category);
        expectRanked(ask("act.rtt", {{"rid", category}})["rtn.rtt"]["rtn"]["lst"], "r");
        expectRanked(ask("act.rtn", {{"rid", category}})["rtn.rtn"]["rtn"]["lst"], "r");
    }
    const Json alliances = ask("act.rat")["rtn.alt"]["alt"];
    EXPECT_EQ(alliances["rid"], 6);
    ASSERT_GE(alliances["lst"].size(), 6u);
    EXPECT_TRUE(alliances["lst"][0]["aln"].has("g"));
    EXPECT_GT(alliances["p"].toInt(), 0);

    // Besides numbers that are no type of ruler list, this tries a missing value and the text "1",
    // which must not pass for the number.
    for (const Json& odd : {Json(), Json(0), Json(4), Json(5), Json(6), Json(9), Json("1"), Json(-1)}) {
        for (const char* name : {"act.rtw", "act.rtn", "act.rtt"}) {
            EXPECT_EQ(ask(name, {{"rid", odd}}).refusal(), Refusal::NOT_NOW) << name << ' ' << odd;
        }
    }
}

TEST_F(ContestsTest, TheVeteransFiguresShowInHisOwnCounts) {
    const Heard login = play(PlayerKind::VETERAN);
    std::map<int, Json> counts;
    const Json rows = login["rtn.upd"]["rt"];
    // Sorted by type first, so that the checks do not hang on the order of the rows.
    for (const Json& row : rows.items()) counts[row["rid"].toInt()] = row;
    EXPECT_EQ(counts[1]["rc"], 41'500);
    EXPECT_EQ(counts[3]["rt"], 5'400'000);
    EXPECT_EQ(counts[7]["rc"], 2'350);
    EXPECT_GT(counts[8]["rt"].toNumber(), 0);
    // His own figure is part of the alliance's sum, so the sum must be the greater.
    EXPECT_GT(counts[6]["rt"].toNumber(), counts[8]["rt"].toNumber()) << "his alliance is more than him";
}

TEST_F(ContestsTest, TwoRealmsOfOneSeedGiveTheSameListsAndSpins) {
    const auto lists = [&] {
        // Starts anew each time, so two calls give two realms and not two looks at one.
        play(PlayerKind::VETERAN);
        // The elements in braces are evaluated from left to right, so the requests go out in the
        // same order each time. The two spins at the end show that the second draw repeats as well
        // as the first.
        return Json::array({ask("act.qld")["dqt.ldr"], ask("act.qlp")["dqt.ldp"],
                            ask("act.rtw", {{"rid", 3}})["rtn.rtw"]["rtn"]["lst"],
                            ask("act.rtn", {{"rid", 7}})["rtn.rtn"]["rtn"]["lst"], ask("act.rlt")["rlt.awd"],
                            ask("act.rlt")["rlt.awd"]});
    };
    const Json first = lists();
    const Json second = lists();
    EXPECT_EQ(first, second);
    // A different seed must give different results, or the equality above would also hold for
    // lists that ignore the seed.
    options.seed = options.seed + 1;
    EXPECT_NE(lists(), first);
}

TEST_F(ContestsTest, AtTheWeeksEndTheTenthPlaceGetsItsCrystalsAndTheWinnersListIsTheWeeks) {
    play(PlayerKind::VETERAN);
    const Time left = ask("act.rtw", {{"rid", 2}})["rtn.rtw"]["rtn"]["t"].toInt();
    // Goes to the last minute of the week first, because the others' values grow with time and the
    // gap has to be measured late.
    wait(left - 60);
    // Between the tenth and the eleventh of the week's last hour.
    const Json list = ask("act.rtw", {{"rid", 2}})["rtn.rtw"]["rtn"]["lst"];
    std::vector<Json> others;
    for (const Json& entry : list.items()) {
        // Without his own row, others[8] is the ninth of the rest and others[9] the tenth.
        if (entry["uid"].toInt() != player().id) others.push_back(entry);
    }
    ASSERT_GE(others.size(), 11u);
    const double between = (others[8]["r"].toNumber() + others[9]["r"].toNumber()) / 2;
    // There must be a real gap. With 300 and 200 he is given 250 and has nine rulers above him,
    // which makes him tenth; with equal values the ids would decide.
    ASSERT_GT(others[8]["r"].toNumber(), others[9]["r"].toNumber());
    changed([&](Turn& turn) { turn.player.weekDeeds[DEFENCE] = between; });
    EXPECT_EQ(ask("act.rtw", {{"rid", 2}})["rtn.rtw"]["rtn"]["p"], 10);

    const int money = player().money;
    const int letters = lettersOf(RATING_PRIZE_LETTER);
    // Sixty seconds were left, so this ends a minute into the new week.
    const Heard ended = wait(120);
    EXPECT_EQ(lettersOf(RATING_PRIZE_LETTER), letters + 1);
    // The week also sees a global event end, whose places bring trophies of their own kind.
    EXPECT_EQ(std::ranges::count_if(player().letters,
                                    [](const Letter& letter) {
                                        // The kind is tested first, so only letters about a trophy
                                        // have their text read as JSON.
                                        return letter.subtype == NEW_LEGENDARY_LETTER &&
                                               Json::parse(letter.text)["lat"] == 3;
                                    }),
              0)
        << "the tenth gets no trophy";
    // At least 25 and not exactly, as other prizes may fall due in the same two minutes.
    EXPECT_GE(player().money, money + 25);
    const Json winners = ask("act.rtn", {{"rid", 2}})["rtn.rtn"]["rtn"];
    EXPECT_EQ(placeIn(winners["lst"], player().id), 10);
    EXPECT_EQ(winners["p"], 10);
    // An entry that is gone counts as 0 here, so it does not matter whether the deeds are removed
    // or set back.
    EXPECT_EQ(valueAt(player().weekDeeds, int{DEFENCE}, 0.0), 0) << "the new week begins from nothing";
    EXPECT_NE(ended["rtn.upd"].isNull(), true);
}

} // namespace
} // namespace qm::sandbox
