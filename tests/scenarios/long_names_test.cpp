#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

/// Forty letters in words, as a player may choose them, and a city named by one word of two thousand.
const std::string LONG_NAME = "Aethelwyn Brightwater of the Northmoor R";
const std::string ENDLESS_WORD(2000, 'W');

class LongNames : public Scenario, public WithParamInterface<PixelSize> {
protected:
    LongNames()
        : Scenario({.prepare =
                        [](sandbox::Turn& turn) {
                            turn.player.firstName = LONG_NAME;
                            turn.city().name = ENDLESS_WORD;
                        },
                    .size = GetParam()}) {}

    /// Every text that shows a part of either name stays on the screen, wrapped or cut, and takes a few lines at most;
    /// so many show each name, drawn large enough to be read.
    void expectBoxed(const std::string& where, int players, int cities) {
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
            EXPECT_LE(drawn.height, GetParam().height / 5.0) << where << ": " << start;
        }
        EXPECT_EQ(shownPlayers, players) << where;
        EXPECT_EQ(shownCities, cities) << where;
    }
};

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
