/*
 * These tests cover what members of an alliance see of each other and what they may do by rank,
 * from presence and last visits to titles, descriptions, disbanding and the squads that go home
 * when someone parts. Feeds are checked from the wire: a list goes whole at first and afterwards
 * as rows added, changed or removed. The shared wire member is the connection that ask and player
 * speak for, so tests with two players move it aside and back again. Changes written straight into
 * the realm need a rest before their pushes are read, and a take before the next step if those
 * pushes are not wanted. Several tests run their cases in order on one realm, where an earlier
 * success is the ground for a later refusal.
 */
#include "platform/runtime/main_loop.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/realm_file.hpp"
#include "sandbox/server/sandbox_fixture.hpp"
#include "sandbox/server/view.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;
/// The server's rulers act when the server wakes, which on a test's clock the test asks for.
class AlliancesTest : public SandboxTest {
protected:
    // Makes one leap of the clock and wakes the server once, however long the time. What the
    // server did on waking is returned, so a caller that wants several rounds has to call this
    // several times.
    Heard later(Time seconds) {
        mainLoop().clock().setUnixTime(Milliseconds(unixTimeMs() + seconds * 1000));
        server->wake();
        rest();
        return wire->take();
    }
};

// Gives a copy of the member's row, or nothing when the list has no row with that id, so it can be
// tested directly as present or absent.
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
    // Compared with an empty snapshot the row is new. The start at 1000 is told as 600 seconds at
    // the moment 1600.
    const Json::Items told = first.changesSince({}, 1600);
    ASSERT_THAT(told, SizeIs(1));
    EXPECT_EQ(told[0]["mbl"][0]["v"], 600);

    Snapshot same;
    same.row(feed, "1", {{"uid", 1}, {"v", since(1000)}});
    // At 5000 the same start would read as 4000 seconds instead of 600, yet nothing is sent: the
    // starts are compared, not the ages. Otherwise each passing second would push a row for each
    // member.
    EXPECT_THAT(same.changesSince(first, 5000), IsEmpty());
    Snapshot later;
    later.row(feed, "1", {{"uid", 1}, {"v", since(4000)}});
    // The start has moved from 1000 to 4000, so the row goes out as an update, with 4500 less
    // 4000, that is 500.
    const Json::Items moved = later.changesSince(same, 4500);
    ASSERT_THAT(moved, SizeIs(1));
    EXPECT_EQ(moved[0]["e"], "mmb.upd");
    EXPECT_EQ(moved[0]["mbl"][0]["v"], 500);
    // A start that lies ahead reads as now.
    Snapshot ahead;
    ahead.row(feed, "1", {{"uid", 1}, {"v", since(9000)}});
    // The start lies 4500 seconds ahead, and the age is held at zero instead of turning negative.
    EXPECT_EQ(ahead.changesSince({}, 4500)[0]["mbl"][0]["v"], 0);
}

/// Two veterans are deputies of one alliance: each sees the other come and go.
TEST_F(AlliancesTest, AFellowMembersComingAndGoingIsPushedAndHisLastVisitFollows) {
    const Heard rowan = play(PlayerKind::VETERAN);
    const int rowanId = player().id;
    // Gathers the ids from the events of coming online. They are a set, so a repeated event does
    // not count twice.
    const auto onlineIn = [](const Heard& heard) {
        std::set<int> online;
        for (const Json& command : heard.commands) {
            if (command["e"] == "aln.uon") online.insert(command["uid"].toInt());
        }
        return online;
    };
    EXPECT_THAT(onlineIn(rowan), Contains(rowanId));

    // Keeps Rowan's connection alive while the login below puts Bob's in its place. From then on
    // player() means Bob.
    auto first = std::move(wire);
    const Heard bob = logIn("bob");
    const int bobId = player().id;
    ASSERT_NE(bobId, rowanId);
    // Both are online, each at his own login.
    EXPECT_THAT(onlineIn(bob), IsSupersetOf({rowanId, bobId}));
    // Presence is not a change of the member's row. The rulers whose squads the newcomer's wars stand up have grown
    // in might, and their rows say so.
    const Heard came = first->take();
    // Exactly Bob: Rowan was told of himself at his own login and is not told again.
    EXPECT_THAT(onlineIn(came), ElementsAre(bobId));
    EXPECT_THAT(came.names(), Contains("mmb.ins"));
    EXPECT_FALSE(memberIn(came["mmb.upd"]["mbl"], bobId));
    EXPECT_FALSE(memberIn(came["mmb.upd"]["mbl"], rowanId));

    wait(30);
    // Empties Rowan's wire, so that what he hears next comes from Bob's leaving.
    first->take();
    // Bob's last update before he goes, which serves as the lower bound for his last visit.
    const Time left = server->realm().players.at(bobId).updated;
    // Dropping the connection is how Bob leaves; the server notices it during the rest.
    wire.reset();
    rest();
    const Heard went = first->take();
    EXPECT_EQ(went["aln.uof"]["uid"], bobId);
    // The client takes the last visit only from a row that joins its list: his is taken out and joins anew.
    EXPECT_TRUE(memberIn(went["mmb.rmv"]["mbl"], bobId));
    const auto row = memberIn(went["mmb.ins"]["mbl"], bobId);
    ASSERT_TRUE(row);
    EXPECT_FALSE(memberIn(went["mmb.upd"]["mbl"], bobId));
    EXPECT_FALSE(server->realm().players.at(bobId).online);
    EXPECT_GE(server->realm().players.at(bobId).lastSeen, left);
    // Told as seconds since the visit, so a ruler who has left this moment stands at zero.
    EXPECT_EQ((*row)["v"], 0);

    // Rowan's connection becomes the current one again, which wait and ask need now that Bob's is
    // gone.
    wire = std::move(first);
    wait(600);
    const Heard again = ask("act.gch");
    // Ten minutes later Bob's last visit is older but has not moved, so no row is sent.
    EXPECT_THAT(again.names(), Not(Contains("mmb.upd")));
}

