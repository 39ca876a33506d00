#include "platform/base/text.hpp"
#include "sandbox/server/features/chat.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/realm_file.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

#include <fmt/format.h>

#include <set>

namespace qm::sandbox {
namespace {

using namespace testing;

class ChatTest : public SandboxTest {
protected:
    Heard sayInAlliance(const std::string& words) {
        return ask("aln.cht", {{"m", Json::object({{"t", 2}, {"m", words}}).dump()}});
    }
    /// What the server pushes by itself meanwhile, waking on its clock every few seconds.
    std::vector<std::string> hearFor(Time seconds) {
        constexpr Time STEP = 15;
        std::vector<std::string> heard;
        for (Time waited = 0; waited < seconds; waited += STEP) {
            mainLoop().clock().setUnixTime(Milliseconds(unixTimeMs() + STEP * 1000));
            server->wake();
            rest();
            for (auto& line : lines(wire->take())) heard.push_back(std::move(line));
        }
        return heard;
    }
    /// All that the server pushes by itself meanwhile, waking on its clock each `step`.
    Heard pushedFor(Time seconds, Time step) {
        Heard pushed;
        for (Time waited = 0; waited < seconds; waited += step) {
            mainLoop().clock().setUnixTime(Milliseconds(unixTimeMs() + step * 1000));
            server->wake();
            rest();
            for (Json& command : wire->take().commands) pushed.commands.push_back(std::move(command));
        }
        return pushed;
    }
    /// The lines heard, each as "speaker channel".
    static std::vector<std::string> lines(const Heard& heard) {
        std::vector<std::string> found;
        for (const Json& command : heard.commands) {
            if (command["e"].text() != "usr.cht") continue;
            const Json said = Json::parse(command["m"].text());
            found.push_back(std::to_string(said["u"].toInt()) + " " + std::to_string(said["t"].toInt()));
        }
        return found;
    }
};

TEST_F(ChatTest, AnAllianceLineReachesTheAllianceWithTheColourOfTheRankAndNoEcho) {
    play(PlayerKind::VETERAN);
    const Heard said = sayInAlliance("  For the moor! ");
    EXPECT_FALSE(said.refusal());
    EXPECT_THAT(said.names(), Not(Contains("aln.cht")));
    const Alliance* alliance = allianceOf(server->realm(), player().id);
    ASSERT_NE(alliance, nullptr);
    ASSERT_FALSE(alliance->chat.empty());
    const Json kept = Json::parse(alliance->chat.back().message);
    EXPECT_EQ(kept["t"], 2);
    EXPECT_EQ(kept["nc"], 0xFAEC2C);
    EXPECT_EQ(kept["k"].text(), "[" + alliance->tag + "] ");
    EXPECT_EQ(kept["m"].text(), "For the moor!");
    EXPECT_TRUE(server->realm().chat.empty() ||
                Json::parse(server->realm().chat.back().message)["m"].text() != "For the moor!");
}

TEST_F(ChatTest, AnAllianceLineWithoutAnAllianceOrWordsIsRefused) {
    play(PlayerKind::NEW);
    EXPECT_EQ(sayInAlliance("hello").refusal(), Refusal::NO_ALLIANCE);
    EXPECT_TRUE(sayInAlliance("   ").refusal());
}

TEST_F(ChatTest, TheRulersSpeakOnTheClockInTheWorldAndInTheAllianceButNotToWhoBlockedThem) {
    play(PlayerKind::VETERAN);
    const auto heard = hearFor(300);
    const auto world = std::ranges::find_if(heard, [](const std::string& line) { return line.ends_with(" 0"); });
    ASSERT_NE(world, heard.end());
    EXPECT_THAT(heard, Contains(EndsWith(" 2")));

    const std::string speaker = *world;
    ask("act.bla", {{"uid", std::stoi(speaker)}});
    const auto later = hearFor(1200);
    EXPECT_THAT(later, Contains(EndsWith(" 0"))) << "the others go on";
    EXPECT_THAT(later, Not(Contains(speaker)));

    // Taken off the list, he is heard again from then on; what he said before, heard or not, does not come again.
    const int ruler = std::stoi(speaker);
    EXPECT_THAT(lines(ask("act.blr", {{"ids", Json::array().push(ruler)}})), IsEmpty());
    server->change(ruler, [](Turn& turn) { say(turn, turn.player, 0, "Back again"); });
    EXPECT_THAT(hearFor(15), Contains(speaker));
}

/// A member reads the world's chat and his alliance's: over three hours, in each language, the world's rulers take
/// turns, the alliance's several members speak, each says what fits him, and no line comes twice within the hour
/// across the two.
TEST_F(ChatTest, AMemberHearsSeveralRulersInBothChatsAndNoLineTwiceWithinAnHourInEachLanguage) {
    constexpr int WORLD = 0;
    constexpr int ALLIANCE = 2;
    for (const char* language : {"en", "ru", "de", "fr"}) {
        play(PlayerKind::VETERAN);
        server->change([](Turn& turn) { turn.player.blocked.clear(); });
        ask("act.uss", {{"s", fmt::format(R"({{"v": "1", "ln": "{}"}})", language)}});
        struct Said {
            Time when;
            int channel;
            int speaker;
            std::string words;
        };
        std::vector<Said> heard;
        constexpr Time STEP = 20;
        for (Time waited = 0; waited < 3 * HOUR; waited += STEP) {
            for (const Json& command : pushedFor(STEP, STEP).commands) {
                if (command["e"].text() != "usr.cht") continue;
                const Json line = Json::parse(command["m"].text());
                const int speaker = line["u"].toInt();
                if (speaker != 0 && speaker != player().id)
                    heard.push_back({unixTimeMs() / 1000, line["t"].toInt(), speaker, line["m"].text()});
            }
        }
        const Realm& realm = server->realm();
        const Alliance* own = allianceOf(realm, player().id);
        ASSERT_NE(own, nullptr);
        const auto rowOf = [&](std::string_view table, const Said& line) -> std::optional<std::size_t> {
            for (std::size_t row = 0; row < lineCount(table); ++row) {
                if (wordedIn(realm, language, spokenBy(said(lineKey(table, row)), line.speaker)) == line.words)
                    return row;
            }
            return std::nullopt;
        };
        std::map<int, std::vector<const Said*>> byChannel;
        for (const Said& line : heard) byChannel[line.channel].push_back(&line);
        ASSERT_GE(byChannel[WORLD].size(), 3u * 24) << "a line every two minutes or so, " << language;
        ASSERT_GE(byChannel[ALLIANCE].size(), 3u * 15) << "a line every two or three minutes, " << language;
        EXPECT_EQ(byChannel.size(), 2u) << language;

        std::set<int> worldSpeakers;
        for (std::size_t index = 0; index < byChannel[WORLD].size(); ++index) {
            const Said& line = *byChannel[WORLD][index];
            worldSpeakers.insert(line.speaker);
            if (index > 0) EXPECT_NE(line.speaker, byChannel[WORLD][index - 1]->speaker) << "turns, " << language;
            const auto row = rowOf("chat", line);
            EXPECT_TRUE(row) << line.words << " is no line of the world's table in " << language;
            if (row && realmPlan().lonersChat.contains(*row))
                EXPECT_EQ(allianceOf(realm, line.speaker), nullptr) << line.words << " by a member of an alliance";
        }
        EXPECT_GE(worldSpeakers.size(), 10u) << language;
        std::set<int> allianceSpeakers;
        for (const Said* line : byChannel[ALLIANCE]) {
            allianceSpeakers.insert(line->speaker);
            EXPECT_TRUE(own->members.contains(line->speaker)) << line->speaker << " in " << language;
            EXPECT_TRUE(rowOf("alliance_chat", *line)) << line->words << " is no alliance line in " << language;
        }
        EXPECT_GE(allianceSpeakers.size(), 4u) << language;

        for (std::size_t index = 0; index < heard.size(); ++index) {
            for (std::size_t before = 0; before < index; ++before) {
                if (heard[before].words != heard[index].words) continue;
                EXPECT_GE(heard[index].when - heard[before].when, HOUR)
                    << heard[index].words << " in channels " << heard[before].channel << " and "
                    << heard[index].channel;
            }
        }
    }
}

/// The lines of the world and the alliance chat in what the server sent, each as its speaker's name and its words.
std::vector<std::string> spoken(const Heard& heard) {
    std::vector<std::string> found;
    for (const Json& command : heard.commands) {
        if (command["e"].text() != "usr.cht") continue;
        const Json line = Json::parse(command["m"].text());
        found.push_back(line["f"].text() + " " + line["l"].text() + ": " + line["m"].text());
    }
    return found;
}

/// Whether the words are one of the realm's lines, or its herald's, in that language.
bool realmsIn(const Realm& realm, std::string_view language, const std::string& line) {
    const auto in = [&](const Phrase& phrase) { return text::contains(line, wordedIn(realm, language, phrase)); };
    for (const std::string_view table : {"chat", "alliance_chat"}) {
        for (std::size_t row = 0; row < lineCount(table); ++row) {
            for (const auto& [id, ruler] : realm.players)
                if (ruler.bot && in(spokenBy(said(lineKey(table, row)), id))) return true;
        }
    }
    return in(said("words.herald")) && in(said("words.gates_open"));
}

// Each line reaches a player once: what was said stays in his chat as it was told him, and a language that the realm
// learns for him reaches the lines said from then on, and all of them at his next login. His own line stands as he
// typed it in every language.
TEST_F(ChatTest, ALineIsToldOnceAndTheLinesSaidAfterTheRealmLearnsALanguageComeInIt) {
    const Heard entered = play(PlayerKind::VETERAN);
    const Json typed = Json::object({{"t", 0}, {"m", "Good hunting, all"}});
    ask("usr.cht", {{"m", typed.dump()}});
    std::vector<std::string> heard = spoken(entered);
    EXPECT_THAT(heard, Contains("The Royal Herald : The gates of the realm are open. Welcome, all!"));
    for (std::string& line : spoken(pushedFor(10 * 60, 30))) heard.push_back(std::move(line));
    ASSERT_GE(heard.size(), 4u) << "the herald, the own line and a few of the rulers'";

    for (const char* language : {"de", "en", "ru"}) {
        const Heard saved = ask("act.uss", {{"s", fmt::format(R"({{"v": "1", "ln": "{}"}})", language)}});
        ASSERT_EQ(player().voice.language, language);
        EXPECT_THAT(spoken(saved), IsEmpty()) << "nothing said before comes again, " << language;
        const auto later = spoken(pushedFor(10 * 60, 30));
        ASSERT_FALSE(later.empty()) << language;
        for (const std::string& line : later) {
            EXPECT_TRUE(realmsIn(server->realm(), language, line)) << line << " in " << language;
            EXPECT_THAT(heard, Not(Contains(line))) << "told twice";
        }
        heard.insert(heard.end(), later.begin(), later.end());
    }

    // The next login tells the chat that the realm keeps, every line of it once and in the language last learnt.
    const auto again = spoken(logIn());
    const Alliance* alliance = allianceOf(server->realm(), player().id);
    ASSERT_NE(alliance, nullptr);
    EXPECT_EQ(again.size(), server->realm().chat.size() + alliance->chat.size());
    for (const std::string& line : again) {
        if (text::contains(line, "Good hunting, all")) continue;
        EXPECT_TRUE(realmsIn(server->realm(), "ru", line)) << line;
    }
}

TEST_F(ChatTest, TheHeraldIsNamedInTheLanguageOfEachReader) {
    play(PlayerKind::VETERAN);
    for (const auto& [language, herald] :
         {std::pair{"de", "Der königliche Herold : Die Tore des Reiches stehen offen."},
          std::pair{"ru", "Королевский глашатай : Врата королевства открыты."},
          std::pair{"en", "The Royal Herald : The gates of the realm are open."}}) {
        ask("act.uss", {{"s", fmt::format(R"({{"v": "1", "ln": "{}"}})", language)}});
        EXPECT_THAT(spoken(logIn()), Contains(StartsWith(herald))) << language;
    }

    // A realm saved before wrote his name into the line as a first name: it loads, and tells the line as written.
    Json old = Json::parse(stateText(server->realm()));
    Json chat = Json::array();
    for (const Json& each : old["chat"].items()) {
        Json line = Json::parse(each["message"].text());
        if (line["f"].isObject()) line.set("f", "Herald");
        chat.push(Json(each).set("message", line.dump()));
    }
    old.set("chat", chat);
    server.reset();
    options.stateFile = dataDirectory() / "realm.json";
    test::writeFile(options.stateFile, old.dump());
    play(PlayerKind::VETERAN);
    ask("act.uss", {{"s", R"({"v": "1", "ln": "de"})"}});
    EXPECT_THAT(spoken(logIn()), Contains(StartsWith("Herald : Die Tore des Reiches stehen offen.")));
}

// The client reads a chat line and a wall post as a line of the chat in its JSON form, and drops one that is not. The
// server sends nothing else: its lines at login, the player's own with markers, quotes and braces, the rulers' on the
// clock, and the wall's posts, those seeded as words among them.
TEST_F(ChatTest, EveryLineAndWallPostThatTheServerSendsIsALineObject) {
    Heard all = play(PlayerKind::VETERAN);
    const auto keep = [&](Heard heard) {
        for (Json& command : heard.commands) all.commands.push_back(std::move(command));
    };
    keep(ask("act.wll"));
    const std::string words = R"("{0}\ <b>a & b</b> Привет })";
    const std::string line = Json::object({{"t", 0}, {"m", words}}).dump();
    keep(ask("usr.cht", {{"m", line}}));
    keep(sayInAlliance(words));
    keep(ask("act.wad", {{"m", line}}));
    keep(pushedFor(10 * 60, 60));

    std::vector<std::string> texts;
    for (const Json& command : all.commands) {
        const std::string& name = command["e"].text();
        if (name == "usr.cht") texts.push_back(command["m"].text());
        if (name.starts_with("wll.") && command["wll"].isArray()) {
            for (const Json& post : command["wll"].items()) texts.push_back(post["m"].text());
        }
    }
    std::size_t own = 0;
    for (const std::string& text : texts) {
        const auto parsed = Json::tryParse(text);
        ASSERT_TRUE(parsed && parsed->isObject()) << text;
        if ((*parsed)["m"].text() == text::trim(words)) ++own;
    }
    // The seeded posts, the rulers' lines, and the own three.
    EXPECT_GT(texts.size(), 10u);
    EXPECT_EQ(own, 3u);
}

} // namespace
} // namespace qm::sandbox
