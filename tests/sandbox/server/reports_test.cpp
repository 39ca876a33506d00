/*
 * Checks a founded veteran's reports, both as the realm stores them and as they reach the client.
 * The fixture logs the veteran in before a test begins; the tests then copy his reports, open them
 * over the wire by key, or read the realm's records directly. The key in "mkk" ties together a
 * report's list header, its opened body and the copy that his alliance keeps.
 */
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

class ReportsTest : public SandboxTest {
protected:
    void SetUp() override {
        play(PlayerKind::VETERAN);
        wire->take();
    }

    /// Taken first: a request may replace the player's record.
    std::vector<Report> reports() const { return player().reports; }

    // Exactly two commands must answer, the body in "mal.opn" and then the "act.obm" itself. A
    // failed expectation here does not stop the test that called.
    Json open(const std::string& key) {
        const Heard opened = ask("act.obm", {{"mkk", key}});
        EXPECT_THAT(opened.names(), ElementsAre("mal.opn", "act.obm"));
        return opened["mal.opn"]["mal"][0];
    }
};

TEST_F(ReportsTest, TheVeteranIsFoundedWithAReportOfEveryKind) {
    std::set<std::tuple<int, int, int>> kinds; // type, subtype, result
    std::set<int> reasons;
    // The loop runs over the copy that reports() returned, which the requests of open() cannot
    // change or move.
    for (const Report& report : reports()) {
        const Json body = open(report.key);
        kinds.emplace(body["tid"].toInt(), body["p"].toInt(), body["rid"].toInt());
        if (body.has("fr")) reasons.insert(body["fr"].toInt());
        // Read from the copy made before the opening, so this tells how the report was founded and
        // not what open() did to it.
        EXPECT_FALSE(report.unread);
    }
    using Kind = std::tuple<int, int, int>;
    // A superset, so the founding may file further kinds without breaking the test, but none of
    // these may be missing.
    EXPECT_THAT(kinds, IsSupersetOf(std::vector<Kind>{{BATTLE_REPORT, ATTACKED, WON},
                                                      {BATTLE_REPORT, ATTACKED, LOST},
                                                      {BATTLE_REPORT, SPIED, WON},
                                                      {BATTLE_REPORT, SPIED, LOST},
                                                      {BATTLE_REPORT, SPIED_ON, WON},
                                                      {BATTLE_REPORT, DEFENDED, WON},
                                                      {BATTLE_REPORT, DEFENDED, LOST},
                                                      {BATTLE_REPORT, ATTACKED_TOGETHER, WON},
                                                      {BATTLE_REPORT, ATTACKED_TOGETHER, LOST},
                                                      {BATTLE_REPORT, DEFENDED_AGAINST_MANY, WON},
                                                      {HELP_REPORT, 0, 0},
                                                      {FAILED_SPYING, 0, LOST},
                                                      {FAILED_ATTACK, 0, LOST},
                                                      {FAILED_HELP, 0, LOST}}));
    EXPECT_THAT(reasons, Contains(7));
    // One from before the wounded can be healed.
    const Time now = unixTimeMs() / 1000;
    // Dates are in seconds: a report sent fifteen days ago satisfies this, one sent thirteen days
    // ago does not.
    EXPECT_TRUE(std::ranges::any_of(reports(), [&](const Report& each) { return each.sent < now - 14 * DAY; }));
}