/// The client keeps the list of alliances that he applied to: the first goes whole, the next joins it.
TEST_F(AlliancesTest, TheApplicationsOfAPlayerAreAListThatGrowsAndShrinks) {
    play(PlayerKind::NEW);
    const int me = player().id;
    // Writes the application into the realm without a request, so neither the player's level nor
    // the alliance's status has a say, and returns what the client was pushed for it.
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
    // Only the new row is sent. The client adds it to the list that it has, so alliance 1 is not
    // named again.
    EXPECT_EQ(second["alr.upd"]["alr"], Json::parse(R"([{"aid":3}])"));

    // Admission withdraws every other application, and an invitation to him.
    server->change([&](Turn& turn) {
        turn.realm.alliances.at(4).invitations.push_back({.key = "i4", .player = me});
        // The server's own admission is called, not a plain insertion into the members, because
        // the clearing of his other requests is part of it.
        admit(turn.realm, turn.realm.alliances.at(1), me, Alliance::SOLDIER);
    });
    rest();
    const Heard joined = wire->take();
    // Both applications go, the one to alliance 3 and also the one that was granted by alliance 1.
    EXPECT_EQ(joined["alr.rmv"]["alr"].items().size(), 2U);
    EXPECT_EQ(joined["aln.add"]["aln"]["aid"], 1);
    EXPECT_EQ(joined["aln.add"]["aln"]["rid"], Alliance::SOLDIER);
    // The check asks for empty lists in the whole realm, so it also relies on no other ruler
    // having a request open in a new player's realm.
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

    // Two changes of different kinds are made at once: the status must come with the alliance's
    // record and the specialization with the member's row.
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
    // The ids are gathered beforehand, so the loop does not stand inside the realm's map while the
    // server answers its requests.
    std::vector<int> ids;
    for (const auto& [id, alliance] : server->realm().alliances) ids.push_back(id);
    for (const int id : ids) {
        const Json card = ask("act.ain", {{"aid", id}})["aln.inf"]["aln"];
        // A place met twice would overwrite the might noted for it, so it is caught before the
        // entry is written.
        EXPECT_FALSE(mightAt.contains(card["p"].toInt())) << id;
        mightAt[card["p"].toInt()] = card["r"].toNumber();
    }
    ASSERT_EQ(mightAt.begin()->first, 1);
    // The map is ordered by place, so neighbours can be compared: the might at place 1 must be no
    // less than that at place 2, and so on. Equal might is allowed.
    for (auto place = mightAt.begin(); std::next(place) != mightAt.end(); ++place) {
        EXPECT_GE(place->second, std::next(place)->second) << place->first;
    }
}

TEST(AllianceMessage, WhatAPlayerWritesIsCleanedAndCut) {
    // The control character goes without leaving a blank of its own, and the blanks and the line
    // break at the ends are trimmed.
    EXPECT_EQ(cleanMessage("  hail\u0007 friends \n"), "hail friends");
    EXPECT_EQ(cleanMessage(std::string(400, 'x')).size(), MAX_MESSAGE);
    // Cut by characters, not bytes.
    std::string cyrillic;
    // One Cyrillic letter of two bytes. The 400 letters make 800 bytes, and after the cut there
    // remain MAX_MESSAGE letters, hence twice as many bytes. A cut by bytes would leave half of
    // that and could split a letter.
    for (int each = 0; each < 400; ++each) cyrillic += "\xD0\x96";
    EXPECT_EQ(cleanMessage(cyrillic).size(), 2 * MAX_MESSAGE);
}

/// The veteran is a deputy of the Wardens; these tests move the ranks about him.
class MembershipTest : public SandboxTest {
protected:
    void SetUp() override {
        play(PlayerKind::VETERAN);
        me = player().id;
    }

    const Alliance& wardens() const { return server->realm().alliances.at(VETERANS_ALLIANCE); }
    // Zero stands for someone who is not a member, which is how the tests see that a ruler has
    // left.
    int rankOf(int id) const { return valueAt(wardens().members, id, 0); }
    /// A bot of the alliance with that rank, made so if need be.
    int botOfRank(int rank) {
        // Prefers a bot that has the rank already, and otherwise gives it to the first bot that is
        // neither the veteran nor the leader. That may be a bot returned by an earlier call for
        // another rank, so take care when adding calls in front of the others. Zero comes back if
        // no bot can be found.
        int found = 0;
        for (const auto& [id, each] : wardens().members) {
            if (id != me && each == rank && server->realm().players.at(id).bot) found = id;
        }
        if (found != 0) return found;
        server->change([&](Turn& turn) {
            Alliance& alliance = turn.realm.alliances.at(VETERANS_ALLIANCE);
            for (auto& [id, each] : alliance.members) {
                // The leader is passed over, since giving him another rank would leave the
                // alliance without one.
                if (id != me && each != Alliance::LEADER && turn.realm.players.at(id).bot) {
                    each = rank;
                    found = id;
                    return;
                }
            }
        });
        rest();
        wire->take();
        return found;
    }
    void makeMeLeader() {
        server->change([&](Turn& turn) {
            Alliance& alliance = turn.realm.alliances.at(VETERANS_ALLIANCE);
            // The old leader steps down before the veteran is raised. In the opposite order the
            // loop would meet the veteran as leader and lower him again, and without the loop
            // there would be two leaders.
            for (auto& [id, rank] : alliance.members) {
                if (rank == Alliance::LEADER) rank = Alliance::OFFICER;
            }
            alliance.members[me] = Alliance::LEADER;
        });
        rest();
        wire->take();
    }

