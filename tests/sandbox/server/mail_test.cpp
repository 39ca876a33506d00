#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

#include <fmt/format.h>

#include <map>

namespace qm::sandbox {
namespace {

using namespace testing;

class MailTest : public SandboxTest {
protected:
    void SetUp() override { play(PlayerKind::VETERAN); }

    std::vector<std::string> keys() const {
        std::vector<std::string> all;
        for (const Letter& letter : player().letters) all.push_back(letter.key);
        return all;
    }
    int unread() const { return static_cast<int>(std::ranges::count_if(player().letters, &Letter::unread)); }
    Heard act(const char* name, std::vector<std::string> keys, int group) {
        Json list = Json::array();
        for (const auto& key : keys) list.push(key);
        return ask(name, {{"k", list}, {"gid", group}});
    }
};

TEST_F(MailTest, LettersHaveNumericKeysThatGrowWithTheirTime) {
    const auto keptInOrder = [&] {
        const auto& letters = player().letters;
        for (const Letter& letter : letters) EXPECT_THAT(letter.key, MatchesRegex("[0-9]+")) << letter.caption;
        for (std::size_t index = 1; index < letters.size(); ++index) {
            const Letter& earlier = letters[index - 1];
            const Letter& later = letters[index];
            EXPECT_LE(earlier.sent, later.sent) << earlier.caption << " before " << later.caption;
            EXPECT_LT(std::stoll(earlier.key), std::stoll(later.key)) << earlier.caption << " before " << later.caption;
        }
    };
    // The veteran's letters were written days apart, the latest first.
    ASSERT_GE(player().letters.size(), 4u);
    keptInOrder();

    // One dated before them all goes first, and those after it take new keys; the invitation names its new one.
    server->change([](Turn& turn) {
        fileLetter(turn, turn.player, {.sent = turn.now() - 100 * DAY, .caption = "An old letter", .text = "Found."});
    });
    keptInOrder();
    EXPECT_EQ(player().letters.front().caption, "An old letter");
    const auto invitation = std::ranges::find(player().letters, 8, &Letter::subtype);
    ASSERT_NE(invitation, player().letters.end());
    EXPECT_EQ(Json::parse(invitation->text)["mkk"].text(), invitation->key);
}

/// "New on the alliance wall" comes from a member and quotes what he wrote there, at the time he wrote it, as the
/// letter and the wall reach the player in each language.
TEST_F(MailTest, TheWallLetterQuotesAMembersPostThatIsOnTheWall) {
    const Alliance* own = allianceOf(server->realm(), player().id);
    ASSERT_NE(own, nullptr);
    // Copied: a request may replace the realm's records.
    const int allianceId = own->id;
    const std::string alliance = own->name;
    for (const char* language : {"en", "ru", "de", "fr"}) {
        ask("act.uss", {{"s", fmt::format(R"({{"v": "1", "ln": "{}"}})", language)}});
        const Json letters = logIn()["mal.add"]["mal"];
        const auto letter = std::ranges::find_if(letters.items(), [](const Json& each) { return each["p"] == 14; });
        ASSERT_NE(letter, letters.items().end()) << language;
        const Json told = Json::parse((*letter)["s"].text());
        const int writer = told["usr"]["uid"].toInt();
        EXPECT_TRUE(server->realm().alliances.at(allianceId).members.contains(writer))
            << told["usr"]["fn"].text() << " " << told["usr"]["ln"].text();
        EXPECT_EQ(told["usr"]["aln"]["aid"], allianceId);
        EXPECT_EQ(told["pl"], alliance);
        ASSERT_TRUE(told["m"].isString()) << told.dump();

        int found = 0;
        const Json wall = ask("act.wll")["wll.add"]["wll"];
        for (const Json& row : wall.items()) {
            const Json line = Json::parse(row["m"].text());
            if (line["u"].toInt() != writer || line["m"] != told["m"]) continue;
            ++found;
            EXPECT_EQ(row["t"], (*letter)["c"]) << language;
        }
        EXPECT_EQ(found, 1) << told["m"].text() << " in " << language;
    }
}

TEST_F(MailTest, ReadsAndRemovesOnlyTheLettersOfTheSystemGroup) {
    ASSERT_EQ(unread(), 1);
    const std::string first = keys().front();
    const std::string last = std::ranges::find_if(player().letters, &Letter::unread)->key;
    const std::size_t all = player().letters.size();
    struct Case {
        const char* command;
        std::vector<std::string> keys;
        int group;
        int unreadAfter;
        std::size_t lettersAfter;
    };
    const Case cases[] = {
        {"act.mlr", {last}, 1, 1, all},          // the same key in the battle group is another mail
        {"act.mld", {last}, 3, 1, all},          // and in the private group too
        {"act.mlr", {"99999", last}, 4, 0, all}, // a stranger beside it is no fault
        {"act.mld", {first}, 4, 0, all - 1},     {"act.mld", {"nothing"}, 4, 0, all - 1},
    };
    for (const auto& [command, list, group, unreadAfter, lettersAfter] : cases) {
        const Heard heard = act(command, list, group);
        EXPECT_FALSE(heard.refusal()) << command << " " << group;
        EXPECT_EQ(unread(), unreadAfter) << command << " " << group;
        EXPECT_EQ(player().letters.size(), lettersAfter) << command << " " << group;
    }
}

TEST_F(MailTest, TellsTheClientWhatItReadAndRemoved) {
    const std::string last = std::ranges::find_if(player().letters, &Letter::unread)->key;
    EXPECT_EQ(act("act.mlr", {last}, 4)["mal.upd"]["mal"][0]["u"], 0);
    EXPECT_EQ(act("act.mld", {last}, 4)["mal.rmv"]["mal"][0]["mkk"], last);
}

// A turn that changes nothing is told as its answer alone; what another player's turn changed before it, and what a
// later turn changes, still reaches the client.
TEST_F(MailTest, AReadMarkOfWhatIsReadIsAnsweredWithItsEchoAlone) {
    const std::string last = std::ranges::find_if(player().letters, &Letter::unread)->key;
    EXPECT_THAT(act("act.mlr", {last}, 4).names(), Contains("mal.upd"));
    for (int again = 0; again < 2; ++again) EXPECT_THAT(act("act.mlr", {last}, 4).names(), ElementsAre("act.mlr"));

    // A ruler's turn writes to him, which a catch-up of his own must not hide.
    const int ruler =
        std::ranges::find_if(server->realm().players, [](const auto& each) { return each.second.bot; })->first;
    server->change(ruler, [&](Turn& turn) {
        fileLetter(turn, turn.realm.players.at(player().id),
                   {.sent = turn.now(), .caption = "From a ruler", .text = "Hail."});
    });
    const Heard told = act("act.mlr", {last}, 4);
    EXPECT_THAT(told.names(), AllOf(Contains("mal.add"), Contains("act.mlr")));
    EXPECT_EQ(told["mal.add"]["mal"][0]["t"], "From a ruler") << told["mal.add"].dump();
    EXPECT_THAT(act("act.mlr", {last}, 4).names(), ElementsAre("act.mlr"));

    // The new letter read: that is told again.
    const auto written = std::ranges::find(player().letters, "From a ruler", &Letter::caption);
    ASSERT_NE(written, player().letters.end());
    EXPECT_THAT(act("act.mlr", {written->key}, 4).names(), ElementsAre("mal.upd", "act.mlr"));
}

/// The mails of the login by key, each as its title and whether it is unread.
std::map<std::string, std::pair<std::string, int>> mailbox(const Heard& heard) {
    std::map<std::string, std::pair<std::string, int>> mails;
    for (const Json& command : heard.commands) {
        if (command["e"].text() != "mal.add") continue;
        for (const Json& mail : command["mal"].items())
            mails[mail["mkk"].text()] = {mail["t"].text(), mail["u"].toInt()};
    }
    return mails;
}

// The client takes a mail's update as its being read, so a mail worded anew in the language that the realm learns
// is not updated: every mail keeps its unread state, and its new words come when it is read and at the next login.
TEST_F(MailTest, AMailWordedAnewKeepsItsUnreadStateAndTakesItsWordsAtTheNextLogin) {
    // A report of the war that he has not read yet.
    server->change([](Turn& turn) { turn.player.reports.back().unread = true; });
    const auto before = mailbox(logIn());
    const auto unreadIn = [](const auto& mails) {
        return std::ranges::count_if(mails, [](const auto& mail) { return mail.second.second == 1; });
    };
    ASSERT_GE(unreadIn(before), 2) << "the harvest letter and a report at least";
    const auto harvest = std::ranges::find(player().letters, "words.harvest_caption",
                                           [](const Letter& letter) { return letter.saidCaption.key; });
    ASSERT_NE(harvest, player().letters.end());
    const std::string harvestKey = harvest->key;
    ASSERT_EQ(before.at(harvestKey), std::pair(std::string("The harvest is in"), 1));

    for (const char* language : {"fr", "en", "de"}) {
        const Heard saved = ask("act.uss", {{"s", fmt::format(R"({{"v": "1", "ln": "{}"}})", language)}});
        EXPECT_THAT(saved.names(), AllOf(Not(Contains("mal.upd")), Not(Contains("mal.add")))) << language;
    }
    // Read, the letter alone is told so.
    const Heard read = act("act.mlr", {harvestKey}, 4);
    ASSERT_EQ(read["mal.upd"]["mal"].size(), 1u);
    EXPECT_EQ(read["mal.upd"]["mal"][0]["mkk"], harvestKey);

    const auto after = mailbox(logIn());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.at(harvestKey), std::pair(std::string("Die Ernte ist eingebracht"), 0));
    EXPECT_EQ(unreadIn(after), unreadIn(before) - 1);
    for (const auto& [key, mail] : before) {
        if (key != harvestKey) EXPECT_EQ(after.at(key).second, mail.second) << mail.first;
    }

    // A report opened is told in the language last learnt, its title with it, whatever its row in the mailbox says.
    ask("act.uss", {{"s", R"({"v": "1", "ln": "ru"})"}});
    const auto stronghold = std::ranges::find(before, std::string("Battle at the stronghold"),
                                              [](const auto& mail) { return mail.second.first; });
    ASSERT_NE(stronghold, before.end());
    const Heard opened = ask("act.obm", {{"mkk", stronghold->first}});
    EXPECT_EQ(opened["mal.opn"]["mal"][0]["t"], "Битва у твердыни");
}

} // namespace
} // namespace qm::sandbox
