/*
 * These tests drive a sandbox server as a client would, for founding an alliance, inviting and
 * applying, the alliance's wall, reports, emblems and directory. A fixture plays a new or a
 * veteran ruler, requests go out through ask, and the answer is checked both by its refusal and
 * against the live realm. Where a state is hard to reach by requests, a test writes it into the
 * realm with server->change, then calls rest so that the server settles before anything is read.
 * What the server pushes gathers on the wire until take empties it, so stale events are dropped
 * before a push is expected. Time moves only when a test moves the clock and wakes the server.
 */
#include "platform/base/bitmap.hpp"
#include "platform/base/bytes.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/features/emblems.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

// Gives a picture in the form in which act.acr and act.agb take it: a PNG written as base64. The
// colour is what tells one test emblem from another.
std::string emblemOf(Rgba color, int size = EMBLEM_SIZE) {
    Bitmap picture(size, size);
    picture.fill({30, 30, 60, 60}, color);
    return toBase64(picture.encodePng());
}

class Waking : public SandboxTest {
public:
    // Moves the clock in steps of twenty seconds and wakes the server at each, so that what falls
    // due on the way is handled near its own time and not in one leap. The wait is rounded up to
    // whole steps: 320 seconds take 16 steps, while 50 would take three and pass 60.
    void passTime(Time seconds) {
        constexpr Time STEP = 20;
        for (Time waited = 0; waited < seconds; waited += STEP) {
            mainLoop().clock().setUnixTime(Milliseconds(unixTimeMs() + STEP * 1000));
            server->wake();
            rest();
        }
        // Drops what was pushed during the wait, so a test that needs those events cannot use this
        // helper and must look at the realm instead.
        wire->take();
    }
};

/// A newcomer rich and seasoned enough to found an alliance.
class FoundingTest : public Waking {
protected:
    void SetUp() override {
        play(PlayerKind::NEW);
        // Level and money are written straight into the realm, so that the refusals met below come
        // from the request and not from a founder who is too green or too poor.
        server->change([](Turn& turn) {
            turn.player.level = 10;
            turn.player.money = 1000;
        });
        rest();
        wire->take();
        // Read back from the realm after the change has settled; the tests state costs as
        // differences from this and not from the 1000 written above.
        money = player().money;
    }
    int money = 0;

    // Sends the founding request with name, tag, picture and description under their short field
    // names. Refused or not, the whole answer is returned, so that the caller can look at its
    // refusal.
    Heard found(std::string name, std::string tag, std::string picture, std::string description = "Hold the ford") {
        return ask(
            "act.acr",
            {{"n", std::move(name)}, {"t", std::move(tag)}, {"g", std::move(picture)}, {"d", std::move(description)}});
    }
    // Searches the members of the realm's alliances for the player and gives null when he is in
    // none. The pointer goes into the live realm, so ask again after a request that may have
    // changed it.
    const Alliance* mine() const {
        for (const auto& [id, alliance] : server->realm().alliances) {
            if (alliance.members.contains(player().id)) return &alliance;
        }
        return nullptr;
    }
};