    int me = 0;
};

TEST_F(MembershipTest, ADeputyRanksThoseBelowHimAndHimselfAndTheLeaderAnyoneButHimself) {
    const int soldier = botOfRank(Alliance::SOLDIER);
    const int officer = botOfRank(Alliance::OFFICER);
    const int leader = botOfRank(Alliance::LEADER);
    struct Case {
        int who;
        int rank;
        std::optional<Refusal> refusal;
    };
    // The order counts, as each success changes the realm for what follows. The deputy may move a
    // soldier but not raise an officer to deputy, his own rank, nor touch the leader, and rank 1
    // cannot be given in this way. The last case lowers the veteran himself to 6.
    const Case asDeputy[] = {
        {soldier, 5, std::nullopt},
        {officer, 2, Refusal::RANK_TOO_LOW},
        {leader, 9, Refusal::RANK_TOO_LOW},
        {soldier, 1, Refusal::NOT_NOW},
        {me, 6, std::nullopt},
    };
    for (const auto& [who, rank, refusal] : asDeputy) {
        EXPECT_EQ(ask("act.ars", {{"uid", who}, {"rid", rank}}).refusal(), refusal) << who << " to " << rank;
        // After a refusal the rank is not compared, for the row's rank is the one that was asked
        // for and not the one held.
        if (!refusal) EXPECT_EQ(rankOf(who), rank);
    }
    // The same kind of request succeeded for this soldier in the first case; it fails now because
    // the veteran gave up his own rank in the last.
    EXPECT_EQ(ask("act.ars", {{"uid", soldier}, {"rid", 9}}).refusal(), Refusal::RANK_TOO_LOW) << "no longer a deputy";

    makeMeLeader();
    EXPECT_EQ(ask("act.ars", {{"uid", officer}, {"rid", 2}}).refusal(), std::nullopt);
    EXPECT_EQ(rankOf(officer), Alliance::DEPUTY);
    // Even a leader cannot lower himself here. He has to hand the alliance over with act.ald, or
    // it would be left without a leader.
    EXPECT_EQ(ask("act.ars", {{"uid", me}, {"rid", 2}}).refusal(), Refusal::RANK_TOO_LOW);
    EXPECT_EQ(ask("act.ars", {{"uid", 424242}, {"rid", 5}}).refusal(), Refusal::NOT_A_MEMBER);
    const Heard specialized = ask("act.asp", {{"uid", officer}, {"s", std::string(40, 'q')}});
    EXPECT_EQ(specialized.refusal(), std::nullopt);
    // The 40 letters are cut to 30 and kept; a long specialization is not refused.
    EXPECT_EQ(wardens().specializations.at(officer), std::string(30, 'q'));
}

TEST_F(MembershipTest, TheLeaderCannotLeaveAndHandsOverOnlyToAMemberWhoCouldFound) {
    const int soldier = botOfRank(Alliance::SOLDIER);
    // Asked while the veteran is still a deputy, so his rank is what stands in the way and not the
    // soldier's level.
    EXPECT_EQ(ask("act.ald", {{"uid", soldier}}).refusal(), Refusal::RANK_TOO_LOW) << "a deputy";
    makeMeLeader();
    EXPECT_EQ(ask("act.alv").refusal(), Refusal::LEADER_CANNOT_LEAVE);
    // Here the change is made for the soldier, so turn.player is he and not the veteran. At level
    // 2 he cannot take the alliance over.
    server->change(soldier, [](Turn& turn) { turn.player.level = 2, turn.player.xp = 0; });
    rest();
    wire->take();
    EXPECT_EQ(ask("act.ald", {{"uid", soldier}}).refusal(), Refusal::LEVEL_TOO_LOW);
    // The same soldier at level 20 is accepted, so his level alone was the reason for the refusal
    // above.
    server->change(soldier, [](Turn& turn) { turn.player.level = 20; });
    rest();
    wire->take();
    const Heard handed = ask("act.ald", {{"uid", soldier}});
    EXPECT_EQ(handed.refusal(), std::nullopt);
    EXPECT_EQ(rankOf(soldier), Alliance::LEADER);
    EXPECT_EQ(rankOf(me), Alliance::DEPUTY);
    EXPECT_EQ(handed["aln.upd"]["aln"]["rid"], Alliance::DEPUTY);
    // The letter about the new leader reaches the old one as well. It names both: old is the
    // veteran who handed over and usr the soldier who leads now.
    const Letter& letter = player().letters.back();
    EXPECT_EQ(letter.subtype, 10);
    const Json payload = Json::parse(letter.text);
    EXPECT_EQ(payload["old"]["fn"], player().firstName);
    EXPECT_EQ(payload["usr"]["fn"], server->realm().players.at(soldier).firstName);

    // As a deputy he may go, although the same request was refused while he led.
    const Heard left = ask("act.alv");
    EXPECT_EQ(left.refusal(), std::nullopt);
    EXPECT_THAT(left.names(), Contains("aln.rmv"));
    EXPECT_EQ(rankOf(me), 0);
}