/// The mailbox lists reports by key, the largest first, so the keys of the veteran's past, filed at his founding in
/// no order of their dates, grow with those dates, and each body and alliance's copy names its report's key.
TEST_F(ReportsTest, KeysGrowWithTheDatesOfTheReportsAndTheirBodiesNameThem) {
    const auto all = reports();
    // With fewer than two reports the loop below would compare nothing.
    ASSERT_GE(all.size(), 10u);
    for (std::size_t index = 1; index < all.size(); ++index) {
        // Two neighbours may share a date but not a key. Keys are compared as numbers, because as
        // text "10" would come before "9".
        EXPECT_LE(all[index - 1].sent, all[index].sent) << all[index].key;
        EXPECT_LT(std::stoll(all[index - 1].key), std::stoll(all[index].key))
            << all[index - 1].sent << " before " << all[index].sent;
    }
    for (const Report& report : all) {
        EXPECT_EQ(open(report.key)["mkk"].text(), report.key);
        EXPECT_EQ(Json::parse(report.header)["mkk"].text(), report.key);
    }
    const Alliance* alliance = allianceOf(server->realm(), player().id);
    ASSERT_NE(alliance, nullptr);
    // Only the attacks must be there; an empty list of defences passes.
    ASSERT_FALSE(alliance->attacks.empty());
    for (const auto* list : {&alliance->attacks, &alliance->defences}) {
        for (const Report& copy : *list) {
            EXPECT_EQ(Json::parse(copy.body)["mkk"].text(), copy.key);
            // The alliance may hold battles that are not in the player's own mailbox. For those
            // only the key in the body is checked; for a shared one the dates must agree as well.
            const auto own = std::ranges::find(all, copy.key, &Report::key);
            if (own != all.end()) EXPECT_EQ(own->sent, copy.sent) << copy.key;
        }
    }

    // A battle of now comes last, with the largest key.
    server->change([](Turn& turn) {
        fileReport(turn, turn.player, Json::object({{"gid", BATTLE_REPORTS}, {"tid", BATTLE_REPORT}, {"p", ATTACKED}}));
    });
    // `all` still holds the list from before the change, so its last key is the largest of the old
    // ones. The front key staying the same shows that the new report went to the end and pushed no
    // old one out.
    EXPECT_LT(std::stoll(all.back().key), std::stoll(reports().back().key));
    EXPECT_EQ(reports().front().key, all.front().key);
}

/// The realm tells one story: friends of the veteran's, and rulers whose peace pact holds, neither march on him nor
/// fought him in the battles that his reports and his alliance's lists tell.
TEST_F(ReportsTest, NoFriendOfTheVeteransMarchesOnHimOrFoughtHim) {
    for (const std::uint32_t seed : {0u, 1u, 7u, 8u}) {
        // Seed 0 stands for the server that SetUp() started, with the seed in `options` untouched.
        // For the other seeds play() replaces the server, which is why the realm, the player and
        // the alliance are looked up anew in each pass.
        if (seed != 0) {
            options.seed = seed;
            play(PlayerKind::VETERAN);
        }
        const Realm& realm = server->realm();
        const Player& me = player();
        const Alliance* own = allianceOf(realm, me.id);
        ASSERT_NE(own, nullptr);
        // A target counts as the veteran's if his city stands there, or if the land belongs to him
        // or to his alliance. The city's owner is compared by address, so `me` must refer to the
        // realm's own record and not to a copy.
        const auto isMine = [&](Site site) {
            const Place land = landAt(realm, site);
            return cityAt(realm, site).player == &me || land.owner == me.id || land.alliance == own->id;
        };
        int marches = 0;
        for (const Squad& squad : realm.squads) {
            // Marches of other kinds, such as help from a friend, are rightly on their way to him
            // and are passed over.
            if ((squad.march != ATTACK && squad.march != SPY) || !isMine(squad.place)) continue;
            ++marches;
            const Player& sender = realm.players.at(squad.owner);
            EXPECT_TRUE(mayMarchOn(realm, sender, me))
                << sender.firstName << " " << sender.lastName << ", seed " << seed;
        }
        // Without a hostile march the loop above would have proved nothing.
        EXPECT_GT(marches, 0) << "somebody's spies are on their way, seed " << seed;

        const auto ids = [](const Json& side, const Json& more) {
            // The braces make a list that holds the leader's id; parentheses would make one of
            // that many zeros. The ids of those who joined him follow, and zeros are dropped: a
            // leader 5 with companions 7 and 0 gives 5 and 7.
            std::vector<int> found{side["usr"]["uid"].toInt()};
            for (const Json& each : more.items()) found.push_back(each["usr"]["uid"].toInt());
            std::erase(found, 0);
            return found;
        };
        // Pointers into the realm's own lists, good only because no request or change follows
        // before they are read. A battle that stands in both the player's and the alliance's list
        // is checked twice, which does no harm.
        std::vector<const Report*> battles;
        for (const auto* list : {&me.reports, &own->attacks, &own->defences}) {
            for (const Report& report : *list) battles.push_back(&report);
        }
        int fought = 0;
        for (const Report* report : battles) {
            const Json body = Json::parse(report->body);
            if (body["tid"] != BATTLE_REPORT) continue;
            // Each attacker is paired with each defender, companions included: two against three
            // makes six pairs.
            for (const int attacker : ids(body["atc"], body["ats"])) {
                for (const int defender : ids(body["def"], body["rnf"])) {
                    ++fought;
                    EXPECT_FALSE(areFriends(realm, attacker, defender))
                        << attacker << " against " << defender << " in \"" << body["t"].text() << "\", seed " << seed;
                }
            }
        }
        EXPECT_GT(fought, 0);
    }
}

