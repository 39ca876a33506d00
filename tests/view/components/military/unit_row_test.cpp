/*
 * Checks a unit's row in two steps: first the texts that UnitRowRecord works out by itself, then
 * the tile that lays them out. The record decides between a number, a vague word and a question
 * mark, from its notice flag, the watchtower's level and the count seen. The tile tests measure
 * the labels' places and follow a tap into the recorded windows, where the data given to the
 * unit's card can be read.
 */
#include "view/components/military/unit_row.hpp"

#include "game/core/panels/building.hpp"
#include "game/language/common.hpp"
#include "game/language/info_march_dialog.hpp"
#include "game/language/language.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/widgets/empty_ui.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
namespace March = Language::infoMarchDialog;

// An approaching army's unit, the one kind of row whose count depends on levelTower.
UnitRowRecord notice(int count, int levelTower) {
    return {.id = 1, .count = count, .notice = true, .levelTower = levelTower};
}

// A unit in a battle report. The count to show goes into totalShow, and count itself is left
// unset.
UnitRowRecord reported(int died, int totalShow) {
    return {.id = 1, .levelText = "3+", .level = 3, .died = died, .totalShow = totalShow};
}

TEST(UnitRowText, ANoticeTellsOnlyWhatTheWatchtowerSeesAndEveryOtherRowTheWholeCount) {
    // The cases sit on both sides of each limit. Tower level 8 gives a question mark, 9 and 11
    // give a word, and 12 gives the number. Among the words, 3000 is still low, 3001 and 7500 are
    // middle, and 7501 is many. Without the notice flag, a tower of level 0 hides nothing.
    const struct {
        UnitRowRecord unit;
        std::string count;
    } cases[]{
        {notice(3000, 8), "?"},
        {notice(3000, 9), March::low()},
        {notice(3001, 9), March::middle()},
        {notice(7500, 11), March::middle()},
        {notice(7501, 11), March::many()},
        {notice(7501, 12), "7 501"},
        {{.id = 1, .count = 7501, .levelTower = 0}, "7 501"},
        {{.id = 1, .count = 123456}, "123 456"},
    };
    for (const auto& [unit, count] : cases) {
        EXPECT_EQ(unit.countText(true), count) << unit.count << " at " << unit.levelTower;
        EXPECT_EQ(unit.diedText(true), "");
    }
}

TEST(UnitRowText, AReportsUnitShowsItsLossesBeforeTheCountSeenAndAQuestionMarkWhereNoneWasSeen) {
    EXPECT_EQ(reported(1200, 150000).diedText(true), "1 200");
    EXPECT_EQ(reported(1200, 150000).countText(true), "/150 000");
    // Zero and -1 both count as nothing seen, so the slash is followed by a question mark instead
    // of a number.
    EXPECT_EQ(reported(5, 0).countText(true), "/ ?");
    EXPECT_EQ(reported(5, -1).countText(true), "/ ?");
    // With false the losses are left out, and so is the slash that would part them from the count.
    EXPECT_EQ(reported(5, 40).countText(false), "40");
    EXPECT_EQ(reported(5, 40).diedText(false), "");
    EXPECT_EQ(reported(5, -1).countText(false), " ?");
}

TEST(UnitRowText, AnArmysEntryKeepsItsLevelOrHasNone) {
    const auto away = UnitRowRecord::of({.id = 4, .value = 20, .level = 2, .sortId = 1}, true, 9);
    EXPECT_EQ(away.levelText, "2");
    EXPECT_EQ(away.level, 2);
    EXPECT_TRUE(away.notice);
    EXPECT_EQ(away.levelTower, 9);
    // A missing level must stay nullopt and not turn into 0, since the row and the card treat it
    // as a case of its own.
    const auto home = UnitRowRecord::of({.id = 4, .value = 20});
    EXPECT_EQ(home.levelText, "");
    EXPECT_EQ(home.level, std::nullopt);
}