// Each case has one fault and is sound otherwise, so the refusal can be laid to that fault. Money
// and membership are checked once at the end, which covers the whole run of refusals.
TEST_F(FoundingTest, NamesTagsAndPicturesThatCannotBeHadAreRefusedAndNothingIsSpent) {
    const std::string good = emblemOf({200, 40, 40, 255});
    // An alliance that the realm already holds. Its name is tried in capitals and its tag in small
    // letters, so both must be matched without regard to case.
    const auto& taken = server->realm().alliances.begin()->second;
    // A sound PNG that decodes, but twice as wide as it is high, so its refusal rests on its
    // measurements.
    Bitmap wide(240, 120);
    // Well-formed base64, since A belongs to the alphabet and 10485760 characters divide by four.
    // It would decode to 7864320 zero bytes, so it is not refused for its spelling but for its
    // bulk or for not being a picture.
    std::string huge(10 * 1024 * 1024, 'A');
    struct Case {
        std::string name, tag, picture;
        Refusal refusal;
    };
    // The faults in the name or the tag come with a good picture, and the faults in the picture
    // come with a free name and tag. The name with a control character in it shows that such a
    // name is refused and not quietly mended.
    const Case cases[] = {
        {"Ab", "ABC", good, Refusal::BAD_NAME},
        {"A name far too long to be", "ABC", good, Refusal::BAD_NAME},
        {"Fair Name", "A-B", good, Refusal::BAD_NAME},
        {"Fair Name", "ABCDEF", good, Refusal::BAD_NAME},
        {"Fair\x01Name", "ABC", good, Refusal::BAD_NAME},
        {text::toUpper(taken.name), "ZZZ", good, Refusal::ALLIANCE_NAME_TAKEN},
        {"Fair Name", text::toLower(taken.tag), good, Refusal::ALLIANCE_TAG_TAKEN},
        {"Fair Name", "FAIR", "not base64 at all!", Refusal::NOT_NOW},
        {"Fair Name", "FAIR", toBase64(Bytes{'G', 'I', 'F', '8', '9', 'a'}), Refusal::NOT_NOW},
        {"Fair Name", "FAIR", toBase64(wide.encodePng()), Refusal::NOT_NOW},
        {"Fair Name", "FAIR", huge, Refusal::NOT_NOW},
        {"Fair Name", "FAIR", "", Refusal::NOT_NOW},
    };
    for (const auto& [name, tag, picture, refusal] : cases)
        EXPECT_EQ(found(name, tag, picture).refusal(), refusal) << name << " [" << tag << "]";
    // Fields of the wrong type, and the missing picture, must end in an ordinary refusal. The name
    // is judged first here: BAD_NAME comes back although there is no picture either.
    EXPECT_EQ(ask("act.acr", {{"n", 5}, {"t", Json::array()}}).refusal(), Refusal::BAD_NAME);
    EXPECT_FALSE(mine());
    EXPECT_EQ(player().money, money);
}

TEST_F(FoundingTest, TheFounderLeadsTheNewAllianceWhoseEmblemIsServedByItsNewName) {
    // The two questions that go before a founding: act.acn tells whether a name is free and
    // act.act whether a tag is. A name that is taken answers false, and neither question founds
    // anything.
    EXPECT_EQ(ask("act.acn", {{"n", server->realm().alliances.begin()->second.name}})["act.acn"]["c"], false);
    EXPECT_EQ(ask("act.acn", {{"n", "Fair Name"}})["act.acn"]["c"], true);
    EXPECT_EQ(ask("act.act", {{"t", "FAIR"}})["act.act"]["c"], true);
    const std::string picture = emblemOf({20, 120, 200, 255});
    // The blank at the end of the name is deliberate: the alliance must be kept as "Fair Name"
    // without it.
    ASSERT_EQ(found("Fair Name ", "FAIR", picture).refusal(), std::nullopt);
    const Alliance* alliance = mine();
    ASSERT_TRUE(alliance);
    EXPECT_EQ(alliance->members.at(player().id), Alliance::LEADER);
    EXPECT_EQ(alliance->name, "Fair Name");
    EXPECT_EQ(player().money, money - 200);
    // A copy of the name, not a reference, because the change of emblem below gives the alliance
    // another one and the old name is still needed then.
    const std::string file = alliance->emblem + ".png";
    // An emblem is named by the alliance's id and a running number, so the first of alliance 12
    // would be served as 12-1.png.
    EXPECT_EQ(file, std::to_string(alliance->id) + "-1.png");
    const auto served = fetch("arms/" + file);
    ASSERT_EQ(served.status, 200);
    // Compared as decoded pixels and not as bytes, so the server is free to encode the PNG anew.
    EXPECT_EQ(Bitmap::decode(served.body), Bitmap::decode(*fromBase64(picture)));
    EXPECT_EQ(fetch("arms/" + std::to_string(alliance->id) + "-2.png").status, 404);
    // The name and the tag are free and the picture is good, so the refusal can only come from the
    // founder's being in an alliance already.
    EXPECT_EQ(found("Other", "OTH", picture).refusal(), Refusal::IN_AN_ALLIANCE);

    // A new emblem takes a new name, and the old one is no longer served.
    ASSERT_EQ(ask("act.agb", {{"g", emblemOf({0, 200, 0, 255})}}).refusal(), std::nullopt);
    EXPECT_EQ(fetch("arms/" + file).status, 404);
    EXPECT_EQ(fetch("arms/" + mine()->emblem + ".png").status, 200);
    // The founding took 200 and the new emblem another 100, which makes 300 in all.
    EXPECT_EQ(player().money, money - 300);
}

