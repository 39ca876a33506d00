/*
 * Plays a player's private correspondence against a sandbox server: lines written to bot rulers,
 * their delayed answers and greetings, blocking, reading, deleting, and alliance invitations that
 * come as letters. A test sends a client command through ask or write, moves the clock on with
 * hearFor or wait, then compares the commands pushed to the client with the realm's own state. Bot
 * rulers act through jobs in their own lists, so their lines show up only once the clock has
 * moved. Where a test needs a state that would take long to play, it sets it through
 * server->change.
 */
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

// Has to be a ruler who belongs to an alliance, since the header test reads that alliance's tag
// and emblem.
constexpr int BOT = 1002;

class ConversationsTest : public SandboxTest {
protected:
    void SetUp() override { play(PlayerKind::NEW); }

    // The uid is a Json and not an int so that a test can also send a wrong type, such as the
    // string "x".
    Heard write(Json uid, const std::string& text) { return ask("act.mls", {{"m", text}, {"uid", std::move(uid)}}); }

    /// Every command pushed meanwhile, waking on the server's clock every few seconds.
    Json::Items hearFor(Time seconds) {
        // Short steps let a job that another job sets up still fall due within the same call. The
        // time is rounded up to whole steps: 25 seconds would take three of them and run 30.
        constexpr Time STEP = 10;
        Json::Items heard;
        for (Time waited = 0; waited < seconds; waited += STEP) {
            // The clock moves before the wake, so that the server finds the jobs that have come
            // due by the new time. STEP is in seconds and the clock in milliseconds, hence the
            // factor.
            mainLoop().clock().setUnixTime(Milliseconds(unixTimeMs() + STEP * 1000));
            server->wake();
            rest();
            for (auto& command : wire->take().commands) heard.push_back(std::move(command));
        }
        return heard;
    }
    // Direction 1 picks the lines the player wrote, 2 those written to him. One insert command can
    // carry several lines, so both levels are walked, and the texts keep the order in which they
    // were pushed.
    static std::vector<std::string> insertedTexts(const Json::Items& commands, int direction) {
        std::vector<std::string> texts;
        for (const Json& command : commands) {
            if (command["e"].text() != "prv.ins") continue;
            for (const Json& line : command["msg"].items())
                if (line["did"].toInt() == direction) texts.push_back(line["s"].text());
        }
        return texts;
    }
    // A pair of players shares one conversation, stored with the lower id first, whoever wrote
    // first: for ids 7 and 1002, first is 7 and second is 1002. The result is null while the two
    // have none. It points into the realm's list, so tests look it up anew after a command.
    const Conversation* with(int userId) const {
        return findIf(server->realm().conversations, [&](const Conversation& each) {
            return each.first == std::min(userId, player().id) && each.second == std::max(userId, player().id);
        });
    }
    // The answer waits as a job of the bot, not of the player who wrote.
    bool answerWaits(int botId) const {
        const auto& jobs = server->realm().players.at(botId).jobs;
        return std::ranges::any_of(jobs, [](const Job& job) { return job.kind == "botAnswer"; });
    }
    /// Writes until the dice give the ruler a mind to answer.
    void writeUntilAnswerWaits() {
        // The check comes before each write, so no further line goes out once an answer waits. Ten
        // tries bound the loop if the dice stay against it.
        for (int tries = 0; tries < 10 && !answerWaits(BOT); ++tries) write(BOT, "Anyone home?");
        ASSERT_TRUE(answerWaits(BOT));
    }
};