class UnitRow : public ViewTest {
protected:
    RecordingWindows _windows;
};

TEST_F(UnitRow, LaysOutTheCountAtTheRightEdgeWithTheLossesBeforeItAndOpensTheCardOnAStillTap) {
    const auto row = show<BattleUnitTile>(reported(1200, 150000));
    const auto unit = DictionaryInfo::units()[1];
    ASSERT_TRUE(unit);
    EXPECT_EQ(row->nameLabel().text(), unit->name() + Language::common::doubleDot());
    EXPECT_EQ(row->levelBadge().text(), "3+");
    EXPECT_TRUE(row->diedLabel().visible());
    // The labels are placed from the right: the count's text ends 4 short of the tile's edge, and
    // the losses end 4 short of where the count starts. The name gets what is left, so it must end
    // before the losses. Half a unit is allowed for rounding.
    EXPECT_NEAR(row->countLabel().x() + row->countLabel().textSize().width, BattleUnitTile::WIDTH - 4, 0.5);
    EXPECT_NEAR(row->diedLabel().x() + row->diedLabel().textSize().width, row->countLabel().x() - 4, 0.5);
    EXPECT_LE(row->nameLabel().x() + row->nameLabel().width(), row->diedLabel().x());
    EXPECT_DOUBLE_EQ(row->height(), 44);

    // A touch that moves past the jitter of a finger is a scroll.
    const Point at = centerOf(row.get());
    press(at);
    moveTo(at + Point{8, 0});
    release(at + Point{8, 0});
    EXPECT_EQ(_windows.timesOpened(Panels::UNIT_PARAMS_DIALOG.name), 0);

    tap(at);
    const auto& card = _windows.dataOf(Panels::UNIT_PARAMS_DIALOG);
    EXPECT_EQ(card.id, 1);
    // The card takes the numeric level 3, not the badge's text "3+".
    EXPECT_EQ(card.levelMail, 3);
    EXPECT_FALSE(card.upgrade);
    EXPECT_TRUE(card.hideCount);
}

TEST_F(UnitRow, ARowWithoutALevelHasAnEmptyBadgeNoLossesAndOpensTheCardAtTheCitysLevel) {
    const auto row = show<BattleUnitTile>(UnitRowRecord{.id = 1, .count = 100000});
    EXPECT_EQ(row->levelBadge().text(), "");
    EXPECT_FALSE(row->diedLabel().visible());
    EXPECT_EQ(row->countLabel().text(), "100 000");
    tap(row.get());
    // -1 is how the card is told that the row has no level of its own.
    EXPECT_EQ(_windows.dataOf(Panels::UNIT_PARAMS_DIALOG).levelMail, -1);
}

TEST_F(UnitRow, ALongNameStaysWholeInTheRoomThatTheCountsLeaveIt) {
    constexpr int STORM_GIANT = 30;
    ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-ru.json")));
    // Losses and count are both set so that the name has the least room. It must then shrink to a
    // size from 15 up to below 30, and neither wrap nor be cut.
    const auto row = show<BattleUnitTile>(
        UnitRowRecord{.id = STORM_GIANT, .levelText = "9", .count = 1500, .died = 120, .totalShow = 1500});
    const std::string name = DictionaryInfo::units()[STORM_GIANT]->name() + Language::common::doubleDot();
    EXPECT_EQ(row->nameLabel().renderer().shownText(), name);
    EXPECT_EQ(row->nameLabel().renderer().numLines(), 1);
    EXPECT_GE(row->nameLabel().style().size, 15);
    EXPECT_LT(row->nameLabel().style().size, 30);
    EXPECT_LE(row->nameLabel().x() + row->nameLabel().renderer().textSize().width, row->diedLabel().x());
    // The loaded language is shared state, so it is reset here to keep Russian texts out of the
    // tests that follow.
    Language::reset();
}

} // namespace
} // namespace qm::test
