#include "view/dialogs/roulette/roulette_wheel.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/user.hpp"
#include "game/core/game_constants.hpp"
#include "game/language/language.hpp"
#include "game/language/units.hpp"
#include "game/model/profile_records.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/base/text.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/view_test.hpp"

#include <fmt/format.h>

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

// A prize of the wheel reads as a reward's line of the language, its crystals counted by their word rather than as
// pieces ("Kristalle: 25 Stk.") and each count kept to its word.
TEST_F(RouletteWheelTest, APrizeIsWordedAsARewardsLineOfTheLanguage) {
    using namespace GameConstants;
    const auto award = [](int type, int count, int unitId = 0, int resourceId = 0) {
        RoleteAward prize;
        prize.type = type;
        prize.count = count;
        prize.unitId = unitId;
        prize.resourseId = resourceId;
        if (type == TYPE_PRESENT_XP)
            prize.presentData =
                PresentData(Json::array().push(Json::object({{"pid", TYPE_PRESENT_XP}, {"xp", count}})));
        return prize;
    };
    const RoleteAward prizes[] = {award(TYPE_PRESENT_MONEY, 25), award(TYPE_PRESENT_RESOURCE, 1200, 0, FOOD),
                                  award(TYPE_PRESENT_XP, 30), award(TYPE_PRESENT_UNIT, 50, 3)};
    const std::string nbsp = "\u00a0";
    // "UNIT" stands for the unit's name in the language.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"ru", {"Кристаллы: 25", "Еда: 1" + nbsp + "200", "Опыт: 30", "UNIT" + nbsp + "×" + nbsp + "50"}},
        {"de",
         {"25" + nbsp + "Kristalle", "1" + nbsp + "200" + nbsp + "Nahrung", "30" + nbsp + "Erfahrung",
          "50" + nbsp + "×" + nbsp + "UNIT"}},
        {"fr",
         {"Cristaux" + nbsp + ": 25", "Nourriture" + nbsp + ": 1" + nbsp + "200", "Expérience" + nbsp + ": 30",
          "50" + nbsp + "×" + nbsp + "UNIT"}},
    };
    const auto tile = show<RouletteTile>(0, 0.0);
    for (auto [language, texts] : cases) {
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        texts.back() = text::replaceAll(texts.back(), "UNIT", Language::units::name(3));
        std::vector<std::string> shown;
        for (const auto& prize : prizes) {
            tile->update(prize, true);
            shown.push_back(tile->awardText());
        }
        EXPECT_EQ(shown, texts) << language;
    }
    Language::reset();
}

} // namespace
} // namespace qm
