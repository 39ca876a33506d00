#include "view/dialogs/roulette/roulette_wheel.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/user.hpp"
#include "game/model/profile_records.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/view/view_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;

class RouletteWheelTest : public test::ViewTest {
protected:
    RouletteWheelTest() {
        user().rolete.update(1, 0);
        _wheel = show<Roulette>();
        _wheel->update(user().rolete, true);
        listen(_listening, ManagerStream::ROULETTE_STOP, [this] { ++_stops; });
    }

    /// Spins to the award and counts the highlight's steps; gives the tile it started after.
    int spin(int awardId, int& steps) {
        _wheel->preRotate();
        _wheel->rotate(awardId);
        const int start = _wheel->currentIndex();
        steps = 0;
        int shown = start;
        for (int frame = 0; frame < 600 && _wheel->isRotate(); ++frame) {
            runFrames(1);
            if (_wheel->currentIndex() != shown) {
                EXPECT_EQ(_wheel->currentIndex(), (shown + 1) % Roulette::COUNT_TILE) << "one tile a step, clockwise";
                shown = _wheel->currentIndex();
                ++steps;
            }
        }
        return start;
    }

    /// Runs the announcement to its end.
    void announce() {
        for (int frame = 0; frame < 300 && !_wheel->isIdle(); ++frame) runFrames(1);
    }

    Ref<Roulette> _wheel;
    int _stops = 0;
    /// Ends before the stage does, whose wheel says its last stop as it goes.
    Scope _listening;
};

TEST_F(RouletteWheelTest, EverySpinRunsThreeTurnsAndMoreToTheAwardsTile) {
    const auto set = DictionaryInfo::rouletteSets()[1];
    ASSERT_TRUE(set);
    ASSERT_EQ(set->awards.size(), std::size_t{Roulette::COUNT_TILE});
    for (int tile = 0; tile < Roulette::COUNT_TILE; ++tile) {
        SCOPED_TRACE(tile);
        int steps = 0;
        const int start = spin(set->awards[static_cast<std::size_t>(tile)].id, steps);
        EXPECT_EQ(_wheel->currentIndex(), tile);
        EXPECT_EQ(steps, Roulette::stepsOf(start, tile));
        EXPECT_GE(steps, 44);
        EXPECT_LE(steps, 55);
        EXPECT_EQ(_stops, tile + 1) << "the held messages go at the stop";
        EXPECT_FALSE(_wheel->isIdle()) << "the prize is announced";
        announce();
        EXPECT_TRUE(_wheel->isIdle());
    }
    // The start tile itself is never the first lit: from it back to itself is four whole turns.
    EXPECT_EQ(Roulette::stepsOf(3, 3), 48);
}

TEST_F(RouletteWheelTest, AnAwardOnNoTileOrThatNoSpinAskedForIsNotAnnounced) {
    _wheel->rotate(1);
    runFrames(30);
    EXPECT_TRUE(_wheel->isIdle()) << "no spin asked for it";
    EXPECT_EQ(_stops, 0);

    _wheel->preRotate();
    _wheel->rotate(987654);
    runFrames(2);
    EXPECT_TRUE(_wheel->isIdle());
    EXPECT_EQ(_stops, 1) << "the held messages are let through";

    _wheel->preRotate();
    EXPECT_TRUE(_wheel->refuse());
    EXPECT_TRUE(_wheel->isIdle());
    EXPECT_FALSE(_wheel->refuse()) << "nothing waits any more";
}

} // namespace
} // namespace qm