TEST_F(MembershipTest, ADismissalAndADisbandingReachAFellowMemberWithTheirLetters) {
    // The two connections change places around Bob's login. Afterwards wire is the veteran's
    // again, so ask speaks for him, and bobs only listens.
    auto rowan = std::move(wire);
    logIn("bob");
    const int bob = player().id;
    auto bobs = std::move(wire);
    wire = std::move(rowan);
    ASSERT_EQ(rankOf(bob), Alliance::DEPUTY);
    // Bob has the same rank as the veteran, and a deputy can dismiss only someone below him.
    EXPECT_EQ(ask("act.afa", {{"uid", bob}, {"m", "go"}}).refusal(), Refusal::RANK_TOO_LOW) << "a deputy by a deputy";
    makeMeLeader();
    bobs->take();
    EXPECT_EQ(ask("act.afa", {{"uid", bob}, {"m", "Begone\u0007, traitor"}}).refusal(), std::nullopt);
    // Gives the push time to reach Bob's connection, which is not the one that asked.
    rest();
    EXPECT_THAT(bobs->take().names(), Contains("aln.rmv"));
    const Letter dismissal = server->realm().players.at(bob).letters.back();
    EXPECT_EQ(dismissal.subtype, 9);
    // The reason for the dismissal is cleaned like other messages: the control character is gone
    // and the comma follows the word directly.
    EXPECT_EQ(Json::parse(dismissal.text)["m"], "Begone, traitor");

    // Bob is taken in once more, so that the disbanding has a fellow member to reach.
    server->change(bob, [&](Turn& turn) { admit(turn.realm, turn.realm.alliances.at(VETERANS_ALLIANCE), bob, 9); });
    rest();
    wire->take();
    bobs->take();
    const Heard disbanded = ask("act.arm");
    ASSERT_THAT(disbanded.names(), IsSupersetOf({"act.arm", "aln.rmv"}));
    const auto names = disbanded.names();
    // Both events arrive together, so their positions are compared: the client gets the answer to
    // its request before it is told that its alliance is gone.
    EXPECT_LT(std::ranges::find(names, "act.arm"), std::ranges::find(names, "aln.rmv")) << "the answer first";
    EXPECT_FALSE(server->realm().alliances.contains(VETERANS_ALLIANCE));
    rest();
    EXPECT_THAT(bobs->take().names(), Contains("aln.rmv"));
    EXPECT_EQ(server->realm().players.at(bob).letters.back().subtype, 3);
    // The other alliances must forget the disbanded one too, or their lists of friends and enemies
    // would name an id that no longer exists.
    for (const auto& [id, alliance] : server->realm().alliances) {
        EXPECT_FALSE(alliance.friends.contains(VETERANS_ALLIANCE) || alliance.enemies.contains(VETERANS_ALLIANCE))
            << id;
    }
}

TEST_F(MembershipTest, TheOfficersWordsStatusAndRelationsAreCheckedAndShown) {
    struct Case {
        const char* name;
        Json::Members fields;
        std::optional<Refusal> refusal;
    };
    // Two of these succeed, the first description and status 1, and both are checked after the
    // loop. As the refused ones come later, that check also shows that they changed nothing. A
    // missing field, a field of the wrong type and an unknown status all end as NOT_NOW; the
    // number 2 written as text counts as a wrong type.
    const Case cases[] = {
        {"act.ads", {{"d", "Hold the ford, share the bread."}}, std::nullopt},
        {"act.ads", {{"d", "a band of Idiot knights"}}, Refusal::BAD_NAME},
        {"act.ads", {{"d", std::string(151, 'x')}}, Refusal::BAD_NAME},
        {"act.ads", {{"d", 7}}, Refusal::NOT_NOW},
        {"act.ads", {}, Refusal::NOT_NOW},
        {"act.acs", {{"sid", 1}}, std::nullopt},
        {"act.acs", {{"sid", 3}}, Refusal::NOT_NOW},
        {"act.acs", {{"sid", "2"}}, Refusal::NOT_NOW},
        {"act.arl", {{"aid", 3}, {"rid", 2}}, Refusal::RANK_TOO_LOW},
        {"act.asp", {{"uid", "x"}, {"s", "scout"}}, Refusal::NOT_NOW},
    };
    for (const auto& [name, fields, refusal] : cases) {
        EXPECT_EQ(ask(name, fields).refusal(), refusal) << name << " " << command(name, fields).dump();
    }
    EXPECT_EQ(wardens().description, "Hold the ford, share the bread.");
    EXPECT_EQ(wardens().status, Alliance::BY_APPLICATION);

    makeMeLeader();
    // The veteran may do this only as leader; as a deputy he was refused in the cases above.
    // Relation 2 marks alliance 6 as an enemy, and relation 0 further down takes the mark away.
    const Heard marked = ask("act.arl", {{"aid", 6}, {"rid", 2}});
    EXPECT_EQ(marked.refusal(), std::nullopt);
    EXPECT_THAT(marked["aln.upd"]["aln"]["arl"].items(), Contains(Json::parse(R"({"aid":6,"rid":2})")));
    // The relation is kept on the side that declared it, so alliance 6 has no enemy through this.
    EXPECT_FALSE(server->realm().alliances.at(6).enemies.contains(VETERANS_ALLIANCE)) << "one-sided";
    EXPECT_EQ(ask("act.arl", {{"aid", 6}, {"rid", 0}}).refusal(), std::nullopt);
    EXPECT_FALSE(wardens().enemies.contains(6));
    EXPECT_EQ(ask("act.arl", {{"aid", VETERANS_ALLIANCE}, {"rid", 1}}).refusal(), Refusal::NOT_NOW);
    EXPECT_EQ(ask("act.arl", {{"aid", 99}, {"rid", 1}}).refusal(), Refusal::NO_SUCH_ALLIANCE);
    const Heard might = ask("act.alr");
    EXPECT_GT(might["aln.chr"]["r"].toNumber(), 0);
}

