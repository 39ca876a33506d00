#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/sandbox_fixture.hpp"
#include "sandbox/server/view.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;
using AlliancesTest = SandboxTest;

std::optional<Json> memberIn(const Json& list, int id) {
    for (const Json& member : list.items()) {
        if (member["uid"] == id) return member;
    }
    return std::nullopt;
}

TEST(Snapshot, AMomentGoneIsSentAsTheSecondsSinceAndChangesOnlyWhenItMoves) {
    const Feed feed{.add = "mmb.add", .update = "mmb.upd", .remove = "mmb.rmv", .field = "mbl"};
    Snapshot first;
    first.row(feed, "1", {{"uid", 1}, {"v", since(1000)}});
    const Json::Items told = first.changesSince({}, 1600);
    ASSERT_THAT(told, SizeIs(1));
    EXPECT_EQ(told[0]["mbl"][0]["v"], 600);

    Snapshot same;
    same.row(feed, "1", {{"uid", 1}, {"v", since(1000)}});
    EXPECT_THAT(same.changesSince(first, 5000), IsEmpty());
    Snapshot later;
    later.row(feed, "1", {{"uid", 1}, {"v", since(4000)}});
    const Json::Items moved = later.changesSince(same, 4500);
    ASSERT_THAT(moved, SizeIs(1));
    EXPECT_EQ(moved[0]["e"], "mmb.upd");
    EXPECT_EQ(moved[0]["mbl"][0]["v"], 500);
    // A start that lies ahead reads as now.
    Snapshot ahead;
    ahead.row(feed, "1", {{"uid", 1}, {"v", since(9000)}});
    EXPECT_EQ(ahead.changesSince({}, 4500)[0]["mbl"][0]["v"], 0);
}

/// Two veterans are deputies of one alliance: each sees the other come and go.
TEST_F(AlliancesTest, AFellowMembersComingAndGoingIsPushedAndHisLastVisitFollows) {
    const Heard rowan = play(PlayerKind::VETERAN);
    const int rowanId = player().id;
    ASSERT_THAT(rowan.names(), Contains("aln.uon"));
    EXPECT_EQ(rowan["aln.uon"]["uid"], rowanId);

    auto first = std::move(wire);
    const Heard bob = logIn("bob");
    const int bobId = player().id;
    ASSERT_NE(bobId, rowanId);
    // Both are online, each at his own login.
    std::set<int> online;
    for (const Json& command : bob.commands) {
        if (command["e"] == "aln.uon") online.insert(command["uid"].toInt());
    }
    EXPECT_THAT(online, IsSupersetOf({rowanId, bobId}));
    // Presence is not a change of the member's row.
    const Heard came = first->take();
    EXPECT_EQ(came["aln.uon"]["uid"], bobId);
    EXPECT_THAT(came.names(), Contains("mmb.ins"));
    EXPECT_THAT(came.names(), Not(Contains("mmb.upd")));

    wait(30);
    first->take();
    const Time left = server->realm().players.at(bobId).updated;
    wire.reset();
    rest();
    const Heard went = first->take();
    EXPECT_EQ(went["aln.uof"]["uid"], bobId);
    const auto row = memberIn(went["mmb.upd"]["mbl"], bobId);
    ASSERT_TRUE(row);
    EXPECT_FALSE(server->realm().players.at(bobId).online);
    EXPECT_GE(server->realm().players.at(bobId).lastSeen, left);
    EXPECT_EQ((*row)["v"], 0);

    wire = std::move(first);
    wait(600);
    const Heard again = ask("act.gch");
    EXPECT_THAT(again.names(), Not(Contains("mmb.upd")));
}

