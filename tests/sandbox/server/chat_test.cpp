#include "sandbox/server/features/world.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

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
    EXPECT_THAT(heard, Contains("1001 0"));
    EXPECT_THAT(heard, Contains(EndsWith(" 2")));

    ask("act.bla", {{"uid", 1001}});
    EXPECT_THAT(hearFor(600), Not(Contains("1001 0")));
}

} // namespace
} // namespace qm::sandbox