/// The realm words the description that it founded an alliance with for each reader, and shows an officer's as he
/// typed it, even where it is the founding text word for word in some language. A realm saved before the two were
/// told apart takes a description for the realm's own only while it reads as founded, in English.
TEST_F(MembershipTest, AnOfficersDescriptionStandsAsTypedAndOnlyTheRealmsOwnIsWorded) {
    // Takes the expected words from the realm's plan and not from the running server. An alliance
    // that is not in the plan gives an empty text.
    const auto founded = [](int id, std::string_view language) {
        const auto* founder = findIf(realmPlan().alliances, [&](const auto& each) { return each.alliance.id == id; });
        return founder ? std::string(founder->description.in(language)) : std::string();
    };
    // Sets the reader's language first and then builds the alliance's record for him, as the words
    // are chosen when the record is made. The doubled braces are fmt's way of writing single ones,
    // so the setting sent is a small JSON text with the language in it.
    const auto described = [&](int id, std::string_view language) {
        ask("act.uss", {{"s", fmt::format(R"({{"v": "1", "ln": "{}"}})", language)}});
        std::string words;
        // Nothing is changed here; the call is used because it hands out the Turn, with the rules
        // and the realm that allianceRecord needs.
        server->change([&](Turn& turn) {
            words = allianceRecord(turn.rules, turn.realm, turn.player, turn.realm.alliances.at(id))["d"].text();
        });
        return words;
    };
    const int own = VETERANS_ALLIANCE;
    for (const char* language : {"ru", "de", "en"}) EXPECT_EQ(described(own, language), founded(own, language));

    const std::string german = founded(own, "de");
    const std::string english = founded(own, "en");
    ASSERT_FALSE(german.empty());
    // If the two texts were equal, a typed description could not be told from a translated one and
    // the checks below would prove nothing.
    ASSERT_NE(german, english);
    // The founding text itself is typed in, in German and then in English. It must now read the
    // same in four languages, where the realm's own would change with the reader.
    for (const std::string& typed : {german, english}) {
        ASSERT_EQ(ask("act.ads", {{"d", typed}}).refusal(), std::nullopt);
        for (const char* language : {"ru", "fr", "de", "en"}) {
            EXPECT_EQ(described(own, language), typed) << language;
        }
    }
    EXPECT_EQ(described(1, "ru"), founded(1, "ru")) << "another alliance's stays the realm's";

    // The file of an older realm: none of its alliances knows whose description it holds. One of them still reads as
    // founded; another's officer typed his own alliance's German.
    const int oak = 5;
    // The English founding text is put in place before the realm is saved. With its marks removed
    // below, it cannot be told from a description that nobody touched.
    ask("act.ads", {{"d", english}});
    Json old = Json::parse(stateText(server->realm()));
    Json alliances = Json::object();
    for (const auto& [id, each] : old["alliances"].members()) {
        // Each record is copied and put into a new object, so the parsed realm is not altered
        // while its members are being gone through.
        Json record = each;
        record.erase("saidDescription");
        record.erase("typedDescription");
        if (id == std::to_string(oak)) record.set("description", founded(oak, "de"));
        alliances.add(id, record);
    }
    old.set("alliances", alliances);
    // The running server is let go before the file is written; the play below then starts from
    // that file.
    server.reset();
    options.stateFile = dataDirectory() / "realm.json";
    test::writeFile(options.stateFile, old.dump());
    play(PlayerKind::VETERAN);
    // Typed by an officer before the saving, but it reads as founded in English, so it is taken
    // for the realm's own again and worded in Russian.
    EXPECT_EQ(described(own, "ru"), founded(own, "ru"));
    EXPECT_EQ(described(3, "fr"), founded(3, "fr"));
    // German is not the English founding text, so it counts as typed, and a Russian reader gets
    // the German words as they stand.
    EXPECT_EQ(described(oak, "ru"), founded(oak, "de"));
    EXPECT_EQ(described(oak, "de"), founded(oak, "de"));
    EXPECT_TRUE(server->realm().alliances.at(oak).typedDescription) << "and so it is saved";
}