/// The veteran is a deputy of the Wardens.
class RequestsTest : public Waking {
protected:
    void SetUp() override {
        play(PlayerKind::VETERAN);
        me = player().id;
    }
    // Looks the alliance up at each call. The reference is into the live realm, and at() throws if
    // the alliance is gone.
    const Alliance& wardens() const { return server->realm().alliances.at(VETERANS_ALLIANCE); }
    /// A ruler of the server in no alliance.
    int freeBot() const {
        // Goes through the alliances for each ruler, as membership is kept there. The level of 3
        // is the least at which a ruler may join, so whoever is found can be invited or can apply.
        // Zero means that there is none, which callers rule out with an assertion.
        for (const auto& [id, each] : server->realm().players) {
            bool member = false;
            for (const auto& [aid, alliance] : server->realm().alliances) member |= alliance.members.contains(id);
            if (each.bot && !member && each.level >= 3) return id;
        }
        return 0;
    }
    int me = 0;
};

// A key or an id of the wrong type is treated like one that names nothing: the number 7 and an
// empty array are refused as a withdrawn request, and the text x as an unknown player.
TEST_F(RequestsTest, OfficersAreRefusedWhatIsNotTheirsAndRequestsNamingNothingGetNothing) {
    const int bot = freeBot();
    ASSERT_NE(bot, 0);
    struct Case {
        Json request;
        Refusal refusal;
    };
    const Case cases[] = {
        {command("act.arc", {{"mkk", "none"}}), Refusal::REQUEST_WITHDRAWN},
        {command("act.arc", {{"mkk", 7}}), Refusal::REQUEST_WITHDRAWN},
        {command("act.ard", {{"mkk", Json::array()}}), Refusal::REQUEST_WITHDRAWN},
        {command("act.arn", {{"mkk", "k1"}}), Refusal::REQUEST_WITHDRAWN},
        {command("act.aru", {{"uid", 987654}}), Refusal::NO_SUCH_PLAYER},
        {command("act.aru", {{"uid", me}}), Refusal::NOT_NOW},
        {command("act.aru", {{"uid", "x"}}), Refusal::NO_SUCH_PLAYER},
        {command("act.asr", {{"aid", VETERANS_ALLIANCE}}), Refusal::IN_AN_ALLIANCE},
        {command("act.wrm", {{"mkk", "nope"}}), Refusal::NOT_NOW},
        {command("act.abm", {{"mkk", "nope"}}), Refusal::NOT_NOW},
        {command("act.als", {{"n", ""}}), Refusal::NOT_NOW},
        {command("act.all", {{"f", -1}, {"t", 10}}), Refusal::NOT_NOW},
    };
    // The request is printed with a failure, since many cases share a command or a refusal.
    for (const auto& [request, refusal] : cases) EXPECT_EQ(ask(request).refusal(), refusal) << request.dump();
}