TEST_F(ConversationsTest, RefusesBlankTextsAndNobodyAndKeepsTheTextTrimmedAndCut) {
    struct Case {
        Json uid;
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {BOT, "   ", true},        {BOT, "", true},       {0, "hi", true},
        {player().id, "hi", true}, {999'999, "hi", true}, {"x", "hi", true},
        {BOT, "  hello  ", false}, {BOT, " \t ", true},   {BOT, "\n", false}, // a line feed is what the player wrote
    };
    for (const auto& [uid, text, refused] : cases)
        EXPECT_EQ(write(uid, text).refusal().has_value(), refused) << uid.dump() << " " << text;
    // Goes in after the table, so it is the last line; of its 300 letters 256 are kept.
    write(BOT, std::string(300, 'w'));
    ASSERT_TRUE(with(BOT));
    EXPECT_EQ(with(BOT)->lines.front().text, "hello");
    // Spaces and tabs alone count as blank, but a lone line feed is accepted and stored untrimmed.
    EXPECT_EQ(with(BOT)->lines[1].text, "\n");
    EXPECT_EQ(with(BOT)->lines.back().text, std::string(256, 'w'));
}

TEST_F(ConversationsTest, AFirstLineBringsTheHeaderThenEachLineComesAsAnInsertAndTheListOnRequest) {
    const Heard first = write(BOT, "Good morrow");
    // Checks only that these three are among the commands; their order and any others are left
    // open.
    ASSERT_THAT(first.names(), IsSupersetOf({"prv.add", "prv.ins", "act.mls"}));
    const Json header = first["prv.add"]["prv"][0];
    EXPECT_EQ(header["usr"]["uid"].toInt(), BOT);
    EXPECT_EQ(header["gid"].toInt(), 3);
    // With his alliance, whose tag and emblem his row shows.
    const Alliance* his = allianceOf(server->realm(), BOT);
    ASSERT_NE(his, nullptr);
    EXPECT_EQ(header["usr"]["aln"]["aid"].toInt(), his->id);
    EXPECT_EQ(header["usr"]["aln"]["t"].text(), his->tag);
    EXPECT_EQ(header["usr"]["aln"]["g"].text(), his->emblem + ".png");
    EXPECT_THAT(insertedTexts(first.commands, 1), ElementsAre("Good morrow"));

    const Heard second = write(BOT, "Are you there?");
    // The header goes out when the conversation begins; later lines rely on the client knowing it
    // already.
    EXPECT_THAT(second.names(), Not(Contains("prv.add")));
    EXPECT_THAT(insertedTexts(second.commands, 1), ElementsAre("Are you there?"));

    // The header's mkk is the key by which the client names the conversation in later requests.
    const Heard list = ask("act.mpl", {{"mkk", header["mkk"]}});
    const Json lines = list["prv.msg"]["msg"];
    std::vector<std::string> texts;
    for (const Json& line : lines.items()) texts.push_back(line["s"].text());
    EXPECT_THAT(texts, ElementsAre("Good morrow", "Are you there?"));
    EXPECT_TRUE(ask("act.mpl", {{"mkk", "nobody"}}).refusal());
}

TEST_F(ConversationsTest, ARulersAnswerComesLaterAndStaysUnreadUntilRead) {
    writeUntilAnswerWaits();
    const std::string key = with(BOT)->key;
    const auto heard = hearFor(100);
    // One answer comes, however many lines it took to get the dice to agree.
    EXPECT_THAT(insertedTexts(heard, 2), SizeIs(1));
    EXPECT_FALSE(answerWaits(BOT));
    // readUpTo holds, for each reader, the number of the last line he has seen; a reader without
    // an entry counts as 0. The conversation is unread for him while lastSeq is greater.
    EXPECT_GT(with(BOT)->lastSeq, valueAt(with(BOT)->readUpTo, player().id, 0));

    // Read: the client is told, and nothing comes again.
    const Heard read = ask("act.mlr", {{"k", Json::array().push(key)}, {"gid", 3}});
    EXPECT_EQ(read["prv.upd"]["mal"][0]["mkk"].text(), key);
    // Reading moves the player's mark up to the last line instead of marking lines one by one.
    EXPECT_EQ(valueAt(with(BOT)->readUpTo, player().id, 0), with(BOT)->lastSeq);

    // Deleted: gone for this side alone.
    const Heard removed = ask("act.mld", {{"k", Json::array().push(key)}, {"gid", 3}});
    EXPECT_EQ(removed["prv.rmv"]["mal"][0]["mkk"].text(), key);
    EXPECT_THAT(ask("act.mpl", {{"mkk", key}})["prv.msg"]["msg"].items(), IsEmpty());
}

// A ruler's line stands in the conversation as it was told: a language that the realm learns for the player sends it
// not again, and the conversation read anew comes in that language.
TEST_F(ConversationsTest, ARulersLineIsToldOnceAndReadAnewInTheLanguageLearnt) {
    writeUntilAnswerWaits();
    const auto answered = insertedTexts(hearFor(100), 2);
    ASSERT_THAT(answered, SizeIs(1));
    // The line keeps the phrase and not just the finished text, which is what allows it to be
    // worded again in another language. Nothing was written after the answer, so it is the last
    // line.
    const Phrase answer = with(BOT)->lines.back().said;
    ASSERT_FALSE(answer.key.empty()) << "the ruler answers in the realm's words";
    ASSERT_EQ(answered[0], wordedIn(server->realm(), "en", answer));
    const std::string german = wordedIn(server->realm(), "de", answer);
    // If both wordings were equal, the check at the end could not tell the languages apart.
    ASSERT_NE(german, answered[0]);

    // The settings travel as a string that itself holds JSON, with the language under ln.
    const Heard saved = ask("act.uss", {{"s", R"({"v": "1", "ln": "de"})"}});
    ASSERT_EQ(player().voice.language, "de");
    EXPECT_THAT(saved.names(), Not(Contains("prv.ins")));
    // Another 30 seconds pass, to catch a line sent again by a later wake rather than by the save
    // itself.
    EXPECT_THAT(insertedTexts(hearFor(30), 2), IsEmpty());

    const Json lines = ask("act.mpl", {{"mkk", with(BOT)->key}})["prv.msg"]["msg"];
    std::vector<std::string> texts;
    for (const Json& line : lines.items()) texts.push_back(line["s"].text());
    // The list also holds the player's own lines, so the answer is looked for among them.
    EXPECT_THAT(texts, Contains(german));
}

TEST_F(ConversationsTest, NothingReachesWhoeverBlockedTheWriter) {
    writeUntilAnswerWaits();
    // The block comes when the answer is already waiting, so this tests the moment of delivery and
    // not that of writing.
    ask("act.bla", {{"uid", BOT}});
    EXPECT_THAT(insertedTexts(hearFor(100), 2), IsEmpty());
    // A ruler who has blocked the player does not get his lines.
    const int me = player().id;
    // The turn is the bot's, so turn.player is the ruler here; the player's own id is therefore
    // taken beforehand.
    server->change(BOT, [&](Turn& turn) { turn.player.blocked.insert(me); });
    write(BOT, "Hello?");
    // The line is still stored in the shared conversation and merely marked as withheld.
    EXPECT_TRUE(with(BOT)->lines.back().withheld);
}

/// The greeting comes from a ruler among those whose homes are nearest the newcomer's city.
TEST_F(ConversationsTest, ARulerNearTheNewPlayerWritesToHimAFewMinutesAfterTheTutorialOnce) {
    // With the quests still open the same span passes without a greeting, which shows that the
    // later one hangs on the quests.
    EXPECT_THAT(insertedTexts(hearFor(240), 2), IsEmpty());
    server->change([](Turn& turn) {
        // Marks all quests of the rules as done instead of playing through them.
        for (const Json& quest : turn.rules["quests"].items()) turn.player.questsDone.insert(quest["id"].toInt());
    });
    const auto heard = hearFor(240);
    EXPECT_THAT(insertedTexts(heard, 2), SizeIs(1));
    // The player has written to nobody, so the conversation that names him is the greeter's.
    const Conversation* greeting = findIf(server->realm().conversations, [&](const Conversation& each) {
        return each.first == player().id || each.second == player().id;
    });
    ASSERT_TRUE(greeting);
    const int greeter = greeting->first == player().id ? greeting->second : greeting->first;
    const auto distance = [&](const Player& ruler) {
        // A ruler's first city counts as his home, so he must have one; the loop below skips bots
        // without cities.
        const City& home = ruler.cities.begin()->second;
        return std::hypot(home.x - city().x, home.y - city().y);
    };
    std::vector<double> distances;
    for (const auto& [id, ruler] : server->realm().players) {
        if (ruler.bot && !ruler.cities.empty()) distances.push_back(distance(ruler));
    }
    std::ranges::sort(distances);
    ASSERT_GE(distances.size(), 3u);
    // With the distances sorted, index 2 is the third nearest home. A ruler exactly as far away
    // passes too.
    EXPECT_LE(distance(server->realm().players.at(greeter)), distances[2]) << "among the three nearest";
    EXPECT_LT(distances.front(), 100) << "a neighbour";
    EXPECT_THAT(insertedTexts(hearFor(600), 2), IsEmpty());
}

} // namespace
} // namespace qm::sandbox