TEST_F(AlliancesTest, TheVeteransAllianceHasAboutTwentyMembersAWallRequestsAFriendAndAnEnemy) {
    const Heard state = play(PlayerKind::VETERAN);
    const Alliance& wardens = server->realm().alliances.at(VETERANS_ALLIANCE);
    EXPECT_GE(wardens.members.size(), 18U);
    EXPECT_LE(wardens.members.size(), 22U);
    // The client is sent one row for each member, himself included.
    EXPECT_EQ(state["mmb.add"]["mbl"].items().size(), wardens.members.size());
    EXPECT_GE(wardens.wall.size(), 3U);
    EXPECT_EQ(wardens.applications.size(), 2U);
    EXPECT_EQ(wardens.invitations.size(), 1U);
    EXPECT_FALSE(wardens.friends.empty());
    EXPECT_FALSE(wardens.enemies.empty());
    // An applicant who already belonged to an alliance could not be admitted, so the seeded ones
    // must be free.
    for (const auto& each : wardens.applications) EXPECT_FALSE(allianceOf(server->realm(), each.player)) << each.key;
    std::set<int> ranks;
    for (const auto& [id, rank] : wardens.members) ranks.insert(rank);
    EXPECT_THAT(ranks, IsSupersetOf({Alliance::LEADER, Alliance::DEPUTY, Alliance::SOLDIER}));
    // The other rulers are those of a realm without the recruits: they came last.
    EXPECT_EQ(server->realm().players.count(1001 + 59), 1U);
}

TEST_F(AlliancesTest, RulersComeAndGoOnTheClockAndALeaderInvitesAPlayerWhoCanJoinOnce) {
    // Set before the play, so that the new player starts at a level at which leaders may invite
    // him.
    options.prepare = [](Turn& turn) { turn.player.level = 5; };
    play(PlayerKind::NEW);
    const int me = player().id;
    // Five leaps of an hour with one waking each, which gives the leaders five chances to invite.
    for (int hour = 0; hour < 5; ++hour) later(HOUR);
    const auto invited = [&] {
        return std::ranges::count_if(player().letters, [](const Letter& letter) { return letter.subtype == 8; });
    };
    EXPECT_GE(invited(), 1);
    int invitations = 0;
    for (const auto& [id, alliance] : server->realm().alliances) {
        // Each invitation that stands for the player is matched with its letter by their common
        // key, and the letter has to name the alliance that sent it.
        for (const auto& each : alliance.invitations) {
            if (each.player != me) continue;
            ++invitations;
            const auto letter = findIf(player().letters, [&](const Letter& one) { return one.key == each.key; });
            ASSERT_TRUE(letter) << "the letter is the invitation's";
            EXPECT_EQ(Json::parse(letter->text)["mkk"], each.key);
            EXPECT_EQ(Json::parse(letter->text)["aid"], id);
        }
    }
    // So far there are as many letters as invitations: none has been sent without the other.
    EXPECT_EQ(invitations, invited());
    const auto before = invited();
    for (int hour = 0; hour < 12; ++hour) later(HOUR);
    // After 17 hours in all, there may be no more letters than alliances; a leader who invited
    // again and again would exceed that.
    EXPECT_LE(invited(), static_cast<long>(server->realm().alliances.size())) << "each alliance once";
    EXPECT_GE(invited(), before);
}

TEST_F(AlliancesTest, AMembersRulersComeAndGoWithinTheHour) {
    play(PlayerKind::VETERAN);
    std::set<int> came, went;
    // Eight wakings at intervals of ten minutes. Coming and going are gathered over the whole
    // time, as a single step may bring neither.
    for (int step = 0; step < 8; ++step) {
        const Heard heard = later(10 * 60);
        for (const Json& each : heard.commands) {
            if (each["e"] == "aln.uon") came.insert(each["uid"].toInt());
            if (each["e"] == "aln.uof") went.insert(each["uid"].toInt());
        }
    }
    EXPECT_FALSE(came.empty());
    EXPECT_FALSE(went.empty());
    // A ruler who was heard to go may be online now only if he was heard to come as well;
    // otherwise the client would still show him as away.
    for (const int id : went) EXPECT_FALSE(server->realm().players.at(id).online && !came.contains(id)) << id;
}

/// The members' list tells each ruler who is away when he was last seen: a moment of the past, his own, that ages with
/// the clock, also after two hours in which the rulers came and went.
TEST_F(AlliancesTest, AnAbsentRulersLastVisitLiesInThePastDiffersFromTheOthersAndAges) {
    // Reads a login as the client does: the events of coming online tell who is here, and for the
    // other members the row gives the seconds since their last visit. Those online are left out,
    // for they have no absence to measure.
    const auto lastVisits = [&](const Heard& login) {
        std::set<int> online;
        for (const Json& each : login.commands) {
            if (each["e"] == "aln.uon") online.insert(each["uid"].toInt());
        }
        std::map<int, Time> visits;
        const Json members = login["mmb.add"]["mbl"];
        for (const Json& member : members.items()) {
            const int id = member["uid"].toInt();
            if (!online.contains(id)) visits[id] = member["v"].toInt64();
        }
        return visits;
    };
    const auto first = lastVisits(play(PlayerKind::VETERAN));
    ASSERT_GE(first.size(), 3u);
    std::set<Time> distinct;
    for (const auto& [id, ago] : first) {
        EXPECT_GT(ago, 0) << id;
        distinct.insert(ago);
    }
    // One coincidence is allowed: of ten absent members, at least nine must have visits of their
    // own.
    EXPECT_GE(distinct.size(), first.size() - 1) << "each his own";

    // Twelve steps of 600 seconds are the two hours.
    for (int step = 0; step < 12; ++step) later(600);
    // A new login is needed because the whole list with its ages is sent only then.
    wire.reset();
    rest();
    const auto second = lastVisits(logIn());
    ASSERT_GE(second.size(), 3u);
    for (const auto& [id, ago] : second) {
        const Player& ruler = server->realm().players.at(id);
        if (!ruler.bot) continue;
        EXPECT_GT(ago, 0) << ruler.firstName;
        // The clock stands still between the login and this line, so the age told must match the
        // realm's own moment to the second.
        EXPECT_EQ(ago, unixTimeMs() / 1000 - ruler.lastSeen) << ruler.firstName;
    }

    // Whoever is still away a few minutes later was seen that much longer ago.
    later(200);
    wire.reset();
    rest();
    const auto third = lastVisits(logIn());
    int aged = 0;
    for (const auto& [id, ago] : third) {
        const auto before = second.find(id);
        // Someone who was online at the second login has no earlier age to compare with.
        if (before == second.end()) continue;
        // For example, 500 seconds at the second login must be 700 now.
        EXPECT_EQ(ago, before->second + 200) << id;
        ++aged;
    }
    // Guards against a loop that compared nobody and so passed without showing anything.
    EXPECT_GT(aged, 0);
}

