#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

#include <functional>

namespace qm::test {
namespace {

using namespace testing;

/// Forty letters in words, as a player may choose them, and a city named by one word of two thousand.
const std::string LONG_NAME = "Aethelwyn Brightwater of the Northmoor R";
const std::string ENDLESS_WORD(2000, 'W');

class LongNames : public Scenario, public WithParamInterface<PixelSize> {
protected:
    explicit LongNames(std::function<void(sandbox::Turn&)> prepare = ownNames)
        : Scenario({.prepare = std::move(prepare), .size = GetParam()}) {}

    static void ownNames(sandbox::Turn& turn) {
        turn.player.firstName = LONG_NAME;
        turn.city().name = ENDLESS_WORD;
    }

    /// Every text that shows a part of either name stays on the screen, wrapped or cut, and takes a few lines at most;
    /// so many show each name (at least so many where a list shows as many as fit), drawn large enough to be read.
    /// A chat line may take the lines of the longest words that a player can send.
    void expectBoxed(const std::string& where, int players, int cities, bool exactly = true, double tallest = 0.2) {
        saveShot(fmt::format("long_names_{}_{}", where, GetParam().width));
        int shownPlayers = 0, shownCities = 0;
        for (const auto& text : sandbox::Screen::texts()) {
            const bool player = text::contains(text.text, "Aethelwyn");
            if (!player && !text::contains(text.text, "WWWW")) continue;
            ++(player ? shownPlayers : shownCities);
            EXPECT_GE(text.object->transformTo(nullptr).a, 0.5 * GetParam().width / 768) << where << ": too small";
            const Rect drawn = text.object->boundsIn(nullptr);
            const std::string start = text.text.substr(0, 24);
            EXPECT_GE(drawn.x, 0) << where << ": " << start;
            EXPECT_LE(drawn.right(), GetParam().width) << where << ": " << start;
            EXPECT_LE(drawn.height, GetParam().height * tallest) << where << ": " << start;
        }
        if (exactly) {
            EXPECT_EQ(shownPlayers, players) << where;
            EXPECT_EQ(shownCities, cities) << where;
        } else {
            EXPECT_GE(shownPlayers, players) << where;
            EXPECT_GE(shownCities, cities) << where;
        }
    }
};

/// Names that others wrote: a ruler who wrote to the veteran and a fellow member of his alliance go by the long name,
/// and another alliance by the endless word.
class OthersLongNames : public LongNames {
protected:
    OthersLongNames() : LongNames(othersNames) {}

    static void othersNames(sandbox::Turn& turn) {
        const int me = turn.player.id;
        for (const auto& conversation : turn.realm.conversations) {
            if (conversation.first != me && conversation.second != me) continue;
            turn.realm.players.at(conversation.first == me ? conversation.second : conversation.first).firstName =
                LONG_NAME;
            break;
        }
        for (auto& [id, alliance] : turn.realm.alliances) {
            if (!alliance.members.contains(me)) {
                alliance.name = ENDLESS_WORD;
                continue;
            }
            for (const auto& [member, rank] : alliance.members) {
                if (member != me) turn.realm.players.at(member).firstName = LONG_NAME;
            }
        }
    }
};

INSTANTIATE_TEST_SUITE_P(, OthersLongNames, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

TEST_P(OthersLongNames, StayInTheirBoxesInTheChatTheMailAndTheAllianceLists) {
    start();
    const Json line = Json::object({{"t", 0}, {"m", ENDLESS_WORD}, {"u", 1002}, {"f", LONG_NAME}, {"l", ""}});
    push(Json::object({{"e", "usr.cht"}, {"m", line.dump()}}));
    tap("#chatStrip");
    wait("chatDialog");
    expectBoxed("chat", 1, 0, false, 0.5);
    key("back");

    tap("#mailButton");
    wait("mailDialog");
    tap("Personal");
    expectBoxed("mail", 1, 0, false);
    key("back");

    tap("#allianceButton");
    wait("allianceDialog");
    tap("My alliance");
    expectBoxed("alliance", 1, 0, false);
    tap("Members");
    expectBoxed("members", 3, 0, false);
    key("back");
    // The menu's entry, not the dialog's title of the same word.
    for (const auto& text : sandbox::Screen::texts()) {
        if (text.text == "Alliances" && text.area.y > GetParam().height / 10) {
            tap(text.area.center());
            break;
        }
    }
    expectBoxed("alliances", 0, 1, false);
}

INSTANTIATE_TEST_SUITE_P(, LongNames, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

TEST_P(LongNames, StayInTheirBoxesEverywhereTheyShow) {
    ASSERT_EQ(LONG_NAME.size(), 40u);
    start();
    expectBoxed("city", 0, 1);

    tap("@1");
    wait("buildingDialog");
    tap("Overview");
    expectBoxed("castle", 1, 1);
    key("back");

    tap("#menuButton");
    scrollTo("Change name");
    tap("Change name");
    expectBoxed("rename", 1, 0);
}

} // namespace
} // namespace qm::test