namespace qm::sandbox {
namespace {

// Has no SetUp of its own, because one of its tests starts as a new player and the others as the
// veteran.
class VeteransCorrespondenceTest : public SandboxTest {};

TEST_F(VeteransCorrespondenceTest,
       HeStartsWithTwoConversationsOneUnreadThreeContactsABlockedRulerAndFourKindsOfLetters) {
    const Heard login = play(PlayerKind::VETERAN);
    const Json headers = login["prv.add"]["prv"];
    ASSERT_EQ(headers.items().size(), 2u);
    int unread = 0;
    // u is summed over both headers, so a total of 1 means a single unread line in one of them.
    for (const Json& header : headers.items()) unread += header["u"].toInt();
    EXPECT_EQ(unread, 1);
    EXPECT_EQ(player().contacts.size(), 3u);
    EXPECT_EQ(player().blocked.size(), 1u);
    // The set drops repeats and sorts, so several letters of one subtype count once and the
    // expected list is ascending.
    std::set<int> subtypes;
    for (const Letter& letter : player().letters) subtypes.insert(letter.subtype);
    EXPECT_THAT(subtypes, ElementsAre(1, 8, 12, 14));
}

TEST_F(VeteransCorrespondenceTest, NobodyGreetsTheVeteranAsANewcomer) {
    play(PlayerKind::VETERAN);
    for (int minute = 0; minute < 10; ++minute) wait(60);
    const auto greetings = std::ranges::count_if(server->realm().conversations, [&](const Conversation& each) {
        return std::ranges::any_of(each.lines, [&](const PrivateLine& line) {
            return line.said.key == "words.greeting" && (each.first == player().id || each.second == player().id);
        });
    });
    EXPECT_EQ(greetings, 0);
    // Looks at the waiting jobs as well, so that a greeting merely due later would also be found.
    for (const auto& [id, ruler] : server->realm().players) {
        EXPECT_THAT(ruler.jobs, Each(Field(&Job::kind, Ne("botGreeting")))) << ruler.firstName;
    }
}

TEST_F(VeteransCorrespondenceTest, AnInvitationMakesAPlayerWithoutAnAllianceAMemberOnce) {
    play(PlayerKind::NEW);
    const int allianceId = server->realm().alliances.begin()->first;
    std::string key;
    server->change([&](Turn& turn) {
        Letter& invitation = turn.player.letters.emplace_back(Letter{.key = "901", .caption = "An invitation"});
        invitation.subtype = 8;
        // The letter names its alliance only inside this JSON text, under aid.
        invitation.text = Json::object({{"aid", allianceId}, {"mkk", "901"}, {"an", "x"}}).dump();
        key = invitation.key;
    });
    // A letter whose alliance has withdrawn the invitation, or never made it, is refused.
    EXPECT_EQ(ask("act.rac", {{"mkk", key}}).refusal(), Refusal::REQUEST_WITHDRAWN);
    server->change([&](Turn& turn) {
        // Acceptance needs both halves: the letter in the player's box and this entry on the
        // alliance's side.
        turn.realm.alliances.at(allianceId).invitations.push_back({.key = "k901", .player = turn.player.id});
    });
    EXPECT_TRUE(ask("act.rac", {{"mkk", "nobody"}}).refusal());
    const Heard accepted = ask("act.rac", {{"mkk", key}});
    EXPECT_FALSE(accepted.refusal());
    EXPECT_THAT(accepted.names(), IsSupersetOf({"aln.add", "mmb.add", "act.rac"}));
    EXPECT_TRUE(server->realm().alliances.at(allianceId).members.contains(player().id));
    // The same letter does not work a second time.
    EXPECT_TRUE(ask("act.rac", {{"mkk", key}}).refusal());
}

TEST_F(VeteransCorrespondenceTest, AMemberMovesToTheInvitingAllianceButALeaderStays) {
    play(PlayerKind::VETERAN);
    const auto invitation = std::ranges::find(player().letters, 8, &Letter::subtype);
    ASSERT_NE(invitation, player().letters.end());
    // Copied, since the letters may change while the requests below run.
    const std::string key = invitation->key;
    const int me = player().id;
    const int former = 2;
    ASSERT_TRUE(server->realm().alliances.at(former).members.contains(me));

    server->change([&](Turn& turn) { turn.realm.alliances.at(former).members[me] = Alliance::LEADER; });
    EXPECT_TRUE(ask("act.rac", {{"mkk", key}}).refusal());
    // The same letter is used again, so the leader's refusal must have left both it and the
    // invitation in force.
    server->change([&](Turn& turn) { turn.realm.alliances.at(former).members[me] = Alliance::MEMBER; });
    const Heard moved = ask("act.rac", {{"mkk", key}});
    EXPECT_FALSE(moved.refusal());
    EXPECT_FALSE(server->realm().alliances.at(former).members.contains(me));
    // The accepted letter is still in the player's box, and its text tells which alliance he
    // should now be in.
    const int joined = Json::parse(std::ranges::find(player().letters, key, &Letter::key)->text)["aid"].toInt();
    EXPECT_TRUE(server->realm().alliances.at(joined).members.contains(me));
}

} // namespace
} // namespace qm::sandbox