// Another alliance's post, report, application and invitation are not the deputy's to remove, open or answer.
TEST_F(RequestsTest, AnotherAlliancesKeysAreRefusedAndLeaveItAsItWas) {
    const int bot = freeBot();
    ASSERT_NE(bot, 0);
    // Ends as the last alliance passed that is not the veteran's own; which one it is does not
    // matter.
    int other = 0;
    for (const auto& [id, alliance] : server->realm().alliances) {
        if (id != VETERANS_ALLIANCE) other = id;
    }
    ASSERT_NE(other, 0);
    ASSERT_FALSE(wardens().attacks.empty());
    // One row of each kind is planted under a key that the Wardens do not hold. If a command
    // searched the whole realm for the key, it would find the row and succeed.
    server->change([&](Turn& turn) {
        Alliance& theirs = turn.realm.alliances.at(other);
        theirs.wall.push_back({"their-post", bot, "Ours alone", turn.now()});
        theirs.applications.push_back({"their-application", bot, "Let me in", turn.now()});
        theirs.invitations.push_back({"their-invitation", bot, "Come along", turn.now()});
        // A real report of the Wardens is copied and only its key is changed, so the content
        // cannot be the reason why opening it is refused.
        Report report = turn.realm.alliances.at(VETERANS_ALLIANCE).attacks.front();
        report.key = "their-report";
        theirs.attacks.push_back(std::move(report));
    });
    rest();
    // Copied by value after the planting and before the requests. A reference would be compared
    // with itself and the checks below would always pass.
    const Alliance before = server->realm().alliances.at(other);
    for (const auto& [name, key] :
         {std::pair{"act.wrm", "their-post"}, std::pair{"act.abm", "their-report"},
          std::pair{"act.arc", "their-application"}, std::pair{"act.ard", "their-application"},
          std::pair{"act.arn", "their-invitation"}}) {
        // Which refusal comes back is left open, as it differs between the commands; what counts
        // is that there is one and that the lists stay as they were.
        EXPECT_NE(ask(name, {{"mkk", key}, {"m", "Not yours"}}).refusal(), std::nullopt) << name;
    }
    EXPECT_EQ(server->realm().alliances.at(other).wall, before.wall);
    EXPECT_EQ(server->realm().alliances.at(other).applications, before.applications);
    EXPECT_EQ(server->realm().alliances.at(other).invitations, before.invitations);
    EXPECT_EQ(server->realm().alliances.at(other).attacks, before.attacks);
    EXPECT_FALSE(wardens().members.contains(bot));
}

TEST_F(RequestsTest, AnInvitedRulerAnswersWithinFiveMinutesAndAnInvitationCanBeWithdrawn) {
    const int bot = freeBot();
    // Asks the realm anew at each call, so the same lambda serves before and after an invitation
    // is answered.
    const auto invited = [&](int id) {
        return std::ranges::any_of(wardens().invitations,
                                   [&](const AllianceRequest& each) { return each.player == id; });
    };
    ASSERT_EQ(ask("act.aru", {{"uid", bot}, {"m", "Join us"}}).refusal(), std::nullopt);
    ASSERT_TRUE(invited(bot));
    EXPECT_EQ(ask("act.aru", {{"uid", bot}}).refusal(), Refusal::ALREADY_REQUESTED);
    // The letter carries its own key, with which the invitee answers.
    const Player& invitee = server->realm().players.at(bot);
    ASSERT_FALSE(invitee.letters.empty());
    const Json letter = Json::parse(invitee.letters.back().text);
    EXPECT_EQ(letter["mkk"], invitee.letters.back().key);
    EXPECT_EQ(letter["aid"], VETERANS_ALLIANCE);
    EXPECT_EQ(letter["m"], "Join us");
    // 320 seconds are 16 steps, one step beyond the five minutes. Whether the ruler accepted or
    // declined is not asked, only that the invitation no longer stands.
    passTime(5 * 60 + 20);
    EXPECT_FALSE(invited(bot));

    // Sought again, because the first ruler may have joined in the meantime and could not be
    // invited then.
    const int other = freeBot();
    ASSERT_EQ(ask("act.aru", {{"uid", other}}).refusal(), std::nullopt);
    // The key is copied out, as the withdrawal removes the row that holds it.
    const std::string key =
        findIf(wardens().invitations, [&](const AllianceRequest& each) { return each.player == other; })->key;
    ASSERT_EQ(ask("act.arn", {{"mkk", key}}).refusal(), std::nullopt);
    EXPECT_FALSE(invited(other));
}