TEST_F(MembershipTest, TheLeaderGivesEachTitleOfAPlaceToOneBearerAndEachBearerOneTitle) {
    const int soldier = botOfRank(Alliance::SOLDIER);
    const int officer = botOfRank(Alliance::OFFICER);
    // The places that the alliance holds. The first one's coordinates are used for the titles
    // below, so there has to be at least one.
    const Json held = ask("act.alo")["ldg.add"]["lcn"];
    ASSERT_GE(held.size(), 1U);
    const int x = held[0]["wx"].toInt();
    const int y = held[0]["wy"].toInt();
    // The command decides whether a title of the first or the second kind is given or taken away;
    // the rest of the request has the same shape for all.
    const auto title = [&](const char* name, int who, int id) {
        return ask(name, {{"uid", who}, {"did", id}, {"x", x}, {"y", y}}).refusal();
    };
    EXPECT_EQ(title("act.dpa", soldier, 1), Refusal::RANK_TOO_LOW) << "a deputy";
    makeMeLeader();
    EXPECT_EQ(title("act.dpa", soldier, 1), std::nullopt);
    // The title is taken: the officer is free to bear one, but the soldier has this one already.
    EXPECT_EQ(title("act.dpa", officer, 1), Refusal::TITLE_GIVEN);
    // This title is free, but the soldier bears one of the other kind. The limit of one title
    // holds across both kinds.
    EXPECT_EQ(title("act.dna", soldier, 1), Refusal::BEARS_A_TITLE);
    EXPECT_EQ(title("act.dna", officer, 99), Refusal::NOT_NOW);
    EXPECT_EQ(title("act.dna", 424242, 1), Refusal::NO_SUCH_PLAYER);
    // The request is sound but for the place, which is not one that has titles to give.
    EXPECT_EQ(ask("act.dpa", {{"uid", officer}, {"did", 1}, {"x", 1}, {"y", 1}}).refusal(), Refusal::NOTHING_THERE);
    const Heard list = ask("act.alo");
    const Json good = list["ldg.add"]["lcn"][0]["dgp"];
    ASSERT_EQ(good.size(), 1U);
    EXPECT_EQ(good[0]["usr"]["uid"], soldier);
    EXPECT_EQ(good[0]["did"], 1);
    EXPECT_EQ(title("act.dpr", soldier, 1), std::nullopt);
    EXPECT_EQ(title("act.dpr", soldier, 1), Refusal::NOT_NOW) << "gone already";
    // With his first title taken back, the soldier may bear the one that was refused to him
    // before.
    EXPECT_EQ(title("act.dna", soldier, 1), std::nullopt);
    // A member who leaves takes none of the alliance's titles with him.
    EXPECT_EQ(ask("act.afa", {{"uid", soldier}, {"m", ""}}).refusal(), std::nullopt);
    EXPECT_EQ(ask("act.alo")["ldg.add"]["lcn"][0]["dgn"].size(), 0U);
}