/// The client keeps the list of alliances that he applied to: the first goes whole, the next joins it.
TEST_F(AlliancesTest, TheApplicationsOfAPlayerAreAListThatGrowsAndShrinks) {
    play(PlayerKind::NEW);
    const int me = player().id;
    const auto apply = [&](int allianceId, const std::string& key) {
        server->change([&](Turn& turn) {
            turn.realm.alliances.at(allianceId)
                .applications.push_back({.key = key, .player = me, .text = "let me in", .sent = turn.now()});
        });
        rest();
        return wire->take();
    };
    const Heard first = apply(1, "a1");
    EXPECT_EQ(first["alr.add"]["alr"], Json::parse(R"([{"aid":1}])"));
    const Heard second = apply(3, "a3");
    EXPECT_THAT(second.names(), Not(Contains("alr.add")));
    EXPECT_EQ(second["alr.upd"]["alr"], Json::parse(R"([{"aid":3}])"));

    // Admission withdraws every other application, and an invitation to him.
    server->change([&](Turn& turn) {
        turn.realm.alliances.at(4).invitations.push_back({.key = "i4", .player = me});
        admit(turn.realm, turn.realm.alliances.at(1), me, Alliance::SOLDIER);
    });
    rest();
    const Heard joined = wire->take();
    EXPECT_EQ(joined["alr.rmv"]["alr"].items().size(), 2U);
    EXPECT_EQ(joined["aln.add"]["aln"]["aid"], 1);
    EXPECT_EQ(joined["aln.add"]["aln"]["rid"], Alliance::SOLDIER);
    for (const auto& [id, alliance] : server->realm().alliances) {
        EXPECT_THAT(alliance.applications, IsEmpty()) << id;
        EXPECT_THAT(alliance.invitations, IsEmpty()) << id;
    }
}

TEST_F(AlliancesTest, TheAllianceShowsItsStatusMightAndPlaceAndAMembersSpecialization) {
    const Heard state = play(PlayerKind::VETERAN);
    const int me = player().id;
    const Json own = state["aln.add"]["aln"];
    EXPECT_EQ(own["sid"], server->realm().alliances.at(VETERANS_ALLIANCE).status);
    EXPECT_GT(own["r"].toNumber(), 0);
    EXPECT_GE(own["p"].toInt(), 1);
    EXPECT_EQ(own["ldr"]["pwt"].isNumber(), true);

    server->change([&](Turn& turn) {
        Alliance& alliance = turn.realm.alliances.at(VETERANS_ALLIANCE);
        alliance.specializations[me] = "quartermaster";
        alliance.status = Alliance::BY_APPLICATION;
    });
    rest();
    const Heard changed = wire->take();
    EXPECT_EQ(changed["aln.upd"]["aln"]["sid"], Alliance::BY_APPLICATION);
    const auto row = memberIn(changed["mmb.upd"]["mbl"], me);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["s"], "quartermaster");

    // Places run by might, each once.
    std::map<int, double> mightAt;
    std::vector<int> ids;
    for (const auto& [id, alliance] : server->realm().alliances) ids.push_back(id);
    for (const int id : ids) {
        const Json card = ask("act.ain", {{"aid", id}})["aln.inf"]["aln"];
        EXPECT_FALSE(mightAt.contains(card["p"].toInt())) << id;
        mightAt[card["p"].toInt()] = card["r"].toNumber();
    }
    ASSERT_EQ(mightAt.begin()->first, 1);
    for (auto place = mightAt.begin(); std::next(place) != mightAt.end(); ++place) {
        EXPECT_GE(place->second, std::next(place)->second) << place->first;
    }
}

TEST(AllianceMessage, WhatAPlayerWritesIsCleanedAndCut) {
    EXPECT_EQ(cleanMessage("  hail\u0007 friends \n"), "hail friends");
    EXPECT_EQ(cleanMessage(std::string(400, 'x')).size(), MAX_MESSAGE);
    // Cut by characters, not bytes.
    std::string cyrillic;
    for (int each = 0; each < 400; ++each) cyrillic += "\xD0\x96";
    EXPECT_EQ(cleanMessage(cyrillic).size(), 2 * MAX_MESSAGE);
}

} // namespace
} // namespace qm::sandbox