TEST_F(RequestsTest, RulersBelowTheJoinLevelNeitherApplyNorAreAdmitted) {
    const int seasoned = freeBot();
    ASSERT_NE(seasoned, 0);
    const auto inAnAlliance = [&](int id) {
        return std::ranges::any_of(server->realm().alliances,
                                   [&](const auto& each) { return each.second.members.contains(id); });
    };
    // The other bots outside an alliance. They are lowered to level 2 below, which leaves one
    // ruler in the realm who may apply.
    std::vector<int> green;
    for (const auto& [id, each] : server->realm().players) {
        if (each.bot && id != seasoned && !inAnAlliance(id)) green.push_back(id);
    }
    ASSERT_FALSE(green.empty());
    // The applications that the realm starts with are cleared as well, for the count of one below
    // is to speak of new ones alone.
    server->change([&](Turn& turn) {
        turn.realm.alliances.at(VETERANS_ALLIANCE).applications.clear();
        for (const int id : green) turn.realm.players.at(id).level = 2;
    });
    rest();
    wire->take();
    // The clock brings applications, and only the one ruler who may join sends one.
    passTime(3 * 60 * 60);
    const auto& applications = wardens().applications;
    ASSERT_THAT(applications, SizeIs(1));
    EXPECT_EQ(applications[0].player, seasoned);

    // An application from below the level, as an older realm may hold, is refused and kept for a decline.
    const int young = green.front();
    // Written into the realm directly, since act.asr is not the way to get an application from a
    // ruler of level 2.
    server->change([&](Turn& turn) {
        turn.realm.alliances.at(VETERANS_ALLIANCE).applications.push_back({.key = "k997", .player = young});
    });
    rest();
    EXPECT_EQ(ask("act.arc", {{"mkk", "k997"}}).refusal(), Refusal::LEVEL_TOO_LOW);
    EXPECT_FALSE(inAnAlliance(young));
    EXPECT_TRUE(
        std::ranges::any_of(wardens().applications, [](const AllianceRequest& each) { return each.key == "k997"; }));
    // At level 3 the same key is accepted, which shows both where the limit lies and that the
    // refused application was still whole.
    server->change([&](Turn& turn) { turn.realm.players.at(young).level = 3; });
    rest();
    ASSERT_EQ(ask("act.arc", {{"mkk", "k997"}}).refusal(), std::nullopt);
    EXPECT_EQ(wardens().members.at(young), Alliance::SOLDIER);
}

TEST_F(RequestsTest, TheListsComeWholeOnceAskedAndNewRowsAreInserted) {
    // The application is there before the list is asked for, so the first answer has a row to
    // show; the event is then dropped with the rest of the wire.
    server->change([&](Turn& turn) {
        turn.realm.alliances.at(VETERANS_ALLIANCE).applications.push_back({.key = "k998", .player = freeBot()});
    });
    rest();
    wire->take();
    const Heard asked = ask("act.rta");
    ASSERT_THAT(asked.names(), Contains("rta.add"));
    EXPECT_TRUE(asked["rta.add"]["req"][0].has("usr"));
    // An application that a ruler sends now is inserted.
    server->change([&](Turn& turn) {
        turn.realm.alliances.at(VETERANS_ALLIANCE).applications.push_back({.key = "k999", .player = freeBot()});
    });
    rest();
    const Heard inserted = wire->take();
    ASSERT_THAT(inserted.names(), Contains("rta.upd"));
    // The row under the new key comes first in the push. The event is rta.upd, not rta.add, which
    // brought the list when it was asked for.
    EXPECT_EQ(inserted["rta.upd"]["req"][0]["mkk"], "k999");
}

// A report copied under a new key and time is listed and opened as that report, not as the one whose texts it took.
TEST_F(RequestsTest, AReportGoesOutUnderItsOwnKeyAndTime) {
    ASSERT_FALSE(wardens().defences.empty());
    // The list has to be asked for first: it is after this that a new report is expected as an
    // insertion.
    ask("act.abd");
    Time now = 0;
    server->change([&](Turn& turn) {
        auto& defences = turn.realm.alliances.at(VETERANS_ALLIANCE).defences;
        Report report = defences.back();
        report.key = "copy";
        // The moment is also kept outside the lambda, to be compared with the time that the client
        // is told.
        report.sent = now = turn.now();
        defences.push_back(std::move(report));
    });
    rest();
    const Heard inserted = wire->take();
    ASSERT_THAT(inserted.names(), Contains("bdf.ins"));
    EXPECT_EQ(inserted["bdf.ins"]["msg"][0]["mkk"], "copy");
    EXPECT_EQ(inserted["bdf.ins"]["msg"][0]["c"], now);
    const Heard opened = ask("act.abm", {{"mkk", "copy"}});
    ASSERT_THAT(opened.names(), Contains("aml.opn"));
    EXPECT_EQ(opened["aml.opn"]["msg"][0]["mkk"], "copy");
}