/// Whoever parts from the alliance, by leaving, by dismissal or by its end, takes his squads home from its places, and
/// its members take theirs home from his: each on a march home that the client is told of, and none left standing.
TEST_F(MembershipTest, WhoeverPartsFromTheAllianceBringsHisSquadsHomeFromItsPlacesAndTheMembersTheirsFromHis) {
    // Home and field are read once, from the realm of SetUp, and used for the realm that each case
    // plays anew. This holds as long as the veteran is given the same places every time.
    const Site home{city().x, city().y};
    const Site field = std::ranges::find_if(server->realm().world.changes, [&](const auto& each) {
                           return each.second.owner == me;
                       })->second.site;
    // The squads that stand as his help elsewhere and as his guests.
    const auto standing = [&] {
        // Copies the squads that have arrived as help: the veteran's own, wherever they stand, and
        // those of others in his city or on his field. A squad that is still on a march is left
        // out.
        std::vector<Squad> squads;
        for (const Squad& squad : server->realm().squads) {
            const Player& owner = server->realm().players.at(squad.owner);
            const bool his = squad.owner == me || squad.place == home || squad.place == field;
            if (his && squad.march == REINFORCEMENT && !hasMarchOf(owner, squad.key)) squads.push_back(squad);
        }
        return squads;
    };
    // A squad on its way home has a job of the kind MARCH_HOME with its owner, whose target is the
    // squad's key.
    const auto isHomeward = [&](const Squad& squad) {
        const auto legs = jobsOf(server->realm().players.at(squad.owner), MARCH_HOME);
        return std::ranges::any_of(legs, [&](const Job* leg) { return leg->target == squad.key; });
    };
    // Where the veteran's allies stand and where he stands among them.
    const auto hostOf = [&](const Squad& squad) {
        // The host is the ruler whose city stands there, and without a city the owner of the land.
        const Settler settler = cityAt(server->realm(), squad.place);
        return settler.player ? settler.player->id : landAt(server->realm(), squad.place).owner;
    };
    const auto allyInWhoseCity = [&] {
        for (const Squad& squad : standing()) {
            if (squad.owner == me && cityAt(server->realm(), squad.place).city) return hostOf(squad);
        }
        return 0;
    };

    Heard told;
    // Sends the request, keeps the answer with its pushes in told for the checks of the case, and
    // expects no refusal.
    const auto asked = [&](const char* name, Json::Members fields = {}) {
        told = ask(name, std::move(fields));
        EXPECT_EQ(told.refusal(), std::nullopt);
    };
    // One way of parting: part carries it out and returns the id of the ruler who left, and goes
    // then tells for a squad whether it should be on its way home.
    struct Case {
        const char* how;
        std::function<int()> part;
        /// Which squads go home, by owner and host: the others stay where they are.
        std::function<bool(const Squad&, int parted)> goes;
    };
    // The guests on the veteran's places go home when it is he who parts; when another is
    // dismissed, the remaining guests stay.
    const auto guestOfMine = [&](const Squad& squad, int parted) {
        return squad.owner != parted && (squad.place == home || squad.place == field) && parted == me;
    };
    // His own squad on his own field stays in all three cases, for that land is his and not the
    // alliance's. A dismissal moves only what stands between the two: his squads with the ally and
    // the ally's with him.
    const std::vector<Case> cases{
        {"he leaves",
         [&] {
             asked("act.alv");
             return me;
         },
         [&](const Squad& squad, int parted) {
             return (squad.owner == me && !(squad.place == field)) || guestOfMine(squad, parted);
         }},
        {"he dismisses the ally who hosts him",
         [&] {
             // The ally has to be found before the dismissal, because afterwards the squad is on
             // the march and no longer counts as standing.
             const int ally = allyInWhoseCity();
             makeMeLeader();
             asked("act.afa", {{"uid", ally}, {"m", ""}});
             return ally;
         },
         [&](const Squad& squad, int parted) {
             return (squad.owner == me && hostOf(squad) == parted) || squad.owner == parted;
         }},
        {"he disbands the alliance",
         [&] {
             makeMeLeader();
             asked("act.arm");
             return me;
         },
         [&](const Squad& squad, int) { return !(squad.owner == me && squad.place == field); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.how);
        // A realm of its own for each case, as the one before has emptied or ended the alliance.
        // The id is read again with it.
        play(PlayerKind::VETERAN);
        me = player().id;
        // Taken before the parting and by value: these are the squads whose fate is followed, even
        // after they are gone from the realm.
        const std::vector<Squad> before = standing();
        // The two assertions make sure that the realm has something to bring home at a wonder as
        // well as among the guests; without such squads the checks below would pass idly.
        ASSERT_TRUE(std::ranges::any_of(before, [&](const Squad& squad) {
            return squad.owner == me && landmarkAt(squad.place) != nullptr;
        })) << "his squad at the wonder";
        ASSERT_GE(std::ranges::count_if(before, [&](const Squad& squad) { return squad.owner != me; }), 3)
            << "his allies' in Highmoor and on his field";
        wire->take();
        // The parting comes before goes is asked, as that needs to know who parted.
        const int parted = each.part();
        int mineGone = 0;
        for (const Squad& squad : before) {
            const bool goes = each.goes(squad, parted);
            EXPECT_EQ(isHomeward(squad), goes)
                << squad.key << " of " << squad.owner << " at " << squad.place.x << "," << squad.place.y;
            if (goes && squad.owner == me) {
                ++mineGone;
                EXPECT_NE(told["rnf.del"].dump().find(squad.key), std::string::npos) << "no longer standing there";
            }
            if (goes && squad.owner != me) {
                EXPECT_NE(told["def.del"].dump().find(squad.key), std::string::npos) << "no longer his guest";
            }
        }
        EXPECT_GE(mineGone, 1);
        // His own show as marches on their way back, and come home whole.
        const int swordsmen = valueAt(city().units, 1);
        int comingBack = 0;
        for (const Squad& squad : before) {
            if (squad.owner != me || !each.goes(squad, parted)) continue;
            std::optional<Json> row;
            for (const Json& command : told.commands) {
                if (command["e"] != "mrq.upd" && command["e"] != "mrq.add") continue;
                // A squad may be told of more than once in the answer; the last row is kept, being
                // the state in which the client ends.
                for (const Json& each : command["mrq"].items()) {
                    if (each["mkk"] == squad.key) row = each;
                }
            }
            ASSERT_TRUE(row.has_value()) << squad.key;
            EXPECT_EQ((*row)["d"], 3) << "coming back";
            for (const UnitGroup& group : squad.units) comingBack += group.id == 1 ? group.count : 0;
        }
        // A day is enough for the marches to end, and the waking lets the server bring them in.
        wait(DAY);
        server->wake();
        rest();
        for (const Squad& squad : before) {
            if (each.goes(squad, parted)) {
                EXPECT_FALSE(findIf(server->realm().squads, [&](const Squad& x) { return x.key == squad.key; }))
                    << "home";
            }
        }
        // With 100 at home and squads of 30 and 20 on the road, at least 150 are expected. More is
        // allowed, since a day has passed in the city.
        EXPECT_GE(valueAt(city().units, 1), swordsmen + comingBack);
    }
}

} // namespace
} // namespace qm::sandbox