TEST_F(ReportsTest, ABodyNamesEachSideWithPortraitLevelAndAllianceAndTheListShowsTheSidesAlone) {
    const auto all = reports();
    // Searched in the named copy, since an iterator into a temporary list could not be read. The
    // report is then copied, and its key serves for both the opening and the second login.
    const Report won = *std::ranges::find_if(all, [](const Report& each) {
        const Json header = Json::parse(each.header);
        return header["tid"] == BATTLE_REPORT && header["p"] == ATTACKED && header["uid"].toInt() > 0;
    });
    const Json body = open(won.key);
    for (const char* side : {"atc", "def"}) {
        const Json& user = body[side]["usr"];
        EXPECT_GT(user["ul"].toInt(), 0) << side;
        EXPECT_TRUE(user.has("ph")) << side;
        EXPECT_TRUE(user["aln"].has("t")) << side;
        EXPECT_FALSE(body[side]["unt"].isNull()) << side;
    }
    EXPECT_TRUE(body.has("gp"));
    EXPECT_TRUE(body["prs"].isArray());

    const Heard state = logIn();
    // Set when the row is found; otherwise a list without this report would pass unnoticed.
    bool listed = false;
    // Goes through the commands one by one, because looking up "mal.add" by name would give only
    // the last of them.
    for (const Json& command : state.commands) {
        if (command["e"] != "mal.add") continue;
        for (const Json& row : command["mal"].items()) {
            if (row["mkk"] != won.key) continue;
            listed = true;
            EXPECT_TRUE(row["def"].has("usr"));
            EXPECT_FALSE(row["def"].has("unt")) << "the list carries no troops";
        }
    }
    EXPECT_TRUE(listed);
}

TEST_F(ReportsTest, HelpReportsHaveNoOutcomeAndFailuresOnlyTheirDefender) {
    for (const Report& report : reports()) {
        const Json body = open(report.key);
        if (body["tid"] == HELP_REPORT) {
            EXPECT_EQ(body["rid"], 0);
            EXPECT_THAT(body["did"].toInt(), AnyOf(HELP_ARRIVED, HELP_LEFT));
            EXPECT_TRUE(body.has("atc") && body.has("def"));
        }
        // Relies on the numbering of the kinds: failures from FAILED_SPYING upwards, help reports
        // below it. A help report caught here would fail, as its body has the "atc" that is denied
        // to failures.
        if (body["tid"].toInt() >= FAILED_SPYING) {
            EXPECT_TRUE(body.has("fr"));
            EXPECT_TRUE(body.has("def"));
            EXPECT_FALSE(body.has("atc"));
        }
    }
    // Letters have keys too, but "act.obm" must not open one. The key is copied because the
    // request may replace the player's record.
    const std::string letter = player().letters.front().key;
    EXPECT_EQ(ask("act.obm", {{"mkk", letter}}).refusal(), Refusal::NOT_NOW);
    EXPECT_EQ(ask("act.obm", {{"mkk", "x"}}).refusal(), Refusal::NOT_NOW);
}

} // namespace
} // namespace qm::sandbox