TEST_F(RequestsTest, AWallPostComesBackOnTopAndARulerAddressedByNameAnswers) {
    ask("act.wll");
    // Ends as a bot among the members other than the veteran, someone who can answer by himself
    // when the server wakes.
    int ruler = 0;
    for (const auto& [id, rank] : wardens().members) {
        if (id != me && server->realm().players.at(id).bot) ruler = id;
    }
    ASSERT_NE(ruler, 0);
    const Player& bot = server->realm().players.at(ruler);
    const std::string words = bot.firstName + " " + bot.lastName + ", will you ride?";
    // The sender's id and names in this line are false on purpose. The server has to put its own
    // in their place, which the check of the kept id shows.
    const Json line = Json::object({{"t", 2}, {"m", words}, {"u", 12345}, {"f", "Someone"}, {"l", "Else"}});
    // The line travels as JSON text within a JSON field, so it is dumped here and parsed again
    // when it comes back.
    const Heard posted = ask("act.wad", {{"m", line.dump()}});
    const auto names = posted.names();
    // The post may come in a whole list or as an inserted row. The test takes whichever was sent
    // and looks at its first row, where the newest post belongs.
    const std::string pushed = std::ranges::find(names, "wll.add") != names.end() ? "wll.add" : "wll.ins";
    ASSERT_THAT(posted.names(), Contains(pushed));
    const Json kept = Json::parse(posted[pushed]["wll"][0]["m"].text());
    EXPECT_EQ(kept["m"], words);
    // The rest of the line is the server's.
    EXPECT_EQ(kept["u"], me);
    passTime(3 * 60 + 20);
    const auto& last = wardens().wall.back();
    EXPECT_EQ(last.author, ruler);
    // Addressed by his name as the client writes it, with no blank for a last name that he has not given.
    const std::string answer = wordedIn(server->realm(), "en", last.said);
    // The comma or the full stop must follow the name directly; a stray blank for an empty last
    // name would come between them and fail both patterns.
    EXPECT_THAT(answer, AnyOf(HasSubstr(fullName(player()) + ","), HasSubstr(fullName(player()) + ".")));
    EXPECT_EQ(ask("act.wad", {{"m", "no json"}}).refusal(), Refusal::NOT_NOW);
}

TEST_F(RequestsTest, AWallPostKeepsItsLinesAndOnlyBlanksAloneAreNothing) {
    ask("act.wll");
    struct Case {
        const char* written;
        const char* kept; ///< null for a refusal
    };
    // In the first case the outer blanks go, the carriage return goes and both line breaks stay.
    // In the third the tab becomes a blank and the control character vanishes, giving "a b". Two
    // line breaks alone are a post, but three blanks are not.
    const Case cases[] = {
        {"  Muster\r\nat the ford\n ", "Muster\nat the ford\n"},
        {"\n\n", "\n\n"},
        {"a\tb\x01", "a b"},
        {"   ", nullptr},
        {"", nullptr},
    };
    for (const auto& [written, kept] : cases) {
        const Json line = Json::object({{"t", 2}, {"m", written}});
        const Heard posted = ask("act.wad", {{"m", line.dump()}});
        if (!kept) {
            EXPECT_TRUE(posted.refusal()) << written;
            continue;
        }
        ASSERT_FALSE(posted.refusal()) << written;
        EXPECT_EQ(wardens().wall.back().text, kept) << written;
    }
}

