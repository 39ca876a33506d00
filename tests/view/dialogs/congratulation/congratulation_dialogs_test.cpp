#include "view/dialogs/congratulation/congratulation_dialogs.hpp"

#include "game/core/game_constants.hpp"
#include "game/language/language.hpp"
#include "game/protocol/records/achievements.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/components/award_row.hpp"
#include "view/windows/logical_stage.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;

/// A present of so many parts: crystals, experience, then up to four resources.
std::shared_ptr<const PresentData> presentOf(int parts) {
    using namespace GameConstants;
    Json entries = Json::array();
    entries.push(Json::object({{"pid", TYPE_PRESENT_MONEY}, {"m", 100}}));
    entries.push(Json::object({{"pid", TYPE_PRESENT_XP}, {"xp", 20}}));
    for (int resource = 1; resource <= 4; ++resource) {
        entries.push(Json::object({{"pid", TYPE_PRESENT_RESOURCE}, {"rid", resource}, {"c", 500}}));
    }
    Json some = Json::array();
    for (int index = 0; index < parts; ++index) some.push(entries[index]);
    return std::make_shared<const PresentData>(some);
}

void collect(const DisplayObject& object, std::vector<const AwardTile*>& found) {
    if (const auto* tile = dynamic_cast<const AwardTile*>(&object)) return found.push_back(tile);
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        for (const auto& child : sprite->children()) collect(*child, found);
    }
}

class CongratulationDialogTest : public test::DialogTest {
protected:
    explicit CongratulationDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {}

    /// Where the tiles stand on the picture (x, y), left to right.
    std::vector<std::pair<int, int>> tilesOn(const BasePanel& dialog) {
        std::vector<const AwardTile*> tiles;
        collect(dialog, tiles);
        std::vector<std::pair<int, int>> places;
        for (const auto* tile : tiles) {
            const auto& sheet = *tile->parent()->parent();
            const Point place = tile->transformTo(sheet.childAt(0)).apply(Point{});
            places.emplace_back(static_cast<int>(place.x), static_cast<int>(place.y));
        }
        return places;
    }

    Ref<BasePanel> openEach(bool level, int parts) {
        if (level) return open<NewLevelDialog>(Panels::NEW_LEVEL_DIALOG, {presentOf(parts), 7});
        const auto builder = std::make_shared<AchievementsInfo>(AchievementsInfo{1, 0, 2});
        return open<NewAchivmentDialog>(Panels::NEW_ACHIVMENTS_DIALOG, {builder, presentOf(parts), 2});
    }
};

// The row's left edge is half of what its steps of 146 px leave free of the 768 px picture, less 2: 163 for three
// tiles, where a centred row would start at 166. So many tiles that they are wider than the picture start left of it.
TEST_F(CongratulationDialogTest, TheAwardRowStandsLeftOfTheMiddleByTheSpaceBetweenTiles) {
    const struct {
        int tiles;
        int left;
    } cases[] = {{1, 309}, {3, 163}, {4, 90}, {6, -56}};
    for (const bool level : {true, false}) {
        for (const auto& [tiles, left] : cases) {
            SCOPED_TRACE(std::string(level ? "level, " : "achievement, ") + std::to_string(tiles) + " tiles");
            const auto dialog = openEach(level, tiles);
            ASSERT_TRUE(dialog);
            std::vector<std::pair<int, int>> expected;
            for (int index = 0; index < tiles; ++index) expected.emplace_back(left + index * 146, 700);
            EXPECT_THAT(tilesOn(*dialog), ElementsAreArray(expected));
            if (tiles == 3) saveScreenshot(level ? "new_level_three_awards" : "new_achievement_three_awards");

            tapText("Collect");
            EXPECT_TRUE(dialog->disposed());
        }
    }
}

TEST_F(CongratulationDialogTest, WithoutAPresentThereIsNoRow) {
    const auto dialog = open<NewLevelDialog>(Panels::NEW_LEVEL_DIALOG, {nullptr, 12});
    EXPECT_THAT(tilesOn(*dialog), IsEmpty());
    EXPECT_TRUE(shows("12"));
    EXPECT_TRUE(shows("Reward"));
}

class TallCongratulationDialogTest : public CongratulationDialogTest {
protected:
    TallCongratulationDialogTest() : CongratulationDialogTest({1080, 1920}) {}
};

// On a tall screen the picture stands in the middle of its height, and the row keeps its place on the picture.
TEST_F(TallCongratulationDialogTest, ThePictureStandsInTheMiddleOfATallScreen) {
    const auto dialog = openEach(true, 3);
    std::vector<const AwardTile*> tiles;
    collect(*dialog, tiles);
    ASSERT_THAT(tiles, SizeIs(3));
    const auto& sheet = *tiles[0]->parent()->parent();
    const Rect bounds = sheet.boundsIn(sheet.parent());
    EXPECT_EQ(bounds.x, 0);
    EXPECT_NEAR(bounds.y * 2 + bounds.height, LogicalStage::area().height, 1);
    EXPECT_THAT(tilesOn(*dialog), ElementsAre(Pair(163, 700), Pair(309, 700), Pair(455, 700)));
    saveScreenshot("new_level_tall");
}

// Every text of both pop-ups stays on the screen and clear of the others, in each language.
TEST_F(TallCongratulationDialogTest, TheTextsFitInEachLanguage) {
    const Rect screen{0, 0, 1080, 1920};
    for (const char* language : {"en", "ru", "de", "fr"}) {
        ASSERT_TRUE(Language::initialize(
            test::samplePack().read(std::string("settings/language/mobile-") + language + ".json")));
        for (const bool level : {true, false}) {
            SCOPED_TRACE(std::string(language) + (level ? ", level" : ", achievement"));
            const auto dialog = openEach(level, 4);
            const auto shown = texts();
            ASSERT_THAT(shown, SizeIs(Ge(11u)));
            for (std::size_t index = 0; index < shown.size(); ++index) {
                EXPECT_TRUE(screen.contains(shown[index].area)) << shown[index].text;
                // The level's figure is drawn large: its line reaches below its digits, over the word under it.
                if (shown[index].text == "7") continue;
                for (std::size_t other = index + 1; other < shown.size(); ++other) {
                    if (shown[other].text == "7") continue;
                    EXPECT_FALSE(shown[index].area.intersects(shown[other].area))
                        << shown[index].text << " | " << shown[other].text;
                }
            }
            saveScreenshot(std::string(level ? "new_level_" : "new_achievement_") + language);
            dialog->close();
            settle();
        }
    }
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
}

} // namespace
} // namespace qm