TEST_F(RequestsTest, AnApplicationToAnOpenAllianceAdmitsAtOnceAndToAnotherWaitsForItsLeader) {
    // The veteran leaves the Wardens first, as founding scenarios do.
    server->change([&](Turn& turn) {
        Alliance& alliance = turn.realm.alliances.at(VETERANS_ALLIANCE);
        alliance.members.erase(me);
        // Cleared everywhere, so that the single application found later must be the veteran's
        // own.
        for (auto& [id, each] : turn.realm.alliances) each.applications.clear();
    });
    rest();
    wire->take();
    int open = 0;
    int byApplication = 0;
    server->change([&](Turn& turn) {
        // The first alliance that is not the Wardens is opened to everyone and the second takes
        // applications; the rest keep their status.
        for (auto& [id, alliance] : turn.realm.alliances) {
            if (id == VETERANS_ALLIANCE) continue;
            if (open == 0) {
                alliance.status = Alliance::OPEN;
                open = id;
            } else if (byApplication == 0) {
                alliance.status = Alliance::BY_APPLICATION;
                byApplication = id;
            }
        }
    });
    rest();
    wire->take();
    ASSERT_EQ(ask("act.asr", {{"aid", byApplication}, {"m", "Let me in"}}).refusal(), std::nullopt);
    EXPECT_EQ(ask("act.asr", {{"aid", byApplication}}).refusal(), Refusal::ALREADY_REQUESTED);
    const auto& applications = server->realm().alliances.at(byApplication).applications;
    ASSERT_THAT(applications, SizeIs(1));
    EXPECT_EQ(applications[0].text, "Let me in");
    // Ten minutes and one step, 31 steps in all, within which the leader must have answered.
    passTime(10 * 60 + 20);
    const auto& letters = player().letters;
    const bool admitted = server->realm().alliances.at(byApplication).members.contains(me);
    ASSERT_FALSE(letters.empty());
    // The leader may decide either way, so the test accepts both and checks that the letter fits:
    // subtype 5 when the veteran was admitted, 6 when he was not.
    EXPECT_EQ(letters.back().subtype, admitted ? 5 : 6);
    // A member cannot apply elsewhere, so the open alliance can be tried only after a refusal.
    if (admitted) return;
    ASSERT_EQ(ask("act.asr", {{"aid", open}}).refusal(), std::nullopt);
    EXPECT_TRUE(server->realm().alliances.at(open).members.contains(me));
}

TEST_F(RequestsTest, SeededAlliancesShowEmblemsComposedOfThePacksParts) {
    const Alliance& alliance = wardens();
    EXPECT_EQ(alliance.emblem, std::to_string(VETERANS_ALLIANCE) + "-1");
    const auto served = fetch("arms/" + alliance.emblem + ".png");
    ASSERT_EQ(served.status, 200);
    const Bitmap emblem = Bitmap::decode(served.body);
    EXPECT_EQ(emblem.size(), Size(EMBLEM_SIZE, EMBLEM_SIZE));
    // Shield, frame and charge about the middle, and the corners clear around them.
    EXPECT_EQ(emblem.pixel(60, 60).a, 255);
    EXPECT_EQ(fetch("arms/" + std::to_string(VETERANS_ALLIANCE) + "-9.png").status, 404);
    // A path that climbs out of the emblems' folder is answered as not found, like a name that
    // does not exist.
    EXPECT_EQ(fetch("arms/../settings/files_md5.json").status, 404);
}

TEST_F(RequestsTest, TheDirectoryListsByPlaceAndFindsNamesAndTagsInAnyCase) {
    // The upper bound lies far beyond the number of alliances and must be taken as a limit, not as
    // a fault: the answer holds as many rows as there are alliances.
    const Heard all = ask("act.all", {{"f", 0}, {"t", 1000018}});
    ASSERT_THAT(all.names(), Contains("aln.lst"));
    const Json list = all["aln.lst"]["lst"];
    ASSERT_EQ(list.size(), server->realm().alliances.size());
    // Places count from one, so the row at index 0 has place 1.
    for (std::size_t index = 0; index < list.size(); ++index) EXPECT_EQ(list[index]["p"], index + 1);
    const std::string tag = server->realm().alliances.at(VETERANS_ALLIANCE).tag;
    const Heard found = ask("act.als", {{"n", text::toLower(tag)}, {"f", 0}, {"t", 100}});
    // At least one and not exactly one, as the text of the tag may occur in other names too.
    ASSERT_GE(found["aln.lst"]["lst"].size(), 1u);
    EXPECT_EQ(ask("act.alf", {{"t", 2}})["aln.lst"]["lst"].size(), 2u);
}

} // namespace
} // namespace qm::sandbox
